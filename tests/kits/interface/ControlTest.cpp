// The basic controls: string views, boxes, button sizes, enabling, targets.
#include "kits/interface/Box.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/StringView.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using test::CountOther;
using test::Shown;

// Draws string views and boxes in real windows and measures the pixels that differ from the panel
// colour, then checks button and check box sizes, enabling and targets through the controls' own
// methods. The pixel tests share one path: Panel() fills the window with a plain background, the
// controls go on top, the window is shown, and CountOther() is asked about fixed rectangles. This
// colour is 216 in each channel and must match what Panel() paints, or the background itself would
// be counted as drawing.
constexpr uint32 kPanel = 0xd8d8d8;

// The window takes the panel as its child, so callers add their controls to the returned view and
// do not delete it.
BView* Panel(BWindow* window)
{
    auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, 0);
    panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    window->AddChild(panel);
    return panel;
}

TEST(Controls, StringViewsAlignTheirText)
{
    auto* window = new BWindow(BRect(0, 0, 299, 99), "strings", B_TITLED_WINDOW, 0);
    BView* panel = Panel(window);
    const alignment kAlignments[] = {B_ALIGN_LEFT, B_ALIGN_CENTER, B_ALIGN_RIGHT};
    for (int i = 0; i < 3; i++) {
        // Views are 15 pixels high and start 20 apart, so the second covers y 20 to 34; the
        // rectangles measured below repeat these numbers.
        auto* view = new BStringView(BRect(0, i * 20, 199, i * 20 + 14), "s", "0:00");
        view->SetAlignment(kAlignments[i]);
        panel->AddChild(view);
    }
    Shown shown(window);
    // Drawing happens some time after the window is shown, so measuring at once could find an
    // empty panel.
    test::WaitUntil(window, [&] { return CountOther(window, BRect(0, 0, 199, 14), kPanel) > 0; });
    BRect left, centre, right;
    CountOther(window, BRect(0, 0, 199, 14), kPanel, &left);
    CountOther(window, BRect(0, 20, 199, 34), kPanel, &centre);
    CountOther(window, BRect(0, 40, 199, 54), kPanel, &right);
    float width = be_plain_font->StringWidth("0:00");
    EXPECT_LE(left.left, 1);
    // The view covers x 0 to 199, which puts its middle at 99.5; the tolerance allows for glyphs
    // that do not fill their advance width evenly.
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 2);
    EXPECT_NEAR(right.right, 199, 2);
    EXPECT_NEAR(right.right - right.left, width, 3);
    EXPECT_GE(left.top, 0);
    EXPECT_LE(left.bottom, 14) << "text hangs from the top of its view";
}

TEST(Controls, BoxBordersAndLabel)
{
    struct Case {
        border_style border;
        bool drawn;
    };
    const Case kCases[] = {{B_FANCY_BORDER, true}, {B_PLAIN_BORDER, true}, {B_NO_BORDER, false}};
    auto* window = new BWindow(BRect(0, 0, 299, 99), "boxes", B_TITLED_WINDOW, 0);
    BView* panel = Panel(window);
    BBox* boxes[3];
    for (int i = 0; i < 3; i++) {
        boxes[i] = new BBox(BRect(i * 100, 0, i * 100 + 89, 79), "box",
                            B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, kCases[i].border);
        panel->AddChild(boxes[i]);
    }
    // Only the first box gets a label, so the second can show that Label() is null when none was
    // set.
    boxes[0]->SetLabel("Architecture");
    EXPECT_STREQ("Architecture", boxes[0]->Label());
    EXPECT_EQ(nullptr, boxes[1]->Label());
    Shown shown(window);
    test::WaitUntil(window, [&] { return CountOther(window, BRect(0, 0, 89, 79), kPanel) > 0; });
    for (int i = 0; i < 3; i++) {
        // The bottom edge shows the border, whatever the label.
        int32 border = CountOther(window, BRect(i * 100 + 20, 77, i * 100 + 69, 79), kPanel);
        // For the second box the strip is x 120 to 169 and y 77 to 79, away from the side borders,
        // so anything found there belongs to the bottom edge.
        EXPECT_EQ(kCases[i].drawn, border > 0) << i;
    }
    BRect label;
    CountOther(window, BRect(5, 0, 85, 12), kPanel, &label);
    EXPECT_GT(label.Width(), 40) << "the label is drawn in the top edge";
}

TEST(Controls, PreferredSizesAndEnabling)
{
    auto* window = new BWindow(BRect(0, 0, 299, 99), "sizes", B_TITLED_WINDOW, 0);
    BView* panel = Panel(window);
    // The frames are deliberately too small for their labels, so any sensible width afterwards
    // must come from the preferred size and not from the constructor.
    auto* ok = new BButton(BRect(0, 0, 10, 10), "ok", "OK", new BMessage(1));
    auto* longer =
        new BButton(BRect(0, 0, 10, 10), "long", "A much longer label here", new BMessage(2));
    auto* check = new BCheckBox(BRect(0, 0, 10, 10), "check", "Graphics", new BMessage(3));
    panel->AddChild(ok);
    panel->AddChild(longer);
    panel->AddChild(check);
    ASSERT_TRUE(window->Lock());
    ok->ResizeToPreferred();
    EXPECT_EQ(75, ok->Bounds().Width()) << "the usual width";
    longer->ResizeToPreferred();
    // Together with the check above this makes 75 a minimum: a short label is widened to it, a
    // long one grows past it.
    EXPECT_GT(longer->Bounds().Width(), 75);
    float w, h;
    check->GetPreferredSize(&w, &h);
    EXPECT_GT(w, be_plain_font->StringWidth("Graphics") + 12);
    EXPECT_GE(h, 12);

    // Disabled controls leave keyboard navigation and come back when enabled.
    EXPECT_TRUE(check->Flags() & B_NAVIGABLE);
    check->SetEnabled(false);
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_FALSE(check->Flags() & B_NAVIGABLE);
    check->SetEnabled(true);
    EXPECT_TRUE(check->Flags() & B_NAVIGABLE);

    // Without a target of its own a control sends to its window; Value changes quietly.
    BLooper* looper = nullptr;
    check->Target(&looper);
    EXPECT_EQ(window, looper);
    check->SetValue(B_CONTROL_ON);
    EXPECT_EQ(B_CONTROL_ON, check->Value());
    check->SetLabel("Strings");
    EXPECT_STREQ("Strings", check->Label());
    window->Unlock();
    // No Shown closes this window, so the test does it. Quit() needs the window locked and
    // destroys it together with its views.
    if (window->Lock())
        window->Quit();
}

} // namespace
