// Sections: attaching and state, lines and rectangles, curves and polygons, text,
// bitmaps and copies.
#include "kits/interface/display/Painter.h"

#include "kits/interface/display/BitmapConvert.h"
#include "kits/interface/display/DrawableText.h"
#include "kits/interface/display/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace display {

namespace {

// Control point distance of a quarter ellipse drawn as one cubic Bezier curve.
constexpr double kKappa = 0.55228474983079;

// Compares all eight pattern rows at once; memcpy avoids assuming that the bytes are aligned for a
// 64-bit read. With every bit set, byte order cannot matter.
bool IsSolidHigh(const pattern& p)
{
    uint64_t bits;
    std::memcpy(&bits, p.data, 8);
    return bits == ~uint64_t(0);
}

// The opposite case: no bit set, so every pixel is a low one. Prepare may then find nothing to
// draw.
bool IsSolidLow(const pattern& p)
{
    uint64_t bits;
    std::memcpy(&bits, p.data, 8);
    return bits == 0;
}

} // namespace

// -- Attaching and state -------------------------------------------------------------

Painter::~Painter()
{
    Detach();
}

// Starts a fresh context and resets every cached field either to the value that context really has
// or to one that cannot match. The Apply and Set methods skip their cairo call when the cached
// value is equal, so a field that disagrees with the context would leave a setting unapplied.
void Painter::Attach(cairo_surface_t* target, BPoint offset, const BRegion& clip)
{
    // Releases the context of an earlier Attach, which would otherwise leak when fCairo is
    // overwritten.
    Detach();
    fTarget = target;
    fCairo = cairo_create(target);
    // Without antialiasing a pixel is painted or not by its centre alone; the half-pixel geometry
    // of the paths below depends on that.
    cairo_set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(fCairo, FontEngine::Get().Options());
    int32 count = clip.CountRects();
    for (int32 i = 0; i < count; i++) {
        // The clip is in target pixels, so it is built before the translation by the offset. A
        // BRect includes its right and bottom pixels: left 0 and right 9 give Width() 9 but ten
        // columns, hence the + 1.
        BRect r = clip.RectAt(i);
        cairo_rectangle(fCairo, r.left, r.top, r.Width() + 1, r.Height() + 1);
    }
    // An empty region must hide everything; the zero-size rectangle gives the clip a path that
    // covers no pixel.
    if (count == 0)
        cairo_rectangle(fCairo, 0, 0, 0, 0);
    cairo_clip(fCairo);
    fClip = clip.Frame();
    // Rounding the offset to whole pixels keeps view coordinates on the target's pixel grid. A
    // half goes up, for negatives too: 2.5 becomes 3 and -2.5 becomes -2.
    fOffsetX = std::floor(offset.x + 0.5);
    fOffsetY = std::floor(offset.y + 0.5);
    cairo_translate(fCairo, fOffsetX, fOffsetY);
    fOrigin = BPoint(0, 0);
    // No colour counts as set yet, so the first primitive always passes its source to cairo.
    fHaveColor = false;
    fPatternActive = false;
    fOperator = CAIRO_OPERATOR_OVER;
    fLineWidth = 2; // cairo's default; forces the first ApplyLine
    cairo_set_line_width(fCairo, fLineWidth);
    // -1 is no cairo cap or join, so the first ApplyLine sets both.
    fCap = -1;
    fJoin = -1;
    fMiterLimit = 10; // cairo's default
    fFontSerial = ~0u;
    // A null font alone makes the next DrawString fetch the font and set it on the new context,
    // whatever the serial says.
    fFont = nullptr;
}

// Can be called repeatedly, since each pointer is cleared once released. The scaled font is not
// freed here because the font engine keeps it until exit. The drawn area is left as it is, so
// TakeDrawn can still be called afterwards.
void Painter::Detach()
{
    if (fPattern != nullptr) {
        cairo_pattern_destroy(fPattern);
        fPattern = nullptr;
    }
    if (fCairo != nullptr) {
        cairo_destroy(fCairo);
        fCairo = nullptr;
    }
    fTarget = nullptr;
}

// Hands over the area collected by AddDrawn and empties it, so each call reports only what was
// drawn since the one before.
BRect Painter::TakeDrawn()
{
    BRect drawn{float(fDrawnLeft), float(fDrawnTop), float(fDrawnRight), float(fDrawnBottom)};
    // Right below left is the mark of an empty area that AddDrawn tests for.
    fDrawnLeft = fDrawnTop = 0;
    fDrawnRight = fDrawnBottom = -1;
    if (!drawn.IsValid())
        return BRect();
    // The primitives report their full extent without regard to the clip, so it is cut to the
    // clip's frame here.
    return drawn & fClip;
}

// Takes a box in the view's coordinates and widens the collected area by it. With offset 10 and
// origin 5, left 2.5 becomes floor(17.5) - 1 = 16 and right 4.5 becomes ceil(19.5) + 1 = 21. It
// reads fOrigin, so ApplyOrigin must have run for the same state.
void Painter::AddDrawn(double left, double top, double right, double bottom)
{
    // User space to target pixels, whole pixels, one pixel of slack for rounding.
    double dx = fOffsetX + fOrigin.x;
    double dy = fOffsetY + fOrigin.y;
    left = std::floor(left + dx) - 1;
    top = std::floor(top + dy) - 1;
    right = std::ceil(right + dx) + 1;
    bottom = std::ceil(bottom + dy) + 1;
    // The first box replaces the empty mark; merging with it would pull the corner (0, 0) into the
    // area.
    if (fDrawnRight < fDrawnLeft) {
        fDrawnLeft = left;
        fDrawnTop = top;
        fDrawnRight = right;
        fDrawnBottom = bottom;
        return;
    }
    fDrawnLeft = std::min(fDrawnLeft, left);
    fDrawnTop = std::min(fDrawnTop, top);
    fDrawnRight = std::max(fDrawnRight, right);
    fDrawnBottom = std::max(fDrawnBottom, bottom);
}

void Painter::ApplyOrigin(const DrawState& state)
{
    if (state.origin == fOrigin)
        return;
    // Translations add up in cairo's matrix, so only the difference is applied: going from origin
    // 10 to 30 translates by 20.
    cairo_translate(fCairo, state.origin.x - fOrigin.x, state.origin.y - fOrigin.y);
    fOrigin = state.origin;
}

// Copy, over, erase, alpha and blend all end in the default; Prepare tells them apart by the
// colour and alpha it chooses.
cairo_operator_t Painter::OperatorFor(drawing_mode mode) const
{
    switch (mode) {
    // The difference from white is the inverse: 255 - 200 = 55, and a second pass gives 200 again.
    // Prepare supplies the white.
    case B_OP_INVERT:
        return CAIRO_OPERATOR_DIFFERENCE;
    case B_OP_ADD:
        return CAIRO_OPERATOR_ADD;
    // FIXME: cairo has no saturating subtraction; the difference is the nearest.
    case B_OP_SUBTRACT:
        return CAIRO_OPERATOR_DIFFERENCE;
    case B_OP_MIN:
        return CAIRO_OPERATOR_DARKEN;
    case B_OP_MAX:
        return CAIRO_OPERATOR_LIGHTEN;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

// The opacity comes from the alpha argument, not from color.alpha. The cached colour counts only
// while no pattern is the source, because a pattern replaces the colour inside cairo.
void Painter::SetSourceColor(rgb_color color, double alpha)
{
    if (fHaveColor && !fPatternActive && color == fColor && alpha == fAlpha)
        return;
    if (alpha >= 1)
        cairo_set_source_rgb(fCairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
    else
        cairo_set_source_rgba(fCairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                              alpha);
    fColor = color;
    fAlpha = alpha;
    fHaveColor = true;
    fPatternActive = false;
}

// Sets operator and source for a primitive. False when the primitive draws nothing at
// all (a solid-low pattern in a mode where low pixels are transparent).
bool Painter::Prepare(const DrawState& state, const pattern& p, Shape)
{
    // Cairo transforms points as they are added to a path, so the origin must be in place before
    // the caller builds one.
    ApplyOrigin(state);
    drawing_mode mode = state.mode;
    cairo_operator_t op = OperatorFor(mode);
    if (op != fOperator) {
        cairo_set_operator(fCairo, op);
        fOperator = op;
    }
    // In copy mode both colours of a pattern are drawn; in the others, only the high
    // bits are, and the low bits leave the target alone.
    bool lowDrawn = mode == B_OP_COPY;
    rgb_color highColor = state.high;
    double alpha = 1;
    switch (mode) {
    // Erasing paints the pattern's high bits in the low colour.
    case B_OP_ERASE:
        highColor = state.low;
        break;
    case B_OP_INVERT:
        highColor = make_color(255, 255, 255);
        break;
    case B_OP_ALPHA:
        alpha = state.high.alpha / 255.0;
        break;
    // Half opacity gives the average of source and target: 200 over 100 becomes 150.
    case B_OP_BLEND:
        alpha = 0.5;
        break;
    default:
        break;
    }
    if (IsSolidHigh(p)) {
        SetSourceColor(highColor, alpha);
        return true;
    }
    // A solid low pattern is plain low colour in copy mode. In the other modes the caller must
    // stop on false, before it adds a path or reports an area.
    if (IsSolidLow(p)) {
        if (!lowDrawn)
            return false;
        SetSourceColor(state.low, 1);
        return true;
    }
    // The 8 by 8 tile is kept until one of the values it was built from changes, so repeated fills
    // with one pattern do not build it again.
    if (fPattern == nullptr || fPatternBits != p || fPatternHigh != highColor ||
        fPatternLow != state.low || fPatternMode != mode) {
        if (fPattern != nullptr)
            cairo_pattern_destroy(fPattern);
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_surface_flush(tile);
        uint8* data = cairo_image_surface_get_data(tile);
        int stride = cairo_image_surface_get_stride(tile);
        // Cairo's ARGB32 holds colours already multiplied by alpha. With red 200 and a = 0.5, A is
        // 128 and the stored red is 200 * 128 / 255 = 100.
        auto premultiplied = [](rgb_color c, double a) {
            uint32 A = uint32(std::lround(a * 255));
            return (A << 24) | (uint32(c.red * A / 255) << 16) | (uint32(c.green * A / 255) << 8) |
                   uint32(c.blue * A / 255);
        };
        uint32 on = premultiplied(highColor, alpha);
        // Zero is fully transparent, which is how low pixels leave the target alone outside copy
        // mode.
        uint32 off = lowDrawn ? premultiplied(state.low, 1) : 0;
        for (int y = 0; y < 8; y++) {
            uint32* row = reinterpret_cast<uint32*>(data + y * stride);
            // The highest bit is the leftmost pixel: a row byte of 0xAA turns on x = 0, 2, 4 and
            // 6.
            for (int x = 0; x < 8; x++)
                row[x] = (p.data[y] & (0x80 >> x)) ? on : off;
        }
        // Cairo must be told that the pixels were written behind its back.
        cairo_surface_mark_dirty(tile);
        fPattern = cairo_pattern_create_for_surface(tile);
        // The pattern holds its own reference to the tile, so this one can go.
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(fPattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(fPattern, CAIRO_FILTER_NEAREST);
        fPatternBits = p;
        fPatternHigh = highColor;
        fPatternLow = state.low;
        fPatternMode = mode;
        // The context may still have the old pattern as its source, so the new one has to be set
        // below.
        fPatternActive = false;
    }
    if (!fPatternActive) {
        cairo_set_source(fCairo, fPattern);
        fPatternActive = true;
        // The pattern has displaced the colour; without this, a later solid primitive in the same
        // colour would skip its call and draw with the pattern.
        fHaveColor = false;
    }
    return true;
}

// Brings pen width, cap, join and miter limit into line with the state. It must run before
// StrokeOffset, which works from the width set here.
void Painter::ApplyLine(const DrawState& state, cairo_line_join_t thinJoin)
{
    // Pens thinner than one pixel are drawn as one pixel, zero included.
    double width = state.penSize < 1 ? 1 : state.penSize;
    if (width != fLineWidth) {
        cairo_set_line_width(fCairo, width);
        fLineWidth = width;
    }
    // A one-pixel pen covers both end points and every corner pixel, as BeOS lines do;
    // wider pens follow the view's line mode.
    int cap;
    int join;
    if (width <= 1) {
        cap = CAIRO_LINE_CAP_SQUARE;
        join = thinJoin;
        // Below the square root of two, right angles are bevelled and miss the boxes.
        if (join == CAIRO_LINE_JOIN_MITER && fMiterLimit < 2)
            SetMiterLimit(2);
    } else {
        cap = state.cap == B_ROUND_CAP    ? CAIRO_LINE_CAP_ROUND
              : state.cap == B_SQUARE_CAP ? CAIRO_LINE_CAP_SQUARE
                                          : CAIRO_LINE_CAP_BUTT;
        // Cairo has no butt join, so B_BUTT_JOIN is drawn as a bevel; joins not named here become
        // mitres.
        join = state.join == B_ROUND_JOIN                                  ? CAIRO_LINE_JOIN_ROUND
               : (state.join == B_BEVEL_JOIN || state.join == B_BUTT_JOIN) ? CAIRO_LINE_JOIN_BEVEL
                                                                           : CAIRO_LINE_JOIN_MITER;
        SetMiterLimit(state.miterLimit);
    }
    if (cap != fCap) {
        cairo_set_line_cap(fCairo, static_cast<cairo_line_cap_t>(cap));
        fCap = cap;
    }
    if (join != fJoin) {
        cairo_set_line_join(fCairo, static_cast<cairo_line_join_t>(join));
        fJoin = join;
    }
}

// The cached limit also tells ApplyLine whether a wide pen before a thin one has left a limit
// below 2.
void Painter::SetMiterLimit(double limit)
{
    if (limit != fMiterLimit) {
        cairo_set_miter_limit(fCairo, limit);
        fMiterLimit = limit;
    }
}

// Rounds halves upward on both sides of zero (2.5 to 3, -2.5 to -2), so a shape keeps its size
// when it is moved across zero. Rounding halves away from zero would not.
double Painter::Snap(const DrawState& state, float v) const
{
    return state.subpixel ? double(v) : std::floor(double(v) + 0.5);
}

// Odd pen widths run through pixel centres, even ones along pixel edges.
double Painter::StrokeOffset(const DrawState&) const
{
    // A pen of width 1 at x = 3 runs along 3.5 and covers 3 to 4; a pen of width 2 runs along 3
    // and covers 2 to 4. Fractional widths are rounded first, so 2.6 counts as 3 and is odd.
    long width = std::lround(fLineWidth);
    return (width & 1) ? 0.5 : 0.0;
}

// Gives the edges snapped and in order, so a rectangle with swapped sides is drawn like its
// ordered twin. Right and bottom still name the last pixel covered, which is why the fills add 1
// to them.
void Painter::NormalizedEdges(const DrawState& state, BRect rect, double* l, double* t, double* r,
                              double* b) const
{
    double x1 = Snap(state, rect.left);
    double x2 = Snap(state, rect.right);
    double y1 = Snap(state, rect.top);
    double y2 = Snap(state, rect.bottom);
    *l = std::min(x1, x2);
    *r = std::max(x1, x2);
    *t = std::min(y1, y2);
    *b = std::max(y1, y2);
}

// -- Lines and rectangles ------------------------------------------------------------

// A one-pixel line as the area one pixel high (one pixel wide for steep lines) around
// it, from half a pixel before its first point to half a pixel after its last: sampled
// at pixel centres, that is exactly one pixel per column (row), end points included,
// as BeOS draws lines. Clockwise on the screen, so that the segments of a polyline
// unite under the non-zero rule. Coordinates are pixel centres.
void Painter::ThinLinePath(double x1, double y1, double x2, double y2)
{
    // From (0.5, 0.5) to (4.5, 2.5), half is 0.25 and the corners are (0, -0.25), (5, 2.25), (5,
    // 3.25) and (0, 0.75): five columns, one pixel high in each.
    double dx = x2 - x1;
    double dy = y2 - y1;
    // Ties take this branch, and so does a line of no length, which becomes a single one-pixel
    // square.
    if (std::fabs(dx) >= std::fabs(dy)) {
        // Going left to right makes the four corners below turn clockwise whichever way the line
        // was given.
        if (dx < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        // How far the line climbs in half a pixel, to carry its slope out to the extended ends. dx
        // is zero here only when dy is zero too.
        double half = dx > 0 ? 0.5 * dy / dx : 0;
        cairo_move_to(fCairo, x1 - 0.5, y1 - half - 0.5);
        cairo_line_to(fCairo, x2 + 0.5, y2 + half - 0.5);
        cairo_line_to(fCairo, x2 + 0.5, y2 + half + 0.5);
        cairo_line_to(fCairo, x1 - 0.5, y1 - half + 0.5);
    } else {
        if (dy < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        // dy cannot be zero here, since it is strictly the larger of the two.
        double half = 0.5 * dx / dy;
        cairo_move_to(fCairo, x1 - half - 0.5, y1 - 0.5);
        cairo_line_to(fCairo, x1 - half + 0.5, y1 - 0.5);
        cairo_line_to(fCairo, x2 + half + 0.5, y2 + 0.5);
        cairo_line_to(fCairo, x2 + half - 0.5, y2 + 0.5);
    }
    // Only adds to the current path. The caller fills, so that several segments can be painted in
    // one go.
    cairo_close_path(fCairo);
}

// The order matters: Prepare may end the call, ApplyLine sets the width, and only then does
// StrokeOffset know whether the pen is odd.
void Painter::StrokeLine(const DrawState& state, BPoint start, BPoint end, const pattern& p)
{
    if (!Prepare(state, p, Shape::kStroke))
        return;
    ApplyLine(state);
    double o = StrokeOffset(state);
    double x1 = Snap(state, start.x) + o;
    double y1 = Snap(state, start.y) + o;
    double x2 = Snap(state, end.x) + o;
    double y2 = Snap(state, end.y) + o;
    if (ThinPen()) {
        ThinLinePath(x1, y1, x2, y2);
        cairo_fill(fCairo);
    } else {
        cairo_move_to(fCairo, x1, y1);
        cairo_line_to(fCairo, x2, y2);
        cairo_stroke(fCairo);
    }
    double w = fLineWidth;
    // Padding by the whole width covers the half width on each side of the line as well as round
    // or square caps.
    AddDrawn(std::min(x1, x2) - w, std::min(y1, y2) - w, std::max(x1, x2) + w,
             std::max(y1, y2) + w);
}

// Works on a copy of the state, so the caller's high colour stays as it was. In erase and invert
// modes Prepare replaces the high colour, and the colours of the lines have no effect.
void Painter::StrokeLines(const DrawState& state, const LineSegment* lines, int32 count)
{
    DrawState lineState = state;
    for (int32 i = 0; i < count; i++) {
        lineState.high = lines[i].color;
        StrokeLine(lineState, lines[i].start, lines[i].end, B_SOLID_HIGH);
    }
}

void Painter::StrokeRect(const DrawState& state, BRect rect, const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (!Prepare(state, p, Shape::kStroke))
        return;
    // A one-pixel outline of whole-pixel corners covers the same pixels with mitred corners
    // as with round ones: every corner pixel's centre is the corner itself. Mitred, cairo
    // strokes it as boxes, without building a polygon.
    ApplyLine(state, CAIRO_LINE_JOIN_MITER);
    double o = StrokeOffset(state);
    // With no width or no height the sides would lie on each other, so a single line is stroked
    // instead.
    if (l == r || t == b) {
        cairo_move_to(fCairo, l + o, t + o);
        cairo_line_to(fCairo, r + o, b + o);
    } else {
        // No + 1 here: the path joins pixel centres. With a one-pixel pen, l = 2 and r = 5 run
        // from 2.5 to 5.5 and cover pixels 2 to 5.
        cairo_rectangle(fCairo, l + o, t + o, r - l, b - t);
    }
    cairo_stroke(fCairo);
    double w = fLineWidth;
    AddDrawn(l - w, t - w, r + w, b + w);
}

void Painter::FillRect(const DrawState& state, BRect rect, const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (!Prepare(state, p, Shape::kFill))
        return;
    // Fills follow pixel edges, so there is no stroke offset and the last pixel is added: l = 2
    // and r = 5 fill four columns.
    cairo_rectangle(fCairo, l, t, r - l + 1, b - t + 1);
    cairo_fill(fCairo);
    AddDrawn(l, t, r + 1, b + 1);
}

// The region's rectangles are used as they are, without Snap, and go into one path that is filled
// once.
void Painter::FillRegion(const DrawState& state, const BRegion& region, const pattern& p)
{
    if (!Prepare(state, p, Shape::kFill))
        return;
    int32 count = region.CountRects();
    for (int32 i = 0; i < count; i++) {
        BRect r = region.RectAt(i);
        cairo_rectangle(fCairo, r.left, r.top, r.Width() + 1, r.Height() + 1);
    }
    cairo_fill(fCairo);
    BRect f = region.Frame();
    if (f.IsValid())
        AddDrawn(f.left, f.top, f.right + 1, f.bottom + 1);
}

// Prepare takes white for this mode, so the view's colours play no part, and inverting the same
// rectangle twice restores it.
void Painter::InvertRect(const DrawState& state, BRect rect)
{
    DrawState invert = state;
    invert.mode = B_OP_INVERT;
    FillRect(invert, rect, B_SOLID_HIGH);
}

// -- Curves and polygons -------------------------------------------------------------

void Painter::EllipsePath(double cx, double cy, double rx, double ry)
{
    // Four quarter curves, from the right through the bottom, left and top. For rx = 10 the
    // control points lie about 5.52 from the axis.
    double kx = rx * kKappa;
    double ky = ry * kKappa;
    cairo_move_to(fCairo, cx + rx, cy);
    cairo_curve_to(fCairo, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(fCairo, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(fCairo, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(fCairo, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(fCairo);
}

void Painter::StrokeEllipse(const DrawState& state, BRect rect, const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    // A flat ellipse is a line. StrokeLine does its own Prepare and offset, and snapping whole
    // coordinates again does not move them.
    if (l == r || t == b) {
        StrokeLine(state, BPoint(float(l), float(t)), BPoint(float(r), float(b)), p);
        return;
    }
    if (!Prepare(state, p, Shape::kStroke))
        return;
    ApplyLine(state);
    double o = StrokeOffset(state);
    // With a one-pixel pen, l = 2 and r = 6 give centre 4.5 and radius 2, so the outline passes
    // through the centres of pixels 2 and 6.
    EllipsePath((l + r) / 2 + o, (t + b) / 2 + o, (r - l) / 2, (b - t) / 2);
    cairo_stroke(fCairo);
    double w = fLineWidth;
    AddDrawn(l - w, t - w, r + w, b + w);
}

void Painter::FillEllipse(const DrawState& state, BRect rect, const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (!Prepare(state, p, Shape::kFill))
        return;
    // Here the ellipse reaches the outer pixel edges: l = 2 and r = 6 give centre 4.5 and radius
    // 2.5, from 2 to 7.
    EllipsePath((l + r + 1) / 2, (t + b + 1) / 2, (r - l + 1) / 2, (b - t + 1) / 2);
    cairo_fill(fCairo);
    AddDrawn(l, t, r + 1, b + 1);
}

void Painter::RoundRectPath(double l, double t, double r, double b, float xRadius, float yRadius)
{
    // Radii are held between 0 and half the side so that opposite corners cannot cross: a radius
    // of 8 on a side of 10 becomes 5. The edges must come in order, or the clamp's bounds would be
    // reversed.
    double rx = std::clamp(double(xRadius), 0.0, (r - l) / 2);
    double ry = std::clamp(double(yRadius), 0.0, (b - t) / 2);
    // Here the control point is measured from the corner, not from the centre of the curve, hence
    // 1 - kKappa.
    double kx = rx * (1 - kKappa);
    double ky = ry * (1 - kKappa);
    cairo_move_to(fCairo, l + rx, t);
    cairo_line_to(fCairo, r - rx, t);
    cairo_curve_to(fCairo, r - kx, t, r, t + ky, r, t + ry);
    cairo_line_to(fCairo, r, b - ry);
    cairo_curve_to(fCairo, r, b - ky, r - kx, b, r - rx, b);
    cairo_line_to(fCairo, l + rx, b);
    cairo_curve_to(fCairo, l + kx, b, l, b - ky, l, b - ry);
    cairo_line_to(fCairo, l, t + ry);
    cairo_curve_to(fCairo, l, t + ky, l + kx, t, l + rx, t);
    cairo_close_path(fCairo);
}

void Painter::StrokeRoundRect(const DrawState& state, BRect rect, float xRadius, float yRadius,
                              const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (!Prepare(state, p, Shape::kStroke))
        return;
    ApplyLine(state);
    double o = StrokeOffset(state);
    l += o;
    t += o;
    r += o;
    b += o;
    RoundRectPath(l, t, r, b, xRadius, yRadius);
    cairo_stroke(fCairo);
    double w = fLineWidth;
    AddDrawn(l - w, t - w, r + w, b + w);
}

void Painter::FillRoundRect(const DrawState& state, BRect rect, float xRadius, float yRadius,
                            const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (!Prepare(state, p, Shape::kFill))
        return;
    // Moves right and bottom past the last pixel, so neither the path nor AddDrawn needs a further
    // + 1.
    r += 1;
    b += 1;
    RoundRectPath(l, t, r, b, xRadius, yRadius);
    cairo_fill(fCairo);
    AddDrawn(l, t, r, b);
}

void Painter::StrokeArc(const DrawState& state, BRect rect, float start, float arc,
                        const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (arc == 0 || !Prepare(state, p, Shape::kStroke))
        return;
    ApplyLine(state);
    double o = StrokeOffset(state);
    // A zero scale would make cairo's matrix impossible to invert and put the context into an
    // error state, so a flat arc keeps a radius of half a pixel.
    double rx = std::max((r - l) / 2, 0.5);
    double ry = std::max((b - t) / 2, 0.5);
    double a1 = start * M_PI / 180;
    double a2 = (start + arc) * M_PI / 180;
    cairo_save(fCairo);
    cairo_translate(fCairo, (l + r) / 2 + o, (t + b) / 2 + o);
    // Flipping y makes cairo's angles turn counter-clockwise on the screen.
    cairo_scale(fCairo, rx, -ry);
    // cairo_arc runs only towards larger angles: given 0 to -90 degrees, it would sweep 270 the
    // other way. Negative arcs therefore need the other call.
    if (arc > 0)
        cairo_arc(fCairo, 0, 0, 1, a1, a2);
    else
        cairo_arc_negative(fCairo, 0, 0, 1, a1, a2);
    // Restoring before the stroke keeps the pen from being stretched by the scale. The path
    // survives, as it is not part of the saved state.
    cairo_restore(fCairo);
    cairo_stroke(fCairo);
    double w = fLineWidth;
    // Reports the box of the whole ellipse, however short the arc is.
    AddDrawn(l - w, t - w, r + w, b + w);
}

void Painter::FillArc(const DrawState& state, BRect rect, float start, float arc, const pattern& p)
{
    double l, t, r, b;
    NormalizedEdges(state, rect, &l, &t, &r, &b);
    if (arc == 0 || !Prepare(state, p, Shape::kFill))
        return;
    double cx = (l + r + 1) / 2;
    double cy = (t + b + 1) / 2;
    double a1 = start * M_PI / 180;
    double a2 = (start + arc) * M_PI / 180;
    cairo_save(fCairo);
    cairo_translate(fCairo, cx, cy);
    // The added pixel keeps both scales away from zero, so no minimum radius is needed here.
    cairo_scale(fCairo, (r - l + 1) / 2, -(b - t + 1) / 2);
    // Starting at the centre makes cairo join it to the start of the arc; closing the path then
    // completes the wedge.
    cairo_move_to(fCairo, 0, 0);
    if (arc > 0)
        cairo_arc(fCairo, 0, 0, 1, a1, a2);
    else
        cairo_arc_negative(fCairo, 0, 0, 1, a1, a2);
    cairo_close_path(fCairo);
    cairo_restore(fCairo);
    cairo_fill(fCairo);
    AddDrawn(l, t, r + 1, b + 1);
}

void Painter::StrokePolygon(const DrawState& state, const BPoint* points, int32 count, bool closed,
                            const pattern& p)
{
    if (points == nullptr || count <= 0 || !Prepare(state, p, Shape::kStroke))
        return;
    ApplyLine(state);
    double o = StrokeOffset(state);
    // Reversed extremes, so that the first point replaces them; count is at least 1 here.
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    bool thin = ThinPen();
    for (int32 i = 0; i < count; i++) {
        double x = Snap(state, points[i].x) + o;
        double y = Snap(state, points[i].y) + o;
        if (i == 0) {
            firstX = x;
            firstY = y;
            if (!thin)
                cairo_move_to(fCairo, x, y);
        } else if (thin) {
            // Each thin segment is an area of its own, while a wide pen needs one connected path
            // for its joins.
            ThinLinePath(lastX, lastY, x, y);
        } else {
            cairo_line_to(fCairo, x, y);
        }
        lastX = x;
        lastY = y;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    if (thin) {
        // A single point becomes one pixel. Two points are not closed, as the way back would cover
        // the same line.
        if (count == 1 || (closed && count > 2))
            ThinLinePath(lastX, lastY, firstX, firstY);
        // One fill for all segments paints shared corner pixels once; painted twice, they would
        // turn back in invert mode and come out denser in alpha mode.
        cairo_fill(fCairo);
    } else {
        if (count == 1)
            cairo_line_to(fCairo, minX, minY);
        if (closed && count > 2)
            cairo_close_path(fCairo);
        cairo_stroke(fCairo);
    }
    double w = fLineWidth;
    AddDrawn(minX - w, minY - w, maxX + w, maxY + w);
}

void Painter::FillPolygon(const DrawState& state, const BPoint* points, int32 count,
                          const pattern& p)
{
    if (points == nullptr || count <= 0 || !Prepare(state, p, Shape::kFill))
        return;
    // The corners are pixel centres, and a filled polygon covers exactly what its
    // outline covers and the inside: one path of the inside, turned clockwise, and the
    // one-pixel outline, filled at once under the non-zero rule.
    double area = 0;
    // Sums twice the signed area. For (0, 0), (4, 0), (4, 4) the terms are 0, 16 and 0; the
    // positive result means clockwise on the screen.
    for (int32 i = 0; i < count; i++) {
        const BPoint& a = points[i];
        const BPoint& b = points[(i + 1) % count];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    bool clockwise = area >= 0; // y grows downwards
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (int32 k = 0; k < count; k++) {
        // Walks backwards when the corners turn the other way. The inside must wind like the
        // segments of ThinLinePath, or the two would cancel where they overlap and leave holes.
        int32 i = clockwise ? k : count - 1 - k;
        // The half pixel is fixed here, because the outline is one pixel wide whatever the pen
        // size.
        double x = Snap(state, points[i].x) + 0.5;
        double y = Snap(state, points[i].y) + 0.5;
        if (k == 0)
            cairo_move_to(fCairo, x, y);
        else
            cairo_line_to(fCairo, x, y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    cairo_close_path(fCairo);
    // The remainder wraps to the first corner and closes the outline. A single point gets a
    // segment to itself, which is one pixel.
    for (int32 i = 0; i < count; i++) {
        int32 j = (i + 1) % count;
        ThinLinePath(Snap(state, points[i].x) + 0.5, Snap(state, points[i].y) + 0.5,
                     Snap(state, points[j].x) + 0.5, Snap(state, points[j].y) + 0.5);
    }
    cairo_fill(fCairo);
    AddDrawn(minX - 1, minY - 1, maxX + 1, maxY + 1);
}

// -- Text ----------------------------------------------------------------------------

BPoint Painter::DrawString(const DrawState& state, const char* text, int32 length, BPoint where)
{
    // length counts bytes. With nothing to draw, the position comes back exactly as given, not
    // snapped.
    if (text == nullptr || length <= 0 || !Prepare(state, B_SOLID_HIGH, Shape::kFill))
        return where;
    // The serial spares a font lookup for each string; the extents are kept with the font for the
    // area reported below.
    if (fFont == nullptr || fFontSerial != state.fontSerial) {
        fFont = FontEngine::Get().ScaledFont(state.font, true);
        cairo_set_scaled_font(fCairo, fFont);
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(fFont, &extents);
        fAscent = extents.ascent;
        fDescent = extents.descent;
        fFontSerial = state.fontSerial;
    }
    double x = Snap(state, where.x);
    double y = Snap(state, where.y);
    // What cairo_show_text does, without its trips through the current point: the glyphs
    // of the text, shown, and the pen after the last glyph's advance. A short text's glyphs
    // stay in a buffer of our own.
    cairo_glyph_t buffer[64];
    cairo_glyph_t* glyphs = buffer;
    // Goes in as the buffer's capacity and comes back as the number of glyphs. If the buffer is
    // too small, cairo points glyphs at an array it allocates.
    int count = int(sizeof(buffer) / sizeof(buffer[0]));
    cairo_status_t status;
    // Drawable text goes to cairo directly with its length. Other text is first copied into a
    // drawable, terminated form, and -1 then tells cairo to read up to the terminator.
    if (IsDrawableText(text, size_t(length))) {
        status = cairo_scaled_font_text_to_glyphs(fFont, x, y, text, length, &glyphs, &count,
                                                  nullptr, nullptr, nullptr);
    } else {
        const CairoText drawable(text, size_t(length));
        status = cairo_scaled_font_text_to_glyphs(fFont, x, y, drawable.c_str(), -1, &glyphs,
                                                  &count, nullptr, nullptr, nullptr);
    }
    double endX = x, endY = y;
    // If cairo fails or yields no glyphs, nothing is shown and the snapped start is returned as
    // the pen.
    if (status == CAIRO_STATUS_SUCCESS && count > 0) {
        cairo_show_glyphs(fCairo, glyphs, count);
        cairo_text_extents_t last;
        // The pen ends after the last glyph's advance: a glyph at x = 40 that advances by 7 gives
        // 47.
        cairo_scaled_font_glyph_extents(fFont, &glyphs[count - 1], 1, &last);
        endX = glyphs[count - 1].x + last.x_advance;
        endY = glyphs[count - 1].y + last.y_advance;
    }
    // Only an array that cairo allocated may be freed, never the buffer on the stack.
    if (glyphs != buffer)
        cairo_glyph_free(glyphs);
    // Rotated text leaves its baseline in any direction: pad by the full height.
    double pad = state.font.Rotation() != 0 ? fAscent + fDescent : 0;
    // Rotated text can end to the left of or above its start, hence the minimum and maximum of
    // both ends.
    AddDrawn(std::min(x, endX) - pad - 1, std::min(y, endY) - fAscent - pad - 1,
             std::max(x, endX) + pad + 2, std::max(y, endY) + fDescent + pad + 1);
    return BPoint(float(endX), float(endY));
}

// -- Bitmaps and copies --------------------------------------------------------------

void Painter::DrawBitmap(const DrawState& state, const BBitmap* bitmap, BRect source, BRect dest)
{
    if (bitmap == nullptr || !bitmap->IsValid() || !source.IsValid() || !dest.IsValid())
        return;
    ApplyOrigin(state);
    cairo_surface_t* image = SurfaceForBitmap(bitmap, state.mode);
    if (image == nullptr)
        return;
    // The source is cut to whole bitmap pixels, last one included: 0 to 15 is 16 pixels. The
    // destination follows the view's snapping instead.
    double sl = std::floor(source.left);
    double st = std::floor(source.top);
    double sw = std::floor(source.right) - sl + 1;
    double sh = std::floor(source.bottom) - st + 1;
    double dl = Snap(state, dest.left);
    double dt = Snap(state, dest.top);
    double dw = Snap(state, dest.right) - dl + 1;
    double dh = Snap(state, dest.bottom) - dt + 1;
    // From here on the surface belongs to this method, so this early return has to release it too.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_operator_t op =
        state.mode == B_OP_INVERT ? CAIRO_OPERATOR_DIFFERENCE : OperatorFor(state.mode);
    // The operator, clip, matrix and source set below end with the restore, so the cached fields
    // stay true without being touched.
    cairo_save(fCairo);
    cairo_set_operator(fCairo, op);
    cairo_rectangle(fCairo, dl, dt, dw, dh);
    cairo_clip(fCairo);
    // After these two calls one unit is one source pixel, and the image is shifted so that (sl,
    // st) lands on the destination's corner. A source 16 wide on a destination 32 wide scales by
    // 2.
    cairo_translate(fCairo, dl, dt);
    cairo_scale(fCairo, dw / sw, dh / sh);
    cairo_set_source_surface(fCairo, image, -sl, -st);
    // Each target pixel takes one source pixel unblended, so enlarged bitmaps keep hard edges.
    cairo_pattern_set_filter(cairo_get_source(fCairo), CAIRO_FILTER_NEAREST);
    // Only here does the view's high alpha fade the whole bitmap: 128 paints at about 0.5.
    if (state.mode == B_OP_ALPHA && state.alphaSource == B_CONSTANT_ALPHA)
        cairo_paint_with_alpha(fCairo, state.high.alpha / 255.0);
    else
        cairo_paint(fCairo);
    cairo_restore(fCairo);
    cairo_surface_destroy(image);
    // cairo_restore brought back the operator and source we had.
    AddDrawn(dl, dt, dl + dw, dt + dh);
}

void Painter::CopyBits(const DrawState& state, BRect source, BRect dest)
{
    if (!source.IsValid() || !dest.IsValid() || fTarget == nullptr)
        return;
    ApplyOrigin(state);
    double dx = fOffsetX + fOrigin.x;
    double dy = fOffsetY + fOrigin.y;
    // The source is read straight from the target, which knows nothing of the view's translation,
    // so offset and origin are added by hand.
    int sx = int(std::floor(source.left + dx));
    int sy = int(std::floor(source.top + dy));
    int sw = int(std::floor(source.right) - std::floor(source.left)) + 1;
    int sh = int(std::floor(source.bottom) - std::floor(source.top)) + 1;
    // Drawing that cairo has not yet carried out must reach the target before it is read.
    cairo_surface_flush(fTarget);
    // The detour through a second image lets source and destination overlap, as in scrolling,
    // without reading pixels already overwritten. The read uses its own context, so the clip of
    // fCairo limits only the writing.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, fTarget, -sx, -sy);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    double dl = std::floor(dest.left);
    double dt = std::floor(dest.top);
    double dw = std::floor(dest.right) - dl + 1;
    double dh = std::floor(dest.bottom) - dt + 1;
    cairo_save(fCairo);
    // The copied pixels replace the old ones whatever drawing mode the view has.
    cairo_set_operator(fCairo, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(fCairo, dl, dt, dw, dh);
    cairo_clip(fCairo);
    cairo_translate(fCairo, dl, dt);
    // Equal sizes give a scale of 1; otherwise the copy is stretched to fit, 10 pixels onto 20 by
    // a factor of 2.
    cairo_scale(fCairo, dw / sw, dh / sh);
    cairo_set_source_surface(fCairo, copy, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(fCairo), CAIRO_FILTER_NEAREST);
    cairo_paint(fCairo);
    cairo_restore(fCairo);
    cairo_surface_destroy(copy);
    AddDrawn(dl, dt, dl + dw, dt + dh);
}

} // namespace display
