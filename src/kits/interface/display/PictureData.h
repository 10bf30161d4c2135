// The drawing operations, described once. A view hands every primitive and every state
// change to BView::Perform as one of these: while a picture is being recorded the
// operation is kept in it, otherwise it is painted at once. Replaying a picture hands
// its operations to the view the same way, so a picture drawn while another is being
// recorded lands in that one.
//
// An operation has Apply (what it does to the drawing state; also all it does while
// recorded or with nothing to paint on) and, if it draws, Paint (draws and leaves the
// state as Apply would). What it draws from is the caller's until it is recorded: Keep
// then takes copies, since the caller's may be gone when the picture is played.
#pragma once

#include "kits/interface/Bitmap.h"
#include "kits/interface/Region.h"
#include "kits/interface/display/DrawState.h"
#include "kits/interface/display/Painter.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

class BView;

namespace display {

struct PictureData;

// A fresh font serial, so a painter knows its scaled font is out of date.
uint32 NextFontSerial();

// Elements the caller lends; Keep gives the operation its own copy, shared by its copies.
template <class T>
class HeldArray {
public:
    HeldArray() = default;
    HeldArray(const T* data, size_t count) : fData(data), fCount(count) {}

    const T* Data() const { return fData; }
    size_t Count() const { return fCount; }
    const T& Back() const { return fData[fCount - 1]; }

    void Keep()
    {
        if (fKept != nullptr)
            return;
        fKept = std::make_shared<const std::vector<T>>(fData, fData + fCount);
        fData = fKept->data();
    }

private:
    const T* fData = nullptr;
    size_t fCount = 0;
    std::shared_ptr<const std::vector<T>> fKept;
};

// One object the caller lends, kept the same way.
template <class T>
class Held {
public:
    Held() = default;
    explicit Held(const T* object) : fObject(object) {}

    const T* Get() const { return fObject; }

    void Keep()
    {
        if (fKept != nullptr)
            return;
        if constexpr (std::is_copy_constructible_v<T>)
            fKept = std::make_shared<const T>(*fObject);
        else
            fKept = std::make_shared<const T>(fObject);
        fObject = fKept.get();
    }

private:
    const T* fObject = nullptr;
    std::shared_ptr<const T> fKept;
};

namespace op {

// -- State --------------------------------------------------------------------------

struct HighColor {
    rgb_color color;
    void Apply(DrawState& state) const { state.high = color; }
};
struct LowColor {
    rgb_color color;
    void Apply(DrawState& state) const { state.low = color; }
};
struct PenSize {
    float size;
    void Apply(DrawState& state) const { state.penSize = size; }
};
struct Mode {
    drawing_mode mode;
    void Apply(DrawState& state) const { state.mode = mode; }
};
struct Blending {
    source_alpha source;
    alpha_function function;
    void Apply(DrawState& state) const
    {
        state.alphaSource = source;
        state.alphaFunction = function;
    }
};
struct LineMode {
    cap_mode cap;
    join_mode join;
    float miter;
    void Apply(DrawState& state) const
    {
        state.cap = cap;
        state.join = join;
        state.miterLimit = miter;
    }
};
// Replayed relative to where the picture is drawn.
struct Origin {
    BPoint origin;
    void Apply(DrawState& state) const { state.origin = origin; }
};
struct Font {
    Held<BFont> font;
    uint32 mask;
    void Keep() { font.Keep(); }
    void Apply(DrawState& state) const
    {
        state.font.SetFrom(*font.Get(), mask);
        state.fontSerial = NextFontSerial();
    }
};
struct PenTo {
    BPoint where;
    void Apply(DrawState& state) const { state.pen = where; }
};

// -- Drawing ------------------------------------------------------------------------

struct Line {
    BPoint start, end;
    pattern p;
    void Apply(DrawState& state) const { state.pen = end; }
    void Paint(Painter& painter, DrawState& state) const
    {
        painter.StrokeLine(state, start, end, p);
        Apply(state);
    }
};
// Never empty.
struct Lines {
    HeldArray<LineSegment> lines;
    void Keep() { lines.Keep(); }
    void Apply(DrawState& state) const { state.pen = lines.Back().end; }
    void Paint(Painter& painter, DrawState& state) const
    {
        painter.StrokeLines(state, lines.Data(), int32(lines.Count()));
        Apply(state);
    }
};
struct Rect {
    BRect rect;
    bool fill;
    pattern p;
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        if (fill)
            painter.FillRect(state, rect, p);
        else
            painter.StrokeRect(state, rect, p);
    }
};
struct Invert {
    BRect rect;
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const { painter.InvertRect(state, rect); }
};
struct RoundRect {
    BRect rect;
    float xRadius, yRadius;
    bool fill;
    pattern p;
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        if (fill)
            painter.FillRoundRect(state, rect, xRadius, yRadius, p);
        else
            painter.StrokeRoundRect(state, rect, xRadius, yRadius, p);
    }
};
struct Ellipse {
    BRect rect;
    bool fill;
    pattern p;
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        if (fill)
            painter.FillEllipse(state, rect, p);
        else
            painter.StrokeEllipse(state, rect, p);
    }
};
struct Arc {
    BRect rect;
    float start, arc;
    bool fill;
    pattern p;
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        if (fill)
            painter.FillArc(state, rect, start, arc, p);
        else
            painter.StrokeArc(state, rect, start, arc, p);
    }
};
// Never empty; a filled polygon is always closed.
struct Polygon {
    HeldArray<BPoint> points;
    bool closed;
    bool fill;
    pattern p;
    void Keep() { points.Keep(); }
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        if (fill)
            painter.FillPolygon(state, points.Data(), int32(points.Count()), p);
        else
            painter.StrokePolygon(state, points.Data(), int32(points.Count()), closed, p);
    }
};
struct Region {
    Held<BRegion> region;
    pattern p;
    void Keep() { region.Keep(); }
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        painter.FillRegion(state, *region.Get(), p);
    }
};
// The pen ends after the text: where the painter says, or by the font's measure.
struct Text {
    HeldArray<char> text;
    BPoint where;
    void Keep() { text.Keep(); }
    void Apply(DrawState& state) const
    {
        state.pen = where + BPoint(state.font.StringWidth(text.Data(), int32(text.Count())), 0);
    }
    void Paint(Painter& painter, DrawState& state) const
    {
        state.pen = painter.DrawString(state, text.Data(), int32(text.Count()), where);
    }
};
struct Bitmap {
    Held<BBitmap> bitmap;
    BRect source, dest;
    void Keep() { bitmap.Keep(); }
    void Apply(DrawState&) const {}
    void Paint(Painter& painter, DrawState& state) const
    {
        painter.DrawBitmap(state, bitmap.Get(), source, dest);
    }
};
// Played through the view rather than painted: its operations are the view's again.
struct Picture {
    Held<PictureData> picture;
    BPoint where;
    void Keep() { picture.Keep(); }
    void Apply(DrawState&) const {}
};

} // namespace op

using PictureOp = std::variant<op::HighColor, op::LowColor, op::PenSize, op::Mode, op::Blending,
                               op::LineMode, op::Origin, op::Font, op::PenTo, op::Line, op::Lines,
                               op::Rect, op::Invert, op::RoundRect, op::Ellipse, op::Arc,
                               op::Polygon, op::Region, op::Text, op::Bitmap, op::Picture>;

template <class Op>
concept PaintedOp = requires(const Op& o, Painter& painter, DrawState& state)
{
    o.Paint(painter, state);
};

template <class Op>
concept KeptOp = requires(Op& o)
{
    o.Keep();
};

struct PictureData {
    std::vector<PictureOp> ops;

    // Keeps a copy of operation, made independent of what the caller lent it.
    template <class Op>
    void Record(const Op& operation)
    {
        Op& kept = std::get<Op>(ops.emplace_back(operation));
        if constexpr (KeptOp<Op>)
            kept.Keep();
    }

    // Draws the operations into view, its origin moved by where; the view's state is
    // as before afterwards.
    void Play(BView* view, BPoint where) const;
};

} // namespace display
