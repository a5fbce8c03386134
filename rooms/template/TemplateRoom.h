// The template room's manager: the smallest room that works end to end, copied to start a new
// room (docs/rooms.md). It stands on the kit's hub (kit/RoomHub.h): it opens the curtain and
// then switches its tap targets on; a tap on one plays the room's sound on the hub's own
// audio source and bounces the picture; the back button (the hub's) switches the tap targets
// off, plays the click and leaves for the house once. A room with mini-games lists them in
// Games() and opens each with OpenGame (docs/rooms.md, "A room with mini-games").
// Depends on the kit's hub and the tween library.
#pragma once

#include <memory>

#include "kit/RoomHub.h"

namespace zuno {

class TemplateRoom : public RoomHub {
public:
    static constexpr float kBounceSeconds = 0.4f;

    // Set in the scene.
    std::shared_ptr<AudioClip> tapSfx;          // a tap on a tap target

    // Kept at run time.
    int taps = 0;                               // taps on the tap targets so far

    void OnThingTap();                          // bound to the tap targets

    static void Describe(Fields<TemplateRoom>& f);

protected:
    void OnStart() override;
};

}  // namespace zuno
