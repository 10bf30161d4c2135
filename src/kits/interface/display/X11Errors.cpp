/*
 * Installs a process-wide Xlib error handler that reports errors and returns, so the program
 * continues.
 */
#include "kits/interface/display/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

namespace display {
namespace {

int OnError(Display* display, XErrorEvent* error)
{
    // Both conditions must hold: BadWindow from any other request is still reported.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::fprintf(stderr, "pulsarion: the X server refused request %d.%d: %s\n",
                 error->request_code, error->minor_code, text);
    // Xlib ignores this value.
    return 0;
}

} // namespace

void KeepGoingOnX11Errors()
{
    XSetErrorHandler(OnError);
}

} // namespace display
