// Menu fields stepped from the keyboard, refilled from a message, and the labelled menu
// button around one.
#include "interface/LibMenuField.h"
#include "interface/LibMenuButton.h"

#include "interface/LibGeometry.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/StringView.h"

#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::RecordingWindow;

// A window with a focused menu field whose items are the labels ("-" for a separator),
// each sending its index plus 100.
class Stepping : public ::testing::Test {
protected:
    // Separators take up an index too, so in {"A", "-", "C"} the C is item 2 and sends 102; the
    // marked index counts the same way. The item is marked before the field joins the window.
    void Fill(const std::vector<std::string>& labels, int marked)
    {
        fWindow = new RecordingWindow(BRect(0, 0, 200, 60));
        fField = new LibMenuField(BRect(10, 10, 150, 35), "field", 0, true);
        for (size_t i = 0; i < labels.size(); i++) {
            if (labels[i] == "-")
                fField->AddSeparatorItem();
            else
                fField->Add(labels[i].c_str(), new BMessage(uint32(100 + i)));
        }
        fField->SetItem(marked);
        fWindow->AddChild(fField);
        fShown = std::make_unique<test::Shown>(fWindow);
        ASSERT_TRUE(fWindow->Lock());
        fField->MakeFocus(true);
        fWindow->Unlock();
    }
    // Sends the key through the window and returns the index marked afterwards, counting
    // separators, or -1 if nothing is marked or the window cannot be locked. It has to be called
    // without the lock, which the window's thread needs to handle the key.
    long Press(char key)
    {
        char bytes[2] = {key, 0};
        test::Key(fWindow, bytes, 0);
        long index = -1;
        if (fWindow->Lock()) {
            index = fField->CurrentSelection();
            fWindow->Unlock();
        }
        return index;
    }

    RecordingWindow* fWindow = nullptr;
    LibMenuField* fField = nullptr;
    std::unique_ptr<test::Shown> fShown;
};

TEST_F(Stepping, ArrowsWrapAndStepOverSeparators)
{
    Fill({"A", "B", "C"}, 2);
    EXPECT_EQ(0, Press(B_DOWN_ARROW)) << "down from the last wraps to the first";
    EXPECT_EQ(2, Press(B_UP_ARROW)) << "up from the first wraps to the last";
    EXPECT_EQ(1, Press(B_UP_ARROW));
    // The three presses marked 0, 2 and 1 in turn, one message each. The single 102 is from the
    // second press, so marking C in Fill sent nothing.
    std::vector<BMessage> sent = test::Sent(fWindow, 101);
    EXPECT_EQ(1u, sent.size()) << "the stepped-to item sends its message";
    EXPECT_EQ(1u, test::Sent(fWindow, 102).size());
    EXPECT_EQ(1u, test::Sent(fWindow, 100).size());
}

TEST_F(Stepping, SeparatorsBetweenItemsAreSkipped)
{
    Fill({"A", "-", "C"}, 0);
    EXPECT_EQ(2, Press(B_DOWN_ARROW));
    EXPECT_EQ(0, Press(B_UP_ARROW));
    EXPECT_EQ(2, Press(B_UP_ARROW)) << "wraps to the last, a real item";
}

TEST_F(Stepping, HomeAndEndReachTheFirstAndLastRealItems)
{
    // The real items are 1 to 3, with B marked at the start. Down from 3 passes the separator at
    // 4, wraps, passes the one at 0 and lands on 1; Up from there takes the same way back to 3.
    Fill({"-", "A", "B", "C", "-"}, 2);
    EXPECT_EQ(1, Press(B_HOME));
    EXPECT_EQ(3, Press(B_END));
    EXPECT_EQ(1, Press(B_DOWN_ARROW)) << "over the separators at both ends";
    EXPECT_EQ(3, Press(B_UP_ARROW));
    EXPECT_EQ(0u, test::Sent(fWindow, 100).size()) << "a separator sends nothing";
}

TEST(LibMenuField, NothingMarkedMeansNoStep)
{
    auto* window = new RecordingWindow(BRect(0, 0, 200, 60));
    auto* field = new LibMenuField(BRect(10, 10, 150, 35), "field", 0, false);
    field->Add("A", new BMessage(100u));
    field->Add("B", new BMessage(101u));
    EXPECT_EQ(-1, field->CurrentSelection()) << "only radio mode marks the first item";
    window->AddChild(field);
    test::Shown shown(window);
    ASSERT_TRUE(window->Lock());
    field->MakeFocus(true);
    window->Unlock();
    char down[2] = {B_DOWN_ARROW, 0};
    // With no marked item there is no place to step from, so the key neither picks an item nor
    // sends a message.
    test::Key(window, down, 0);
    EXPECT_EQ(-1, field->CurrentSelection());
    EXPECT_TRUE(test::Sent(window, 100).empty());
    EXPECT_TRUE(test::Sent(window, 101).empty());
}

TEST(LibMenuField, SetToKeepsTheMarkedLabelWhenItStays)
{
    LibMenuField field(BRect(0, 0, 100, 20), "field", 10, true);
    field.Add("A", nullptr);
    field.Add("B", nullptr);
    field.SetText("B");
    ASSERT_STREQ("B", field.Text());

    BMessage abc;
    for (const char* s : {"A", "B", "C"})
        abc.AddString("name", s);
    // The old items are dropped, or there would be five. The mark follows the label and not the
    // position, and every new item gets a message with the code 7.
    field.SetTo(abc, "name", 7);
    EXPECT_EQ(3, field.CountItems());
    EXPECT_STREQ("B", field.Text());
    ASSERT_NE(nullptr, field.ItemAt(0)->Message());
    EXPECT_EQ(7u, field.ItemAt(0)->Message()->what);

    BMessage xy;
    xy.AddString("name", "X");
    xy.AddString("name", "Y");
    // B is not among the new labels, so the mark falls back to the first item. The code 0 means
    // items without a message, not messages whose code is 0.
    field.SetTo(xy, "name", 0);
    EXPECT_STREQ("X", field.Text()) << "the first item, marked in radio mode";
    EXPECT_EQ(nullptr, field.ItemAt(1)->Message());

    field.SetTo(BMessage(), "name", 0);
    EXPECT_EQ(2, field.CountItems()) << "no strings, no change";
}

TEST(LibMenuField, DirectOperationsIgnoreUnknownLabels)
{
    LibMenuField field(BRect(0, 0, 100, 20), "field", 0, false);
    field.Add("One", nullptr);
    field.Add("Two", nullptr);
    // The last argument is the position to insert at, so the items now stand as Zero, One, Two.
    field.Add("Zero", nullptr, 0);
    EXPECT_STREQ("Zero", field.ItemAt(0)->Label());
    EXPECT_TRUE(field.InMenu("Two"));
    EXPECT_FALSE(field.InMenu("Three"));
    field.Replace("Two", "Deux");
    field.Replace("Three", "Trois");
    EXPECT_TRUE(field.InMenu("Deux"));
    field.SetEnableItem("Zero", false);
    EXPECT_FALSE(field.IsItemEnabled("Zero"));
    // A label that is not in the menu reads as disabled.
    EXPECT_FALSE(field.IsItemEnabled("Nothing"));
    // A disabled item can still be marked by name. MarkFirstEnabled then passes over it and moves
    // the mark to One, the next in order.
    field.SetMarked("Zero", true);
    field.MarkFirstEnabled();
    EXPECT_FALSE(field.IsMarked("Zero"));
    EXPECT_TRUE(field.IsMarked("One"));
    field.ToggleMarked("One");
    // Toggling the only marked item off leaves the menu with no mark at all, and no other item
    // takes its place.
    EXPECT_EQ(-1, field.CurrentSelection());
    field.RemoveItem("Nothing");
    field.RemoveItem("Zero");
    // Three items are left at this point, so 5 is out of range and ignored like the unknown label
    // above. Only Zero goes.
    field.RemoveItem(5);
    EXPECT_EQ(2, field.CountItems());
    field.Clear();
    EXPECT_EQ(0, field.CountItems());
    // An empty menu gives an empty string and not null, so callers can use the text without a
    // check.
    EXPECT_STREQ("", field.Text());
}

TEST(LibMenuButton, LabelColonAndMenuSitSideBySide)
{
    LibMenuButton button(BPoint(20, 30), "chooser", "Test", 80, 150, B_FOLLOW_LEFT | B_FOLLOW_TOP,
                         0, true);
    // The width is the label's 80 plus the menu's 150, so the right edge is 20 + 230 = 250.
    EXPECT_EQ(BRect(20, 30, 250, 55), button.Frame());
    BView* label = button.FindView("label");
    BView* colon = button.FindView("colon");
    BView* menu = button.FindView("menu");
    ASSERT_NE(nullptr, label);
    ASSERT_NE(nullptr, colon);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(BRect(0, 0, 68, 22), label->Frame());
    EXPECT_EQ(BRect(69, 0, 78, 22), colon->Frame());
    // The menu keeps its full 150 but starts at 77, three short of the label width, and so ends at
    // 227 inside a button 230 wide.
    EXPECT_EQ(BRect(77, 0, 227, 25), menu->Frame());
    EXPECT_STREQ("Test", button.LabelText());

    button.AddItem("Strings", nullptr);
    button.AddItem("Memory", nullptr);
    // Radio mode marks the first item by itself as it is added, and the second one leaves that
    // mark alone.
    EXPECT_STREQ("Strings", button.Text());
    button.SetEnabled(false);
    // Enabling and disabling has to reach each part, as the label and the colon are separate views
    // with colours of their own.
    EXPECT_EQ(lib_nearest_system_color(128, 128, 128), label->HighColor());
    EXPECT_FALSE(button.MenuField()->IsEnabled());
    button.SetEnabled(true);
    EXPECT_EQ(lib_nearest_system_color(0, 0, 0), colon->HighColor());

    LibLabelControl bare(BRect(0, 0, 100, 20), 50, "bare", nullptr, 0, nullptr, B_FOLLOW_NONE);
    // A null label makes no label view at all, yet its text still reads as an empty string.
    EXPECT_EQ(nullptr, bare.FindView("label"));
    EXPECT_STREQ("", bare.LabelText());
    LibLabelControl plain(BRect(0, 0, 100, 20), 50, "plain", "Name", 2, nullptr, B_FOLLOW_NONE);
    // The label's right edge is the divider less the gap, 50 - 2 = 48.
    EXPECT_EQ(BRect(0, 0, 48, 18), plain.FindView("label")->Frame()) << "gap 2 without colon";
}

} // namespace
