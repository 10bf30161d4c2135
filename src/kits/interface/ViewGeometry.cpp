// BView: frames, resizing modes, scrolling, visibility and coordinate conversions.
#include "kits/interface/View.h"

#include "kits/interface/ScrollBar.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/ViewHost.h"

#include <cmath>

namespace {

// Works out where a view lies and what of it can be seen, from its frame, scroll offset and hide
// count. Moves and resizes end in SetFrame, which damages the old and new areas and hands the
// change of size to the children through ParentResized; that calls SetFrame again, so a resize
// runs down the tree. Positions in the host are not stored: OffsetInHost and VisibleInHost walk
// the parent chain at each call, so they follow any change of frame or scroll at once.
float MoveFor(uint32 rule, uint32 far, float delta)
{
    if (rule == far)
        return delta;
    // With both edges centred, a parent that grows by 10 moves each edge by 5, so the child keeps
    // its size.
    if (rule == _VIEW_CENTER_)
        return delta / 2;
    return 0;
}

} // namespace

// -- Geometry and coordinates --------------------------------------------------------

BRect BView::Bounds() const
{
    return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(), fScroll.y + fFrame.Height());
}

void BView::Changed()
{
    if (fHost != nullptr)
        fHost->Changed();
}

void BView::SetFrame(BRect frame)
{
    BRect old = fFrame;
    if (frame == old)
        return;
    // VisibleInHost reads the current frame, so the old area must be taken before fFrame changes
    // or it could not be repainted.
    BRect oldArea = fHost != nullptr ? VisibleInHost() : BRect();
    fFrame = frame;
    Changed();
    float dw = frame.Width() - old.Width();
    float dh = frame.Height() - old.Height();
    if (dw != 0 || dh != 0) {
        for (BView* child : fChildren)
            child->ParentResized(dw, dh);
    }
    if (fHost != nullptr) {
        InvalidateHostRect(oldArea);
        InvalidateHostRect(VisibleInHost());
    }
    // The hooks come last, when the children already have their new frames.
    if (fFlags & B_FRAME_EVENTS) {
        if (frame.LeftTop() != old.LeftTop())
            FrameMoved(frame.LeftTop());
        if (dw != 0 || dh != 0)
            FrameResized(frame.Width(), frame.Height());
    }
}

void BView::ParentResized(float dw, float dh)
{
    // The mode packs one rule of four bits for each edge: 0x1234 gives top 1, left 2, bottom 3 and
    // right 4.
    uint32 top = (fResizingMode >> 12) & 0xf;
    uint32 left = (fResizingMode >> 8) & 0xf;
    uint32 bottom = (fResizingMode >> 4) & 0xf;
    uint32 right = fResizingMode & 0xf;
    BRect f = fFrame;
    // With dw 20, a child from 10 to 50 becomes 10 to 70 if just its right edge follows the
    // parent's right, and 30 to 70 if both edges do.
    f.left += MoveFor(left, _VIEW_RIGHT_, dw);
    f.right += MoveFor(right, _VIEW_RIGHT_, dw);
    f.top += MoveFor(top, _VIEW_BOTTOM_, dh);
    f.bottom += MoveFor(bottom, _VIEW_BOTTOM_, dh);
    SetFrame(f);
}

void BView::MoveBy(float dh, float dv)
{
    MoveTo(BPoint(fFrame.left + dh, fFrame.top + dv));
}

void BView::MoveTo(BPoint where)
{
    // Rounding applies to the final position, so MoveBy(0.4, 0) from a left edge of 10 leaves the
    // view where it is.
    SetFrame(fFrame.OffsetToCopy(std::round(where.x), std::round(where.y)));
}

void BView::ResizeBy(float dh, float dv)
{
    ResizeTo(fFrame.Width() + dh, fFrame.Height() + dv);
}

void BView::ResizeTo(float width, float height)
{
    BRect f = fFrame;
    f.right = f.left + std::round(width);
    f.bottom = f.top + std::round(height);
    SetFrame(f);
}

void BView::ScrollTo(BPoint where)
{
    if (where == fScroll)
        return;
    // The offset is stored before the scroll bars are told, so a ScrollTo for the same point made
    // from TargetScrolled returns at the test above.
    fScroll = where;
    Changed();
    Invalidate();
    if (fHorScroller != nullptr)
        fHorScroller->TargetScrolled(where.x);
    if (fVerScroller != nullptr)
        fVerScroller->TargetScrolled(where.y);
}

BPoint BView::OffsetInHost() const
{
    // The view's own scroll counts too: at (10, 10), unscrolled, in a root at (5, 5) scrolled by
    // (0, 20), the offset is (15, -5).
    BPoint offset(0, 0);
    for (const BView* v = this; v != nullptr; v = v->fParent)
        offset += v->fFrame.LeftTop() - v->fScroll;
    return offset;
}

BRect BView::VisibleInHost() const
{
    if (!IsVisibleInHost())
        return BRect();
    BRect visible = Bounds().OffsetByCopy(OffsetInHost());
    // Each ancestor clips the result, since a child may reach beyond its parent's bounds.
    for (const BView* v = fParent; v != nullptr; v = v->fParent)
        visible = visible & v->Bounds().OffsetByCopy(v->OffsetInHost());
    if (fHost != nullptr)
        visible = visible & fHost->Bounds();
    return visible.IsValid() ? visible : BRect();
}

bool BView::IsVisibleInHost() const
{
    for (const BView* v = this; v != nullptr; v = v->fParent)
        if (v->fHideLevel > 0)
            return false;
    return fHost != nullptr;
}

bool BView::IsHidden(const BView* lookingFrom) const
{
    // The walk stops before lookingFrom, whose own hide count is therefore ignored.
    for (const BView* v = this; v != nullptr && v != lookingFrom; v = v->fParent)
        if (v->fHideLevel > 0)
            return true;
    return false;
}

bool BView::IsHidden() const
{
    if (IsHidden(nullptr))
        return true;
    return fWindow != nullptr && fWindow->IsHidden();
}

bool BView::IsFocus() const
{
    return fWindow != nullptr && fWindow->fFocus == this;
}

void BView::Show()
{
    if (fHideLevel <= 0)
        return;
    // Only the Show that brings the count back to zero repaints; earlier ones just undo nested
    // Hides.
    if (--fHideLevel == 0 && fHost != nullptr) {
        Changed();
        InvalidateHostRect(VisibleInHost());
    }
}

void BView::Hide()
{
    if (fHideLevel++ == 0 && fHost != nullptr) {
        // The count is already above zero, so VisibleInHost would be empty for this view; its area
        // is clipped by the parent's visible part instead.
        InvalidateHostRect(Bounds().OffsetByCopy(OffsetInHost()) &
                           (fParent != nullptr ? fParent->VisibleInHost() : fHost->Bounds()));
        Changed();
    }
}

void BView::SetFlags(uint32 flags)
{
    // The exclusive or finds a change of the flag, so setting it twice counts the view once. It
    // needs the old fFlags, which is why they are replaced afterwards.
    if (fWindow != nullptr && ((flags ^ fFlags) & B_PULSE_NEEDED)) {
        fWindow->fPulseViews += (flags & B_PULSE_NEEDED) ? 1 : -1;
        fWindow->UpdatePulse();
    }
    fFlags = flags;
    fState.subpixel = (flags & B_SUBPIXEL_PRECISE) != 0;
}

void BView::SetResizingMode(uint32 mode)
{
    fResizingMode = mode;
}

BView* BView::ViewAt(BPoint hostPoint)
{
    if (fHideLevel > 0)
        return nullptr;
    BRect visible = VisibleInHost();
    if (!visible.Contains(hostPoint))
        return nullptr;
    // DrawTree paints children from first to last, so the last one lies on top and is asked first.
    for (auto it = fChildren.rbegin(); it != fChildren.rend(); ++it)
        if (BView* hit = (*it)->ViewAt(hostPoint))
            return hit;
    return this;
}

// With the frame at (10, 10) and a scroll of (0, 20), the point (5, 30) becomes (15, 20).
void BView::ConvertToParent(BPoint* point) const
{
    *point = *point - fScroll + fFrame.LeftTop();
}
BPoint BView::ConvertToParent(BPoint point) const
{
    ConvertToParent(&point);
    return point;
}
void BView::ConvertToParent(BRect* rect) const
{
    rect->OffsetBy(fFrame.LeftTop() - fScroll);
}
BRect BView::ConvertToParent(BRect rect) const
{
    ConvertToParent(&rect);
    return rect;
}
void BView::ConvertFromParent(BPoint* point) const
{
    *point = *point - fFrame.LeftTop() + fScroll;
}
BPoint BView::ConvertFromParent(BPoint point) const
{
    ConvertFromParent(&point);
    return point;
}
void BView::ConvertFromParent(BRect* rect) const
{
    rect->OffsetBy(fScroll - fFrame.LeftTop());
}
BRect BView::ConvertFromParent(BRect rect) const
{
    ConvertFromParent(&rect);
    return rect;
}

void BView::ConvertToScreen(BPoint* point) const
{
    *point += OffsetInHost();
    if (fWindow != nullptr)
        *point += fWindow->Frame().LeftTop();
}
BPoint BView::ConvertToScreen(BPoint point) const
{
    ConvertToScreen(&point);
    return point;
}
void BView::ConvertToScreen(BRect* rect) const
{
    // Only the corner is converted; the rectangle keeps its size.
    BPoint lt = ConvertToScreen(rect->LeftTop());
    rect->OffsetTo(lt);
}
BRect BView::ConvertToScreen(BRect rect) const
{
    ConvertToScreen(&rect);
    return rect;
}
void BView::ConvertFromScreen(BPoint* point) const
{
    *point -= OffsetInHost();
    if (fWindow != nullptr)
        *point -= fWindow->Frame().LeftTop();
}
BPoint BView::ConvertFromScreen(BPoint point) const
{
    ConvertFromScreen(&point);
    return point;
}
void BView::ConvertFromScreen(BRect* rect) const
{
    BPoint lt = ConvertFromScreen(rect->LeftTop());
    rect->OffsetTo(lt);
}
BRect BView::ConvertFromScreen(BRect rect) const
{
    ConvertFromScreen(&rect);
    return rect;
}
