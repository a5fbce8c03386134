# The window test's hand on the X display (the standard library's ctypes over libX11, which
# SDL's X11 backend brings): xwin.py hide|show NAME unmaps or maps the window titled NAME, as
# a window manager does when it hides a window; xwin.py size W H NAME resizes it.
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
x.XFlush(d)
