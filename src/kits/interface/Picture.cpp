#include "kits/interface/Picture.h"

#include "kits/interface/View.h"
#include "kits/interface/display/PictureData.h"

BPicture::BPicture() : fData(std::make_shared<display::PictureData>()) {}

// Copies share nothing: recording into one leaves the other alone.
BPicture::BPicture(const BPicture& other)
    : fData(std::make_shared<display::PictureData>(*other.fData))
{
}

BPicture& BPicture::operator=(const BPicture& other)
{
    if (this != &other)
        fData = std::make_shared<display::PictureData>(*other.fData);
    return *this;
}

BPicture::~BPicture() = default;

int32 BPicture::CountOperations() const
{
    return static_cast<int32>(fData->ops.size());
}

namespace display {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

void PictureData::Play(BView* view, BPoint where) const
{
    view->PushState();
    BPoint base = view->Origin() + where;
    view->SetOrigin(base);
    for (const PictureOp& operation : ops) {
        std::visit(
            Overloaded{
                [&](const op::HighColor& o) { view->SetHighColor(o.color); },
                [&](const op::LowColor& o) { view->SetLowColor(o.color); },
                [&](const op::PenSize& o) { view->SetPenSize(o.size); },
                [&](const op::Mode& o) { view->SetDrawingMode(o.mode); },
                [&](const op::Blending& o) { view->SetBlendingMode(o.source, o.function); },
                [&](const op::LineMode& o) { view->SetLineMode(o.cap, o.join, o.miter); },
                [&](const op::Origin& o) { view->SetOrigin(base + o.origin); },
                [&](const op::Font& o) { view->SetFont(&o.font, o.mask); },
                [&](const op::PenTo& o) { view->MovePenTo(o.where); },
                [&](const op::Line& o) { view->StrokeLine(o.start, o.end, o.p); },
                [&](const op::Lines& o) {
                    view->BeginLineArray(int32(o.lines.size()));
                    for (const LineSegment& l : o.lines)
                        view->AddLine(l.start, l.end, l.color);
                    view->EndLineArray();
                },
                [&](const op::Rect& o) {
                    if (o.fill)
                        view->FillRect(o.rect, o.p);
                    else
                        view->StrokeRect(o.rect, o.p);
                },
                [&](const op::Invert& o) { view->InvertRect(o.rect); },
                [&](const op::RoundRect& o) {
                    if (o.fill)
                        view->FillRoundRect(o.rect, o.xRadius, o.yRadius, o.p);
                    else
                        view->StrokeRoundRect(o.rect, o.xRadius, o.yRadius, o.p);
                },
                [&](const op::Ellipse& o) {
                    if (o.fill)
                        view->FillEllipse(o.rect, o.p);
                    else
                        view->StrokeEllipse(o.rect, o.p);
                },
                [&](const op::Arc& o) {
                    if (o.fill)
                        view->FillArc(o.rect, o.start, o.arc, o.p);
                    else
                        view->StrokeArc(o.rect, o.start, o.arc, o.p);
                },
                [&](const op::Polygon& o) {
                    if (o.fill)
                        view->FillPolygon(o.points.data(), int32(o.points.size()), o.p);
                    else
                        view->StrokePolygon(o.points.data(), int32(o.points.size()), o.closed, o.p);
                },
                [&](const op::Region& o) {
                    BRegion region(o.region);
                    view->FillRegion(&region, o.p);
                },
                [&](const op::Text& o) {
                    view->DrawString(o.text.c_str(), int32(o.text.size()), o.where);
                },
                [&](const op::Bitmap& o) { view->DrawBitmap(o.bitmap.get(), o.source, o.dest); },
                [&](const op::Picture& o) {
                    if (o.picture.get() != this)
                        o.picture->Play(view, o.where);
                },
            },
            operation);
    }
    view->PopState();
}

} // namespace display
