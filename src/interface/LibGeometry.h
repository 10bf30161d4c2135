// Rectangles built and fitted for windows and their buttons, and the palette colour the
// screen shows for a colour.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

class BView;
class BWindow;

// The edges LibLayoutRect places a rectangle against, and the side of the line it sits.
enum Edge {
    kEdgeTop = 0,
    kEdgeBottom = 1,
    kEdgeLeft = 2,
    kEdgeRight = 3,
};

BRect LibRect(const float& left, const float& top, const float& width, const float& height);
BRect LibFitInScreen(BRect rect);
// The same against a given screen frame.
BRect LibFitInFrame(BRect rect, const BRect& screen);
short LibHorzButtonSpacing(const short& count, const short& width, const short& total);
BRect LibGetBoundingRect(const char* text, BView* view);
BRect LibLayoutRect(const BRect& ref, const Edge& edge, const Edge& side, const float& offset,
                    const float& width, const float& height);
void LibPopWindow(BWindow* window);
rgb_color lib_nearest_system_color(const rgb_color& color);
rgb_color lib_nearest_system_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
