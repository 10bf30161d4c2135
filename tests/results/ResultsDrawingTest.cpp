// The drawing half of the results on the headless backend: the bars, the hit testing of
// the processor icon, the rows, and the colour table.
#include "results/ResultsDrawing.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/WindowAccess.h"
#include "results/CpuColors.h"
#include "results/ResultList.h"
#include "results/ResultsFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

uint32 Rgb(const rgb_color& c)
{
    return (uint32(c.red) << 16) | (uint32(c.green) << 8) | c.blue;
}

// A window with one 400 x 100 view to draw on from the test's thread.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        fWindow = new BWindow(BRect(0, 0, 400, 100), "canvas", B_TITLED_WINDOW, 0);
        fView = new BView(BRect(0, 0, 400, 100), "chart", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        fWindow->AddChild(fView);
        fWindow->Run();
        ASSERT_TRUE(fWindow->Lock());
        fView->SetHighColor(255, 255, 255);
        fView->FillRect(fView->Bounds());
    }
    void TearDown() override { fWindow->Quit(); }
    uint32 Pixel(int32 x, int32 y) { return display::BackingPixel(fWindow, x, y); }

    BWindow* fWindow;
    BView* fView;
    const std::vector<rgb_color> fColours = CpuColors(3);
};

} // namespace

// Rates 40, 10 and 30: the 40 bar, the 30 bar over it, then the 10 bar; every segment
// in the colour of its processor count (entry 0, all three processors, colour 2).
TEST_F(Canvas, BarsArePaintedLongestFirst)
{
    Results set(false, fixtures::Machine(3));
    Metric* metric = fixtures::AddMetric(set, {1010, 120, {3.0f, 12.0f, 4.0f}});
    float y = 0;
    metric->Draw(fView, 40.0f, 100, fColours.data(), y, 0.0f);
    EXPECT_EQ(y, 17.0f);
    for (int32 entry = 0; entry < 3; entry++)
        EXPECT_TRUE(metric->Drawn(entry)) << entry;
    // W = 300: 40 spans 101..400, 30 spans 101..325, 10 spans 101..175.
    EXPECT_EQ(Pixel(390, 8), Rgb(fColours[2]));
    EXPECT_EQ(Pixel(300, 8), Rgb(fColours[0]));
    EXPECT_EQ(Pixel(150, 8), Rgb(fColours[1]));
    EXPECT_EQ(Pixel(100, 8), 0xffffffu);
    EXPECT_EQ(Pixel(150, 1), 0xffffffu);
}

// In ratio mode a set whose own maximum is the reference spans the width at 100 %.
TEST_F(Canvas, RatioBarsOfTheReferenceSpanTheWidth)
{
    Results set(false, fixtures::Machine(1));
    Metric* metric = fixtures::AddMetric(set, {1010, 100, {4.0f}});
    float y = 20;
    metric->Draw(fView, 100.0f, 100, fColours.data(), y, 25.0f);
    EXPECT_EQ(Pixel(399, 28), Rgb(fColours[0]));
    EXPECT_EQ(y, 37.0f);
}

// The icon frame of the last drawing is what a click hits: twice on it opens and closes
// the device lines; a click beside it changes nothing.
TEST_F(Canvas, ContainsHitsTheIconOfTheDrawnSet)
{
    ResultList list;
    for (int32 cpus : {1, 2}) {
        Results* set = new Results(false, fixtures::Machine(cpus));
        fixtures::AddMetric(*set, {1010, 100, {1.0f, 2.0f}});
        list.Insert(set);
    }
    Metric key;
    key.Description(MetricTypeDescription(1010));
    list.MakeCurrent(key);
    float y = 0;
    bool selected = true;
    for (Results* set = list.First(); set; set = list.Next()) {
        set->Draw(fView, 100.0f, 150, fColours.data(), y, selected, 0.0f);
        selected = false;
    }
    EXPECT_EQ(y, 34.0f);
    Results* second = list.Get(1);
    EXPECT_EQ(second->IconFrame(), BRect(2, 17, 17, 32));
    EXPECT_EQ(list.Contains(BPoint(30, 20)), nullptr);
    EXPECT_FALSE(second->IsExpanded());
    EXPECT_EQ(list.Contains(BPoint(10, 25)), second);
    EXPECT_TRUE(second->IsExpanded());
    EXPECT_TRUE(second->IconOpen());
    EXPECT_EQ(list.Contains(BPoint(10, 25)), second);
    EXPECT_FALSE(second->IsExpanded());
    EXPECT_FALSE(second->IconOpen());
}

TEST_F(Canvas, ARowDrawsWhiteAndInvertsWhenSelected)
{
    ResultRow row("Graphics Lines Flushed");
    row.Item().Units("vectors/sec");
    row.Item().Rate(0, 38699688.0f);
    row.DrawItem(fView, BRect(0, 40, 399, 53), true);
    EXPECT_EQ(Pixel(395, 42), 0xffffffu);
    row.Select();
    row.DrawItem(fView, BRect(0, 60, 399, 73), true);
    EXPECT_EQ(Pixel(395, 62), 0x000000u);
}

// A name longer than its column and rates longer than theirs end before the next column:
// the few pixels in front of the units and of the second rate stay white on every line.
TEST_F(Canvas, LongNamesAndRatesStayInTheirColumns)
{
    ResultRow row("Graphics Rectangles Unflushed Filled, and then some more words");
    row.Item().Units("rectangles/sec");
    row.Item().Rate(0, 154320992.0f);
    row.Item().Rate(1, 77399384.0f);
    const BRect frame(0, 40, 399, 53);
    row.DrawItem(fView, frame, true);
    auto inkIn = [&](int32 from, int32 to) {
        int ink = 0;
        for (int32 y = int32(frame.top); y <= int32(frame.bottom); y++)
            for (int32 x = from; x <= to; x++)
                ink += Pixel(x, y) != 0xffffffu;
        return ink;
    };
    EXPECT_GT(inkIn(5, 184), 0);
    EXPECT_EQ(inkIn(186, 189), 0) << "the name runs into the units";
    EXPECT_EQ(inkIn(341, 344), 0) << "the first rate runs into the second";
    EXPECT_GT(inkIn(345, 399), 0);
}

// Rates that fit are printed in full; one that does not is shortened to four significant
// digits with its thousands prefix, three where four do not fit either.
TEST_F(Canvas, RatesThatDoNotFitAreShortenedHonestly)
{
    struct Case {
        float rate;
        const char* room; // the text whose width is the room; less one pixel with tight
        bool tight;
        bool shorten;
        const char* text;
    };
    const Case kCases[] = {
        {38699688.0f, "38699688", false, false, "38699688"},
        {38699688.0f, "38699688", true, false, "38.70M"},
        {154320992.0f, "154320992", true, false, "154.3M"},
        {461538464.0f, "461.5M", true, false, "462M"},
        {999960.0f, "1.000M", false, true, "1.000M"},
        {2.5e12f, "2500000000000", true, false, "2.500T"},
        {5980.0f, "5.980k", false, true, "5.980k"},
        {5980.0f, "5.980k", true, true, "5.98k"},
        {123.7f, "123.7", false, true, "123.7"},
        {12.345f, "12.35", true, false, "12.3"},
        {0.000137f, "0.000137", true, false, "0.00014"},
    };
    for (const Case& c : kCases) {
        const float room = fView->StringWidth(c.room) - (c.tight ? 1 : 0);
        char text[32];
        FitRate(fView, c.rate, room, text, sizeof(text), c.shorten);
        EXPECT_STREQ(text, c.text) << c.rate << " in the room of " << c.room;
    }
}

TEST(CpuColors, TheClassicEightComeFirstAndEveryCountHasItsOwn)
{
    EXPECT_EQ(CpuColors(1)[0], (rgb_color{0, 0, 200, 255}));
    EXPECT_EQ(CpuColors(8)[7], (rgb_color{0, 255, 0, 255}));
    for (int32 count : {16, 64, 192}) {
        const std::vector<rgb_color> colours = CpuColors(count);
        ASSERT_EQ(int32(colours.size()), count);
        std::set<uint32> seen;
        for (const rgb_color& c : colours) {
            seen.insert(Rgb(c));
            // Never near the white of the chart.
            EXPECT_LT(int(c.red) + c.green + c.blue, 3 * 230);
        }
        EXPECT_EQ(int32(seen.size()), count);
    }
}

TEST(ResultItem, RatesKeepTheDigitsTheyNeed)
{
    struct Case {
        float rate;
        const char* text;
    };
    const Case kCases[] = {
        {0.137f, "0.137"}, {38699688.0f, "38699688"}, {12.345f, "12.35"}, {123.7f, "123.7"},
        {0.0f, "0"},       {0.004512f, "0.00451"},
    };
    for (const Case& c : kCases) {
        char text[32];
        ResultItem::FormatRate(c.rate, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << c.rate;
    }
}

TEST(DeviceLabel, IdsOfTheTableAndNoOthers)
{
    EXPECT_STREQ(DeviceLabel(-1), "Screen");
    EXPECT_STREQ(DeviceLabel(6), "Bridge ");
    EXPECT_STREQ(DeviceLabel(255), "Undefin");
    EXPECT_EQ(DeviceLabel(13), nullptr);
}
