# The window test's hand on the X display (the standard library's ctypes over libX11, which
# SDL's X11 backend brings): xwin.py hide|show NAME unmaps or maps the window titled NAME, as
# a window manager does when it hides a window; xwin.py size W H NAME resizes it; xwin.py close
# NAME asks the window to close (WM_DELETE_WINDOW), as a window manager's close button and its
# close keys (Alt+F4) do.
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11') or 'libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
for f in ('XUnmapWindow', 'XMapWindow'):
    getattr(x, f).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('pad', ctypes.c_long * 12)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(ClientMessage)]
d = x.XOpenDisplay(None)
if not d: sys.exit('xwin: no display')
def find(win, name):
    root, parent, kids, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x.XQueryTree(d, win, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids), ctypes.byref(n))
    for i in range(n.value):
        w = kids[i]
        title = ctypes.c_char_p()
        if x.XFetchName(d, w, ctypes.byref(title)) and title.value == name.encode(): return w
        found = find(w, name)
        if found: return found
    return 0
w = find(x.XDefaultRootWindow(d), sys.argv[-1])
if not w: sys.exit('xwin: no window named ' + sys.argv[-1])
if sys.argv[1] == 'hide': x.XUnmapWindow(d, w)
elif sys.argv[1] == 'show': x.XMapWindow(d, w)
elif sys.argv[1] == 'size': x.XResizeWindow(d, w, int(sys.argv[2]), int(sys.argv[3]))
elif sys.argv[1] == 'close':
    e = ClientMessage(type=33, window=w, message_type=x.XInternAtom(d, b'WM_PROTOCOLS', 0), format=32)
    e.data[0] = x.XInternAtom(d, b'WM_DELETE_WINDOW', 0)
    x.XSendEvent(d, w, 0, 0, ctypes.byref(e))
x.XFlush(d)
