/*
 * Builds a bordered frame around a target view and places up to two scroll bars along its right
 * and bottom edges. The constructor sizes the frame from the target's current frame, adopts the
 * target and the bars as children, and positions them through LayoutChildren, which SetBorder runs
 * again. FrameAround and LayoutChildren must use the same border width, bar size and overlap, or
 * the target would change size when it is wrapped. Draw paints just the border and the corner
 * between two bars.
 */
#include "kits/interface/ScrollView.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/ScrollBar.h"

namespace {

// The bars overlap a border's inner line; without a border they need a pixel more.
BRect FrameAround(BView* target, float inset, bool horizontal, bool vertical)
{
    // The base class needs its frame before any child exists, so this reads the target's frame
    // before the target is moved. Without a target the frame grows from a single point.
    BRect frame = target != nullptr ? target->Frame() : BRect(0, 0, 0, 0);
    frame.InsetBy(-inset, -inset);
    // With a fancy border, a target of width 100 gives 100 + 2 * 2 + 14 = 118; without a border,
    // the extra pixel gives 100 + 14 + 1 = 115.
    float extra = inset > 0 ? 0 : 1;
    if (vertical)
        frame.right += B_V_SCROLL_BAR_WIDTH + extra;
    if (horizontal)
        frame.bottom += B_H_SCROLL_BAR_HEIGHT + extra;
    return frame;
}

} // namespace

float BScrollView::BorderWidth(border_style border)
{
    return border == B_FANCY_BORDER ? 2 : border == B_PLAIN_BORDER ? 1 : 0;
}

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
                         bool horizontal, bool vertical, border_style border)
    : BView(FrameAround(target, BorderWidth(border), horizontal, vertical), name, resizingMode,
            flags | B_WILL_DRAW | B_FRAME_EVENTS),
      fTarget(target), fBorder(border)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    if (target != nullptr) {
        // The target follows all sides, so it resizes with this view and FrameResized has no
        // layout to do.
        target->SetResizingMode(B_FOLLOW_ALL_SIDES);
        AddChild(target);
    }
    if (vertical) {
        // The range starts empty, so the bar shows no thumb until SetRange gives it one.
        fVertical = new BScrollBar(BRect(0, 0, B_V_SCROLL_BAR_WIDTH, 20), "_VSB_", target, 0, 0,
                                   B_VERTICAL);
        AddChild(fVertical);
    }
    if (horizontal) {
        fHorizontal = new BScrollBar(BRect(0, 0, 20, B_H_SCROLL_BAR_HEIGHT), "_HSB_", target, 0, 0,
                                     B_HORIZONTAL);
        AddChild(fHorizontal);
    }
    LayoutChildren();
    // Comes last, so that the target is told once both bars exist and everything is in place.
    if (target != nullptr)
        target->TargetedByScrollView(this);
}

BScrollView::~BScrollView() = default;

// The bars overlap the border's inner line, so that their own edge stands in for it.
void BScrollView::LayoutChildren()
{
    BRect b = Bounds();
    float inset = BorderWidth(fBorder);
    float overlap = inset > 0 ? 1 : 0;
    // For a fancy border and a right bound of 118, right is 118 - 2 + 1 = 117. The bar then spans
    // 103 to 117, just past the target's last column at 102.
    float right = b.right - inset + overlap;
    float bottom = b.bottom - inset + overlap;
    if (fTarget != nullptr) {
        float extra = 1 - overlap;
        BRect frame(inset, inset, b.right - inset - (fVertical ? B_V_SCROLL_BAR_WIDTH + extra : 0),
                    b.bottom - inset - (fHorizontal ? B_H_SCROLL_BAR_HEIGHT + extra : 0));
        fTarget->MoveTo(frame.LeftTop());
        fTarget->ResizeTo(frame.Width(), frame.Height());
    }
    if (fVertical != nullptr) {
        // With both bars, each stops one pixel short of the other, which leaves the corner square
        // that Draw fills.
        float barBottom = fHorizontal != nullptr ? bottom - B_H_SCROLL_BAR_HEIGHT - 1 : bottom;
        fVertical->MoveTo(right - B_V_SCROLL_BAR_WIDTH, inset - overlap);
        fVertical->ResizeTo(B_V_SCROLL_BAR_WIDTH, barBottom - (inset - overlap));
    }
    if (fHorizontal != nullptr) {
        float barRight = fVertical != nullptr ? right - B_V_SCROLL_BAR_WIDTH - 1 : right;
        fHorizontal->MoveTo(inset - overlap, bottom - B_H_SCROLL_BAR_HEIGHT);
        fHorizontal->ResizeTo(barRight - (inset - overlap), B_H_SCROLL_BAR_HEIGHT);
    }
}

void BScrollView::AttachedToWindow()
{
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
}

void BScrollView::Draw(BRect)
{
    BRect b = Bounds();
    if (fBorder == B_FANCY_BORDER) {
        look::DrawSunkenFrame(this, b,
                              look::kEnabled | (fHighlighted ? uint32(look::kFocused) : 0));
    } else if (fBorder == B_PLAIN_BORDER) {
        SetHighColor(fHighlighted ? keyboard_navigation_color()
                                  : tint_color(ViewColor(), B_DARKEN_3_TINT));
        StrokeRect(b);
    }
    if (fVertical != nullptr && fHorizontal != nullptr) {
        BRect corner(fVertical->Frame().left, fHorizontal->Frame().top, fVertical->Frame().right,
                     fHorizontal->Frame().bottom);
        SetHighColor(ViewColor());
        FillRect(corner);
    }
}

void BScrollView::FrameResized(float, float)
{
    // The border is drawn along the bounds, so the lines at the old edges must be repainted after
    // a resize.
    Invalidate();
}

BScrollBar* BScrollView::ScrollBar(orientation posture) const
{
    return posture == B_VERTICAL ? fVertical : fHorizontal;
}

void BScrollView::SetBorder(border_style border)
{
    if (border == fBorder)
        return;
    // The frame keeps its size; the children move within it.
    fBorder = border;
    LayoutChildren();
    Invalidate();
}

status_t BScrollView::SetBorderHighlighted(bool highlighted)
{
    // Without a border there is nothing to highlight: the call fails and the stored state is left
    // alone.
    if (fBorder == B_NO_BORDER)
        return B_ERROR;
    if (highlighted != fHighlighted) {
        fHighlighted = highlighted;
        Invalidate();
    }
    return B_OK;
}
