// What the comparison chart and its legend draw on the headless backend: the grid of the
// scale, the bars of ratio mode, the selected set in blue, the legend of a machine with
// more than eight processors and the colour chooser on a legend box.
#include "CompareTestSupport.h"

#include "compare/CompareView.h"
#include "interface/LibColorChooser.h"
#include "interface/LibMenuButton.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/ColorControl.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/WindowTestSupport.h"
#include "kits/interface/display/WindowAccess.h"
#include "results/CpuColors.h"

#include <gtest/gtest.h>

#include <set>

using namespace compare_test;

namespace {

uint32 Rgb(rgb_color c)
{
    return (uint32(c.red) << 16) | (uint32(c.green) << 8) | c.blue;
}

class CompareChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fStore.Scratch().Ok());
        fWindow = new QuietCompareWin(false);
        fWindow->Show();
        display::Settle(fWindow);
    }
    void TearDown() override
    {
        if (fWindow->Lock())
            fWindow->Quit();
    }

    // A current run with one metric: Strings Copy at the given rates (cycles 1000).
    void SetRun(std::vector<float> rates)
    {
        Results run(true, fixtures::Machine(static_cast<int32>(rates.size())));
        std::vector<float> times;
        for (float rate : rates)
            times.push_back(1000.0f / rate);
        fixtures::AddMetric(run, {100, 1000, times}, "copies/sec");
        fWindow->SetResults(run);
        display::Settle(fWindow);
    }

    void Load(const std::string& records)
    {
        const std::string path = WriteFile(
            fStore.Scratch(), "drop" + std::to_string(fDrops++) + ".results", "1.0\n" + records);
        ASSERT_GT(fWindow->LoadResults(path.c_str()), 0);
        display::Settle(fWindow);
    }

    // A chart point in window coordinates.
    BPoint InWindow(BPoint point)
    {
        EXPECT_TRUE(fWindow->Lock());
        BPoint at = fWindow->ConvertFromScreen(fWindow->Chart()->ConvertToScreen(point));
        fWindow->Unlock();
        return at;
    }

    uint32 ChartPixel(float x, float y)
    {
        const BPoint at = InWindow(BPoint(x, y));
        return test::Pixel(fWindow, static_cast<int32>(at.x), static_cast<int32>(at.y));
    }

    float ChartWidth()
    {
        EXPECT_TRUE(fWindow->Lock());
        const float width = fWindow->Chart()->Frame().Width();
        fWindow->Unlock();
        return width;
    }

    // The columns right of the margin with a grid line in a band below the bars.
    std::set<int32> GridColumns()
    {
        std::set<int32> columns;
        const int32 right = static_cast<int32>(ChartWidth());
        for (int32 x = kChartMargin + 1; x < right; x++) {
            if (ChartPixel(static_cast<float>(x), 150) != 0xffffff)
                columns.insert(x);
        }
        return columns;
    }

    // The last column of a row that has the colour; -1 when none.
    int32 LastOf(float y, uint32 colour)
    {
        int32 last = -1;
        const int32 right = static_cast<int32>(ChartWidth());
        for (int32 x = 0; x <= right; x++) {
            if (ChartPixel(static_cast<float>(x), y) == colour)
                last = x;
        }
        return last;
    }

    // Text pixels of a line of descriptions: blue ones and black ones (antialiased, so
    // only the strong ones).
    std::pair<int32, int32> TextIn(BRect chartRect)
    {
        int32 blue = 0, black = 0;
        for (float y = chartRect.top; y <= chartRect.bottom; y++) {
            for (float x = chartRect.left; x <= chartRect.right; x++) {
                const uint32 p = ChartPixel(x, y);
                const uint32 r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
                blue += r < 96 && g < 96 && b > 160 ? 1 : 0;
                black += r < 96 && g < 96 && b < 96 ? 1 : 0;
            }
        }
        return {blue, black};
    }

    StoreFolder fStore;
    QuietCompareWin* fWindow = nullptr;
    int fDrops = 0;
};

} // namespace

// Grid lines stand at each step below the scale: none when the greatest rate is 8 (scale
// 10), eight when it is 80 (scale 90).
TEST_F(CompareChartTest, GridLinesStandBelowTheScaleOnly)
{
    struct Case {
        float rate;
        float scale;
        size_t lines;
    };
    for (const Case& c : {Case{8, 10, 0}, Case{80, 90, 8}}) {
        SCOPED_TRACE(c.rate);
        SetRun({c.rate});
        ASSERT_TRUE(fWindow->Lock());
        EXPECT_FLOAT_EQ(fWindow->Chart()->MaxScale(), c.scale);
        fWindow->Unlock();
        EXPECT_EQ(GridColumns().size(), c.lines);
    }
}

// Ratio mode with the current run the fastest: scale 110, its longest bar ends at 100/110
// of the bars' width. A click on another set's icon makes that set the reference, drawn
// in blue, and rescales.
TEST_F(CompareChartTest, RatioModeScalesToTheSelectedSet)
{
    SetRun({1000, 500});
    Load(Pair(Record("Box B", 1, {{100, {4.0f}}})));
    ASSERT_TRUE(fWindow->Lock());
    fWindow->RatioBox()->SetValue(B_CONTROL_ON);
    fWindow->RatioBox()->Invoke();
    fWindow->Unlock();
    display::Settle(fWindow);
    display::Settle(fWindow);

    ASSERT_TRUE(fWindow->Lock());
    CompareResultsView* chart = fWindow->Chart();
    EXPECT_TRUE(chart->Ratio());
    EXPECT_FLOAT_EQ(chart->MaxScale(), 110);
    EXPECT_FLOAT_EQ(chart->RatioBase(), 1000);
    Results* current = chart->List().First();
    Results* other = chart->List().Next();
    const BRect otherIcon = other->IconFrame();
    fWindow->Unlock();

    // Two processors enabled: the second colour.
    const float width = ChartWidth() - kChartMargin;
    const int32 end = LastOf(27, Rgb(kClassicCpuColors[1]));
    EXPECT_NEAR(end, kChartMargin + width * 100 / 110, 1.5);
    const BRect currentLine(21, 19, 300, 35);
    EXPECT_GT(TextIn(currentLine).first, 20) << "the current run in blue";
    EXPECT_EQ(TextIn(currentLine).second, 0);

    const BPoint icon = InWindow(BPoint(otherIcon.left + 7, otherIcon.top + 7));
    test::Click(fWindow, icon);
    display::Settle(fWindow);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(chart->Selected(), other);
    EXPECT_NE(chart->Selected(), current);
    EXPECT_FLOAT_EQ(chart->RatioBase(), 250);
    EXPECT_FLOAT_EQ(chart->MaxScale(), 410);
    const BRect otherLine(21, otherIcon.top, 300, otherIcon.bottom);
    fWindow->Unlock();
    EXPECT_GT(TextIn(otherLine).first, 20);
    EXPECT_EQ(TextIn(otherLine).second, 0);
    EXPECT_EQ(TextIn(currentLine).first, 0);
    EXPECT_GT(TextIn(currentLine).second, 20);
}

// A sixteen-processor set gets sixteen legend boxes in two columns, the chart moved right
// by one column; the boxes and the bars share the colours, the first eight the classic ones.
TEST_F(CompareChartTest, MoreThanEightProcessorsGetAColumnOfTheirOwn)
{
    SetRun({100, 50});
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(cpu_rect.size(), 8u);
    const float left = fWindow->Scroller()->Frame().left;
    fWindow->Unlock();

    std::vector<float> times(16);
    for (int i = 0; i < 16; i++)
        times[static_cast<size_t>(i)] = 1.0f + i;
    Load(Pair(Record("Big", 16, {{100, times}})));

    ASSERT_TRUE(fWindow->Lock());
    ASSERT_EQ(cpu_rect.size(), 16u);
    ASSERT_GE(cpu_color.size(), 16u);
    EXPECT_EQ(fWindow->Scroller()->Frame().left, left + kLegendColumnWidth);
    EXPECT_EQ(cpu_rect[8], BRect(25, 80, 40, 96));
    const std::vector<rgb_color> colours = CpuColors(16);
    for (size_t i = 0; i < 16; i++)
        EXPECT_EQ(Rgb(cpu_color[i]), Rgb(colours[i])) << i;
    fWindow->Unlock();
    for (size_t i : {size_t(0), size_t(8), size_t(15)}) {
        const BRect box = cpu_rect[i];
        EXPECT_EQ(test::Pixel(fWindow, int32(box.left + 1), int32(box.top + 1)), Rgb(cpu_color[i]))
            << i;
    }
    // All sixteen enabled is the Big set's longest bar, in the sixteenth colour.
    EXPECT_GT(LastOf(19 + 17 + 8, Rgb(cpu_color[15])), kChartMargin);
}

// Only a double click inside a legend box opens the chooser; closing it stores its
// colour for that box.
TEST_F(CompareChartTest, ADoubleClickOnALegendBoxChangesItsColour)
{
    SetRun({100});
    const BRect box = cpu_rect[2];
    const BPoint inside(box.left + 3, box.top + 3);
    test::Click(fWindow, inside);
    snooze(600000); // past the double-click time
    test::Click(fWindow, BPoint(10, 40));
    test::Click(fWindow, BPoint(10, 40));
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(fWindow->Background()->Chooser(), nullptr);
    fWindow->Unlock();
    snooze(600000);

    test::Click(fWindow, inside);
    test::Click(fWindow, inside);
    ASSERT_TRUE(fWindow->Lock());
    LibColorChooser* chooser = fWindow->Background()->Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(fWindow->Background()->ChooserIndex(), 2);
    fWindow->Unlock();
    EXPECT_EQ(Rgb(chooser->Color()), Rgb(kClassicCpuColors[2]));

    const rgb_color kPicked = {255, 0, 0, 255};
    ASSERT_TRUE(chooser->Lock());
    chooser->ChooserView()->Palette()->SetValue(kPicked);
    chooser->Unlock();
    chooser->PostMessage(B_QUIT_REQUESTED);
    test::WaitUntil(fWindow, [&] { return Rgb(cpu_color[2]) == Rgb(chooser->Color()); });
    display::Settle(fWindow);
    ASSERT_TRUE(chooser->Lock());
    EXPECT_TRUE(chooser->IsHidden());
    chooser->Unlock();
    EXPECT_EQ(test::Pixel(fWindow, int32(box.left + 1), int32(box.top + 1)), Rgb(cpu_color[2]));
}

// The test menu chooses what every set draws: a set without the chosen test keeps its
// description and icon and shows no bar.
TEST_F(CompareChartTest, ASetWithoutTheChosenTestShowsNoBar)
{
    Results run(true, fixtures::Machine(1));
    fixtures::AddMetric(run, {100, 1000, {1.0f}}, "copies/sec");
    fixtures::AddMetric(run, {200, 1000, {2.0f}}, "bytes/sec");
    fWindow->SetResults(run);
    Load(Pair(Record("Box B", 1, {{100, {4.0f}}})));
    // The second group's bar row, past the grid's first line.
    const float barRow = 19 + 17 + 8;
    const uint32 oneCpu = Rgb(kClassicCpuColors[0]);
    EXPECT_GT(LastOf(barRow, oneCpu), kChartMargin);

    ASSERT_TRUE(fWindow->Lock());
    fWindow->TestMenu()->SetItem(1);
    fWindow->Unlock();
    fWindow->PostMessage(kCompareTestChosen);
    display::Settle(fWindow);
    display::Settle(fWindow);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->TestMenu()->Text(), "Memory");
    ResultList& list = fWindow->Chart()->List();
    ASSERT_NE(list.First()->Current(), nullptr);
    EXPECT_EQ(list.Next()->Current(), nullptr);
    fWindow->Unlock();
    EXPECT_GT(LastOf(27, oneCpu), kChartMargin) << "the run's Memory bar";
    EXPECT_EQ(LastOf(barRow, oneCpu), -1);
    EXPECT_GT(TextIn(BRect(21, 36, 300, 52)).second, 20) << "Box B's description stays";
}

// A set that claims a thousand processors gets their colours, but the legend stops at
// eight columns so that the chart keeps its room.
TEST_F(CompareChartTest, TheLegendStopsAtEightColumns)
{
    SetRun({100, 50});
    ASSERT_TRUE(fWindow->Lock());
    const float left = fWindow->Scroller()->Frame().left;
    fWindow->Unlock();
    Load(Pair(Record("Huge", 1000, {{100, {1.0f, 2.0f}}})));
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(cpu_rect.size(), size_t(kMaxLegendBoxes));
    EXPECT_GE(cpu_color.size(), 1000u);
    EXPECT_EQ(fWindow->Scroller()->Frame().left, left + 7 * kLegendColumnWidth);
    EXPECT_GT(fWindow->Chart()->Frame().Width(), kChartMargin);
    fWindow->Unlock();
}
