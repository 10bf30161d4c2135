// interfacedemo on a private X server, driven with xdotool: Shift+F1 over nested views,
// and a tool tip that comes and goes by itself. Each test starts its own Xvfb on a free
// display and skips when Xvfb, xdotool or ImageMagick's import is missing.
// The kit's fixture starts Xvfb; it checks for its demo, here interfacedemo.
#define KITDEMO_PATH INTERFACEDEMO_PATH
#include "kits/interface/EndToEnd.h"

#include "interface/LibWindow.h"

#include <cmath>

namespace {

using e2e::Box;
using e2e::Child;
using e2e::Screenshot;

class DemoEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override { e2e::EndToEnd::SetUp(); }

    // Starts interfacedemo with one page and reads its frames up to "ready".
    void StartPage(const char* page)
    {
        fDemo =
            std::make_unique<Child>(std::vector<std::string>{INTERFACEDEMO_PATH, page}, fEnv, true);
        ASSERT_TRUE(fDemo->Started());
        ASSERT_TRUE(ReadUntil("ready")) << "interfacedemo came up";
    }

    void PointAt(const Box& box)
    {
        Xdotool({"mousemove", std::to_string(box.CentreX()), std::to_string(box.CentreY())});
    }
};

TEST_F(DemoEndToEnd, ShiftF1OverNestedViewsPostsHelpInnermostFirst)
{
    StartPage("help");
    Box inner = fFrames["inner"];
    ASSERT_GT(inner.right, inner.left);
    // The window must have the pointer: move in from outside, then onto the view.
    Xdotool({"mousemove", std::to_string(inner.left - 20), std::to_string(inner.top - 20)});
    PointAt(inner);
    std::string line;
    // Without Shift, F1 asks for nothing: the next help line is the Shift+F1 one.
    Xdotool({"key", "F1"});
    Xdotool({"key", "shift+F1"});
    ASSERT_TRUE(ReadUntil("help", &line));
    EXPECT_EQ("help window helpdemo view inner middle outer inserts", line);

    Box outer = fFrames["outer"];
    Xdotool({"mousemove", std::to_string(outer.left + 10), std::to_string(outer.bottom - 10)});
    Xdotool({"key", "shift+F1"});
    ASSERT_TRUE(ReadUntil("help", &line));
    EXPECT_EQ("help window helpdemo view outer", line) << "no inserts from the outer view";
}

// The icons' colours: the stop sign's red, the information mark's blue, the warning's
// yellow.
bool Red(uint32_t p)
{
    return ((p >> 16) & 0xff) > 180 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
}
bool Blue(uint32_t p)
{
    return ((p >> 16) & 0xff) < 120 && (p & 0xff) > 180;
}
bool Yellow(uint32_t p)
{
    return ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 160 && (p & 0xff) < 80;
}

TEST_F(DemoEndToEnd, AlertsWaitForOkOrTheKeyOAndTheLastDoesNot)
{
    StartPage("alerts");
    struct Step {
        bool (*icon)(uint32_t);
        const char* logged;
    };
    const Step kSteps[] = {
        {Red, "alert error 0"}, {Blue, "alert info 0"}, {Yellow, "alert warning 0"}};
    std::string line;
    for (const Step& step : kSteps) {
        // The key must reach this alert: wait for its icon in the middle of the screen.
        int seen = 0;
        for (int tries = 0; tries < 200 && seen < 20; tries++)
            seen = Take().Count(256, 184, 767, 583, step.icon);
        ASSERT_GE(seen, 20) << step.logged;
        Xdotool({"key", "o"});
        ASSERT_TRUE(ReadUntil("alert", &line));
        EXPECT_EQ(step.logged, line);
    }
    ASSERT_TRUE(ReadUntil("alert", &line));
    EXPECT_EQ("alert nowait returned", line) << "no key was pressed for this one";
}

TEST_F(DemoEndToEnd, NineWindowsSitAroundTheReferenceOnTheRealScreen)
{
    StartPage("positions");
    Box reference = fFrames["reference"];
    ASSERT_GT(reference.right, reference.left);
    BRect r(reference.left, reference.top, reference.right, reference.bottom);
    for (int i = 0; i < 9; i++) {
        Box placed = fFrames["position" + std::to_string(i)];
        BPoint expected =
            LibWindow::PositionFor(i, placed.right - placed.left, placed.bottom - placed.top, true,
                                   BRect(0, 0, 1023, 767), &r);
        EXPECT_EQ(int(std::round(expected.x)), placed.left) << i;
        EXPECT_EQ(int(std::round(expected.y)), placed.top) << i;
    }
}

bool PaleYellow(uint32_t p)
{
    return p == 0xffffcb;
}

TEST_F(DemoEndToEnd, ATipComesUpWhenThePointerRestsAndGoesByItself)
{
    StartPage("tips");
    Box save = fFrames["save"];
    ASSERT_GT(save.right, save.left);
    Xdotool({"mousemove", std::to_string(save.left - 30), std::to_string(save.top - 10)});
    PointAt(save);
    std::string line;
    ASSERT_TRUE(ReadUntil("tip shown", &line));
    std::istringstream fields(line.substr(10));
    Box tip;
    fields >> tip.left >> tip.top >> tip.right >> tip.bottom;
    EXPECT_EQ(save.left + 8, tip.left) << "at the place the request gives";
    EXPECT_EQ(13, tip.bottom - tip.top) << "one line high";
    // On the screen: the pale yellow of the tip.
    int yellow = 0;
    for (int tries = 0; tries < 50 && yellow == 0; tries++)
        yellow = Take().Count(tip.left, tip.top, tip.right, tip.bottom, PaleYellow);
    EXPECT_GT(yellow, 0) << "the tip is drawn";
    // The pointer stays where it is: the tip goes by itself.
    ASSERT_TRUE(ReadUntil("tip hidden"));

    // Leaving before the delay: the tip never comes up; the next line is the other
    // button's tip.
    Box compare = fFrames["compare"];
    PointAt(save);
    Xdotool({"mousemove", std::to_string(compare.CentreX()), std::to_string(compare.CentreY())});
    ASSERT_TRUE(ReadUntil("tip", &line));
    EXPECT_EQ(0u, line.rfind("tip shown", 0));
    std::istringstream other(line.substr(10));
    Box wrapped;
    other >> wrapped.left >> wrapped.top >> wrapped.right >> wrapped.bottom;
    EXPECT_EQ(153, wrapped.right - wrapped.left) << "wrapped at 150 pixels";
    EXPECT_EQ(compare.left + 8, wrapped.left);
}

} // namespace
