// The menu bar's builder, its lookups by message code with radio groups, and the toolbar's
// button layout.
#include "interface/MainMenuBar.h"

#include "foundation/LibString.h"
#include "interface/IconMenu.h"
#include "interface/LibPictureButton.h"
#include "interface/ToolbarView.h"
#include "kits/app/Message.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Items are looked up by these codes, and several tests give one code to more than one item on
// purpose.
constexpr uint32 kOpen = 'open', kSave = 'save', kSpeed = 'sped', kZoom = 'zoom';

TEST(MainMenuBar, MenuHeightFollowsTheMenuFontSize)
{
    struct Case {
        float size;
        float height;
    };
    // The height is not the size plus one fixed amount: 10 gains 5, 12 and 14 gain 6, and 11, 14.5
    // and 18 gain 7. Zero and negative sizes both give the bare 5.
    const Case kCases[] = {{0, 5},   {10, 15},     {11, 18}, {12, 18},
                           {14, 20}, {14.5, 21.5}, {18, 25}, {-2, 5}};
    for (const Case& c : kCases)
        EXPECT_EQ(LibMenuHeightFor(c.size), c.height) << "font size " << c.size;
}

TEST(MainMenuBar, YHiLeavesRoomForTheToolbar)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 199));
    window->Lock();
    auto* plain = new MainMenuBar(window, false, false);
    EXPECT_EQ(plain->yHi(), 15);
    auto* withToolbar = new MainMenuBar(window, true, true);
    ASSERT_NE(withToolbar->Toolbar(), nullptr);
    // The menu part ends at 15 and the toolbar runs from there to 44, so yHi is the toolbar's
    // bottom edge when there is one.
    EXPECT_EQ(withToolbar->yHi(), 44);
    EXPECT_EQ(withToolbar->Toolbar()->Frame(), BRect(0, 15, 299, 44));
    // Neither bar was added to the window, so the test still owns them and deletes them before the
    // window goes.
    delete plain;
    delete withToolbar;
    window->Quit();
}

TEST(MainMenuBar, BuilderFillsMenusInReadingOrder)
{
    // No window is needed to build menus. The icon menu takes index 0, so the first menu added
    // below is found at index 1.
    MainMenuBar bar(nullptr, true, false);
    ASSERT_NE(bar.AppIconMenu(), nullptr);
    EXPECT_NE(dynamic_cast<IconMenu*>(bar.ItemAt(0)), nullptr);

    // No cascade menu yet: nothing is added.
    bar.AddMenu("File");
    bar.AddCascadeMenuItem("Lost", 'lost');
    bar.AddMenuItem("Open", kOpen, 'O');
    bar.AddCascadeMenu("Recent");
    bar.AddCascadeMenuItem("First", 'frst');
    // An item of the current menu ends the cascade.
    bar.AddMenuItem("Save", kSave);
    bar.AddCascadeMenuItem("Lost too", 'lst2');
    bar.AddMenu("Speed", true);
    bar.AddMenuItem("Slow", kSpeed);
    bar.AddMenuItem("Fast", kSpeed);

    EXPECT_EQ(bar.FindItem('lost'), nullptr);
    EXPECT_EQ(bar.FindItem('lst2'), nullptr);
    BMenu* file = bar.SubmenuAt(1);
    ASSERT_NE(file, nullptr);
    // Open, the Recent cascade and Save, in the order they were added; the two lost items are in
    // neither this menu nor the cascade.
    ASSERT_EQ(file->CountItems(), 3);
    EXPECT_STREQ(file->ItemAt(0)->Label(), "Open");
    EXPECT_STREQ(file->ItemAt(1)->Label(), "Recent");
    EXPECT_STREQ(file->ItemAt(2)->Label(), "Save");
    EXPECT_EQ(file->SubmenuAt(1)->CountItems(), 1);
    // Radio items tell their label; ordinary ones carry nothing.
    EXPECT_FALSE(bar.FindItem(kOpen)->Message()->HasString("label"));
    const char* label = nullptr;
    // Both radio items share kSpeed, and the lookup returns the first, so the label found is
    // "Slow".
    ASSERT_EQ(bar.FindItem(kSpeed)->Message()->FindString("label", &label), B_OK);
    EXPECT_STREQ(label, "Slow");

    // Speed was the current menu until here. From now on, new items go to the icon menu.
    bar.MakeAppIconMenuCurrent();
    bar.AddMenuItem("About", 'abou');
    EXPECT_EQ(bar.AppIconMenu()->CountItems(), 1);
}

TEST(MainMenuBar, MarksFindTheFirstItemWithTheCodeAnywhereInTheBar)
{
    MainMenuBar bar(nullptr, false, false);
    bar.AddMenu("View");
    bar.AddCascadeMenu("Zoom");
    bar.AddCascadeMenuItem("Double", kZoom);
    // Shares the cascade item's code but comes after the cascade, so it shows whether the search
    // goes into a submenu before moving on.
    bar.AddMenuItem("Other", kZoom);

    BMenuItem* nested = bar.FindItem(kZoom);
    ASSERT_STREQ(nested->Label(), "Double");
    bar.SetMarked(kZoom, true);
    EXPECT_TRUE(nested->IsMarked());
    EXPECT_TRUE(bar.IsMarked(kZoom));
    bar.ToggleMarked(kZoom);
    EXPECT_FALSE(nested->IsMarked());
    // Index 0 is the Zoom cascade and index 1 is "Other", which must stay untouched although its
    // code matches.
    EXPECT_FALSE(bar.SubmenuAt(0)->ItemAt(1)->IsMarked());

    // A code no item has changes nothing.
    bar.SetMarked('none', true);
    bar.ToggleMarked('none');
    EXPECT_FALSE(bar.IsMarked('none'));
}

TEST(MainMenuBar, RadioGroupsMarkByLabelAndNotifyTheTarget)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 199, 99));
    test::Shown shown(window);
    window->Lock();
    auto* bar = new MainMenuBar(window, false, false);
    window->AddChild(bar);
    bar->AddMenu("Speed", true);
    // All three items share one code, so only the label tells them apart. The window is their
    // target and so receives what the group posts.
    for (const char* label : {"Slow", "Medium", "Fast"})
        bar->AddMenuItem(label, kSpeed, 0, 0, window);
    bar->AddMenu("File");
    bar->AddMenuItem("Open", kOpen, 0, 0, window);

    // The last argument decides whether the target is told. False marks the item silently, and
    // true, as for "Fast" below, also posts its message.
    bar->SetGroupMarked(kSpeed, "Medium", false);
    LibString marked;
    bar->GetGroupMarked(kSpeed, marked);
    EXPECT_STREQ(marked, "Medium");
    bar->SetGroupMarked(kSpeed, "Fast", true);
    bar->GetGroupMarked(kSpeed, marked);
    EXPECT_STREQ(marked, "Fast");
    // Marking "Fast" must take the mark from "Medium", which sits at index 1.
    EXPECT_FALSE(bar->SubmenuAt(0)->ItemAt(1)->IsMarked());

    // Not a radio menu, or no such label: nothing changes and nothing is posted.
    bar->SetGroupMarked(kOpen, "Open", true);
    EXPECT_FALSE(bar->FindItem(kOpen)->IsMarked());
    bar->SetGroupMarked(kSpeed, "Warp", true);
    window->Unlock();

    test::WaitUntil(window, [&] { return window->Received(kSpeed).size() == 1; });
    // Messages wrongly posted for "Medium", "Open" or "Warp" get time to arrive before the count
    // is checked.
    display::Settle(window);
    std::vector<BMessage> posted = window->Received(kSpeed);
    ASSERT_EQ(posted.size(), 1u);
    const char* label = nullptr;
    ASSERT_EQ(posted[0].FindString("label", &label), B_OK);
    EXPECT_STREQ(label, "Fast");
    EXPECT_TRUE(window->Received(kOpen).empty());
}

TEST(MainMenuBar, EnableAndDisableByCodeReachLaterItemsAndTheToolbar)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 199));
    window->Lock();
    auto* bar = new MainMenuBar(window, false, true);
    window->AddChild(bar);
    bar->AddMenu("Run");
    bar->AddMenuItem("Test", kOpen);
    bar->AddMenuItem("Other", kSave);
    // The second item with kOpen, with another code between the two, tells a change to the first
    // match from a change to all matches.
    bar->AddMenuItem("Test again", kOpen);
    const uint8 bits[24 * 24] = {};
    bar->AddToolButton("test", bits, bits, kOpen);
    BMenu* run = bar->SubmenuAt(0);

    // Without the second argument only the first matching item changes, together with the toolbar
    // button of the same code. Passing true carries the change on to later items.
    bar->Disable(kOpen);
    EXPECT_FALSE(run->ItemAt(0)->IsEnabled());
    EXPECT_TRUE(run->ItemAt(2)->IsEnabled());
    EXPECT_FALSE(bar->Toolbar()->ButtonFor(kOpen)->IsEnabled());
    bar->Disable(kOpen, true);
    EXPECT_FALSE(run->ItemAt(2)->IsEnabled());
    EXPECT_TRUE(run->ItemAt(1)->IsEnabled());
    bar->Enable(kOpen, true);
    EXPECT_TRUE(run->ItemAt(0)->IsEnabled());
    EXPECT_TRUE(run->ItemAt(2)->IsEnabled());
    EXPECT_TRUE(bar->Toolbar()->ButtonFor(kOpen)->IsEnabled());
    // This form goes by the label instead of the code, so it reaches the one item named "Other".
    bar->Disable("Other");
    EXPECT_FALSE(run->ItemAt(1)->IsEnabled());
    window->Quit();
}

TEST(ToolbarView, ButtonsStepBy25AndAGapAddsFour)
{
    struct Case {
        bool secondGap;
        float second;
        float third;
    };
    // Buttons start at 3 and step by 25, giving 28 and 53. A gap before the second adds 4, giving
    // 32, and carries over to the third, 32 + 25 = 57.
    const Case kCases[] = {{false, 28, 53}, {true, 32, 57}};
    const uint8 bits[24 * 24] = {};
    for (const Case& c : kCases) {
        ToolbarView toolbar(BRect(0, 0, 299, 29));
        toolbar.AddButton("one", bits, bits, 1);
        toolbar.AddButton("two", bits, bits, 2, c.secondGap);
        toolbar.AddButton("three", bits, bits, 3);
        EXPECT_EQ(toolbar.ChildAt(0)->Frame(), BRect(3, 3, 26, 26));
        EXPECT_EQ(toolbar.ChildAt(1)->Frame().left, c.second);
        // A frame 23 wide covers 24 pixels, the same as the side of the button pictures.
        EXPECT_EQ(toolbar.ChildAt(2)->Frame(), BRect(c.third, 3, c.third + 23, 26));
        // The tip is set by the button's name but read back by its code, so both lookups must lead
        // to the same button.
        toolbar.SetTip("two", 'stip', "Second");
        EXPECT_STREQ(toolbar.ButtonFor(2)->TipText(), "Second");
        EXPECT_EQ(toolbar.ButtonFor(2)->TipCode(), 'stip');
        EXPECT_EQ(toolbar.ButtonFor(1)->TipText().Length(), 0);
    }
}

} // namespace
