// Tab views: tab widths from the labels, the tab height, adding and selecting tabs with
// only the selected tab's view attached, and the mouse and the keyboard choosing tabs.
#include "kits/interface/TabView.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::Shown;

// Checks a three-tab view in a window: tab widths for two width modes, choosing tabs by click and
// key, and what stays selected and focused when a tab is removed. Each test builds its own Tabs;
// the constructor makes the window, the tab view and three labelled pages but does not show the
// window. Tests read the tab view while holding the window lock, and release it before sending
// events or calling Selected(), which settles the window and then takes the lock itself. A test
// ends by quitting the window under the lock or leaves it to a Shown.
struct Tabs {
    test::RecordingWindow* window;
    BTabView* tabs;
    BView* pages[3];

    explicit Tabs(button_width width)
    {
        window = new test::RecordingWindow(BRect(0, 0, 299, 199));
        tabs = new BTabView(window->Bounds().InsetByCopy(2, 2), "tab_view", width);
        const char* kLabels[] = {"Machine", "Screen", "CPU"};
        BRect content = tabs->Bounds().InsetByCopy(5, 5);
        // The pages have to fit below the tabs. The tab view's bounds are 0..295 by 0..195, so the
        // inset gives 5..290 by 5..190, and the tab height then comes off the bottom.
        content.bottom -= tabs->TabHeight();
        for (int i = 0; i < 3; i++) {
            pages[i] = new BView(content, kLabels[i], B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
            auto* tab = new BTab();
            tabs->AddTab(pages[i], tab);
            tab->SetLabel(kLabels[i]);
        }
        window->AddChild(tabs);
    }

    int32 Selected()
    {
        display::Settle(window);
        // No test expects -2, so a failed Lock() shows up as a mismatch.
        int32 selection = -2;
        if (window->Lock()) {
            selection = tabs->Selection();
            // With tab 2 selected, pages 0 and 1 must have no link to the window while page 2 has
            // one.
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(i == selection, pages[i]->Window() == window) << "only its view shows";
            window->Unlock();
        }
        return selection;
    }
};

TEST(TabView, TabsTakeTheirWidthsFromTheLabels)
{
    struct Case {
        button_width width;
        bool equal;
    };
    const Case kCases[] = {{B_WIDTH_FROM_WIDEST, true}, {B_WIDTH_FROM_LABEL, false}};
    for (const Case& c : kCases) {
        Tabs t(c.width);
        ASSERT_TRUE(t.window->Lock());
        float widest = t.tabs->StringWidth("Machine");
        bool allEqual = true;
        for (int32 i = 0; i < 3; i++) {
            BRect frame = t.tabs->TabFrame(i);
            EXPECT_GT(frame.Width(), t.tabs->StringWidth(t.tabs->TabAt(i)->Label()));
            // Comparing with tab 0 is enough: if all match it, they match one another.
            allEqual &= frame.Width() == t.tabs->TabFrame(0).Width();
            EXPECT_GE(frame.Width(), c.equal ? widest : 0);
            if (i > 0) {
                // Edges are inclusive pixels, so a tab ending at 49 is followed by one starting at
                // 50.
                EXPECT_EQ(t.tabs->TabFrame(i - 1).right + 1, frame.left) << "side by side";
            }
            EXPECT_EQ(t.tabs->TabHeight() - 1, frame.bottom);
        }
        EXPECT_EQ(c.equal, allEqual);
        EXPECT_GT(t.tabs->TabHeight(), be_plain_font->Size());
        EXPECT_EQ(3, t.tabs->CountTabs());
        EXPECT_STREQ("Screen", t.tabs->TabAt(1)->Label());
        EXPECT_EQ(t.pages[2], t.tabs->ViewForTab(2));
        EXPECT_EQ(nullptr, t.tabs->TabAt(3));
        // The container sits below the tabs.
        EXPECT_GT(t.tabs->ContainerView()->Frame().top, t.tabs->TabHeight() - 1);
        t.tabs->SetTabHeight(30);
        EXPECT_EQ(30, t.tabs->TabHeight());
        EXPECT_EQ(29, t.tabs->TabFrame(0).bottom);
        EXPECT_GT(t.tabs->ContainerView()->Frame().top, 29);
        t.window->Unlock();
        // Quit() needs the lock and destroys the window, so t must not be used afterwards.
        if (t.window->Lock())
            t.window->Quit();
    }
}

TEST(TabView, TheMouseAndTheArrowsChooseTabs)
{
    Tabs t(B_WIDTH_FROM_WIDEST);
    Shown shown(t.window);
    EXPECT_EQ(0, t.Selected()) << "the first tab, once attached";
    ASSERT_TRUE(t.window->Lock());
    // TabFrame() is in the tab view's coordinates. The window is its direct parent, so one
    // conversion, adding 2 both ways, gives the point to click.
    BRect third = t.tabs->ConvertToParent(t.tabs->TabFrame(2));
    t.window->Unlock();
    test::Click(t.window, BPoint((third.left + third.right) / 2, (third.top + third.bottom) / 2));
    EXPECT_EQ(2, t.Selected());
    ASSERT_TRUE(t.window->Lock());
    EXPECT_TRUE(t.tabs->IsFocus());
    t.window->Unlock();

    char left[2] = {char(B_LEFT_ARROW), 0}, right[2] = {char(B_RIGHT_ARROW), 0};
    char home[2] = {char(B_HOME), 0};
    struct Case {
        const char* key;
        int32 selected;
    };
    // The cases run in order from tab 2, where the click left the selection. The third Left stays
    // at 0 rather than wrapping round.
    const Case kCases[] = {{left, 1}, {left, 0}, {left, 0}, {right, 1}, {home, 0}};
    for (const Case& c : kCases) {
        test::Key(t.window, c.key, 0);
        EXPECT_EQ(c.selected, t.Selected());
    }
    // A disabled tab is stepped over; a removed selected tab hands over to the nearest
    // enabled one.
    ASSERT_TRUE(t.window->Lock());
    t.tabs->TabAt(1)->SetEnabled(false);
    t.window->Unlock();
    test::Key(t.window, right, 0);
    EXPECT_EQ(2, t.Selected());
    ASSERT_TRUE(t.window->Lock());
    // RemoveTab() hands the tab back and the test deletes it. Tab 1 is still disabled, so the
    // selection must pass over it to 0.
    BTab* removed = t.tabs->RemoveTab(2);
    EXPECT_EQ(0, t.tabs->Selection()) << "the nearest enabled tab";
    EXPECT_EQ(nullptr, removed->View()->Window());
    t.window->Unlock();
    delete removed;
}

TEST(TabView, RemovingATabKeepsTheSelectionAndTheFocusOnTheirTabs)
{
    struct Case {
        int32 selected, removed;
        const char* stays; // the label of the tab selected and focused afterwards
    };
    // The tabs are Machine, Screen, CPU, Disk. Removing 0 while 2 is selected moves CPU to index
    // 1, so the selection must follow the tab, not the number. Removing the selected tab 1 falls
    // back to Machine.
    const Case kCases[] = {{2, 0, "CPU"}, {0, 2, "Machine"}, {1, 1, "Machine"}, {2, 1, "CPU"}};
    for (const Case& c : kCases) {
        Tabs t(B_WIDTH_FROM_WIDEST);
        ASSERT_TRUE(t.window->Lock());
        // A fourth tab, so that a focus index left behind still names a tab.
        t.tabs->AddTab(new BView(BRect(0, 0, 9, 9), "Disk", B_FOLLOW_NONE, 0));
        t.tabs->Select(c.selected);
        delete t.tabs->RemoveTab(c.removed);
        EXPECT_STREQ(c.stays, t.tabs->TabAt(t.tabs->Selection())->Label()) << c.removed;
        EXPECT_EQ(t.tabs->Selection(), t.tabs->FocusTab()) << c.removed;
        for (int32 i = 0; i < t.tabs->CountTabs(); i++) {
            EXPECT_EQ(i == t.tabs->FocusTab(), t.tabs->TabAt(i)->IsFocus()) << c.removed << i;
        }
        // The lock is still held from the start of the case, as Quit() requires.
        t.window->Quit();
    }
}

} // namespace
