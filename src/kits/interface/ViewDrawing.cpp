// BView: the drawing primitives and pictures. Each primitive is one operation of
// PictureData.h, recorded or painted by Perform.
#include "kits/interface/View.h"

#include "kits/interface/display/PerformOp.h"

#include <cstring>
#include <type_traits>
#include <variant>

// -- Painting: primitives ------------------------------------------------------------

void BView::StrokeLine(BPoint toPoint, const pattern& p)
{
    // The pen is read now, so a recorded line keeps this start point even if the pen is elsewhere
    // at playback.
    StrokeLine(fState.pen, toPoint, p);
}

void BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
    Perform(display::op::Line{start, end, p});
}

// Outline and filled shapes share one operation type; the flag is false for the outline and true
// for the filled form.
void BView::StrokeRect(BRect rect, const pattern& p)
{
    Perform(display::op::Rect{rect, false, p});
}

void BView::FillRect(BRect rect, const pattern& p)
{
    Perform(display::op::Rect{rect, true, p});
}

void BView::FillRegion(BRegion* region, const pattern& p)
{
    if (region == nullptr)
        return;
    Perform(display::op::Region{display::Held<BRegion>(region), p});
}

void BView::InvertRect(BRect rect)
{
    Perform(display::op::Invert{rect});
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    Perform(display::op::RoundRect{rect, xRadius, yRadius, false, p});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    Perform(display::op::RoundRect{rect, xRadius, yRadius, true, p});
}

// Turns centre and radii into the enclosing rectangle. Centre (50, 40) with radii 10 and 5 gives
// (40, 35, 60, 45), which is 21 x 11 pixels, as both edges count.
void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    StrokeEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
    Perform(display::op::Ellipse{rect, false, p});
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    FillEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
    Perform(display::op::Ellipse{rect, true, p});
}

// Only the centre and radii are converted; the angles pass through unchanged.
void BView::StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                      const pattern& p)
{
    StrokeArc(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
              startAngle, arcAngle, p);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
    Perform(display::op::Arc{rect, startAngle, arcAngle, false, p});
}

void BView::FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                    const pattern& p)
{
    FillArc(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
            startAngle, arcAngle, p);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
    Perform(display::op::Arc{rect, startAngle, arcAngle, true, p});
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    const BPoint points[3] = {a, b, c};
    StrokePolygon(points, 3, true, p);
}

// The bounds are not used: the three points alone decide what is drawn. The other overloads that
// take bounds ignore them too.
void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect, const pattern& p)
{
    StrokeTriangle(a, b, c, p);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    const BPoint points[3] = {a, b, c};
    FillPolygon(points, 3, p);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, BRect, const pattern& p)
{
    FillTriangle(a, b, c, p);
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, const pattern& p)
{
    if (polygon != nullptr)
        StrokePolygon(polygon->Points(), polygon->CountPoints(), closed, p);
}

void BView::StrokePolygon(const BPoint* points, int32 count, bool closed, const pattern& p)
{
    // The sign must be checked before the cast below, as a negative count would become a huge
    // size_t.
    if (points == nullptr || count <= 0)
        return;
    Perform(display::op::Polygon{{points, size_t(count)}, closed, false, p});
}

void BView::StrokePolygon(const BPoint* points, int32 count, BRect, bool closed, const pattern& p)
{
    StrokePolygon(points, count, closed, p);
}

void BView::FillPolygon(const BPolygon* polygon, const pattern& p)
{
    if (polygon != nullptr)
        FillPolygon(polygon->Points(), polygon->CountPoints(), p);
}

void BView::FillPolygon(const BPoint* points, int32 count, const pattern& p)
{
    if (points == nullptr || count <= 0)
        return;
    // A fill always passes closed as true, so there is no choice as there is for strokes.
    Perform(display::op::Polygon{{points, size_t(count)}, true, true, p});
}

void BView::FillPolygon(const BPoint* points, int32 count, BRect, const pattern& p)
{
    FillPolygon(points, count, p);
}

// Starts an empty batch; lines left from one that was not ended are dropped. A count of 0 or less
// reserves nothing and makes AddLine ignore every line, since a size of 0 already reaches the
// limit.
void BView::BeginLineArray(int32 count)
{
    fLineArray.clear();
    fLineArray.reserve(count > 0 ? size_t(count) : 0);
    fLineArrayLimit = count;
    fInLineArray = true;
}

void BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
    // BeOS ignores lines beyond the count given to BeginLineArray.
    if (!fInLineArray || int32(fLineArray.size()) >= fLineArrayLimit)
        return;
    // Nothing is drawn yet. Each line carries its own colour, so one batch can mix them.
    fLineArray.push_back({start, end, color});
}

void BView::EndLineArray()
{
    if (!fInLineArray)
        return;
    // Ends the batch even when it is empty, so a later AddLine is ignored until the next
    // BeginLineArray.
    fInLineArray = false;
    if (fLineArray.empty())
        return;
    // The whole batch goes out as one operation. It is built from the vector's storage, so the
    // vector may be cleared only after Perform returns.
    Perform(display::op::Lines{{fLineArray.data(), fLineArray.size()}});
    fLineArray.clear();
}

void BView::DrawString(const char* string, escapement_delta* delta)
{
    if (string != nullptr)
        DrawString(string, int32(std::strlen(string)), fState.pen, delta);
}

void BView::DrawString(const char* string, BPoint where, escapement_delta* delta)
{
    if (string != nullptr)
        DrawString(string, int32(std::strlen(string)), where, delta);
}

void BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
    DrawString(string, length, fState.pen, delta);
}

// FIXME: the escapement delta (extra room per character) is not applied; nothing in the
// program asks for it.
void BView::DrawString(const char* string, int32 length, BPoint where, escapement_delta*)
{
    // Also guards the casts below, where a negative length would turn into a huge size.
    if (string == nullptr || length <= 0)
        return;
    // Stops at an early terminator and never reads past length: "abc" with length 10 becomes 3,
    // and a buffer without a terminator is fine if it holds length bytes.
    length = int32(strnlen(string, size_t(length)));
    Perform(display::op::Text{{string, size_t(length)}, where});
}

void BView::DrawChar(char c)
{
    // The single char has no terminator after it, which works because the length of 1 limits the
    // read to that byte.
    DrawString(&c, 1, fState.pen);
}

void BView::DrawChar(char c, BPoint where)
{
    DrawString(&c, 1, where);
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
    DrawBitmap(bitmap, fState.pen);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
    if (bitmap == nullptr)
        return;
    BRect bounds = bitmap->Bounds();
    // Source and destination have the same size, so nothing is scaled. Bounds of (0, 0, 31, 31)
    // drawn at (10, 20) give the destination (10, 20, 41, 51).
    DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where));
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect dest)
{
    if (bitmap != nullptr)
        DrawBitmap(bitmap, bitmap->Bounds(), dest);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect dest)
{
    // The other overloads end up here, so this is the one place that turns away an invalid bitmap.
    if (bitmap == nullptr || !bitmap->IsValid())
        return;
    Perform(display::op::Bitmap{display::Held<BBitmap>(bitmap), source, dest});
}

void BView::CopyBits(BRect source, BRect dest)
{
    // Pixels already on the screen: nothing a picture could keep.
    if (Recording())
        return;
    // Without a painter nothing is copied, and no drawing is noted.
    if (display::Painter* painter = PainterForDrawing()) {
        painter->CopyBits(fState, source, dest);
        NoteDrawn();
    }
}

// -- Pictures ------------------------------------------------------------------------

// A picture's operations go through the view's own path again, its origin moved to
// where the picture is drawn.
void display::PictureData::Play(BView* view, BPoint where) const
{
    // Saves the state so that operations which change it, and the moved origin, do not outlast the
    // picture.
    view->PushState();
    BPoint base = view->Origin() + where;
    view->SetOrigin(base);
    for (const PictureOp& operation : ops) {
        std::visit(
            [&](const auto& o) {
                using Op = std::decay_t<decltype(o)>;
                // A recorded origin counts from where the picture is drawn, so the base is added
                // again. With the view's origin at (10, 10) and where at (5, 0), the base is (15,
                // 10), and a recorded origin of (2, 3) becomes (17, 13). Passing it on unchanged
                // would throw the picture back to the view's own corner.
                if constexpr (std::is_same_v<Op, op::Origin>)
                    view->Perform(op::Origin{base + o.origin});
                else if constexpr (std::is_same_v<Op, op::Picture>) {
                    // A picture that contains itself is skipped here, as playing it would recurse
                    // without end.
                    if (o.picture.Get() != this)
                        view->Perform(o);
                } else
                    view->Perform(o);
            },
            operation);
    }
    view->PopState();
}

void BView::BeginPicture(BPicture* picture)
{
    if (picture == nullptr)
        return;
    // Fresh data means recording starts empty, whatever the picture held before.
    picture->fData = std::make_shared<display::PictureData>();
    // A set fPicture is what makes Recording() true. The view does not own the picture, so it must
    // stay alive until EndPicture.
    fPicture = picture;
}

// Unlike BeginPicture this leaves fData in place, so what was recorded earlier is kept.
void BView::AppendToPicture(BPicture* picture)
{
    if (picture == nullptr)
        return;
    fPicture = picture;
}

// Returns null if no recording was running. Recordings do not nest: a second BeginPicture replaces
// the first picture, and ending it goes back to plain drawing, not to the first one.
BPicture* BView::EndPicture()
{
    BPicture* picture = fPicture;
    fPicture = nullptr;
    return picture;
}

void BView::DrawPicture(const BPicture* picture)
{
    DrawPicture(picture, fState.pen);
}

void BView::DrawPicture(const BPicture* picture, BPoint where)
{
    // The picture being recorded cannot be drawn into itself.
    if (picture == nullptr || picture == fPicture)
        return;
    // The operation refers to the picture's data, not to the BPicture object.
    Perform(display::op::Picture{display::Held<display::PictureData>(picture->fData.get()), where});
}
