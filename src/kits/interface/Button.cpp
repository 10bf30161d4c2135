/*
 * Turns mouse presses and keys into Invoke and keeps the button's default state in step with its
 * window. The mouse methods hand over to fTracker, whose End decides whether a release counts as a
 * click. MakeDefault may be called before the button has a window; AttachedToWindow then tells the
 * window later.
 */
#include "kits/interface/Button.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
{
}

BButton::~BButton() = default;

void BButton::AttachedToWindow()
{
    BControl::AttachedToWindow();
    // Made default before it had a window.
    if (fDefault && Window() != nullptr && Window()->DefaultButton() != this)
        Window()->SetDefaultButton(this);
}

void BButton::Draw(BRect)
{
    uint32 flags = 0;
    if (IsEnabled())
        flags |= look::kEnabled;
    // A value of B_CONTROL_ON draws the button pressed even when no mouse button is down.
    if (fTracker.IsPressed() || Value() == B_CONTROL_ON)
        flags |= look::kPressed;
    if (ShowsFocus())
        flags |= look::kFocused;
    if (fDefault)
        flags |= look::kDefault;
    look::DrawButton(this, Bounds(), Label(), flags);
}

void BButton::MouseDown(BPoint where)
{
    fTracker.Begin(this, where);
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
    fTracker.Moved(this, where);
}

void BButton::MouseUp(BPoint where)
{
    if (fTracker.End(this, where))
        Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
        // A disabled button still swallows Space and Enter; neither goes on to BView.
        if (IsEnabled())
            Invoke();
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BButton::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    // A label 40.2 wide needs 41 + 20 = 61 and gets the minimum of 75; one 70 wide gets 90.
    float w = std::max(75.0f, std::ceil(StringWidth(Label())) + 20);
    float h = std::ceil(fh.ascent + fh.descent + fh.leading) + 12;
    if (fDefault) {
        w += 2 * look::kDefaultRing;
        h += 2 * look::kDefaultRing;
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void BButton::ResizeToPreferred()
{
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

void BButton::MakeDefault(bool flag)
{
    BWindow* window = Window();
    if (flag != fDefault) {
        // The flag is set before the window is told, so a nested call with the same flag would not
        // resize the button twice.
        fDefault = flag;
        // The ring goes around the button as it was.
        float d = flag ? look::kDefaultRing : -look::kDefaultRing;
        // Moving by d and growing by 2 * d keeps the centre in place. Clearing the flag uses a
        // negative d and undoes both steps exactly.
        MoveBy(-d, -d);
        ResizeBy(2 * d, 2 * d);
        Invalidate();
    }
    if (window == nullptr)
        return;
    // Clearing touches the window only if this button is still its default, so another button that
    // has taken over keeps its place.
    if (flag && window->DefaultButton() != this)
        window->SetDefaultButton(this);
    else if (!flag && window->DefaultButton() == this)
        window->SetDefaultButton(nullptr);
}
