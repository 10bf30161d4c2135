// kitdemo on a private X server, driven with xdotool: real SDL windows, real input.
// Each test starts its own Xvfb on a free display and skips when Xvfb, xdotool or
// ImageMagick's import is not installed. Screenshots are checked pixel by pixel; the last
// one is kept as kitdemo-e2e.png in the test's working directory.
#include "EndToEnd.h"
#include "support/ScratchDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using e2e::Box;
using e2e::EndToEnd;
using e2e::Screenshot;

bool Dark(uint32_t p)
{
    return ((p >> 16) & 0xff) < 80 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
}

TEST_F(EndToEnd, ClicksToggleACheckBoxAndPressAButton)
{
    StartDemo();
    Box check = fFrames["graphics"];
    // The box: 12 pixels at the left, centred vertically; its inside is white.
    int boxTop = check.top + (check.bottom - check.top + 1 - 12) / 2;
    auto markIn = [&](const Screenshot& shot) {
        return shot.Count(check.left + 4, boxTop + 3, check.left + 9, boxTop + 8, Dark);
    };
    EXPECT_EQ(0, markIn(Take()));

    Click(check);
    std::string line;
    ASSERT_TRUE(fDemo->WaitFor("message 2000", &line));
    EXPECT_EQ("message 2000 value 1", line);
    int marked = 0;
    for (int tries = 0; tries < 100 && marked < 6; tries++)
        marked = markIn(Take());
    EXPECT_GE(marked, 6) << "the cross is drawn in the box";

    // The button counts its presses in the status line below it: its pixels change.
    Box status = fFrames["status"];
    auto text = [&](const Screenshot& shot) {
        std::vector<uint32_t> pixels;
        for (int y = status.top; y <= status.bottom; y++)
            for (int x = status.left; x <= status.left + 40; x++)
                pixels.push_back(shot.At(x, y));
        return pixels;
    };
    std::vector<uint32_t> before = text(Take());
    Click(fFrames["press"]);
    ASSERT_TRUE(fDemo->WaitFor("message 500", &line));
    EXPECT_EQ("message 500", line);
    bool changed = false;
    for (int tries = 0; tries < 100 && !changed; tries++)
        changed = text(Take()) != before;
    EXPECT_TRUE(changed) << "the status line shows the press";

    Click(check);
    ASSERT_TRUE(fDemo->WaitFor("message 2000", &line));
    EXPECT_EQ("message 2000 value 0", line);

    // A click on a disabled check box sends nothing; the next message is the button's.
    Click(fFrames["disabled"]);
    Click(fFrames["press"]);
    ASSERT_TRUE(fDemo->WaitFor("message", &line));
    EXPECT_EQ("message 500", line);
}

TEST_F(EndToEnd, TabMovesTheFocusAndShiftF1ReachesTheWindow)
{
    StartDemo();
    std::string line;
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus graphics", line);
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus strings", line);
    Xdotool({"key", "shift+Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus graphics", line);

    // The focus mark: a line in the keyboard-navigation colour under the label.
    Box check = fFrames["graphics"];
    auto blue = [](uint32_t p) { return p == 0x0000e5; };
    int underline = 0;
    for (int tries = 0; tries < 100 && underline < 20; tries++)
        underline = Take().Count(check.left + 14, check.top, check.right, check.bottom, blue);
    EXPECT_GE(underline, 20);

    Xdotool({"mousemove", "400", "300"});
    Xdotool({"key", "shift+F1"});
    ASSERT_TRUE(fDemo->WaitFor("key-down key 2", &line));
    EXPECT_NE(std::string::npos, line.find(" help")) << line;
    Xdotool({"key", "F1"});
    ASSERT_TRUE(fDemo->WaitFor("key-down key 2", &line));
    EXPECT_EQ(std::string::npos, line.find(" help")) << "F1 without Shift: " << line;
}

TEST_F(EndToEnd, AFileDroppedOnTheWindowArrivesAsRefs)
{
    StartDemo();
    test::ScratchDir scratch("pulsarion-e2e-drop");
    ASSERT_TRUE(scratch.Ok());
    std::string path = scratch.Path("dropped.results");
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);

    fDemo->Send("drop " + path);
    std::string line;
    ASSERT_TRUE(fDemo->WaitFor("refs", &line));
    EXPECT_EQ("refs dropped.results " + scratch.Path() + " dropped yes", line);

    // The look of it, for people.
    Screenshot kept = Take("kitdemo-e2e.png");
    EXPECT_TRUE(kept.Valid());
}

} // namespace
