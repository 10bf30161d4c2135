// The thirteen graphics tests as data, and the timed loop that draws one of them. The loop
// is a template over the surface it draws on so that the same code runs on a BView in the
// product and on a recording surface in the tests.
//
// A surface offers what the loop uses of BView: SetHighColor(rgb_color), StrokeLine(BPoint,
// BPoint, pattern), DrawString(const char*, BPoint), StrokeEllipse/FillEllipse(BRect, pattern),
// StrokeRect/FillRect(BRect, pattern), StrokeTriangle/FillTriangle(BPoint x 3, pattern) and
// Flush().
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Point.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

enum GraphicsShape {
    kShapeLine,
    kShapeString,
    kShapeEllipse,
    kShapeRectangle,
    kShapePolygon,
};

struct GraphicsTest {
    const char* title;
    int32 code; // the metric type: its name, index and units
    int32 iterations;
    int32 count; // the metric's cycles
    int level;   // random coordinates per iteration, discounted by the calibration
    GraphicsShape shape;
    bool flushed;
    bool filled;
};

inline constexpr int32 kGraphicsTestCount = 13;
// In the order of the run.
extern const GraphicsTest kGraphicsTests[kGraphicsTestCount];

// The text of the string tests.
inline constexpr const char* kGraphicsText = "Pulsarion";
// The view is 500 x 500; a random integer in [0, 2^31) becomes a coordinate in [0, 500).
inline constexpr float kGraphicsScale = 500.0f / 2147483648.0f;

// r x scale. Near the top of the range that product rounds to 500.0 in single precision, so
// it is held just under the side: no coordinate falls outside the view.
inline float GraphicsCoordinate(int r)
{
    return std::min(static_cast<float>(r) * kGraphicsScale, 499.99997f);
}

// r / 2^31 x 255 in double precision, truncated: 0 to 254.
inline uint8 GraphicsColorComponent(int r)
{
    return static_cast<uint8>(
        static_cast<int32>(static_cast<double>(r) * (1.0 / 2147483648.0) * 255.0) & 0xff);
}

namespace graphics_detail {

inline float Coordinate()
{
    return GraphicsCoordinate(rand());
}

inline rgb_color RandomColor()
{
    rgb_color color;
    color.red = GraphicsColorComponent(rand());
    color.green = GraphicsColorComponent(rand());
    color.blue = GraphicsColorComponent(rand());
    color.alpha = 255;
    return color;
}

// One shape: the colour's three values, then the coordinates in the order of the shape.
// Arguments of one call have no evaluation order in C++, so every value is drawn into its
// own variable first.
template <GraphicsShape S, bool Filled, class Surface>
inline void DrawOne(Surface& surface)
{
    surface.SetHighColor(RandomColor());
    if constexpr (S == kShapeLine) {
        const float x1 = Coordinate(), y1 = Coordinate();
        const float x2 = Coordinate(), y2 = Coordinate();
        surface.StrokeLine(BPoint(x1, y1), BPoint(x2, y2), B_SOLID_HIGH);
    } else if constexpr (S == kShapeString) {
        const float x = Coordinate(), y = Coordinate();
        surface.DrawString(kGraphicsText, BPoint(x, y));
    } else if constexpr (S == kShapePolygon) {
        const float x1 = Coordinate(), y1 = Coordinate();
        const float x2 = Coordinate(), y2 = Coordinate();
        const float x3 = Coordinate(), y3 = Coordinate();
        if constexpr (Filled)
            surface.FillTriangle(BPoint(x1, y1), BPoint(x2, y2), BPoint(x3, y3), B_SOLID_HIGH);
        else
            surface.StrokeTriangle(BPoint(x1, y1), BPoint(x2, y2), BPoint(x3, y3), B_SOLID_HIGH);
    } else {
        // As drawn: right may lie left of left, bottom above top.
        const float left = Coordinate(), top = Coordinate();
        const float right = Coordinate(), bottom = Coordinate();
        const BRect rect(left, top, right, bottom);
        if constexpr (S == kShapeEllipse && Filled)
            surface.FillEllipse(rect, B_SOLID_HIGH);
        else if constexpr (S == kShapeEllipse)
            surface.StrokeEllipse(rect, B_SOLID_HIGH);
        else if constexpr (Filled)
            surface.FillRect(rect, B_SOLID_HIGH);
        else
            surface.StrokeRect(rect, B_SOLID_HIGH);
    }
}

template <GraphicsShape S, bool Flushed, bool Filled, class Surface>
void Loop(Surface& surface, int32 iterations)
{
    for (int32 i = 0; i < iterations; i++) {
        DrawOne<S, Filled>(surface);
        if constexpr (Flushed)
            surface.Flush();
    }
}

} // namespace graphics_detail

// The timed work of a test: iterations shapes, nothing else. The choice of loop is made
// once, outside it.
template <class Surface>
void DrawGraphicsTest(Surface& surface, const GraphicsTest& test, int32 iterations)
{
    using namespace graphics_detail;
    switch (test.shape) {
    case kShapeLine:
        return test.flushed ? Loop<kShapeLine, true, false>(surface, iterations)
                            : Loop<kShapeLine, false, false>(surface, iterations);
    case kShapeString:
        return test.flushed ? Loop<kShapeString, true, false>(surface, iterations)
                            : Loop<kShapeString, false, false>(surface, iterations);
    case kShapeEllipse:
        if (test.flushed)
            return Loop<kShapeEllipse, true, false>(surface, iterations);
        return test.filled ? Loop<kShapeEllipse, false, true>(surface, iterations)
                           : Loop<kShapeEllipse, false, false>(surface, iterations);
    case kShapeRectangle:
        if (test.flushed)
            return Loop<kShapeRectangle, true, false>(surface, iterations);
        return test.filled ? Loop<kShapeRectangle, false, true>(surface, iterations)
                           : Loop<kShapeRectangle, false, false>(surface, iterations);
    case kShapePolygon:
        if (test.flushed)
            return Loop<kShapePolygon, true, false>(surface, iterations);
        return test.filled ? Loop<kShapePolygon, false, true>(surface, iterations)
                           : Loop<kShapePolygon, false, false>(surface, iterations);
    }
}
