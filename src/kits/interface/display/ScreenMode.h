// What the display server knows of the screen. Private to the interface kit.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "platform/SupportDefs.h"

namespace display {

struct ScreenMode {
    int32 width = 1024;
    int32 height = 768;
    color_space space = B_RGB32;
};

// The headless screen until a backend reports a real one.
ScreenMode CurrentScreenMode();

// The system palette entry nearest to a colour, by exact search.
uint8 NearestSystemIndex(int red, int green, int blue);

} // namespace display
