// kitdemo's pages under a private X server, driven with xdotool: a menu opened with the
// mouse and an item chosen, a pop-up menu field stepped, a list scrolled with the wheel
// and the scroll bar, an outline item expanded, text typed, selected and deleted, a tab
// chosen, a colour picked, and a file saved through the save panel into a folder chosen
// in it. Each is checked in kitdemo's log and in screenshots; a few screenshots are kept
// in the test's working directory (kitdemo-menu.png, kitdemo-panel.png).
#include "EndToEnd.h"
#include "support/ScratchDir.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using e2e::Box;
using e2e::Screenshot;

bool Dark(uint32_t p)
{
    return ((p >> 16) & 0xff) < 80 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
}

// The pixels of a box, to see whether it changed.
std::vector<uint32_t> Pixels(const Screenshot& shot, const Box& b)
{
    std::vector<uint32_t> out;
    for (int y = b.top; y <= b.bottom; y++)
        for (int x = b.left; x <= b.right; x++)
            out.push_back(shot.At(x, y));
    return out;
}

class Pages : public e2e::EndToEnd {
protected:
    // Shows a page by clicking its tab, and waits for its frames.
    void ShowPage(const char* label)
    {
        Click(fFrames[std::string("tab-") + label]);
        std::string line;
        ASSERT_TRUE(ReadUntil("page-ready", &line));
    }

    // Asks for the items of the open menus until the item is among them (kitdemo writes
    // the spaces of a label as underscores).
    void WaitForItem(const std::string& label)
    {
        std::string name = "item-" + label;
        for (int tries = 0; tries < 200 && fFrames.count(name) == 0; tries++) {
            fDemo->Send("menuframes");
            ASSERT_TRUE(ReadUntil("menus-ready"));
            if (fFrames.count(name) == 0)
                usleep(20000);
        }
        ASSERT_EQ(1u, fFrames.count(name)) << "the menu with " << label << " opened";
    }

    // Whether the menu holding the item is open now.
    bool IsOpen(const std::string& label)
    {
        for (auto it = fFrames.begin(); it != fFrames.end();)
            it = it->first.rfind("item-", 0) == 0 ? fFrames.erase(it) : std::next(it);
        fDemo->Send("menuframes");
        EXPECT_TRUE(ReadUntil("menus-ready"));
        return fFrames.count("item-" + label) > 0;
    }

    // Waits until a screenshot satisfies the condition; false if it never does.
    template <class Condition>
    bool Shows(Condition condition)
    {
        for (int tries = 0; tries < 100; tries++) {
            Screenshot shot = Take();
            if (shot.Valid() && condition(shot))
                return true;
            usleep(20000);
        }
        return false;
    }

    void Key(const char* keys) { Xdotool({"key", keys}); }
};

TEST_F(Pages, AMenuOpensWithTheMouseAndAnItemIsChosen)
{
    StartDemo();
    Box title = fFrames["menu-Demo"];
    Click(title);
    WaitForItem("Say_hello");
    Box hello = fFrames["item-Say_hello"];
    EXPECT_EQ(title.left, hello.left - 1) << "below its title, inside the menu's edge";
    EXPECT_GT(hello.top, title.bottom);
    // The open menu: its grey, with the item's dark label on it.
    auto menuShown = [&](const Screenshot& shot) {
        int grey = shot.Count(hello.left, hello.top, hello.right, hello.bottom,
                              [](uint32_t p) { return p == 0xd8d8d8; });
        int ink = shot.Count(hello.left, hello.top, hello.right, hello.bottom, Dark);
        return grey > 200 && ink > 10;
    };
    EXPECT_TRUE(Shows(menuShown));
    Take("kitdemo-menu.png");
    std::vector<uint32_t> shown = Pixels(Take(), hello);

    Click(hello);
    std::string line;
    ASSERT_TRUE(ReadUntil("menu ", &line));
    EXPECT_EQ("menu hello", line);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return Pixels(shot, hello) != shown; }))
        << "the menu closed";

    // A click outside the program's windows closes an open menu too.
    Click(title);
    WaitForItem("Say_hello");
    Xdotool({"mousemove", "1000", "750"});
    Xdotool({"click", "1"});
    bool open = true;
    for (int tries = 0; tries < 100 && open; tries++) {
        open = IsOpen("Say_hello");
        if (open)
            usleep(20000);
    }
    EXPECT_FALSE(open);

    // From the keyboard: Alt and a title's first letter, the arrows and Enter.
    Key("alt+p");
    Key("Down");
    Key("Return");
    ASSERT_TRUE(ReadUntil("page ", &line));
    EXPECT_EQ("page 1 Menus", line);
}

TEST_F(Pages, APopUpMenuFieldIsStepped)
{
    StartDemo();
    ShowPage("Menus");
    Box field = fFrames["cpu"];
    Screenshot before = Take();
    ASSERT_TRUE(before.Valid());
    std::vector<uint32_t> shown = Pixels(before, field);

    // A click opens its choices below it; Escape closes them again.
    Click(field);
    WaitForItem("4_CPUs");
    Box four = fFrames["item-4_CPUs"];
    EXPECT_GT(four.top, field.bottom);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) {
        return shot.Count(four.left, four.top, four.right, four.bottom, Dark) > 10;
    }));
    Key("Escape");

    // The arrows step through the choices, sending each one.
    std::string line;
    const char* kSteps[][2] = {
        {"Down", "field cpu 4 CPUs"}, {"Down", "field cpu 8 CPUs"}, {"Up", "field cpu 4 CPUs"}};
    for (const auto& step : kSteps) {
        Key(step[0]);
        ASSERT_TRUE(ReadUntil("field ", &line));
        EXPECT_EQ(step[1], line);
    }
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return Pixels(shot, field) != shown; }))
        << "the field shows the new choice";
}

TEST_F(Pages, AListScrollsWithTheWheelAndTheScrollBar)
{
    StartDemo();
    ShowPage("Lists");
    Box list = fFrames["list"];
    Box bar = fFrames["list_bar"];
    Screenshot before = Take();
    ASSERT_TRUE(before.Valid());
    std::vector<uint32_t> rows = Pixels(before, list);

    std::string line;
    auto scrolled = [&] {
        EXPECT_TRUE(ReadUntil("list scroll ", &line));
        return std::atoi(line.c_str() + std::strlen("list scroll "));
    };
    Xdotool({"mousemove", std::to_string(list.CentreX()), std::to_string(list.CentreY())});
    Xdotool({"click", "5"});
    int wheel = scrolled();
    EXPECT_GT(wheel, 0);
    // The down arrow, then the trough below the thumb.
    Xdotool({"mousemove", std::to_string(bar.CentreX()), std::to_string(bar.bottom - 5)});
    Xdotool({"click", "1"});
    int arrow = scrolled();
    EXPECT_GT(arrow, wheel);
    Xdotool({"mousemove", std::to_string(bar.CentreX()), std::to_string(bar.bottom - 30)});
    Xdotool({"click", "1"});
    int page = scrolled();
    EXPECT_GT(page, arrow + 50) << "a page is many rows";
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return Pixels(shot, list) != rows; }));
}

TEST_F(Pages, AnOutlineItemIsExpanded)
{
    StartDemo();
    ShowPage("Lists");
    Box outline = fFrames["outline"];
    Box disk = fFrames["outline-row-1"];
    auto ink = [&](const Screenshot& shot) {
        return shot.Count(outline.left, outline.top, outline.right, outline.bottom, Dark);
    };
    Screenshot before = Take();
    ASSERT_TRUE(before.Valid());
    int collapsed = ink(before);
    // The triangle at the row's left.
    Xdotool({"mousemove", std::to_string(disk.left + 7), std::to_string(disk.CentreY())});
    Xdotool({"click", "1"});
    std::string line;
    ASSERT_TRUE(ReadUntil("outline ", &line));
    EXPECT_EQ("outline expanded Disk", line);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return ink(shot) > collapsed * 3 / 2; }))
        << "its subitems show below it";
}

TEST_F(Pages, TextIsTypedSelectedAndDeleted)
{
    StartDemo();
    ShowPage("Text");
    Box text = fFrames["text"];
    // Below the last line: the caret goes to the end.
    Xdotool({"mousemove", std::to_string(text.right - 20), std::to_string(text.bottom - 10)});
    Xdotool({"click", "1"});
    Xdotool({"type", "--delay", "20", " Hello world"});
    std::string line;
    ASSERT_TRUE(ReadUntil("text Type here. Hello world", &line));
    EXPECT_EQ("text Type here. Hello world", line);

    // Ctrl+Shift+Left selects the last word, which shows on the highlight.
    auto highlight = [&](const Screenshot& shot) {
        return shot.Count(text.left, text.top, text.right, text.bottom,
                          [](uint32_t p) { return p == 0xb4b4b4; });
    };
    Key("ctrl+shift+Left");
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return highlight(shot) > 20; }));
    Key("BackSpace");
    ASSERT_TRUE(ReadUntil("text ", &line));
    EXPECT_EQ("text Type here. Hello ", line);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return highlight(shot) == 0; }));

    // Copied and pasted through the desktop's clipboard.
    Key("ctrl+shift+Home");
    Key("ctrl+c");
    Key("ctrl+End");
    Key("ctrl+v");
    ASSERT_TRUE(ReadUntil("text Type here. Hello Type", &line));
    EXPECT_EQ("text Type here. Hello Type here. Hello ", line);
}

TEST_F(Pages, ATabIsChosen)
{
    StartDemo();
    ShowPage("Tabs");
    Box inner = fFrames["inner"];
    Box content{inner.left + 10, fFrames["tab-inner-CPU"].bottom + 5, inner.right - 10,
                inner.bottom - 10};
    Screenshot before = Take();
    ASSERT_TRUE(before.Valid());
    std::vector<uint32_t> machine = Pixels(before, content);
    Click(fFrames["tab-inner-CPU"]);
    std::string line;
    ASSERT_TRUE(ReadUntil("tab ", &line));
    EXPECT_EQ("tab 2 CPU", line);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) { return Pixels(shot, content) != machine; }));
    // The tab view took the keyboard with the click: the arrows go on from there.
    Key("Left");
    ASSERT_TRUE(ReadUntil("tab ", &line));
    EXPECT_EQ("tab 1 Screen", line);
}

TEST_F(Pages, AColourIsPicked)
{
    StartDemo();
    ShowPage("Colours");
    Box palette = fFrames["palette"];
    Box swatch = fFrames["swatch"];
    // Column 10 of row 3 of the 8-pixel cells, inside the control's two-pixel edge.
    int x = palette.left + 2 + 10 * 8 + 4, y = palette.top + 2 + 3 * 8 + 4;
    Screenshot before = Take();
    ASSERT_TRUE(before.Valid());
    uint32_t cell = before.At(x, y);
    Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    Xdotool({"click", "1"});
    std::string line;
    ASSERT_TRUE(ReadUntil("color ", &line));
    char expected[64];
    std::snprintf(expected, sizeof(expected), "color %u %u %u", (cell >> 16) & 0xff,
                  (cell >> 8) & 0xff, cell & 0xff);
    EXPECT_EQ(expected, line);
    EXPECT_TRUE(Shows([&](const Screenshot& shot) {
        return shot.At(swatch.CentreX(), swatch.CentreY()) == cell;
    })) << "the swatch shows the colour picked";
}

TEST_F(Pages, AFileIsSavedThroughTheSavePanelIntoAFolderChosenInIt)
{
    test::ScratchDir scratch("pulsarion-e2e-save");
    ASSERT_TRUE(scratch.Ok());
    const std::string& folder = scratch.Path();
    ASSERT_EQ(0, mkdir((folder + "/chosen").c_str(), 0700));
    StartDemo(folder.c_str());
    ShowPage("Files");
    Click(fFrames["save"]);
    std::string line;
    ASSERT_TRUE(ReadUntil("panel shown"));

    // The panel opens in kitdemo's folder, which holds the folder to choose.
    auto rows = [&] {
        for (auto it = fFrames.begin(); it != fFrames.end();)
            it = it->first.rfind("panel-row-", 0) == 0 ? fFrames.erase(it) : std::next(it);
        fDemo->Send("panelframes");
        EXPECT_TRUE(ReadUntil("panel-ready"));
    };
    rows();
    ASSERT_EQ(1u, fFrames.count("panel-row-chosen"));
    Box chosen = fFrames["panel-row-chosen"];
    EXPECT_TRUE(Shows([&](const Screenshot& shot) {
        return shot.Count(chosen.left, chosen.top, chosen.right, chosen.bottom, Dark) > 10;
    })) << "the panel shows the folder";
    Take("kitdemo-panel.png");

    Xdotool({"mousemove", std::to_string(chosen.CentreX()), std::to_string(chosen.CentreY())});
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    // In the empty folder the list has no rows.
    for (int tries = 0; tries < 100; tries++) {
        rows();
        if (fFrames.count("panel-row-chosen") == 0)
            break;
        usleep(20000);
    }
    EXPECT_EQ(0u, fFrames.count("panel-row-chosen"));
    Click(fFrames["panel-default"]);
    ASSERT_TRUE(ReadUntil("saved ", &line));
    std::string path = folder + "/chosen/kitdemo.txt";
    EXPECT_EQ("saved " + path + " written", line);
    std::ifstream saved(path);
    std::stringstream content;
    content << saved.rdbuf();
    EXPECT_EQ("Saved by kitdemo\n", content.str());
}

} // namespace
