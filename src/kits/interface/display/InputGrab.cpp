/*
 * Keeps a window's current input grab in the window itself; null means none.
 */
#include "kits/interface/display/InputGrab.h"

#include "kits/interface/Window.h"

namespace display {

void SetInputGrab(BWindow* window, InputGrab* grab)
{
    window->fInputGrab = grab;
}

InputGrab* CurrentInputGrab(BWindow* window)
{
    return window->fInputGrab;
}

} // namespace display
