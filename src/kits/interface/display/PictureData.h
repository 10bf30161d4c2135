// The operations of a picture. State changes are recorded as well as drawing, and
// replaying goes through the view's own calls, so a picture drawn while another is being
// recorded lands in that one.
#pragma once

#include "kits/interface/Bitmap.h"
#include "kits/interface/Region.h"
#include "kits/interface/display/DrawState.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

class BView;

namespace display {

struct PictureData;

namespace op {
struct HighColor {
    rgb_color color;
};
struct LowColor {
    rgb_color color;
};
struct PenSize {
    float size;
};
struct Mode {
    drawing_mode mode;
};
struct Blending {
    source_alpha source;
    alpha_function function;
};
struct LineMode {
    cap_mode cap;
    join_mode join;
    float miter;
};
struct Origin {
    BPoint origin;
};
struct Font {
    BFont font;
    uint32 mask;
};
struct PenTo {
    BPoint where;
};
struct Line {
    BPoint start, end;
    pattern p;
};
struct Lines {
    std::vector<LineSegment> lines;
};
struct Rect {
    BRect rect;
    bool fill;
    pattern p;
};
struct Invert {
    BRect rect;
};
struct RoundRect {
    BRect rect;
    float xRadius, yRadius;
    bool fill;
    pattern p;
};
struct Ellipse {
    BRect rect;
    bool fill;
    pattern p;
};
struct Arc {
    BRect rect;
    float start, arc;
    bool fill;
    pattern p;
};
struct Polygon {
    std::vector<BPoint> points;
    bool closed;
    bool fill;
    pattern p;
};
struct Region {
    BRegion region;
    pattern p;
};
struct Text {
    std::string text;
    BPoint where;
};
struct Bitmap {
    std::shared_ptr<BBitmap> bitmap;
    BRect source, dest;
};
struct Picture {
    std::shared_ptr<PictureData> picture;
    BPoint where;
};
} // namespace op

using PictureOp = std::variant<op::HighColor, op::LowColor, op::PenSize, op::Mode, op::Blending,
                               op::LineMode, op::Origin, op::Font, op::PenTo, op::Line, op::Lines,
                               op::Rect, op::Invert, op::RoundRect, op::Ellipse, op::Arc,
                               op::Polygon, op::Region, op::Text, op::Bitmap, op::Picture>;

struct PictureData {
    std::vector<PictureOp> ops;

    // Draws the operations into view, its origin moved by where; the view's state is
    // as before afterwards.
    void Play(BView* view, BPoint where) const;
};

} // namespace display
