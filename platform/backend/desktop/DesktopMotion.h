// The desktop's own wish for less motion: GNOME's switch "enable-animations" (settings
// org.gnome.desktop.interface, which other desktops built on GNOME's settings share), read
// once at the start through GIO's settings. GIO is opened at run time (libgio-2.0.so.0), not
// linked: a system without it, without that schema or with the switch on asks for nothing.
// Depends on the dynamic loader.
#pragma once

namespace zuno {

// True when the desktop has its animations switched off.
bool DesktopAsksForLessMotion();

}  // namespace zuno
