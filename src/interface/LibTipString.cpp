/*
 * Sets up small, read-only, unselectable text on a pale yellow ground and hides its window at the
 * first pulse, so the window's pulse rate decides how long a tip stays.
 */
#include "interface/LibTipString.h"

#include "kits/interface/Font.h"
#include "kits/interface/Window.h"

// Without B_PULSE_NEEDED, Pulse would not be called and the tip would not hide itself.
LibTipString::LibTipString(BRect frame)
    : BTextView(frame, "text_view", frame, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED)
{
    SetViewColor(make_color(255, 255, 203));
    BFont font(be_plain_font);
    font.SetSize(10);
    SetFontAndColor(&font, B_FONT_ALL);
    MakeEditable(false);
    MakeSelectable(false);
    BRect text = Bounds().InsetByCopy(1, 1);
    text.right -= 1;
    SetTextRect(text);
}

LibTipString::~LibTipString() = default;

void LibTipString::Pulse()
{
    if (Window() != nullptr)
        Window()->Hide();
}

void LibTipString::FrameResized(float width, float height)
{
    BRect text = TextRect();
    text.right = text.left + width;
    text.bottom = text.top + height;
    SetTextRect(text);
}
