/*
 * Draws a box with a label and flips its value when fTracker reports a completed click. Key
 * presses are left to BControl, as there is no KeyDown here.
 */
#include "kits/interface/CheckBox.h"

#include "kits/interface/ControlLook.h"

#include <cmath>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
                     uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::Draw(BRect)
{
    uint32 flags = 0;
    if (IsEnabled())
        flags |= look::kEnabled;
    if (fTracker.IsPressed())
        flags |= look::kPressed;
    if (ShowsFocus())
        flags |= look::kFocused;
    // Any value other than B_CONTROL_OFF shows as ticked, and the next click turns it off.
    if (Value() != B_CONTROL_OFF)
        flags |= look::kMarked;
    look::DrawCheckBox(this, Bounds(), Label(), flags);
}

void BCheckBox::MouseDown(BPoint where)
{
    fTracker.Begin(this, where);
}

void BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*)
{
    fTracker.Moved(this, where);
}

void BCheckBox::MouseUp(BPoint where)
{
    if (!fTracker.End(this, where))
        return;
    // The value changes before Invoke, so whoever handles the message finds the new state.
    SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
    Invoke();
}

void BCheckBox::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    float textHeight = std::ceil(fh.ascent + fh.descent);
    if (width != nullptr)
        *width = std::ceil(StringWidth(Label())) + look::kCheckBoxSize + 8;
    // The taller of text and box decides the height, with 4 added as a margin.
    if (height != nullptr)
        *height = std::max(textHeight, look::kCheckBoxSize) + 4;
}
