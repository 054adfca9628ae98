/*
 * Answers the keyboard lock state and whether a window manager is present, through Xlib on the
 * display Qt already holds. Each query first gets that Display from Qt's X11 native interface. It
 * answers empty when there is no application or no X11 connection.
 */
#include "app/x11_session.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status …) must not meet Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace corvane::app {
namespace {

Display* x11Display() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

std::optional<LockLights> x11LockLights() {
    Display* display = x11Display();
    if (!display) return std::nullopt;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    // Num Lock has no fixed modifier bit, so its mask is looked up from the keysym. A mask of 0
    // means the key is unmapped, and Num Lock then reads as off.
    const unsigned numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
    return LockLights{(state.locked_mods & LockMask) != 0,
                      numLock != 0 && (state.locked_mods & numLock) == numLock};
}

std::optional<bool> x11WindowManagerRunning() {
    Display* display = x11Display();
    if (!display) return std::nullopt;
    // With only_if_exists set to True, an atom that no client ever created gives None. That
    // answers false without reading any property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // One long word is enough. Only a single WINDOW-typed value on the root counts as running; any
    // other type or count reads as not running.
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &remaining, &data);
    const bool running = status == Success && type == XA_WINDOW && count == 1;
    // Xlib allocates data, so it is freed whatever the result.
    if (data) XFree(data);
    return running;
}

}  // namespace corvane::app
