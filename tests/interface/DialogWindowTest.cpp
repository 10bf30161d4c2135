// Dialogs: the content and button areas, the button strip's layout, its names and the
// etched line above it.
#include "interface/DialogWindow.h"
#include "interface/ActionView.h"
#include "kits/interface/Button.h"

#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Keeps the what code of each message that arrives. MessageReceived runs on the window's own
// thread while the test asks for the codes from another, hence the mutex.
class RecordingDialog : public DialogWindow {
public:
    using DialogWindow::DialogWindow;
    void MessageReceived(BMessage* message) override
    {
        {
            // The inner block ends the lock before the base class handles the message, so that
            // handling does not run with the mutex held.
            std::lock_guard lock(fMutex);
            fWhats.push_back(message->what);
        }
        DialogWindow::MessageReceived(message);
    }
    std::vector<uint32> Whats()
    {
        std::lock_guard lock(fMutex);
        // A copy taken under the lock, so callers can walk it while more messages arrive.
        return fWhats;
    }

private:
    std::mutex fMutex;
    std::vector<uint32> fWhats;
};

TEST(DialogWindow, HorizontalStripSpacesItsButtonsEvenly)
{
    auto* dialog = new RecordingDialog(BRect(100, 100, 500, 250), "Dialog", 3, 75, B_HORIZONTAL);
    EXPECT_EQ(uint32(0x4062), dialog->Flags());
    EXPECT_STREQ("Dialog", dialog->Name());
    BView* content = dialog->FindView("view");
    auto* actions = dynamic_cast<ActionView*>(dialog->FindView("action_view"));
    ASSERT_NE(nullptr, content);
    ASSERT_NE(nullptr, actions);
    // The window is 400 wide and 150 high. The strip takes the lowest 45, from 105, and the
    // content ends at 104 since both edges of a BRect belong to it.
    EXPECT_EQ(BRect(0, 0, 400, 104), content->Frame());
    EXPECT_EQ(BRect(0, 105, 400, 150), actions->Frame());

    const char* kNames[] = {"cancel", "other", "ok"};
    for (short i = 0; i < 3; i++)
        actions->CreateButton(i, kNames[i], kNames[i], 1000 + i);
    // Gap (400 - 3 * 75) / 4 = 43.
    const float kLefts[] = {43, 161, 279};
    // Each left edge is the last one plus button and gap: 43, 43 + 75 + 43 = 161, 161 + 75 + 43 =
    // 279. The fraction of 43.75 is dropped, so 46 remain at the right.
    for (int i = 0; i < 3; i++) {
        BView* button = actions->ButtonAt(i);
        ASSERT_NE(nullptr, button);
        EXPECT_STREQ(kNames[i], button->Name());
        EXPECT_EQ(BRect(kLefts[i], 10, kLefts[i] + 75, 30), button->Frame()) << i;
    }
    actions->SetLabel("ok", "Done");
    actions->SetEnabled("other", false);
    actions->SetLabel("nothing", "Ignored");
    EXPECT_STREQ("Done", static_cast<BButton*>(actions->ButtonAt(2))->Label());
    EXPECT_FALSE(static_cast<BButton*>(actions->ButtonAt(1))->IsEnabled());
    actions->MakeDefault();
    EXPECT_EQ(actions->ButtonAt(2), dialog->DefaultButton());

    test::Shown shown(dialog);
    // The etched line: dark grey on the strip's first row, light grey below it.
    EXPECT_EQ(0x808080u, test::Pixel(dialog, 200, 105) & 0xffffff);
    EXPECT_EQ(0xf2f2f2u, test::Pixel(dialog, 200, 106) & 0xffffff);

    test::Click(dialog, BPoint(43 + 37, 105 + 20));
    test::WaitUntil(dialog, [&] {
        for (uint32 what : dialog->Whats())
            if (what == 1000)
                return true;
        return false;
    });
}

TEST(DialogWindow, VerticalStripRunsDownTheRight)
{
    auto* dialog = new DialogWindow(BRect(0, 0, 300, 200), "Side", 2, 80, B_VERTICAL);
    BView* content = dialog->FindView("view");
    auto* actions = dynamic_cast<ActionView*>(dialog->FindView("action_view"));
    ASSERT_NE(nullptr, actions);
    // The strip is 100 wide, the 80 of a button plus 10 on either side, and the content ends one
    // column before it.
    EXPECT_EQ(BRect(0, 0, 199, 200), content->Frame());
    EXPECT_EQ(BRect(200, 0, 300, 200), actions->Frame());
    actions->CreateButton(0, "a", "A", 1);
    actions->CreateButton(1, "b", "B", 2);
    EXPECT_EQ(BRect(10, 45, 90, 65), actions->ButtonAt(1)->Frame());
    EXPECT_EQ(B_VERTICAL, actions->Orientation());
    EXPECT_EQ(80, actions->ButtonSize());

    test::Shown shown(dialog);
    EXPECT_EQ(0x808080u, test::Pixel(dialog, 200, 100) & 0xffffff);
    EXPECT_EQ(0xf2f2f2u, test::Pixel(dialog, 201, 100) & 0xffffff);
}

TEST(DialogWindow, MakeDefaultWithoutTheLastButtonDoesNothing)
{
    auto* dialog = new DialogWindow(BRect(0, 0, 300, 120), "Short", 3, 60, B_HORIZONTAL);
    auto* actions = static_cast<ActionView*>(dialog->FindView("action_view"));
    actions->CreateButton(0, "only", "Only", 1);
    // The last button is index 2 of the 3 announced to the constructor, not the last one created,
    // so nothing becomes the default.
    actions->MakeDefault();
    EXPECT_EQ(nullptr, dialog->DefaultButton());
    // The window was never shown, so the test disposes of it itself. Quit must be called with the
    // window locked, and it deletes the window.
    if (dialog->Lock())
        dialog->Quit();
}

} // namespace
