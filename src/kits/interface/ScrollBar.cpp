/*
 * Keeps a value within a range, shows it as a thumb and scrolls a target view to match. Arrows,
 * trough, thumb drags and the wheel all end in SetValue, which clamps, redraws and calls
 * ValueChanged to move the target. TargetScrolled is the way back, from target to bar, and
 * fFollowingTarget stops it from scrolling the target again. Bar and target point at each other,
 * and SetTarget keeps both ends in step. While a part is held, AutoRepeat messages call
 * StepHeldPart until it reports that it is done.
 */
#include "kits/interface/ScrollBar.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/AutoRepeat.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// The message that fRepeat is started with and that MessageReceived answers with another step.
constexpr uint32 kMsgRepeat = 'sbrp';
// A small proportion would make the thumb too short to grab.
constexpr float kMinThumb = 12;
// The thumb's length when no proportion is known.
constexpr float kDefaultThumb = 20;
// Small steps per wheel notch: with a small step of 4, one notch moves the value by 12.
constexpr float kWheelSteps = 3;

} // namespace

// A max below min collapses the range to min. The value starts at min without scrolling the
// target.
BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
                       orientation direction)
    : BView(frame, name,
            direction == B_VERTICAL ? (B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM)
                                    : (B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM),
            B_WILL_DRAW | B_FRAME_EVENTS),
      fMin(min), fMax(std::max(min, max)), fValue(min), fOrientation(direction),
      fRepeat(std::make_unique<AutoRepeat>())
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetTarget(target);
}

BScrollBar::~BScrollBar()
{
    fRepeat->Stop();
    // Clears the target's link to this bar, which would dangle otherwise. The cast picks the view
    // overload over the name one.
    SetTarget(static_cast<BView*>(nullptr));
}

void BScrollBar::AttachedToWindow()
{
    // Resolves a name given before there was a window to search; a target set by then takes
    // precedence.
    if (fTarget == nullptr && !fTargetName.empty() && Window() != nullptr)
        SetTarget(Window()->FindView(fTargetName.c_str()));
}

void BScrollBar::DetachedFromWindow()
{
    // The release may never reach a detached view, so the press ends here.
    fRepeat->Stop();
    fPressed = look::kNoPart;
}

// The thickness is fixed and the length stays as it is; either pointer may be null.
void BScrollBar::GetPreferredSize(float* width, float* height)
{
    if (fOrientation == B_VERTICAL) {
        if (width != nullptr)
            *width = B_V_SCROLL_BAR_WIDTH;
        if (height != nullptr)
            *height = Bounds().Height();
    } else {
        if (width != nullptr)
            *width = Bounds().Width();
        if (height != nullptr)
            *height = B_H_SCROLL_BAR_HEIGHT;
    }
}

void BScrollBar::SetTarget(BView* target)
{
    if (target == fTarget)
        return;
    if (fTarget != nullptr) {
        // A reference to the target's own field for this orientation, so the code below handles
        // both kinds of bar.
        BScrollBar*& link =
            fOrientation == B_VERTICAL ? fTarget->fVerScroller : fTarget->fHorScroller;
        // Another bar may have taken the link over, and its link must stay.
        if (link == this)
            link = nullptr;
    }
    fTarget = target;
    if (target != nullptr) {
        BScrollBar*& link =
            fOrientation == B_VERTICAL ? target->fVerScroller : target->fHorScroller;
        // A view has one bar per orientation; the bar being replaced loses its target, so it no
        // longer scrolls this view.
        if (link != nullptr && link != this)
            link->fTarget = nullptr;
        link = this;
    }
}

void BScrollBar::SetTarget(const char* targetName)
{
    fTargetName = targetName != nullptr ? targetName : "";
    // Without a window the name just waits for AttachedToWindow.
    if (Window() != nullptr)
        SetTarget(Window()->FindView(fTargetName.c_str()));
}

void BScrollBar::SetValue(float value)
{
    // Clamping needs fMin <= fMax, which the constructor and SetRange ensure.
    value = std::clamp(value, fMin, fMax);
    // Stopping at an unchanged value also ends any echo between bar and target.
    if (value == fValue)
        return;
    fValue = value;
    if (Window() != nullptr)
        Invalidate();
    ValueChanged(value);
}

void BScrollBar::ValueChanged(float newValue)
{
    if (fTarget == nullptr || fFollowingTarget)
        return;
    // Starts from the target's present position, so the other axis stays where it is.
    BPoint where = fTarget->Bounds().LeftTop();
    // Whole pixels: the target draws on pixel centres.
    if (fOrientation == B_VERTICAL)
        where.y = std::round(newValue);
    else
        where.x = std::round(newValue);
    fTarget->ScrollTo(where);
}

void BScrollBar::TargetScrolled(float value)
{
    // SetValue still updates and redraws the bar, but ValueChanged returns early while this is
    // set.
    fFollowingTarget = true;
    SetValue(value);
    fFollowingTarget = false;
}

void BScrollBar::ScrollByWheel(float notches)
{
    if (CanScroll())
        SetValue(fValue + notches * kWheelSteps * fSmallStep);
}

void BScrollBar::SetProportion(float proportion)
{
    // Zero means unknown, and ThumbFrame then uses the default length.
    fProportion = std::clamp(proportion, 0.0f, 1.0f);
    if (Window() != nullptr)
        Invalidate();
}

void BScrollBar::SetRange(float min, float max)
{
    fMin = min;
    fMax = std::max(min, max);
    if (Window() != nullptr)
        Invalidate();
    // Clamps the old value to the new range, so the limits must be set first. With a value of 80,
    // SetRange(0, 50) moves it to 50 and scrolls the target.
    SetValue(fValue);
}

void BScrollBar::GetRange(float* min, float* max) const
{
    if (min != nullptr)
        *min = fMin;
    if (max != nullptr)
        *max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float largeStep)
{
    // A negative step would reverse the arrows, so it becomes zero.
    fSmallStep = std::max(0.0f, smallStep);
    fLargeStep = std::max(0.0f, largeStep);
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
    if (smallStep != nullptr)
        *smallStep = fSmallStep;
    if (largeStep != nullptr)
        *largeStep = fLargeStep;
}

// -- Geometry ----------------------------------------------------------------------------

BRect BScrollBar::Trough() const
{
    // What lies between the two arrow boxes, one pixel in from the bar's long edges.
    BRect bounds = Bounds();
    BRect first = look::ScrollArrowBox(bounds, fOrientation, true);
    BRect second = look::ScrollArrowBox(bounds, fOrientation, false);
    if (fOrientation == B_VERTICAL)
        return BRect(bounds.left + 1, first.bottom + 1, bounds.right - 1, second.top - 1);
    return BRect(first.right + 1, bounds.top + 1, second.left - 1, bounds.bottom - 1);
}

BRect BScrollBar::ThumbFrame() const
{
    BRect trough = Trough();
    if (!CanScroll() || !trough.IsValid())
        return BRect();
    float length = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1;
    float thumb = fProportion > 0 ? std::round(length * fProportion) : kDefaultThumb;
    // At least kMinThumb, but never longer than the trough itself.
    thumb = std::min(length, std::max(thumb, kMinThumb));
    // The value's share of the free room. With a trough of 100, proportion 0.25 and range 0 to
    // 200, the thumb is 25 long and a value of 40 puts it at offset 15.
    float offset = std::round((fValue - fMin) / (fMax - fMin) * (length - thumb));
    if (fOrientation == B_VERTICAL)
        return BRect(trough.left - 1, trough.top + offset, trough.right + 1,
                     trough.top + offset + thumb - 1);
    return BRect(trough.left + offset, trough.top - 1, trough.left + offset + thumb - 1,
                 trough.bottom + 1);
}

int32 BScrollBar::PartAt(BPoint where) const
{
    BRect bounds = Bounds();
    if (look::ScrollArrowBox(bounds, fOrientation, true).Contains(where))
        return look::kFirstArrow;
    if (look::ScrollArrowBox(bounds, fOrientation, false).Contains(where))
        return look::kSecondArrow;
    // Tested before the trough, since the bounds include the thumb as well.
    if (ThumbFrame().Contains(where))
        return look::kThumb;
    if (bounds.Contains(where))
        return look::kTrough;
    return look::kNoPart;
}

// -- Drawing and the mouse ------------------------------------------------------------

void BScrollBar::Draw(BRect)
{
    look::DrawScrollBar(this, Bounds(), fOrientation, ThumbFrame(), look::kEnabled, fPressed);
}

// Takes one step for the held part and returns whether repeating should go on.
bool BScrollBar::StepHeldPart()
{
    switch (fPressed) {
    case look::kFirstArrow:
        if (PartAt(fPointer) == look::kFirstArrow)
            SetValue(fValue - fSmallStep);
        // True even when the pointer has left the arrow: the repeat idles and stepping resumes
        // when the pointer returns.
        return true;
    case look::kSecondArrow:
        if (PartAt(fPointer) == look::kSecondArrow)
            SetValue(fValue + fSmallStep);
        return true;
    case look::kTrough: {
        // Pages towards the pointer and stops once the thumb is under it.
        BRect thumb = ThumbFrame();
        float at = fOrientation == B_VERTICAL ? fPointer.y : fPointer.x;
        float start = fOrientation == B_VERTICAL ? thumb.top : thumb.left;
        float end = fOrientation == B_VERTICAL ? thumb.bottom : thumb.right;
        if (at < start)
            SetValue(fValue - fLargeStep);
        else if (at > end)
            SetValue(fValue + fLargeStep);
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

void BScrollBar::MouseDown(BPoint where)
{
    if (!CanScroll())
        return;
    fPointer = where;
    fPressed = PartAt(where);
    if (fPressed == look::kNoPart)
        return;
    // Keeps pointer events coming when the pointer leaves the narrow bar during the press.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
    if (fPressed == look::kThumb) {
        // Drags are measured from this point and value.
        fDragStart = where;
        fDragValue = fValue;
    } else if (StepHeldPart()) {
        fRepeat->Start(BMessenger(this), kMsgRepeat);
    }
    Invalidate();
}

void BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
    // Stored for all parts, because StepHeldPart reads it at the next repeat.
    fPointer = where;
    if (fPressed != look::kThumb)
        return;
    BRect trough = Trough();
    float length = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1;
    BRect thumb = ThumbFrame();
    // The free room ThumbFrame uses. Height and Width are one less than the pixel count, hence the
    // - 1: 100 - 24 - 1 = 75.
    float room = length - (fOrientation == B_VERTICAL ? thumb.Height() : thumb.Width()) - 1;
    if (room <= 0)
        return;
    float moved = fOrientation == B_VERTICAL ? where.y - fDragStart.y : where.x - fDragStart.x;
    // The inverse of ThumbFrame's offset: 15 pixels of 75 over a range of 200 add 40. Counting
    // from the start of the drag keeps clamping errors from building up.
    SetValue(fDragValue + moved * (fMax - fMin) / room);
}

void BScrollBar::MouseUp(BPoint)
{
    fRepeat->Stop();
    if (fPressed != look::kNoPart) {
        fPressed = look::kNoPart;
        Invalidate();
    }
}

void BScrollBar::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kMsgRepeat:
        // A repeat still queued after the release finds no pressed part and does nothing.
        if (fPressed != look::kNoPart && fPressed != look::kThumb && !StepHeldPart())
            fRepeat->Stop();
        return;
    case B_MOUSE_WHEEL_CHANGED: {
        float dx = 0, dy = 0;
        message->FindFloat("be:wheel_delta_x", &dx);
        message->FindFloat("be:wheel_delta_y", &dy);
        // A horizontal bar prefers the sideways wheel but also follows the ordinary one; a
        // vertical bar ignores sideways movement.
        float notches = fOrientation == B_HORIZONTAL && dx != 0 ? dx : dy;
        ScrollByWheel(notches);
        return;
    }
    default:
        BView::MessageReceived(message);
    }
}
