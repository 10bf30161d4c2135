/*
 * Passes each screen query on to the display server, keeping no copy here.
 */
#include "kits/interface/display/ScreenMode.h"

#include "kits/interface/display/DisplayServer.h"

namespace display {

ScreenMode CurrentScreenMode()
{
    return DisplayServer::Get().Screen();
}

} // namespace display
