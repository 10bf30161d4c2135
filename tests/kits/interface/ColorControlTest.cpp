// The colour control: its size from the layout and cell size, the value as a colour, and
// colours picked with the mouse and the arrow keys, each sending the control's message.
#include "kits/interface/ColorControl.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using test::Shown;

constexpr uint32 kChanged = 1000;

TEST(ColorControl, TheValueIsTheColour)
{
    struct Case {
        color_control_layout layout;
        float cell;
        float width, height;
    };
    const Case kCases[] = {{B_CELLS_32x8, 8, 32 * 8 + 3, 8 * 8 + 3},
                           {B_CELLS_16x16, 4, 16 * 4 + 3, 16 * 4 + 3},
                           {B_CELLS_4x64, 2, 4 * 2 + 3, 64 * 2 + 3}};
    for (const Case& c : kCases) {
        BColorControl control(BPoint(5, 5), c.layout, c.cell, "color_choice");
        EXPECT_EQ(BPoint(5, 5), control.Frame().LeftTop());
        EXPECT_EQ(c.width, control.Bounds().Width());
        EXPECT_EQ(c.height, control.Bounds().Height());
    }
    BColorControl control(BPoint(0, 0), B_CELLS_32x8, 8, "color_choice");
    // Any colour is kept as given, alpha and all, even one the palette lacks.
    const rgb_color kColors[] = {{0, 0, 0, 255}, {255, 102, 0, 0}, {17, 34, 51, 68}};
    for (rgb_color color : kColors) {
        control.SetValue(color);
        EXPECT_EQ(color, control.ValueAsColor());
    }
    control.SetValue(int32(0x11223344));
    EXPECT_EQ(make_color(0x11, 0x22, 0x33, 0x44), control.ValueAsColor());
}

TEST(ColorControl, TheMouseAndTheArrowsPickPaletteColours)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 99));
    auto* control =
        new BColorControl(BPoint(5, 5), B_CELLS_32x8, 8, "color_choice", new BMessage(kChanged));
    window->AddChild(control);
    Shown shown(window);
    // Row 2, column 3: palette entry 67.
    test::Click(window, BPoint(5 + 2 + 3 * 8 + 4, 5 + 2 + 2 * 8 + 4));
    rgb_color expected = system_colors()->color_list[67];
    expected.alpha = 255;
    auto changes = test::Sent(window, kChanged);
    ASSERT_EQ(1u, changes.size());
    int32 value = 0;
    changes[0].FindInt32("be:value", &value);
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(expected, control->ValueAsColor());
    EXPECT_EQ(int32(control->Value()), value);
    EXPECT_TRUE(control->IsFocus());
    window->Unlock();

    // The swatch drawn for the cell holds its colour.
    uint32 drawn = test::Pixel(window, 5 + 2 + 3 * 8 + 1, 5 + 2 + 2 * 8 + 4);
    EXPECT_NE(0xffffffu, drawn) << "the mark's white ring is inside the cell's edge";

    char right[2] = {char(B_RIGHT_ARROW), 0}, down[2] = {char(B_DOWN_ARROW), 0};
    struct Case {
        const char* key;
        int32 index;
    };
    const Case kCases[] = {{right, 68}, {down, 100}, {down, 132}};
    for (const Case& c : kCases) {
        test::Key(window, c.key, 0);
        rgb_color now = system_colors()->color_list[c.index];
        now.alpha = 255;
        ASSERT_TRUE(window->Lock());
        EXPECT_EQ(now, control->ValueAsColor()) << c.index;
        window->Unlock();
    }
    EXPECT_EQ(4u, test::Sent(window, kChanged).size());
    // Setting the value from the program sends nothing; a disabled control takes no picks.
    ASSERT_TRUE(window->Lock());
    control->SetValue(make_color(1, 2, 3));
    control->SetEnabled(false);
    window->Unlock();
    test::Click(window, BPoint(5 + 2 + 4, 5 + 2 + 4));
    EXPECT_EQ(4u, test::Sent(window, kChanged).size());
}

TEST(ColorControl, TheArrowsStepFromTheCellOfEveryPaletteColour)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 99));
    auto* control =
        new BColorControl(BPoint(5, 5), B_CELLS_32x8, 8, "color_choice", new BMessage(kChanged));
    window->AddChild(control);
    Shown shown(window);
    ASSERT_TRUE(window->Lock());
    control->MakeFocus(true);
    window->Unlock();
    auto cell = [](int32 index) {
        rgb_color color = system_colors()->color_list[index];
        color.alpha = 255;
        return color;
    };
    char left[2] = {char(B_LEFT_ARROW), 0}, right[2] = {char(B_RIGHT_ARROW), 0};
    char down[2] = {char(B_DOWN_ARROW), 0};
    struct Case {
        int32 from;
        const char* key;
        int32 to;
    };
    // Black, the cube's corners, the first grey and the transparent entry's cell.
    const Case kCases[] = {{0, right, 1},     {1, left, 0},     {215, down, 247}, {216, left, 215},
                           {254, right, 255}, {255, left, 254}, {36, down, 68}};
    for (const Case& c : kCases) {
        ASSERT_TRUE(window->Lock());
        control->SetValue(cell(c.from));
        window->Unlock();
        test::Key(window, c.key, 0);
        ASSERT_TRUE(window->Lock());
        EXPECT_EQ(cell(c.to), control->ValueAsColor()) << c.from << " to " << c.to;
        window->Unlock();
    }
}

} // namespace
