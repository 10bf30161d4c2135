/*
 * Keeps a control's label, value and enabled state and turns its use into messages. The setters
 * here store a real change and invalidate the view, so drawing follows the stored state; setting
 * the same again does nothing. A key press changes the value first and then calls Invoke, which
 * puts the stored value into a copy of the message.
 */
#include "kits/interface/Control.h"

#include "kits/app/Message.h"
#include "kits/interface/Window.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(message, nullptr),
      fLabel(label != nullptr ? label : "")
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetLowColor(ViewColor());
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
    SetLowColor(ViewColor());
    // A messenger that is already valid is kept; the window is the fallback.
    if (!Messenger().IsValid() && Window() != nullptr)
        SetTarget(Window());
}

void BControl::MessageReceived(BMessage* message)
{
    BView::MessageReceived(message);
}

void BControl::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    // Raised around the base call, so code that runs inside it sees IsFocusChanging() return true.
    fFocusChanging = true;
    BView::MakeFocus(focus);
    fFocusChanging = false;
    Invalidate();
}

void BControl::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER) && IsEnabled()) {
        // Toggling comes before Invoke, so the message carries the new value.
        SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
        Invoke();
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BControl::WindowActivated(bool)
{
    if (IsFocus())
        Invalidate();
}

void BControl::SetLabel(const char* label)
{
    std::string text = label != nullptr ? label : "";
    if (text == fLabel)
        return;
    fLabel = text;
    Invalidate();
}

void BControl::SetValue(int32 value)
{
    if (value == fValue)
        return;
    fValue = value;
    Invalidate();
}

void BControl::SetEnabled(bool enabled)
{
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    if (!enabled) {
        // Remembered before the flag is cleared, so enabling restores navigation to a control that
        // had it.
        fWasNavigable = (Flags() & B_NAVIGABLE) != 0;
        if (IsFocus())
            MakeFocus(false);
        SetFlags(Flags() & ~B_NAVIGABLE);
    } else if (fWasNavigable) {
        SetFlags(Flags() | B_NAVIGABLE);
    }
    Invalidate();
}

status_t BControl::Invoke(BMessage* message)
{
    // The value is added to this local copy.
    BMessage copy;
    if (!StampedCopy(message, this, &copy))
        return B_BAD_VALUE;
    copy.AddInt32("be:value", fValue);
    return BInvoker::Invoke(&copy);
}

bool BControl::ShowsFocus() const
{
    return IsFocus() && Window() != nullptr && Window()->IsActive();
}
