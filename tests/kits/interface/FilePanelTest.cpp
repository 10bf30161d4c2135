// The file panel: its listing, walking into a folder, the save reply's fields, Cancel, the
// refusal of names with "/", the question before replacing a file, and the open reply.
#include "kits/interface/FilePanel.h"
#include "kits/app/AppDefs.h"
#include "kits/interface/Button.h"
#include "kits/interface/ListView.h"
#include "kits/interface/StringItem.h"
#include "kits/interface/TextView.h"
#include "kits/storage/Entry.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageDefs.h"

#include "WindowTestSupport.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using test::RecordingWindow;
using test::Shown;

constexpr uint32 kSave = 503;

// A scratch folder with a subfolder, a file and a hidden file.
struct Folder {
    test::ScratchDir scratch{"pulsarion-panel"};
    const std::string path = scratch.Path();
    Folder()
    {
        mkdir((path + "/chosen").c_str(), 0700);
        for (const char* name : {"/existing.txt", "/.hidden"})
            close(open((path + name).c_str(), O_CREAT | O_WRONLY, 0600));
    }
};

// The panel's window is driven as a user would: rows of its list, its buttons, keys.
struct Panel {
    BFilePanel* panel;
    BWindow* window;

    std::vector<std::string> Rows()
    {
        display::Settle(window);
        std::vector<std::string> rows;
        if (window->Lock()) {
            auto* list = static_cast<BListView*>(window->FindView("files"));
            for (int32 i = 0; i < list->CountItems(); i++)
                rows.push_back(static_cast<BStringItem*>(list->ItemAt(i))->Text());
            window->Unlock();
        }
        return rows;
    }

    BPoint Centre(BView* view, BRect r)
    {
        r = window->ConvertFromScreen(view->ConvertToScreen(r));
        return BPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
    }

    void DoubleClickRow(int32 index)
    {
        BPoint at;
        if (window->Lock()) {
            auto* list = static_cast<BListView*>(window->FindView("files"));
            at = Centre(list, list->ItemFrame(index));
            window->Unlock();
        }
        test::Click(window, at);
        test::Click(window, at);
        // The list posts its invocation while it handles the click.
        display::Settle(window);
    }

    void Press(const char* button)
    {
        BPoint at;
        if (window->Lock()) {
            BView* view = window->FindView(button);
            at = Centre(view, view->Bounds());
            window->Unlock();
        }
        test::Click(window, at);
        // The button posts its message while it handles the click.
        display::Settle(window);
    }

    std::string Folder()
    {
        entry_ref ref;
        panel->GetPanelDirectory(&ref);
        BPath path(&ref);
        return path.Path() != nullptr ? path.Path() : "";
    }
};

// Waits for an alert of the panel to take the keyboard, then answers it with a key.
void AnswerAlert(BWindow* panel, BWindow* target, const char* key)
{
    display::DisplayServer& server = display::DisplayServer::Get();
    int32 panelId = display::ServerWindowId(panel), targetId = display::ServerWindowId(target);
    while (true) {
        server.Sync();
        int32 active = server.ActiveWindow();
        if (active != 0 && active != panelId && active != targetId)
            break;
        snooze(1000);
    }
    test::InputEvent e;
    e.type = test::EventType::kKeyDown;
    e.bytes = key;
    server.InjectEvent(e);
    e.type = test::EventType::kKeyUp;
    server.InjectEvent(e);
    server.Sync();
    // Until the alert has gone.
    while (server.ActiveWindow() != 0 && server.ActiveWindow() != panelId &&
           server.ActiveWindow() != targetId) {
        server.Sync();
        snooze(1000);
    }
}

TEST(FilePanel, SavesIntoAFolderChosenInIt)
{
    Folder folder;
    auto* target = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(target);
    BMessenger messenger(target);
    entry_ref start;
    ASSERT_EQ(B_OK, get_ref_for_path(folder.path.c_str(), &start));
    BMessage message(kSave);
    BFilePanel panel(B_SAVE_PANEL, &messenger, &start, B_FILE_NODE, false, &message, nullptr, false,
                     true);
    Panel p{&panel, panel.Window()};
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(B_SAVE_PANEL, panel.PanelMode());
    panel.SetSaveText("new.results");
    panel.Show();
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(folder.path, p.Folder());
    EXPECT_EQ((std::vector<std::string>{"chosen", "existing.txt"}), p.Rows())
        << "folders first, hidden entries left out";
    ASSERT_TRUE(p.window->Lock());
    auto* name = static_cast<BTextView*>(p.window->FindView("name"));
    EXPECT_STREQ("new.results", name->Text());
    int32 start0, end0;
    name->GetSelection(&start0, &end0);
    EXPECT_EQ(0, start0);
    EXPECT_EQ(3, end0) << "the stem is selected";
    EXPECT_TRUE(name->IsFocus());
    p.window->Unlock();

    p.DoubleClickRow(0);
    EXPECT_EQ(folder.path + "/chosen", p.Folder());
    EXPECT_TRUE(p.Rows().empty());
    p.Press("default");
    test::WaitUntil(target, [&] { return !target->Received(kSave).empty(); });

    BMessage reply = target->Received(kSave)[0];
    entry_ref directory;
    const char* saved = nullptr;
    ASSERT_EQ(B_OK, reply.FindRef("directory", &directory));
    ASSERT_EQ(B_OK, reply.FindString("name", &saved));
    EXPECT_STREQ("new.results", saved);
    EXPECT_STREQ("chosen", directory.name);
    EXPECT_EQ(folder.path, directory.directory_path);
    BPath path(&directory);
    path.Append(saved);
    EXPECT_EQ(folder.path + "/chosen/new.results", path.Path());
    EXPECT_FALSE(panel.IsShowing()) << "hidden when done";

    // Shown again it goes on where it was; Escape cancels with what it would have sent.
    panel.Show();
    EXPECT_EQ(folder.path + "/chosen", p.Folder());
    char escape[2] = {char(B_ESCAPE), 0};
    test::Key(p.window, escape, 1);
    test::WaitUntil(target, [&] { return !target->Received(B_CANCEL).empty(); });
    BMessage cancel = target->Received(B_CANCEL)[0];
    int32 oldWhat = 0;
    void* source = nullptr;
    cancel.FindInt32("old_what", &oldWhat);
    cancel.FindPointer("source", &source);
    EXPECT_EQ(int32(kSave), oldWhat);
    EXPECT_EQ(&panel, source);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(1u, target->Received(kSave).size());
}

TEST(FilePanel, RefusesSlashesAndAsksBeforeReplacing)
{
    Folder folder;
    auto* target = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(target);
    BMessenger messenger(target);
    // A folder that is not there: the panel starts in the working directory instead.
    entry_ref gone;
    ASSERT_EQ(B_OK, get_ref_for_path((folder.path + "/gone").c_str(), &gone));
    BFilePanel panel(B_SAVE_PANEL, &messenger, &gone);
    Panel p{&panel, panel.Window()};
    char cwd[PATH_MAX];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    EXPECT_EQ(BPath(cwd).Path(), p.Folder());
    panel.SetPanelDirectory(folder.path.c_str());
    EXPECT_EQ(folder.path, p.Folder());
    panel.SetPanelDirectory((folder.path + "/existing.txt").c_str());
    EXPECT_EQ(folder.path, p.Folder()) << "a file is no folder to go to";
    panel.Show();
    const char kEnter[2] = {char(B_ENTER), 0};

    // An empty or blank name cannot be saved; a name with "/" is refused with a word.
    for (const char* blank : {"", "   "}) {
        panel.SetSaveText(blank);
        display::Settle(p.window);
        ASSERT_TRUE(p.window->Lock());
        EXPECT_FALSE(static_cast<BButton*>(p.window->FindView("default"))->IsEnabled())
            << "'" << blank << "'";
        p.window->Unlock();
    }
    panel.SetSaveText("../escape");
    p.Press("default");
    AnswerAlert(p.window, target, kEnter);
    EXPECT_TRUE(panel.IsShowing());

    // Replacing a file takes a yes: Escape leaves it, Replace saves. White space around
    // the name does not hide the file it names.
    panel.SetSaveText(" existing.txt ");
    p.Press("default");
    display::Settle(target);
    ASSERT_TRUE(target->Received(B_SAVE_REQUESTED).empty()) << "saved over without asking";
    char escape[2] = {char(B_ESCAPE), 0};
    AnswerAlert(p.window, target, escape);
    display::Settle(target);
    EXPECT_TRUE(target->Received(B_SAVE_REQUESTED).empty());
    EXPECT_TRUE(panel.IsShowing());
    p.Press("default");
    AnswerAlert(p.window, target, kEnter);
    test::WaitUntil(target, [&] { return !target->Received(B_SAVE_REQUESTED).empty(); });
    BMessage saved = target->Received(B_SAVE_REQUESTED)[0];
    const char* name = nullptr;
    saved.FindString("name", &name);
    EXPECT_STREQ("existing.txt", name) << "without a message of its own: B_SAVE_REQUESTED";

    // The name of a folder goes into it rather than saving over it.
    panel.Show();
    panel.SetSaveText("chosen");
    p.Press("default");
    EXPECT_EQ(folder.path + "/chosen", p.Folder());
    EXPECT_EQ(1u, target->Received(B_SAVE_REQUESTED).size());
}

TEST(FilePanel, StaysOutOfAFolderItCannotList)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder can be listed by root";
    Folder folder;
    std::string locked = folder.path + "/chosen";
    ASSERT_EQ(0, chmod(locked.c_str(), 0));
    // Given to it by the program, it is passed over.
    auto* target = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(target);
    BMessenger messenger(target);
    entry_ref start;
    ASSERT_EQ(B_OK, get_ref_for_path(locked.c_str(), &start));
    BFilePanel panel(B_SAVE_PANEL, &messenger, &start);
    Panel p{&panel, panel.Window()};
    EXPECT_NE(locked, p.Folder()) << "it starts elsewhere";
    panel.SetPanelDirectory(folder.path.c_str());
    panel.SetPanelDirectory(locked.c_str());
    EXPECT_EQ(folder.path, p.Folder());
    // Chosen by the user, it is refused with a word.
    panel.Show();
    p.DoubleClickRow(0);
    chmod(locked.c_str(), 0700);
    ASSERT_EQ(folder.path, p.Folder());
    const char kEnter[2] = {char(B_ENTER), 0};
    AnswerAlert(p.window, target, kEnter);
}

TEST(FilePanel, OpensTheChosenFiles)
{
    Folder folder;
    auto* target = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(target);
    BMessenger messenger(target);
    entry_ref start;
    ASSERT_EQ(B_OK, get_ref_for_path(folder.path.c_str(), &start));
    BFilePanel panel(B_OPEN_PANEL, &messenger, &start);
    Panel p{&panel, panel.Window()};
    panel.Show();
    // The keyboard: the list has it; End chooses the last row, Enter opens it.
    char end[2] = {char(B_END), 0}, enter[2] = {char(B_ENTER), 0};
    test::Key(p.window, end, 0);
    test::Key(p.window, enter, 0);
    test::WaitUntil(target, [&] { return !target->Received(B_REFS_RECEIVED).empty(); });
    entry_ref ref;
    ASSERT_EQ(B_OK, target->Received(B_REFS_RECEIVED)[0].FindRef("refs", &ref));
    EXPECT_STREQ("existing.txt", ref.name);
    EXPECT_EQ(folder.path, ref.directory_path);
    EXPECT_FALSE(panel.IsShowing());
}

} // namespace
