// BView: the painter of a drawing pass, damage, flushing and drawing the tree.
#include "kits/interface/View.h"

#include "kits/interface/display/Painter.h"
#include "kits/interface/display/ViewHost.h"

#include <cmath>

// -- Painting: setup -----------------------------------------------------------------

void BView::ResetPainter()
{
    fPainter.reset();
    fPainterGeneration = 0;
    fNotedDrawing = false;
}

display::Painter* BView::PainterForDrawing()
{
    if (fHost == nullptr)
        return nullptr;
    if (fPainter != nullptr && fPainterGeneration == fHost->Generation())
        return fPainter.get();
    return SetUpPainter();
}

// Once per drawing pass: the clip of this view in the host, the update region while
// the window updates, and the view's own clipping region.
display::Painter* BView::SetUpPainter()
{
    if (fPainter == nullptr) {
        fPainter = std::make_unique<display::Painter>();
    } else {
        // What was drawn but not yet handed over must still reach the screen.
        BRect pending = fPainter->TakeDrawn();
        if (pending.IsValid())
            fHost->KeepDrawn(pending);
    }
    BRegion clip;
    BRect visible = VisibleInHost();
    if (visible.IsValid()) {
        clip.Set(visible);
        if (fHost->UpdateRegion() != nullptr)
            clip.IntersectWith(fHost->UpdateRegion());
        if (fClipping != nullptr) {
            BRegion own(*fClipping);
            BPoint offset = OffsetInHost();
            own.OffsetBy(offset.x, offset.y);
            clip.IntersectWith(&own);
        }
    }
    fPainter->Attach(fHost->Surface(), OffsetInHost(), clip);
    fPainterGeneration = fHost->Generation();
    return fPainter.get();
}

void BView::NoteDrawn()
{
    if (!fNotedDrawing) {
        fNotedDrawing = true;
        fHost->NoteDrawing(this);
    }
}

// -- Damage and updates --------------------------------------------------------------

void BView::InvalidateHostRect(BRect hostRect)
{
    if (fHost != nullptr && hostRect.IsValid())
        fHost->InvalidateRect(hostRect);
}

void BView::Invalidate()
{
    InvalidateHostRect(VisibleInHost());
}

void BView::Invalidate(BRect rect)
{
    if (fHost == nullptr || !rect.IsValid())
        return;
    BPoint offset = OffsetInHost();
    BRect r(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right),
            std::ceil(rect.bottom));
    InvalidateHostRect(r.OffsetByCopy(offset) & VisibleInHost());
}

void BView::Invalidate(const BRegion* region)
{
    if (region == nullptr)
        return;
    for (int32 i = 0; i < region->CountRects(); i++)
        Invalidate(region->RectAt(i));
}

void BView::Flush() const
{
    if (fHost != nullptr)
        fHost->FlushDrawing();
}

void BView::Sync() const
{
    if (fHost != nullptr)
        fHost->SyncDrawing();
}

// On the window's thread during an update: the view's background, Draw, the children.
void BView::DrawTree(const BRegion& update)
{
    if (fHideLevel > 0)
        return;
    BRect visible = VisibleInHost();
    if (!visible.IsValid() || !update.Intersects(visible))
        return;
    BRegion mine(update);
    mine.IntersectWith(visible);
    BRect area = mine.Frame().OffsetByCopy(BPoint(0, 0) - OffsetInHost());
    if (fViewColor != B_TRANSPARENT_COLOR) {
        if (display::Painter* painter = PainterForDrawing()) {
            display::DrawState background;
            background.high = fViewColor;
            painter->FillRect(background, area, B_SOLID_HIGH);
        }
    }
    if (fFlags & B_WILL_DRAW)
        Draw(area);
    for (size_t i = 0; i < fChildren.size(); i++)
        fChildren[i]->DrawTree(update);
    if ((fFlags & B_WILL_DRAW) && (fFlags & B_DRAW_ON_CHILDREN))
        DrawAfterChildren(area);
}
