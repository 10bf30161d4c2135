// interfacedemo on a private X server, driven with xdotool: Shift+F1 over nested views,
// and a tool tip that comes and goes by itself. Each test starts its own Xvfb on a free
// display and skips when Xvfb, xdotool or ImageMagick's import is missing.
// The kit's fixture starts Xvfb; it checks for its demo, here interfacedemo.
#define KITDEMO_PATH INTERFACEDEMO_PATH
#include "kits/interface/EndToEnd.h"

namespace {

using e2e::Box;
using e2e::Child;
using e2e::Screenshot;

class DemoEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
    }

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
