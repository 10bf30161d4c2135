// Menus: items and their finding, radio mode and labels from the marked item, the menu
// bar's size and shortcuts, and open menus driven by the mouse and the keyboard as the
// display server delivers them (menu bars, pop-up menus, menu fields).
#include "kits/interface/Menu.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/MenuField.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/PopUpMenu.h"
#include "kits/interface/SeparatorItem.h"

#include "PixelProbe.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>

namespace {

// The item of an open menu drawn highlighted, -1 for none: the owner window settles
// first, then the menu's own window.
int32 HighlightedItem(BWindow* owner, BMenu* menu)
{
    display::Settle(owner);
    BWindow* window = nullptr;
    std::vector<BRect> frames;
    if (owner->Lock()) {
        window = menu->Window();
        for (int32 i = 0; i < menu->CountItems(); i++)
            frames.push_back(menu->ItemAt(i)->Frame());
        owner->Unlock();
    }
    if (window == nullptr || window == owner)
        return -1;
    display::Settle(window);
    uint32 highlight = test::Rgb(ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
    // Two rows: a separator's line has the highlight's grey too, but only one row of it.
    for (size_t i = 0; i < frames.size(); i++) {
        int32 x = int32(frames[i].left) + 2;
        int32 y = int32((frames[i].top + frames[i].bottom) / 2);
        if (test::Pixel(window, x, y) == highlight && test::Pixel(window, x, y - 1) == highlight)
            return int32(i);
    }
    return -1;
}

using test::EventType;
using test::RecordingWindow;
using test::Shown;

BMenu* Letters(const char* name, bool radio)
{
    auto* menu = new BMenu(name);
    menu->SetRadioMode(radio);
    for (uint32 i = 0; i < 3; i++) {
        char label[2] = {char('A' + i), 0};
        menu->AddItem(new BMenuItem(label, new BMessage(100 + i)));
    }
    return menu;
}

TEST(Menu, ItemsAreFoundAddedAndRemovedByIndex)
{
    BMenu menu("Top");
    BMenu* sub = Letters("Sub", false);
    ASSERT_TRUE(menu.AddItem(new BMenuItem("First", new BMessage(1))));
    ASSERT_TRUE(menu.AddItem(sub));
    ASSERT_TRUE(menu.AddSeparatorItem());
    auto* inserted = new BMenuItem("Inserted", new BMessage(2));
    ASSERT_TRUE(menu.AddItem(inserted, 1));
    BMenuItem far("Far", nullptr);
    EXPECT_FALSE(menu.AddItem(&far, 9)) << "beyond the end";
    EXPECT_FALSE(menu.AddItem(inserted)) << "already in a menu";
    ASSERT_EQ(4, menu.CountItems());

    struct Case {
        const char* label;
        uint32 command;
        int32 index; // in the top menu, -1 when deeper
    };
    const Case kCases[] = {{"First", 1, 0}, {"Inserted", 2, 1}, {"B", 101, -1}, {"C", 102, -1}};
    for (const Case& c : kCases) {
        BMenuItem* byLabel = menu.FindItem(c.label);
        ASSERT_NE(nullptr, byLabel) << c.label;
        EXPECT_EQ(byLabel, menu.FindItem(c.command)) << c.label;
        EXPECT_EQ(c.index, menu.IndexOf(byLabel)) << c.label;
        if (c.index >= 0)
            EXPECT_EQ(byLabel, menu.ItemAt(c.index));
        else
            EXPECT_EQ(sub, byLabel->Menu());
    }
    EXPECT_EQ(nullptr, menu.FindItem(999u));
    EXPECT_EQ(nullptr, menu.FindItem("Missing"));
    EXPECT_EQ(2, menu.IndexOf(sub));
    EXPECT_EQ(sub, menu.SubmenuAt(2));
    EXPECT_STREQ("Sub", menu.ItemAt(2)->Label()) << "a submenu's item takes the menu's name";

    // Removing gives the item back; the indexes close up.
    BMenuItem* removed = menu.RemoveItem(1);
    EXPECT_EQ(inserted, removed);
    EXPECT_EQ(nullptr, removed->Menu());
    EXPECT_EQ(1, menu.IndexOf(sub));
    delete removed;
    EXPECT_TRUE(menu.RemoveItems(0, 1, true));
    EXPECT_FALSE(menu.RemoveItems(0, 5));
    EXPECT_FALSE(menu.RemoveItems(1, INT32_MAX)) << "a count that runs past the end";
    EXPECT_EQ(2, menu.CountItems());
}

TEST(Menu, RadioModeMarksOneItemAndLabelsItsOpener)
{
    auto* choices = Letters("Pick", true);
    BMenuItem opener(choices);
    choices->SetLabelFromMarked(true);
    EXPECT_STREQ("Pick", opener.Label()) << "nothing marked: the menu's name";
    const char* kSequence[] = {"A", "C", "B", "B"};
    for (const char* label : kSequence) {
        choices->FindItem(label)->SetMarked(true);
        int32 marked = 0;
        for (int32 i = 0; i < choices->CountItems(); i++)
            marked += choices->ItemAt(i)->IsMarked() ? 1 : 0;
        EXPECT_EQ(1, marked) << label;
        EXPECT_STREQ(label, choices->FindMarked()->Label());
        EXPECT_STREQ(label, opener.Label());
    }
    // Relabelling the marked item relabels the opener.
    choices->FindItem("B")->SetLabel("Bee");
    EXPECT_STREQ("Bee", opener.Label());
    choices->FindItem("Bee")->SetMarked(false);
    EXPECT_EQ(nullptr, choices->FindMarked());
    EXPECT_STREQ("Pick", opener.Label());

    // Without radio mode marks are independent.
    auto* checks = Letters("Checks", false);
    checks->ItemAt(0)->SetMarked(true);
    checks->ItemAt(2)->SetMarked(true);
    EXPECT_TRUE(checks->ItemAt(0)->IsMarked());
    EXPECT_TRUE(checks->ItemAt(2)->IsMarked());

    // A disabled menu disables its items and its submenus' items.
    opener.Submenu()->AddItem(checks);
    EXPECT_TRUE(checks->ItemAt(1)->IsEnabled());
    choices->SetEnabled(false);
    EXPECT_FALSE(choices->ItemAt(0)->IsEnabled());
    EXPECT_FALSE(checks->ItemAt(1)->IsEnabled());
    choices->SetEnabled(true);
    choices->FindItem("Checks")->SetEnabled(false);
    EXPECT_FALSE(checks->IsEnabled());
    EXPECT_FALSE(checks->ItemAt(1)->IsEnabled());
    BSeparatorItem separator;
    separator.SetEnabled(true);
    EXPECT_FALSE(separator.IsEnabled());
}

// A window that can act when its menus close, as one that rebuilds a menu then.
struct BarHost : RecordingWindow {
    using RecordingWindow::RecordingWindow;
    std::function<void()> menusEnded;
    void MenusEnded() override
    {
        if (menusEnded)
            menusEnded();
    }
};

// A window with a menu bar: "File" (Open, a disabled Close, a separator, "Recent" with a
// submenu, Quit with Ctrl+Q) and "Edit" (Copy with Ctrl+C, Paste with Ctrl+Shift+V).
struct BarWindow {
    BarHost* window;
    BMenuBar* bar;
    BMenu* file;
    BMenu* edit;
    BMenu* recent;

    BarWindow()
    {
        window = new BarHost(BRect(100, 100, 399, 249));
        bar = new BMenuBar(BRect(), "bar");
        file = new BMenu("File");
        file->AddItem(new BMenuItem("Open", new BMessage('open')));
        auto* close = new BMenuItem("Close", new BMessage('clos'));
        close->SetEnabled(false);
        file->AddItem(close);
        file->AddSeparatorItem();
        recent = Letters("Recent", false);
        file->AddItem(recent);
        file->AddItem(new BMenuItem("Quit", new BMessage('quit'), 'Q'));
        edit = new BMenu("Edit");
        edit->AddItem(new BMenuItem("Copy", new BMessage('copy'), 'C'));
        edit->AddItem(new BMenuItem("Paste", new BMessage('pste'), 'V', B_SHIFT_KEY));
        bar->AddItem(file);
        bar->AddItem(edit);
        window->AddChild(bar);
    }

    // The screen centre of an item of the bar or of an open menu, once the window has
    // handled what came before.
    BPoint Centre(BMenuItem* item)
    {
        display::Settle(window);
        BRect r;
        if (window->Lock()) {
            r = item->Frame();
            BMenu* menu = item->Menu();
            if (menu == bar)
                r = bar->ConvertToScreen(r);
            else if (menu->Window() != nullptr)
                r.OffsetBy(menu->Window()->Frame().LeftTop());
            window->Unlock();
        }
        return BPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
    }

    void Mouse(EventType type, BPoint screen, uint32 buttons)
    {
        test::Mouse(window, type, screen - window->Frame().LeftTop(), buttons);
    }

    void Click(BPoint screen)
    {
        Mouse(EventType::kMouseMoved, screen, 0);
        Mouse(EventType::kMouseDown, screen, B_PRIMARY_MOUSE_BUTTON);
        Mouse(EventType::kMouseUp, screen, 0);
        display::Settle(window);
    }

    void Key(const char* bytes, int32 key = 0, uint32 modifiers = 0)
    {
        test::Key(window, bytes, key, modifiers);
    }

    // Whether the menu is open now, looked at on the window's thread.
    bool IsOpen(BMenu* menu)
    {
        display::Settle(window);
        bool open = false;
        if (window->Lock()) {
            open = menu->Window() != nullptr && menu->Window() != window;
            window->Unlock();
        }
        return open;
    }

    int32 Highlighted(BMenu* menu) { return HighlightedItem(window, menu); }

    std::vector<uint32> Chosen()
    {
        test::Sent(window, 0);
        std::vector<uint32> codes;
        for (uint32 code : {uint32('open'), uint32('clos'), uint32('quit'), uint32('copy'),
                            uint32('pste'), 100u, 101u, 102u})
            for (size_t n = window->Received(code).size(); n > 0; n--)
                codes.push_back(code);
        return codes;
    }
};

TEST(MenuBar, FitsItsFontAndWindowAndRunsTheItemsShortcuts)
{
    BarWindow w;
    Shown shown(w.window);
    ASSERT_TRUE(w.window->Lock());
    // Font size 10: 15 high, and as wide as the window it follows.
    EXPECT_EQ(15, w.bar->Bounds().Height());
    EXPECT_EQ(w.window->Bounds().Width(), w.bar->Bounds().Width());
    EXPECT_EQ(w.bar, w.window->KeyMenuBar());
    EXPECT_LT(w.bar->ItemAt(0)->Frame().right, w.bar->ItemAt(1)->Frame().left);
    w.window->Unlock();

    struct Case {
        const char* bytes;
        uint32 modifiers;
        uint32 expected; // 0: nothing
    };
    const Case kCases[] = {
        {"q", B_COMMAND_KEY, 'quit'},
        {"c", B_COMMAND_KEY, 'copy'},
        {"v", B_COMMAND_KEY, 0}, // Paste wants Shift too
        {"V", B_COMMAND_KEY | B_SHIFT_KEY, 'pste'},
        {"q", 0, 0},
    };
    for (const Case& c : kCases) {
        std::vector<uint32> before = w.Chosen();
        w.Key(c.bytes, 0, c.modifiers);
        std::vector<uint32> after = w.Chosen();
        if (c.expected == 0) {
            EXPECT_EQ(before.size(), after.size()) << c.bytes;
            continue;
        }
        auto sent = test::Sent(w.window, c.expected);
        ASSERT_EQ(1u, sent.size()) << c.bytes;
        int32 index = -1;
        void* source = nullptr;
        sent[0].FindInt32("index", &index);
        sent[0].FindPointer("source", &source);
        EXPECT_EQ(w.bar->FindItem(c.expected), source);
        EXPECT_EQ(w.bar->FindItem(c.expected)->Menu()->IndexOf(w.bar->FindItem(c.expected)), index);
    }
    // A disabled item's shortcut does nothing.
    ASSERT_TRUE(w.window->Lock());
    w.bar->FindItem('quit')->SetEnabled(false);
    w.window->Unlock();
    w.Key("q", 0, B_COMMAND_KEY);
    EXPECT_EQ(1u, test::Sent(w.window, 'quit').size());
}

TEST(MenuBar, TheMouseOpensMenusAndChoosesItems)
{
    BarWindow w;
    Shown shown(w.window);
    BMenuItem* fileTitle = w.bar->ItemAt(0);
    BMenuItem* editTitle = w.bar->ItemAt(1);

    // A click opens the menu, below its title, and leaves it open.
    w.Click(w.Centre(fileTitle));
    ASSERT_TRUE(w.IsOpen(w.file));
    ASSERT_TRUE(w.window->Lock());
    BRect menuFrame = w.file->Window()->Frame();
    BRect title = w.bar->ConvertToScreen(fileTitle->Frame());
    w.window->Unlock();
    EXPECT_EQ(title.left, menuFrame.left);
    EXPECT_EQ(title.bottom + 1, menuFrame.top);

    // A disabled item is no choice; the menu stays open. Open is.
    w.Click(w.Centre(w.file->FindItem("Close")));
    EXPECT_TRUE(w.IsOpen(w.file));
    w.Click(w.Centre(w.file->FindItem("Open")));
    EXPECT_FALSE(w.IsOpen(w.file));
    EXPECT_EQ(std::vector<uint32>{'open'}, w.Chosen());

    // Moving over the other title switches menus; a click outside closes without a choice.
    w.Click(w.Centre(fileTitle));
    w.Mouse(EventType::kMouseMoved, w.Centre(editTitle), 0);
    EXPECT_TRUE(w.IsOpen(w.edit));
    EXPECT_FALSE(w.IsOpen(w.file));
    w.Click(BPoint(700, 700));
    EXPECT_FALSE(w.IsOpen(w.edit));
    // A click on the open menu's title closes it too.
    w.Click(w.Centre(editTitle));
    ASSERT_TRUE(w.IsOpen(w.edit));
    w.Click(w.Centre(editTitle));
    EXPECT_FALSE(w.IsOpen(w.edit));

    // Pressing on a title, dragging into a submenu and releasing chooses there.
    w.Mouse(EventType::kMouseMoved, w.Centre(fileTitle), 0);
    w.Mouse(EventType::kMouseDown, w.Centre(fileTitle), B_PRIMARY_MOUSE_BUTTON);
    w.Mouse(EventType::kMouseMoved, w.Centre(w.file->FindItem("Recent")), B_PRIMARY_MOUSE_BUTTON);
    ASSERT_TRUE(w.IsOpen(w.recent));
    BPoint b = w.Centre(w.recent->FindItem("B"));
    w.Mouse(EventType::kMouseMoved, b, B_PRIMARY_MOUSE_BUTTON);
    w.Mouse(EventType::kMouseUp, b, 0);
    EXPECT_FALSE(w.IsOpen(w.recent));
    EXPECT_FALSE(w.IsOpen(w.file));
    EXPECT_EQ((std::vector<uint32>{'open', 101}), w.Chosen());

    // Releasing a drag outside every menu closes them without a choice.
    w.Mouse(EventType::kMouseDown, w.Centre(fileTitle), B_PRIMARY_MOUSE_BUTTON);
    w.Mouse(EventType::kMouseMoved, BPoint(700, 500), B_PRIMARY_MOUSE_BUTTON);
    w.Mouse(EventType::kMouseUp, BPoint(700, 500), 0);
    EXPECT_FALSE(w.IsOpen(w.file));
    EXPECT_EQ(2u, w.Chosen().size());
}

TEST(MenuBar, TheKeyboardOpensWalksAndChooses)
{
    BarWindow w;
    Shown shown(w.window);
    char f10[2] = {char(B_FUNCTION_KEY), 0};
    char down[2] = {char(B_DOWN_ARROW), 0};
    char up[2] = {char(B_UP_ARROW), 0};
    char right[2] = {char(B_RIGHT_ARROW), 0};
    char left[2] = {char(B_LEFT_ARROW), 0};
    char enter[2] = {char(B_ENTER), 0};
    char escape[2] = {char(B_ESCAPE), 0};

    // F10 opens the first menu at its first item; the arrows skip the disabled item and
    // the separator, and wrap.
    w.Key(f10, B_F10_KEY);
    ASSERT_TRUE(w.IsOpen(w.file));
    EXPECT_EQ(0, w.Highlighted(w.file));
    w.Key(down);
    EXPECT_EQ(3, w.Highlighted(w.file));
    w.Key(down);
    EXPECT_EQ(4, w.Highlighted(w.file));
    w.Key(down);
    EXPECT_EQ(0, w.Highlighted(w.file));
    w.Key(up);
    EXPECT_EQ(4, w.Highlighted(w.file));
    w.Key(up);

    // Right opens the submenu at its first item, Left and Escape close one level.
    w.Key(right);
    ASSERT_TRUE(w.IsOpen(w.recent));
    EXPECT_EQ(0, w.Highlighted(w.recent));
    w.Key(left);
    EXPECT_FALSE(w.IsOpen(w.recent));
    EXPECT_TRUE(w.IsOpen(w.file));
    w.Key(right);
    w.Key(escape);
    EXPECT_FALSE(w.IsOpen(w.recent));
    EXPECT_TRUE(w.IsOpen(w.file));

    // Right on an item without a submenu moves to the next menu; Enter chooses.
    w.Key(up);
    w.Key(right);
    ASSERT_TRUE(w.IsOpen(w.edit));
    w.Key(down);
    w.Key(enter);
    EXPECT_FALSE(w.IsOpen(w.edit));
    EXPECT_EQ(std::vector<uint32>{'pste'}, w.Chosen());

    // Alt and a title's first letter opens that menu; a letter jumps to an item.
    w.Key("e", 0, B_OPTION_KEY);
    ASSERT_TRUE(w.IsOpen(w.edit));
    w.Key(escape);
    EXPECT_FALSE(w.IsOpen(w.edit));
    w.Key("f", 0, B_OPTION_KEY);
    ASSERT_TRUE(w.IsOpen(w.file));
    w.Key("q");
    EXPECT_EQ(4, w.Highlighted(w.file));
    // An item's trigger stands in for its first letter.
    ASSERT_TRUE(w.window->Lock());
    w.file->FindItem("Open")->SetTrigger('P');
    w.window->Unlock();
    w.Key("p");
    EXPECT_EQ(0, w.Highlighted(w.file));
    w.Key("q");
    w.Key(enter);
    EXPECT_EQ((std::vector<uint32>{'quit', 'pste'}), w.Chosen());
    // Keys reach the window again once the menus are closed.
    w.Key("x");
    EXPECT_EQ(1u, test::Sent(w.window, B_KEY_DOWN).size());
}

TEST(MenuBar, AChoiceReachesAWindowThatRebuildsTheMenuAsItCloses)
{
    BarWindow w;
    // The window empties and refills "Recent" once its menus have closed.
    w.window->menusEnded = [&w] {
        w.recent->RemoveItems(0, w.recent->CountItems(), true);
        w.recent->AddItem(new BMenuItem("Z", new BMessage(100)));
    };
    Shown shown(w.window);
    char f10[2] = {char(B_FUNCTION_KEY), 0};
    char down[2] = {char(B_DOWN_ARROW), 0};
    char right[2] = {char(B_RIGHT_ARROW), 0};
    char enter[2] = {char(B_ENTER), 0};
    w.Key(f10, B_F10_KEY);
    w.Key(down);
    w.Key(right);
    ASSERT_TRUE(w.IsOpen(w.recent));
    w.Key(down);
    w.Key(enter);
    EXPECT_FALSE(w.IsOpen(w.file));
    EXPECT_EQ(std::vector<uint32>{101}, w.Chosen());
    ASSERT_TRUE(w.window->Lock());
    EXPECT_STREQ("Z", w.recent->ItemAt(0)->Label());
    w.window->Unlock();
}

void WaitForCapture()
{
    while (display::DisplayServer::Get().Capture() == 0)
        snooze(1000);
}

TEST(PopUpMenu, GoReturnsTheChosenItemAndMarksIt)
{
    auto* owner = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(owner);
    BPopUpMenu menu("Size");
    for (const char* label : {"Small", "Medium", "Large"})
        menu.AddItem(new BMenuItem(label, new BMessage('size')));

    BMenuItem* chosen = reinterpret_cast<BMenuItem*>(1);
    std::thread caller([&] { chosen = menu.Go(BPoint(300, 200), false); });
    // Once open, the menu takes the clicks wherever they land. The capture begins after
    // the menu is in its window.
    WaitForCapture();
    BWindow* window = menu.Window();
    display::Settle(window);
    BRect item;
    if (window->Lock()) {
        item = menu.FindItem("Large")->Frame().OffsetByCopy(window->Frame().LeftTop());
        window->Unlock();
    }
    EXPECT_EQ(BPoint(300, 200), window->Frame().LeftTop());
    BPoint at((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    test::Click(owner, at - owner->Frame().LeftTop());
    caller.join();
    ASSERT_EQ(menu.FindItem("Large"), chosen);
    EXPECT_TRUE(chosen->IsMarked());
    EXPECT_EQ(nullptr, menu.Window());
    EXPECT_TRUE(owner->Received('size').empty()) << "Go without delivering sends nothing";

    // Escape closes it without a choice.
    std::thread again([&] { chosen = menu.Go(BPoint(10, 10), true); });
    WaitForCapture();
    char escape[2] = {char(B_ESCAPE), 0};
    test::Key(owner, escape, 1);
    again.join();
    EXPECT_EQ(nullptr, chosen);
}

// A window with two menu fields: one labelled, one without a label of its own.
struct FieldWindow {
    RecordingWindow* window;
    BMenuField* labelled;
    BMenuField* bare;
    BPopUpMenu* menu;

    FieldWindow()
    {
        window = new RecordingWindow(BRect(50, 50, 349, 149));
        auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, 0);
        window->AddChild(panel);
        menu = new BPopUpMenu("");
        for (const char* label : {"Strings", "Memory", "Disk"})
            menu->AddItem(new BMenuItem(label, new BMessage('test')));
        menu->ItemAt(1)->SetMarked(true);
        labelled = new BMenuField(BRect(10, 10, 200, 34), "test", "Test", menu);
        panel->AddChild(labelled);
        auto* other = new BPopUpMenu("Choose");
        other->AddItem(new BMenuItem("One", nullptr));
        bare = new BMenuField(BRect(10, 50, 150, 74), "bare", nullptr, other);
        panel->AddChild(bare);
    }

    const char* Shown()
    {
        display::Settle(window);
        return labelled->MenuItem()->Label();
    }
};

TEST(MenuField, ShowsTheMarkedItemAndStepsFromTheKeyboard)
{
    FieldWindow f;
    Shown shown(f.window);
    EXPECT_STREQ("Memory", f.Shown());
    ASSERT_TRUE(f.window->Lock());
    EXPECT_GT(f.labelled->Divider(), be_plain_font->StringWidth("Test"));
    EXPECT_STREQ("Test", f.labelled->Label());
    EXPECT_EQ(0, f.bare->Divider()) << "no label of its own";
    EXPECT_EQ(nullptr, f.bare->Label());
    EXPECT_STREQ("Choose", f.bare->MenuItem()->Label()) << "nothing marked: the title";
    EXPECT_GT(f.bare->MenuBar()->Frame().Width(), f.bare->Bounds().Width() - 10);
    // The preferred size fits the widest choice, whatever the field's width now.
    float width = 0, again = 0;
    f.labelled->GetPreferredSize(&width, nullptr);
    f.labelled->ResizeTo(width + 100, f.labelled->Bounds().Height());
    f.labelled->GetPreferredSize(&again, nullptr);
    EXPECT_EQ(width, again);
    EXPECT_LT(width, 190) << "three short labels and the marker";
    f.labelled->MakeFocus(true);
    f.window->Unlock();

    char up[2] = {char(B_UP_ARROW), 0};
    char down[2] = {char(B_DOWN_ARROW), 0};
    char end[2] = {char(B_END), 0};
    struct Case {
        const char* key;
        const char* shown;
        size_t sent;
    };
    // The ends stop the arrows; each step sends the item's message.
    const Case kCases[] = {
        {down, "Disk", 1},  {down, "Disk", 1},  {up, "Memory", 2},
        {up, "Strings", 3}, {up, "Strings", 3}, {end, "Disk", 4},
    };
    for (const Case& c : kCases) {
        test::Key(f.window, c.key, 0);
        EXPECT_STREQ(c.shown, f.Shown());
        EXPECT_EQ(c.sent, test::Sent(f.window, 'test').size());
    }
    // Space opens the menu at the marked item; Enter chooses the highlighted one.
    test::Key(f.window, " ", 0x5e);
    EXPECT_EQ(2, HighlightedItem(f.window, f.menu)) << "opened at the marked item";
    test::Key(f.window, up, 0);
    // Left and right have no other menu to go to: the highlight stays.
    char left[2] = {char(B_LEFT_ARROW), 0};
    char right[2] = {char(B_RIGHT_ARROW), 0};
    test::Key(f.window, right, 0);
    test::Key(f.window, left, 0);
    EXPECT_EQ(1, HighlightedItem(f.window, f.menu));
    char enter[2] = {char(B_ENTER), 0};
    test::Key(f.window, enter, 0);
    EXPECT_STREQ("Memory", f.Shown());
    EXPECT_EQ(5u, test::Sent(f.window, 'test').size());
}

TEST(MenuField, AClickOpensTheChoicesBelowAndAsWideAsTheField)
{
    FieldWindow f;
    Shown shown(f.window);
    ASSERT_TRUE(f.window->Lock());
    BRect button = f.labelled->MenuBar()->ConvertToScreen(f.labelled->MenuBar()->Bounds());
    f.window->Unlock();
    BPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    test::Click(f.window, centre - f.window->Frame().LeftTop());
    display::Settle(f.window);
    ASSERT_TRUE(f.window->Lock());
    BWindow* open = f.menu->Window();
    ASSERT_NE(nullptr, open);
    BRect frame = open->Frame();
    BRect item = f.menu->FindItem("Strings")->Frame().OffsetByCopy(frame.LeftTop());
    EXPECT_TRUE(f.labelled->IsFocus()) << "a click gives the field the keyboard";
    f.window->Unlock();
    EXPECT_EQ(button.bottom + 1, frame.top);
    EXPECT_GE(frame.Width(), button.Width());
    test::Click(f.window, BPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2) -
                              f.window->Frame().LeftTop());
    EXPECT_STREQ("Strings", f.Shown());
    auto sent = test::Sent(f.window, 'test');
    ASSERT_EQ(1u, sent.size());
    int32 index = -1;
    sent[0].FindInt32("index", &index);
    EXPECT_EQ(0, index);
}

// Counts the layouts of its menu made by a thread that does not hold the menu's window.
class ProbeItem : public BMenuItem {
public:
    ProbeItem() : BMenuItem("Probe", nullptr) {}
    std::atomic<int> unlocked{0};

protected:
    void GetContentSize(float* width, float* height) override
    {
        BWindow* window = Menu() != nullptr ? Menu()->Window() : nullptr;
        if (window != nullptr && !window->IsLocked())
            unlocked++;
        BMenuItem::GetContentSize(width, height);
    }
};

TEST(MenuField, ItsOpenMenuChangesUnderTheLockOfTheMenusWindow)
{
    // The owner's lock is what callers take; the open menu is drawn by its own window.
    FieldWindow f;
    auto* probe = new ProbeItem();
    f.menu->AddItem(probe);
    Shown shown(f.window);
    ASSERT_TRUE(f.window->Lock());
    f.labelled->MakeFocus(true);
    f.window->Unlock();
    test::Key(f.window, " ", 0x5e);
    ASSERT_EQ(1, HighlightedItem(f.window, f.menu)) << "open at the marked item";

    const std::pair<const char*, std::function<void()>> kChanges[] = {
        {"add", [&] { f.menu->AddItem(new BMenuItem("Tape", new BMessage('test')), 0); }},
        {"relabel", [&] { f.menu->FindItem("Disk")->SetLabel("Disks"); }},
        {"remove", [&] { delete f.menu->RemoveItem(int32(0)); }},
    };
    for (const auto& [name, change] : kChanges) {
        ASSERT_TRUE(f.window->Lock());
        change();
        f.window->Unlock();
        display::Settle(f.window);
        EXPECT_EQ(0, probe->unlocked.load()) << name;
    }
    char escape[2] = {char(B_ESCAPE), 0};
    test::Key(f.window, escape, 1);
    EXPECT_STREQ("Memory", f.Shown());
}

} // namespace
