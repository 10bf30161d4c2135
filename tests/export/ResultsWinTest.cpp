// The results window on the headless backend: its width and headings, its rows after
// Update, and the question before saving a partial run.
#include "export/ResultsWin.h"
#include "export/ExportFixtures.h"
#include "interface/ActionView.h"
#include "kits/interface/Button.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/ListView.h"
#include "kits/interface/StringView.h"
#include "results/ResultsDrawing.h"
#include "results/ResultsFixtures.h"

#include <gtest/gtest.h>

namespace {

// Answers the partial-run question without an alert and counts nothing else.
class QuietResultsWin : public ResultsWin {
public:
    explicit QuietResultsWin(int processors) : ResultsWin(processors) {}
    // Set before SaveResults, which gets it back through ConfirmPartialSave: true goes on to the
    // save panel, false stops there.
    bool fAnswer = false;
    bool fAsked = false;

protected:
    bool ConfirmPartialSave() override
    {
        // Recorded so a test can tell a refused question from one never put; it stays true until
        // the test clears it.
        fAsked = true;
        return fAnswer;
    }
};

class ResultsWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two processors, matching the fixtures::Machine(2) sets the tests pass to Update.
        fWindow = new QuietResultsWin(2);
        // A machine whose devices are all known: no unknown-devices form comes first.
        fWindow->SetInventory(exportfix::Inventory({}));
        fWindow->Run();
    }
    void TearDown() override
    {
        // Quit needs the window locked and also destroys it, so there is no delete here.
        fWindow->Lock();
        fWindow->Quit();
    }
    // Adds metrics under consecutive codes from 1000, each with a count of 100, so a time of 4
    // becomes a rate of 100 / 4 = 25.
    static void Fill(Results& set, int32 metrics, std::vector<float> times)
    {
        for (int32 i = 0; i < metrics; i++)
            fixtures::AddMetric(set, {1000 + i, 100, times}, "things/sec");
    }
    // The caller holds the window's lock and has checked the index. The reference is good only
    // until the next Update, which replaces the rows.
    const ResultItem& Row(int32 index)
    {
        return static_cast<ResultRow*>(fWindow->List()->ItemAt(index))->Item();
    }

    QuietResultsWin* fWindow;
};

} // namespace

TEST(ResultsWinWidth, FiftyFivePerProcessorHeldToTheScreen)
{
    const BRect screen(0, 0, 1023, 767);
    // The width is 310 + 55 per processor: 365 for one, 750 for eight. Zero would give 310 and is
    // raised to 320; 64 would give 3830 and is cut to 1003, 20 less than this screen's width.
    EXPECT_EQ(ResultsWin::WidthFor(1, screen), 365.0f);
    EXPECT_EQ(ResultsWin::WidthFor(8, screen), 750.0f);
    EXPECT_EQ(ResultsWin::WidthFor(0, screen), 320.0f);
    EXPECT_EQ(ResultsWin::WidthFor(64, screen), 1003.0f);
    EXPECT_EQ(ResultsWin::WidthFor(64, BRect(0, 0, 5119, 2879)), 3830.0f);
}

TEST_F(ResultsWinTest, HasItsHeadingsButtonsAndList)
{
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->Title(), "Results");
    EXPECT_EQ(fWindow->Frame().Width(), 420.0f);
    // Pairs of view name and text; a processor column's view is named by its own heading.
    const char* kHeadings[][2] = {
        {"banner1", "Test"}, {"banner2", "Units"}, {"2 CPU", "2 CPU"}, {"1 CPU", "1 CPU"}};
    for (auto& heading : kHeadings) {
        auto* view = dynamic_cast<BStringView*>(fWindow->FindView(heading[0]));
        ASSERT_NE(view, nullptr) << heading[0];
        EXPECT_STREQ(view->Text(), heading[1]);
    }
    EXPECT_EQ(fWindow->FindView("1 CPU")->Frame().left, 355.0f);
    auto* save = dynamic_cast<BButton*>(fWindow->FindView("save"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsDefault());
    EXPECT_FALSE(dynamic_cast<BButton*>(fWindow->FindView("compare"))->IsEnabled());
    EXPECT_NE(fWindow->FindView("scroll"), nullptr);
    EXPECT_EQ(fWindow->List()->Parent(), fWindow->FindView("scroll"));
    fWindow->Unlock();
}

// A second Update replaces the rows of the first; a metric with fewer times shows fewer
// rates.
TEST_F(ResultsWinTest, UpdateLeavesOnlyTheRowsOfTheLastRun)
{
    Results first(true, fixtures::Machine(2));
    Fill(first, 5, {1.0f, 2.0f});
    fWindow->Update(first, false);
    Results second(true, fixtures::Machine(2));
    Fill(second, 2, {4.0f, 5.0f});
    fixtures::AddMetric(second, {1010, 30, {3.0f}}, "vectors/sec");
    fWindow->Update(second, true);

    ASSERT_TRUE(fWindow->Lock());
    EXPECT_TRUE(fWindow->MaySaveComparisons());
    // Rows added to the first run's five would make 8. Stopping here on a mismatch also keeps
    // Row(2) from reading a row that isn't there.
    ASSERT_EQ(fWindow->List()->CountItems(), 3);
    EXPECT_EQ(Row(0).Quantity(), 2);
    EXPECT_FLOAT_EQ(Row(0).Rate(0), 25.0f);
    EXPECT_FLOAT_EQ(Row(0).Rate(1), 20.0f);
    EXPECT_STREQ(Row(0).Units(), "things/sec");
    // The name comes from the code 1010, as AddMetric was given only numbers and units.
    EXPECT_STREQ(Row(2).Name(), "Graphics Lines Flushed");
    EXPECT_EQ(Row(2).Quantity(), 1);
    EXPECT_FLOAT_EQ(Row(2).Rate(0), 10.0f);
    EXPECT_EQ(fWindow->RunCopy()->Size(), 3);
    fWindow->Unlock();
}

TEST_F(ResultsWinTest, APartialRunAsksBeforeTheSavePanel)
{
    struct Case {
        int32 metrics;
        bool answer;
        bool asked;
        bool panel;
    };
    // 26 metrics still count as partial and 27 do not, so the cases sit on both sides of the
    // limit.
    const Case kCases[] = {
        {26, false, true, false},
        {26, true, true, true},
        {27, false, false, true},
    };
    for (const Case& c : kCases) {
        Results set(true, fixtures::Machine(2));
        Fill(set, c.metrics, {1.0f, 2.0f});
        fWindow->Update(set, false);
        ASSERT_TRUE(fWindow->Lock());
        // The second case leaves the panel showing; without this the third would pass even if
        // SaveResults opened nothing.
        fWindow->SavePanel()->Hide();
        fWindow->fAnswer = c.answer;
        fWindow->fAsked = false;
        fWindow->SaveResults();
        EXPECT_EQ(fWindow->fAsked, c.asked) << c.metrics;
        EXPECT_EQ(fWindow->SavePanel()->IsShowing(), c.panel) << c.metrics;
        fWindow->Unlock();
    }
}
