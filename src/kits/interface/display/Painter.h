// Draws BeOS primitives with cairo on one target surface, for one view at a time.
//
// Pixel rules: a point is a pixel; BRect(0, 0, 9, 9) covers 10 x 10 pixels; lines of pen
// size 1 are one pixel wide and pass through pixel centres; shapes are not antialiased,
// text is. A rectangle or ellipse given right of left (or below top) is drawn between
// the same edges. A painter is set up once (Attach) and then reused for every primitive
// until its view or target changes, so a primitive costs little more than cairo's own
// work on it.
#pragma once

#include "kits/interface/Bitmap.h"
#include "kits/interface/Region.h"
#include "kits/interface/display/DrawState.h"

#include <cairo.h>

namespace display {

class Painter {
public:
    Painter() = default;
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The view's coordinate (0, 0) lands on target pixel offset; nothing is drawn
    // outside clip (target coordinates).
    void Attach(cairo_surface_t* target, BPoint offset, const BRegion& clip);
    void Detach();
    bool IsAttached() const { return fCairo != nullptr; }
    BPoint Offset() const { return BPoint(float(fOffsetX), float(fOffsetY)); }

    // What was drawn since the last call, in target coordinates, clipped; invalid when
    // nothing was.
    BRect TakeDrawn();

    void StrokeLine(const DrawState& state, BPoint start, BPoint end, const pattern& p);
    void StrokeLines(const DrawState& state, const LineSegment* lines, int32 count);
    void StrokeRect(const DrawState& state, BRect rect, const pattern& p);
    void FillRect(const DrawState& state, BRect rect, const pattern& p);
    void FillRegion(const DrawState& state, const BRegion& region, const pattern& p);
    void InvertRect(const DrawState& state, BRect rect);
    void StrokeRoundRect(const DrawState& state, BRect rect, float xRadius, float yRadius,
                         const pattern& p);
    void FillRoundRect(const DrawState& state, BRect rect, float xRadius, float yRadius,
                       const pattern& p);
    void StrokeEllipse(const DrawState& state, BRect rect, const pattern& p);
    void FillEllipse(const DrawState& state, BRect rect, const pattern& p);
    // Angles in degrees, counter-clockwise from three o'clock.
    void StrokeArc(const DrawState& state, BRect rect, float start, float arc, const pattern& p);
    void FillArc(const DrawState& state, BRect rect, float start, float arc, const pattern& p);
    void StrokePolygon(const DrawState& state, const BPoint* points, int32 count, bool closed,
                       const pattern& p);
    void FillPolygon(const DrawState& state, const BPoint* points, int32 count, const pattern& p);
    // Returns where the pen ends: the baseline point after the text.
    BPoint DrawString(const DrawState& state, const char* text, int32 length, BPoint where);
    void DrawBitmap(const DrawState& state, const BBitmap* bitmap, BRect source, BRect dest);
    // Copies pixels of the target within the view, as BView::CopyBits.
    void CopyBits(const DrawState& state, BRect source, BRect dest);

private:
    enum class Shape { kStroke, kFill };

    bool Prepare(const DrawState& state, const pattern& p, Shape shape);
    // thinJoin: the corners of a one-pixel pen, round unless the shape asks otherwise.
    void ApplyLine(const DrawState& state, cairo_line_join_t thinJoin = CAIRO_LINE_JOIN_ROUND);
    void SetMiterLimit(double limit);
    void ApplyOrigin(const DrawState& state);
    void SetSourceColor(rgb_color color, double alpha);
    cairo_operator_t OperatorFor(drawing_mode mode) const;
    double Snap(const DrawState& state, float v) const;
    double StrokeOffset(const DrawState& state) const;
    void NormalizedEdges(const DrawState& state, BRect rect, double* l, double* t, double* r,
                         double* b) const;
    void AddDrawn(double left, double top, double right, double bottom);
    void EllipsePath(double cx, double cy, double rx, double ry);
    // A rectangle with quarter-ellipse corners, the radii kept within half its sides.
    void RoundRectPath(double l, double t, double r, double b, float xRadius, float yRadius);
    void ThinLinePath(double x1, double y1, double x2, double y2);
    bool ThinPen() const { return fLineWidth <= 1; }

    cairo_t* fCairo = nullptr;
    cairo_surface_t* fTarget = nullptr;
    double fOffsetX = 0;
    double fOffsetY = 0;
    BRect fClip;

    // What cairo has been told, so that unchanged state is not set again.
    bool fHaveColor = false;
    rgb_color fColor = {};
    double fAlpha = 1;
    cairo_pattern_t* fPattern = nullptr;
    pattern fPatternBits = {};
    rgb_color fPatternHigh = {}, fPatternLow = {};
    drawing_mode fPatternMode = B_OP_COPY;
    bool fPatternActive = false;
    cairo_operator_t fOperator = CAIRO_OPERATOR_OVER;
    double fLineWidth = 1;
    int fCap = -1;
    int fJoin = -1;
    double fMiterLimit = 10;
    BPoint fOrigin;
    uint32 fFontSerial = ~0u;
    cairo_scaled_font_t* fFont = nullptr;
    double fAscent = 0;
    double fDescent = 0;

    double fDrawnLeft = 0, fDrawnTop = 0, fDrawnRight = -1, fDrawnBottom = -1;
};

} // namespace display
