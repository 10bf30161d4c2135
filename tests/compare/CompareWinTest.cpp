// The comparison window on the headless backend: the store read at creation and rewritten
// after each drop, the current run at the head of the list, the test menu, the table
// written by "Save" and by the "S" key, the scale of the chart and what it draws.
#include "CompareTestSupport.h"

#include "compare/CompareView.h"
#include "export/ResultsWin.h"
#include "foundation/ComparisonStore.h"
#include "interface/LibColorChooser.h"
#include "interface/LibMenuButton.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/WindowTestSupport.h"
#include "kits/storage/Entry.h"
#include "kits/support/EntryRef.h"
#include "results/CpuColors.h"
#include "results/StoredSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

using namespace compare_test;

namespace {

const uint32 kBlue = 0x0000ff;
const uint32 kWhite = 0xffffff;

class CompareWinTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fStore.Scratch().Ok()); }
    void TearDown() override
    {
        if (fWindow != nullptr && fWindow->Lock())
            fWindow->Quit();
        if (!fOldDir.empty()) {
            EXPECT_EQ(0, chdir(fOldDir.c_str()));
        }
    }

    void Open(bool maySave = false)
    {
        fWindow = new QuietCompareWin(maySave);
        fWindow->Show();
        display::Settle(fWindow);
    }

    // A current run of this machine's kind: two processors, Strings Copy and Memory.
    static void FillRun(Results& run, float copyTime = 1.0f)
    {
        fixtures::AddMetric(run, {100, 1000, {copyTime, 2 * copyTime}}, "copies/sec");
        fixtures::AddMetric(run, {200, 1000, {1.0f, 1.0f}}, "bytes/sec");
    }

    std::vector<std::string> Descriptions()
    {
        std::vector<std::string> names;
        EXPECT_TRUE(fWindow->Lock());
        ResultList& list = fWindow->Chart()->List();
        for (Results* set = list.First(); set; set = list.Next())
            names.push_back(set->Description());
        fWindow->Unlock();
        return names;
    }

    static std::vector<std::string> StoredDescriptions()
    {
        ResultList list;
        ReadStoredSets(list, ComparisonStore(), fixtures::Machine());
        std::vector<std::string> names;
        for (Results* set = list.First(); set; set = list.Next())
            names.push_back(set->Description());
        return names;
    }

    BMessage Drop(const std::vector<std::string>& paths)
    {
        BMessage drop(B_SIMPLE_DATA);
        for (const std::string& path : paths) {
            entry_ref ref;
            get_ref_for_path(path.c_str(), &ref);
            drop.AddRef("refs", &ref);
        }
        return drop;
    }

    // A point of the chart in window coordinates.
    BPoint InWindow(BPoint chartPoint)
    {
        EXPECT_TRUE(fWindow->Lock());
        BPoint screen = fWindow->Chart()->ConvertToScreen(chartPoint);
        BPoint point = fWindow->ConvertFromScreen(screen);
        fWindow->Unlock();
        return point;
    }

    void ChangeDirectory(const std::string& dir)
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        fOldDir = cwd;
        ASSERT_EQ(0, chdir(dir.c_str()));
    }

    StoreFolder fStore;
    QuietCompareWin* fWindow = nullptr;
    std::string fOldDir;
};

const std::string kBoxA = Record("Box A", 2, {{100, {0.5f, 1.0f}}, {200, {1.0f, 2.0f}}});
const std::string kBoxB = Record("Box B", 1, {{100, {4.0f}}});

} // namespace

// -- The scale ---------------------------------------------------------------------------

TEST(CompareScale, TidyCeilingIsTheNextMultipleOfTheStepAboveTheValue)
{
    struct Case {
        float value;
        float scale;
        int64 step;
    };
    const Case kCases[] = {
        {347.8f, 350, 10},       {12345.6f, 13000, 1000}, {60.0f, 70, 10},
        {0.0f, 10, 10},          {8.0f, 10, 10},          {100.0f, 110, 10},
        {999.9f, 1000, 10},      {1000.0f, 1100, 100},    {5.5e9f, 5.6e9f, 100000000},
        {std::nanf(""), 10, 10}, {-3.0f, 10, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        int64 step = 0;
        EXPECT_FLOAT_EQ(CompareResultsView::TidyCeiling(c.value, &step), c.scale);
        EXPECT_EQ(step, c.step);
    }
}

// -- The store and the list --------------------------------------------------------------

TEST_F(CompareWinTest, WithoutAStoreOnlyTheCurrentRunIsShown)
{
    Open();
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->Title(), "Pulsarion Comparisons");
    EXPECT_EQ(fWindow->Chart()->List().Size(), 0);
    EXPECT_STREQ(fWindow->TestMenu()->Text(), "Overall");
    float minW, maxW, minH, maxH;
    fWindow->GetSizeLimits(&minW, &maxW, &minH, &maxH);
    EXPECT_EQ((std::vector<float>{550, 1200, 250, 1200}),
              (std::vector<float>{minW, maxW, minH, maxH}));
    fWindow->ResizeTo(400, 200);
    EXPECT_EQ(fWindow->Bounds().Width(), 550);
    EXPECT_EQ(fWindow->Bounds().Height(), 250);
    EXPECT_EQ(fWindow->FindView("save"), nullptr) << "no Save button without -scmp";
    EXPECT_NE(dynamic_cast<BScrollView*>(fWindow->FindView("scroll_view")), nullptr);
    fWindow->Unlock();

    Results run(true, fixtures::Machine(2));
    FillRun(run);
    fWindow->SetResults(run);
    EXPECT_EQ(Descriptions().size(), 1u);
    EXPECT_TRUE(StoredDescriptions().empty()) << "the current run never joins the store";
}

// SetResults twice keeps one current-run set at the head, the menu holding the tests of the
// second run, the first of them chosen.
TEST_F(CompareWinTest, SetResultsTwiceKeepsOneCurrentRunFirst)
{
    WriteFile(fStore.Scratch(), "a.results", "1.0\n" + Pair(kBoxA));
    Open();
    ASSERT_EQ(fWindow->LoadResults(fStore.Scratch().Path("a.results").c_str()), 1);

    Results first(true, fixtures::Machine(2));
    FillRun(first);
    fWindow->SetResults(first);
    Results second(true, fixtures::Machine(2));
    fixtures::AddMetric(second, {300, 1000, {1.0f, 1.0f}}, "ops/sec");
    FillRun(second);
    fWindow->SetResults(second);

    ASSERT_TRUE(fWindow->Lock());
    ResultList& list = fWindow->Chart()->List();
    ASSERT_EQ(list.Size(), 2);
    Results* head = list.First();
    EXPECT_TRUE(head->IsCurrentRun());
    EXPECT_EQ(head->Size(), 3);
    EXPECT_FALSE(list.Next()->IsCurrentRun());
    EXPECT_EQ(fWindow->Chart()->Selected(), head);
    EXPECT_EQ(fWindow->TestMenu()->CountItems(), 3);
    EXPECT_STREQ(fWindow->TestMenu()->Text(), MetricTypeDescription(300));
    fWindow->Unlock();
}

// A file of two records adds two sets; the same file dropped again adds them again, to the
// chart and to the store, after the stored ones. A restarted window reads them back.
TEST_F(CompareWinTest, TheSameFileDroppedTwiceIsStoredTwiceAndReadBack)
{
    const std::string two =
        WriteFile(fStore.Scratch(), "two.results", "1.0\n" + Pair(kBoxA) + Pair(kBoxB));
    Open();
    Results run(true, fixtures::Machine(2));
    FillRun(run);
    fWindow->SetResults(run);

    BMessage drop = Drop({two});
    fWindow->LoadResults(&drop);
    fWindow->LoadResults(&drop);
    const std::vector<std::string> kExpected = {
        "Box A (2-x@1/1MHz) 1MB RAM", "Box B (1-x@1/1MHz) 1MB RAM", "Box A (2-x@1/1MHz) 1MB RAM",
        "Box B (1-x@1/1MHz) 1MB RAM"};
    std::vector<std::string> shown = Descriptions();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), kExpected);
    EXPECT_EQ(StoredDescriptions(), kExpected);
    EXPECT_TRUE(fWindow->Told().empty());

    ASSERT_TRUE(fWindow->Lock());
    fWindow->Quit();
    fWindow = nullptr;
    Open();
    EXPECT_EQ(Descriptions(), kExpected);
    fWindow->SetResults(run);
    EXPECT_EQ(Descriptions().size(), 5u);
}

// A JPEG, a text without records and a random file add nothing to the chart or the store
// and are named in one alert; a file with a bad record adds its good one and says so.
// Several files of one drop are read from the last to the first.
TEST_F(CompareWinTest, FilesThatAreNoResultsAddNothingAndAreNamed)
{
    const test::ScratchDir& dir = fStore.Scratch();
    const std::string jpeg = WriteFile(
        dir, "photo.jpg",
        std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20) +
            std::string(200, '\x7f'));
    const std::string text = WriteFile(dir, "notes.txt", "Dear reader,\nnothing to see.\n");
    // 50 MB of noise: the size of a file that might be taken for a store or a results file.
    std::string noise(50u << 20, '\0');
    uint32 state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    const std::string random = WriteFile(dir, "noise.bin", noise);
    const std::string mixed =
        WriteFile(dir, "mixed.results", "1.0\n" + Pair(kBoxB) + Pair("Box D (1-x) 1MB RAM\t"));

    Open();
    Results run(true, fixtures::Machine(2));
    FillRun(run);
    fWindow->SetResults(run);
    BMessage drop = Drop({jpeg, text, random});
    fWindow->LoadResults(&drop);
    EXPECT_EQ(Descriptions().size(), 1u);
    EXPECT_TRUE(StoredDescriptions().empty());
    ASSERT_EQ(fWindow->Told().size(), 1u);
    EXPECT_EQ(fWindow->Told()[0], "\"noise.bin\" is not a results file.\n"
                                  "\"notes.txt\" is not a results file.\n"
                                  "\"photo.jpg\" is not a results file.");

    BMessage second = Drop({mixed});
    fWindow->LoadResults(&second);
    EXPECT_EQ(Descriptions().size(), 2u);
    EXPECT_EQ(StoredDescriptions(), (std::vector<std::string>{"Box B (1-x@1/1MHz) 1MB RAM"}));
    ASSERT_EQ(fWindow->Told().size(), 2u);
    EXPECT_EQ(fWindow->Told()[1], "\"mixed.results\": 1 record was skipped.");
}

// -- The comparison table ----------------------------------------------------------------

// "S" in the chart writes the table without the Save button; the chart keeps its test.
TEST_F(CompareWinTest, CapitalSWritesTheTableWithoutPermission)
{
    ChangeDirectory(fStore.Scratch().Path());
    WriteFile(fStore.Scratch(), "a.results", "1.0\n" + Pair(kBoxA));
    Open(false);
    fWindow->LoadResults(fStore.Scratch().Path("a.results").c_str());
    Results run(true, fixtures::Machine(2));
    FillRun(run);
    fWindow->SetResults(run);

    test::Key(fWindow, "s", 0);
    EXPECT_NE(access("Pulsarion.compare", F_OK), 0) << "a small s does nothing";
    test::Key(fWindow, "S", 0, B_SHIFT_KEY);
    display::Settle(fWindow);
    std::ifstream table("Pulsarion.compare");
    std::string header;
    ASSERT_TRUE(std::getline(table, header));
    EXPECT_NE(header.find("Strings Copy"), std::string::npos);
    EXPECT_EQ(fWindow->Told(), (std::vector<std::string>{"Pulsarion.compare has been created."}));

    ASSERT_TRUE(fWindow->Lock());
    ResultList& list = fWindow->Chart()->List();
    for (Results* set = list.First(); set; set = list.Next()) {
        ASSERT_NE(set->Current(), nullptr) << set->Description();
        EXPECT_STREQ(set->Current()->Description(), "Strings Copy");
    }
    fWindow->Unlock();
}

// Saving where the table cannot be written tells nothing and leaves the chart as it was.
TEST_F(CompareWinTest, SavingInAnUnwritableDirectoryIsSilent)
{
    std::string dir = fStore.Scratch().Path("locked");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0555));
    // The superuser writes anywhere on disk; no one makes files in /proc.
    if (access(dir.c_str(), W_OK) == 0)
        dir = "/proc";
    ChangeDirectory(dir);
    Open(true);
    Results run(true, fixtures::Machine(2));
    FillRun(run);
    fWindow->SetResults(run);
    ASSERT_TRUE(fWindow->Lock());
    ASSERT_NE(fWindow->FindView("save"), nullptr);
    const float scale = fWindow->Chart()->MaxScale();
    fWindow->Unlock();

    BMessage save(kCompareSave);
    fWindow->PostMessage(&save);
    display::Settle(fWindow);
    EXPECT_TRUE(fWindow->Told().empty());
    EXPECT_NE(access("Pulsarion.compare", F_OK), 0);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_EQ(fWindow->Chart()->MaxScale(), scale);
    ASSERT_NE(fWindow->Chart()->List().First()->Current(), nullptr);
    EXPECT_STREQ(fWindow->Chart()->List().First()->Current()->Description(), "Strings Copy");
    fWindow->Unlock();
}

// -- The results window's way in ---------------------------------------------------------

// "Compare..." twice opens one comparison window; each Update refreshes it; closing it
// goes through the results window, which quits it and forgets it.
TEST(ResultsWinCompare, OneWindowRefreshedByEachRunAndClosedThroughItsOwner)
{
    StoreFolder store;
    InstallCompareWindow();
    ResultsWin* results = new ResultsWin(2);
    results->Run();
    ASSERT_TRUE(results->Lock());
    EXPECT_TRUE(dynamic_cast<BButton*>(results->FindView("compare"))->IsEnabled());
    results->Unlock();

    Results run(true, fixtures::Machine(2));
    fixtures::AddMetric(run, {100, 1000, {1.0f, 2.0f}}, "copies/sec");
    results->Update(run, true);
    results->PostMessage(kResultsCompare);
    results->PostMessage(kResultsCompare);
    test::WaitUntil(results, [&] { return results->CompareWindow() != nullptr; });
    display::Settle(results);
    ASSERT_TRUE(results->Lock());
    CompareWin* compare = results->CompareWindow();
    results->Unlock();
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(compare->Lock());
    EXPECT_EQ(compare->Chart()->List().Size(), 1);
    EXPECT_NE(compare->FindView("save"), nullptr) << "the permission of the run passed on";
    EXPECT_EQ(compare->TestMenu()->CountItems(), 1);
    compare->Unlock();

    Results next(true, fixtures::Machine(2));
    fixtures::AddMetric(next, {100, 1000, {1.0f, 2.0f}}, "copies/sec");
    fixtures::AddMetric(next, {200, 1000, {1.0f, 2.0f}}, "bytes/sec");
    results->Update(next, false);
    ASSERT_TRUE(results->Lock());
    EXPECT_EQ(results->CompareWindow(), compare);
    results->Unlock();
    ASSERT_TRUE(compare->Lock());
    EXPECT_EQ(compare->Chart()->List().Size(), 1);
    EXPECT_EQ(compare->TestMenu()->CountItems(), 2);
    compare->Unlock();

    compare->PostMessage(B_QUIT_REQUESTED);
    test::WaitUntil(results, [&] { return results->CompareWindow() == nullptr; });
    results->Lock();
    results->Quit();
}
