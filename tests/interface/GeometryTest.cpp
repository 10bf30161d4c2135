// The placement tables, button spacing, rectangle layout and fitting, on the headless
// screen (1024 x 768: frame right 1023, bottom 767).
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "kits/interface/Font.h"
#include "kits/interface/Screen.h"
#include "kits/interface/View.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const BRect kScreen(0, 0, 1023, 767);

TEST(Geometry, PositionsAloneFollowTheTable)
{
    struct Case {
        int position;
        float w, h;
        bool titled;
        BPoint expected;
    };
    // Positions 0 to 8 run row by row from the top left. With a width of 200 the left edge is 10,
    // (1023 - 200) / 2 = 411.5 or 1023 - 200 - 10 = 813; with a height of 100 the lowest row is at
    // 767 - 100 - 10 = 657. In the top row a titled window starts at 30, the untitled one at 0.
    const Case kCases[] = {
        {4, 500, 500, true, BPoint(261.5, 133.5)}, {0, 200, 100, true, BPoint(10, 30)},
        {1, 200, 100, true, BPoint(411.5, 30)},    {1, 200, 100, false, BPoint(411.5, 0)},
        {2, 200, 100, true, BPoint(813, 30)},      {3, 200, 100, true, BPoint(10, 333.5)},
        {5, 200, 100, true, BPoint(813, 333.5)},   {6, 200, 100, true, BPoint(10, 657)},
        {7, 200, 100, true, BPoint(411.5, 657)},   {8, 200, 100, false, BPoint(813, 657)},
    };
    for (const Case& c : kCases) {
        BPoint p = LibWindow::PositionFor(c.position, c.w, c.h, c.titled, kScreen, nullptr);
        EXPECT_EQ(c.expected, p) << c.position << (c.titled ? " titled" : "");
    }
}

TEST(Geometry, PositionsAroundAReferenceStayOnTheScreen)
{
    // A 200 x 100 window around references in the middle and against each screen edge.
    const BRect kMiddle(400, 300, 600, 400);
    struct Case {
        BRect reference;
        int position;
        bool titled;
        BPoint expected;
    };
    // A gap of 20 is kept beside the reference: 400 - 200 - 20 = 180. Above it a titled window
    // gets 300 - 100 - 30 = 170, an untitled one 200; below it, 440 against 410. Results are then
    // held on the screen, at least 2 from the left and 25 from the top, and 5 short of the far
    // edges: 1000 + 20 = 1020 becomes 1023 - 200 - 5 = 818.
    const Case kCases[] = {
        {kMiddle, 0, true, BPoint(180, 170)},
        {kMiddle, 1, true, BPoint(400, 170)},
        {kMiddle, 2, true, BPoint(620, 170)},
        {kMiddle, 3, true, BPoint(180, 300)},
        {kMiddle, 4, true, BPoint(400, 300)},
        {kMiddle, 5, true, BPoint(620, 300)},
        {kMiddle, 6, true, BPoint(180, 440)},
        {kMiddle, 7, true, BPoint(400, 440)},
        {kMiddle, 8, true, BPoint(620, 440)},
        {kMiddle, 0, false, BPoint(180, 200)},
        {kMiddle, 8, false, BPoint(620, 410)},
        // Top-left corner: both coordinates negative.
        {BRect(5, 5, 105, 55), 0, true, BPoint(2, 25)},
        // Left edge.
        {BRect(10, 300, 110, 400), 3, true, BPoint(2, 300)},
        // Top edge.
        {BRect(400, 10, 600, 60), 1, true, BPoint(400, 25)},
        // Right edge: past S.right - w.
        {BRect(900, 300, 1000, 400), 5, true, BPoint(818, 300)},
        // Bottom edge: past S.bottom - h.
        {BRect(400, 700, 600, 760), 7, true, BPoint(400, 662)},
        // Bottom-right corner.
        {BRect(900, 700, 1000, 760), 8, true, BPoint(818, 662)},
    };
    for (const Case& c : kCases) {
        BPoint p = LibWindow::PositionFor(c.position, 200, 100, c.titled, kScreen, &c.reference);
        EXPECT_EQ(c.expected, p) << c.position << " around " << c.reference.left << ","
                                 << c.reference.top;
    }
}

TEST(Geometry, ButtonSpacingTruncatesTowardZero)
{
    struct Case {
        short count, width, total, gap;
    };
    // The gap is (total - count * width) / (count + 1). Buttons that do not fit give a negative
    // gap: (101 - 160) / 3 = -19.67 becomes -19, where rounding down would give -20.
    const Case kCases[] = {{3, 75, 400, 43}, {2, 80, 300, 46}, {1, 100, 100, 0}, {2, 80, 101, -19}};
    for (const Case& c : kCases)
        EXPECT_EQ(c.gap, LibHorzButtonSpacing(c.count, c.width, c.total))
            << c.count << " x " << c.width << " in " << c.total;
}

TEST(Geometry, LayoutRectSitsAgainstEachEdge)
{
    const BRect ref(10, 20, 110, 70);
    struct Case {
        Edge edge, side;
        BPoint corner;
    };
    // The first edge belongs to the reference, the second to the new rectangle, and the offset of
    // 5 is added to the reference's edge. For top and bottom, 20 + 5 = 25 less the height of 8 is
    // 17. A horizontal edge paired with a vertical one gives a rectangle of the asked size at the
    // origin.
    const Case kCases[] = {
        {kEdgeTop, kEdgeTop, BPoint(10, 25)},     {kEdgeTop, kEdgeBottom, BPoint(10, 17)},
        {kEdgeBottom, kEdgeTop, BPoint(10, 75)},  {kEdgeBottom, kEdgeBottom, BPoint(10, 67)},
        {kEdgeLeft, kEdgeLeft, BPoint(15, 20)},   {kEdgeLeft, kEdgeRight, BPoint(-15, 20)},
        {kEdgeRight, kEdgeLeft, BPoint(115, 20)}, {kEdgeRight, kEdgeRight, BPoint(85, 20)},
        {kEdgeTop, kEdgeLeft, BPoint(0, 0)},      {kEdgeRight, kEdgeTop, BPoint(0, 0)},
    };
    for (const Case& c : kCases) {
        BRect r = LibLayoutRect(ref, c.edge, c.side, 5, 30, 8);
        EXPECT_EQ(BRect(c.corner.x, c.corner.y, c.corner.x + 30, c.corner.y + 8), r)
            << c.edge << "/" << c.side;
    }
}

TEST(Geometry, FitInScreenClipsEachEdgeOnItsOwn)
{
    // LibFitInScreen is given no screen, so the expected numbers hold only if the real one has
    // this frame.
    ASSERT_EQ(kScreen, BScreen().Frame());
    // Edges are clipped one by one and the rectangle is not moved, so it can shrink. The right and
    // bottom limits lie 5 inside the screen: 1018 and 762.
    EXPECT_EQ(BRect(0, 0, 1018, 762), LibFitInScreen(BRect(-10, -5, 2000, 900)));
    EXPECT_EQ(BRect(0, 100, 1018, 200), LibFitInScreen(BRect(-1, 100, 1030, 200)));
    EXPECT_EQ(BRect(10, 20, 30, 40), LibFitInScreen(BRect(10, 20, 30, 40)));
    // The last two arguments are width and height: 5 + 7 = 12 and 6 + 13 = 19.
    EXPECT_EQ(BRect(5, 6, 12, 19), LibRect(5, 6, 7, 13));
}

TEST(Geometry, BoundingRectIsTheTextsWidthAndFontHeight)
{
    BView view(BRect(0, 0, 100, 20), "text", B_FOLLOW_NONE, B_WILL_DRAW);
    BFont font(be_bold_font);
    font.SetSize(14);
    view.SetFont(&font);
    font_height height;
    font.GetHeight(&height);
    BRect r = LibGetBoundingRect("Dhrystone", &view);
    EXPECT_EQ(BRect(0, 0, view.StringWidth("Dhrystone"), std::ceil(height.ascent + height.descent)),
              r);
    // Without this the comparison above would also pass if both widths were zero.
    EXPECT_GT(r.right, 0);
}

TEST(Geometry, NearestSystemColourIsAPaletteEntry)
{
    const color_map* map = system_colors();
    BScreen screen;
    const rgb_color kColours[] = {make_color(0, 0, 0), make_color(128, 128, 128),
                                  make_color(250, 3, 7), make_color(17, 200, 90)};
    for (rgb_color c : kColours) {
        rgb_color nearest = lib_nearest_system_color(c);
        EXPECT_EQ(map->color_list[screen.IndexForColor(c)], nearest);
        EXPECT_EQ(nearest, lib_nearest_system_color(c.red, c.green, c.blue, c.alpha));
    }
    // This grey is in the palette, so it comes back unchanged; alpha is left to its default.
    EXPECT_EQ(make_color(128, 128, 128), lib_nearest_system_color(128, 128, 128));
}

} // namespace
