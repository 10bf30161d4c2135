// The graphics window on the headless backend: the window, a test's metric, the white view
// after each test, and the whole driver.
#include "graphics/GraphicsWin.h"
#include "engine/Benchmark.h"
#include "kits/interface/View.h"
#include "kits/interface/display/WindowAccess.h"
#include "results/Results.h"
#include "support/FakeMachine.h"

#include <gtest/gtest.h>

namespace {

const uint32 kWhite = 0xffffff;

class GraphicsWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fWindow = new GraphicsWin();
        fWindow->SetIterations(3);
        fWindow->Run();
    }
    void TearDown() override
    {
        fWindow->Lock();
        fWindow->Quit();
    }
    // The window is locked by the caller.
    uint32 Pixel(int32 x, int32 y) { return display::BackingPixel(fWindow, x, y); }

    GraphicsWin* fWindow;
    Results fResults{true, fake::Machine(2)};
};

} // namespace

TEST_F(GraphicsWinTest, IsAFixedUnclosableWindowWithOneView)
{
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->Title(), "Test Graphics");
    EXPECT_EQ(fWindow->Frame(), BRect(10, 10, 510, 510));
    EXPECT_EQ(fWindow->Flags(), 0x4063u);
    EXPECT_EQ(fWindow->ViewBounds(), BRect(0, 0, 500, 500));
    EXPECT_EQ(fWindow->CountChildren(), 1);
    EXPECT_STREQ(fWindow->View()->Name(), "graphicsview");
    fWindow->Unlock();
}

// Each test names the window, makes its metric, and leaves the view white; on a later
// configuration the same metric gets its next time.
TEST_F(GraphicsWinTest, ATestRecordsItsMetricAndLeavesTheViewWhite)
{
    for (const GraphicsTest& test : kGraphicsTests) {
        SCOPED_TRACE(test.title);
        fResults.Reset(fake::Machine(2));
        for (int configuration = 0; configuration < 2; configuration++) {
            ASSERT_TRUE(fResults.CycleCpu());
            fWindow->RunTest(fResults, test);
        }
        ASSERT_TRUE(fWindow->Lock());
        EXPECT_STREQ(fWindow->Title(), test.title);
        fWindow->Unlock();
        ASSERT_EQ(fResults.Size(), 1);
        Metric* metric = fResults.First();
        EXPECT_EQ(metric->Index(), test.code);
        EXPECT_STREQ(metric->Description(), MetricTypeDescription(test.code));
        EXPECT_STREQ(metric->Units(), MetricTypeUnits(test.code));
        EXPECT_EQ(metric->NbrCycles(), test.count);
        EXPECT_EQ(metric->Count(), 2);
        display::Settle(fWindow);
        ASSERT_TRUE(fWindow->Lock());
        for (int32 xy : {0, 123, 250, 499})
            EXPECT_EQ(Pixel(xy, 499 - xy), kWhite) << xy;
        fWindow->Unlock();
    }
}

// The run controller with the graphics installed: thirteen metrics, one time for each
// processor configuration.
TEST(GraphicsRun, EveryMetricHoldsOneTimePerConfiguration)
{
    Benchmark benchmark;
    InstallGraphics(benchmark);
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.graphicsIterations = 2;
    benchmark.SetCounts(counts);
    LibSysInfo machine = fake::Machine(2);
    benchmark.SetMachine(&machine);
    benchmark.SetCpuSwitch([](int32, bool) {});
    benchmark.SetAllTests(false);
    benchmark.SetTest(kTestGraphics, true);
    ASSERT_EQ(benchmark.Go("benchmark", nullptr, 10, true), B_OK);
    Results& results = benchmark.GetResults();
    ASSERT_EQ(results.Size(), kGraphicsTestCount);
    int i = 0;
    for (Metric* metric = results.First(); metric; metric = results.Next(), i++) {
        EXPECT_EQ(metric->Index(), kGraphicsTests[i].code);
        EXPECT_EQ(metric->Count(), 2);
    }
}

// A stop asked for before the graphics start (the user quits) runs none of the thirteen.
TEST(GraphicsRun, AStopSkipsTheRemainingTests)
{
    Benchmark benchmark;
    InstallGraphics(benchmark);
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.graphicsIterations = 2;
    benchmark.SetCounts(counts);
    benchmark.RequestStop();
    RunGraphicsTests(benchmark);
    EXPECT_EQ(benchmark.GetResults().Size(), 0);
}
