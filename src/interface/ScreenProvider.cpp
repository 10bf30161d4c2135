/*
 * Registers a function that reads the main screen when asked; if the screen is invalid, it returns
 * false and leaves both outputs untouched.
 */
#include "interface/ScreenProvider.h"

#include "kits/interface/Screen.h"
#include "sysinfo/LibSysInfo.h"

namespace {

bool MainScreen(int32& colorSpace, BRect& frame)
{
    BScreen screen(B_MAIN_SCREEN_ID);
    if (!screen.IsValid())
        return false;
    colorSpace = screen.ColorSpace();
    frame = screen.Frame();
    return true;
}

} // namespace

void InstallScreenProvider()
{
    set_screen_provider(MainScreen);
}
