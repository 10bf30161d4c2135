// The drawing state of a view: what BView's setters change and every primitive reads.
#pragma once

#include "kits/interface/Font.h"
#include "kits/interface/GraphicsDefs.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/support/Point.h"

namespace display {

struct DrawState {
    rgb_color high = {0, 0, 0, 255};
    rgb_color low = {255, 255, 255, 255};
    float penSize = 1;
    drawing_mode mode = B_OP_COPY;
    source_alpha alphaSource = B_PIXEL_ALPHA;
    alpha_function alphaFunction = B_ALPHA_OVERLAY;
    cap_mode cap = B_BUTT_CAP;
    join_mode join = B_MITER_JOIN;
    float miterLimit = B_DEFAULT_MITER_LIMIT;
    // Added to every coordinate drawn.
    BPoint origin;
    BPoint pen;
    BFont font;
    // Changes whenever font changes, so that a painter can keep its scaled font.
    uint32 fontSerial = 0;
    // Coordinates are rounded to whole pixels unless the view asks for sub-pixels.
    bool subpixel = false;
};

// One line of a line array.
struct LineSegment {
    BPoint start;
    BPoint end;
    rgb_color color;
};

} // namespace display
