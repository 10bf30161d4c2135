/*
 * Draws a button from private copies of up to four pictures and turns mouse and key input into
 * clicks. Mouse events go through fTracker, and a release that counts ends in Clicked, as Space
 * and Enter do. Showing picks the picture from the value, the press and the enabled state at each
 * Draw, so a setter only replaces its copy and invalidates.
 */
#include "kits/interface/PictureButton.h"

#include "kits/interface/Window.h"

namespace {

// A null picture stays null, which Showing takes as "none given".
std::unique_ptr<BPicture> Copy(const BPicture* picture)
{
    return picture != nullptr ? std::make_unique<BPicture>(*picture) : nullptr;
}

} // namespace

BPictureButton::BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on,
                               BMessage* message, uint32 behavior, uint32 resizingMode,
                               uint32 flags)
    : BControl(frame, name, name, message, resizingMode, flags | B_WILL_DRAW), fEnabledOn(Copy(on)),
      fEnabledOff(Copy(off)), fBehavior(behavior)
{
}

BPictureButton::~BPictureButton() = default;

void BPictureButton::SetEnabledOn(BPicture* picture)
{
    fEnabledOn = Copy(picture);
    Invalidate();
}

void BPictureButton::SetEnabledOff(BPicture* picture)
{
    fEnabledOff = Copy(picture);
    Invalidate();
}

void BPictureButton::SetDisabledOn(BPicture* picture)
{
    fDisabledOn = Copy(picture);
    Invalidate();
}

void BPictureButton::SetDisabledOff(BPicture* picture)
{
    fDisabledOff = Copy(picture);
    Invalidate();
}

const BPicture* BPictureButton::Showing() const
{
    bool on = Value() != B_CONTROL_OFF;
    // Pressed, a button shows what a release would make of it.
    if (fTracker.IsPressed())
        on = fBehavior == B_TWO_STATE_BUTTON ? !on : true;
    // A disabled button without a matching disabled picture falls through to the enabled ones.
    if (!IsEnabled()) {
        const BPicture* disabled = on ? fDisabledOn.get() : fDisabledOff.get();
        if (disabled != nullptr)
            return disabled;
    }
    const BPicture* enabled = on ? fEnabledOn.get() : fEnabledOff.get();
    // Without an "on" picture the "off" one stands in; if that is null too, Draw paints no
    // picture.
    return enabled != nullptr ? enabled : fEnabledOff.get();
}

void BPictureButton::Draw(BRect)
{
    if (const BPicture* picture = Showing())
        DrawPicture(picture, BPoint(0, 0));
    if (ShowsFocus()) {
        PushState();
        SetHighColor(keyboard_navigation_color());
        StrokeRect(Bounds());
        PopState();
    }
}

void BPictureButton::Clicked()
{
    // The value flips before Invoke, so whoever handles the message already finds the new state.
    if (fBehavior == B_TWO_STATE_BUTTON)
        SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
    Invoke();
}

void BPictureButton::MouseDown(BPoint where)
{
    // Begin refuses a disabled control, and the later Moved and End calls then do nothing.
    fTracker.Begin(this, where);
}

void BPictureButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
    fTracker.Moved(this, where);
}

void BPictureButton::MouseUp(BPoint where)
{
    if (fTracker.End(this, where))
        Clicked();
}

void BPictureButton::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
        if (IsEnabled())
            Clicked();
        // Space and Enter are used up here even when the button is disabled.
        return;
    }
    BView::KeyDown(bytes, numBytes);
}
