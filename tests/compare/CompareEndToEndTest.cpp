// The comparison window on a private X server, driven with xdotool through compare-demo:
// "Compare..." after a short run, a results file dropped as the desktop drops one, the test
// menu, percent mode, another machine's icon, and the dropped sets still there after the
// program is started again. Skips when Xvfb, xdotool or ImageMagick's import is missing.
#define KITDEMO_PATH COMPAREDEMO_PATH
#include "kits/interface/EndToEnd.h"

#include "CompareTestSupport.h"

#include <sstream>

namespace {

using e2e::Box;
using e2e::Child;

struct State {
    int sets = -1;
    int selected = -1;
    std::string test;
    double scale = 0;
    int ratio = 0;
    int percent = 0;
};

class CompareEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(fScratch.Ok());
        fEnv.push_back("XDG_DATA_HOME=" + fScratch.Path("data"));
        fEnv.push_back("XDG_DATA_DIRS=" + fScratch.Path("none"));
    }

    void Start()
    {
        fDemo = std::make_unique<Child>(std::vector<std::string>{COMPAREDEMO_PATH, "2"}, fEnv, true,
                                        false, fScratch.Path().c_str());
        ASSERT_TRUE(fDemo->Started());
        ASSERT_TRUE(ReadUntil("ready")) << "compare-demo came up";
    }

    void Frames()
    {
        fFrames.clear();
        fDemo->Send("frames");
        ASSERT_TRUE(ReadUntil("frames-ready"));
    }

    State Now()
    {
        State state;
        fDemo->Send("state");
        std::string line;
        if (!ReadUntil("state", &line))
            return state;
        std::istringstream fields(line);
        std::string word;
        while (fields >> word) {
            if (word == "sets")
                fields >> state.sets;
            else if (word == "selected")
                fields >> state.selected;
            else if (word == "test")
                fields >> state.test;
            else if (word == "scale")
                fields >> state.scale;
            else if (word == "ratio")
                fields >> state.ratio;
            else if (word == "percent")
                fields >> state.percent;
        }
        return state;
    }

    // Asks for the state until it satisfies the condition; the last one seen.
    template <class Condition>
    State WaitFor(Condition condition)
    {
        State state;
        for (int i = 0; i < 300; i++) {
            state = Now();
            if (condition(state))
                return state;
            usleep(50000);
        }
        ADD_FAILURE() << "the window never got there";
        return state;
    }

    // Opens the comparison window with a click on "Compare..." and waits until it shows.
    State OpenComparison()
    {
        Frames();
        Click(fFrames["compare"]);
        State state = WaitFor([](const State& s) { return s.sets >= 1; });
        // Mapped and drawn once its frame is on the screen's picture.
        Frames();
        return state;
    }

    int BlueIn(const Box& box)
    {
        e2e::Screenshot shot = Take();
        EXPECT_TRUE(shot.Valid());
        return shot.Count(box.left, box.top, box.right, box.bottom, [](uint32_t p) {
            return ((p >> 16) & 0xff) < 96 && ((p >> 8) & 0xff) < 96 && (p & 0xff) > 160;
        });
    }

    test::ScratchDir fScratch{"pulsarion-compare-e2e"};
};

TEST_F(CompareEndToEnd, DroppedSetsJoinTheChartAndStayThere)
{
    // Two machines far slower than any run, so that the run is the fastest everywhere.
    const std::string two = compare_test::WriteFile(
        fScratch, "two.results",
        "1.0\n" +
            compare_test::Pair(compare_test::Record(
                "Slow A", 2, {{100, {900.0f, 950.0f}}, {200, {900.0f, 990.0f}}})) +
            compare_test::Pair(compare_test::Record("Slow B", 1, {{200, {999.0f}}})));

    Start();
    State state = OpenComparison();
    EXPECT_EQ(state.sets, 1) << "an empty store: the run alone";
    EXPECT_EQ(state.selected, 0);
    EXPECT_EQ(state.test, "Strings_Copy");

    fDemo->Send("drop " + two);
    state = WaitFor([](const State& s) { return s.sets == 3; });
    EXPECT_EQ(state.sets, 3);

    // The test menu: open it, choose Memory.
    Click(fFrames["choices"]);
    for (int i = 0; i < 100 && fFrames.count("item-Memory") == 0; i++) {
        usleep(50000);
        Frames();
    }
    ASSERT_EQ(fFrames.count("item-Memory"), 1u) << "the test menu opened";
    Click(fFrames["item-Memory"]);
    state = WaitFor([](const State& s) { return s.test == "Memory"; });
    EXPECT_EQ(state.test, "Memory");

    Click(fFrames["ratio"]);
    state = WaitFor([](const State& s) { return s.ratio == 1; });
    EXPECT_EQ(state.percent, 1);
    EXPECT_DOUBLE_EQ(state.scale, 110) << "the run is the fastest: 100 up to the next step";

    // Another machine's icon makes it the reference, its description blue.
    Frames();
    Box icon = fFrames["icon-1"];
    Box other{icon.right + 4, icon.top, icon.right + 200, icon.bottom};
    Box run = fFrames["icon-0"];
    Box runLine{run.right + 4, run.top, run.right + 200, run.bottom};
    EXPECT_GT(BlueIn(runLine), 20);
    EXPECT_EQ(BlueIn(other), 0);
    Click(icon);
    state = WaitFor([](const State& s) { return s.selected == 1; });
    EXPECT_EQ(state.selected, 1);
    EXPECT_GT(state.scale, 110) << "the slow machine as 100 puts the run far above it";
    for (int i = 0; i < 50 && BlueIn(other) == 0; i++)
        usleep(50000);
    EXPECT_GT(BlueIn(other), 20);
    EXPECT_EQ(BlueIn(runLine), 0);

    fDemo->Send("quit");
    EXPECT_EQ(0, fDemo->Wait());
    fDemo.reset();

    // Started again: the dropped sets come from the store.
    Start();
    state = OpenComparison();
    EXPECT_EQ(state.sets, 3);
    EXPECT_EQ(state.selected, 0);
}

} // namespace
