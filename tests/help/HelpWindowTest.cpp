// The help manager and its window on the headless display: where the help file is found,
// the contents list, the entry a view key selects and the page it shows, hiding on close,
// and packing a help file into the application file.
#include "help/HelpWindow.h"
#include "help/HelpManager.h"

#include "interface/LibTextView.h"
#include "interface/MetaStringItem.h"
#include "kits/app/Message.h"
#include "kits/interface/OutlineListView.h"
#include "kits/interface/WindowTestSupport.h"
#include "kits/storage/AppFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kHelpName[] = "x-vnd.Test.Help";

const char kHelp[] =
    "<?xml version='1.0'?>\n"
    "<CONTENTS>\n"
    "<E PAGE=main VIEW=MainWin/bgview>Main window\n"
    "  <E PAGE=whet VIEW=MainWin/whet/box/bgview VIEW='MainWin/whet label/box/bgview'>"
    "Whetstone</E>\n"
    "  <E PAGE=deep>Deeper\n"
    "    <E PAGE=deepest VIEW=MainWin/deep/bgview>Deepest</E>\n"
    "  </E>\n"
    "</E>\n"
    "<E PAGE=results VIEW=ResultsWin/save_button>Results</E>\n"
    "<E VIEW=ResultsWin/nopage>No page</E>\n"
    "<E PAGE=nosuchpage VIEW=ResultsWin/lost>Lost page</E>\n"
    "</CONTENTS>\n"
    "<PAGE NAME=main>The main window.</PAGE>\n"
    "<PAGE NAME=whet><B>Note:</B> text</PAGE>\n"
    "<PAGE NAME=deepest>At the bottom.</PAGE>\n"
    "<PAGE NAME=results>Saving<BR/>writes the file</PAGE>\n";

BMessage Request(const char* window, std::vector<const char*> views)
{
    BMessage request(kLibHelpRequest);
    request.AddString("window", window);
    for (const char* view : views)
        request.AddString("view", view);
    return request;
}

// A private world (AppFileFixture: HOME, TMPDIR, the application file), and the
// manager's window quit at the end. The help's "working directory" is the application
// file's folder: help found beside the program.
class HelpWindowTest : public AppFileFixture {
protected:
    void SetUp() override
    {
        AppFileFixture::SetUp();
        fCwd = fBox.Path("home");
        fManager.SetSignature(std::string("application/").append(kHelpName).c_str());
    }
    void TearDown() override { fManager.CloseWindow(); }

    void WriteHelp(const std::string& folder, const char* text = kHelp)
    {
        mkdir(folder.c_str(), 0700);
        ASSERT_TRUE(StorageSandbox::Write(folder + "/" + kHelpName + ".help", text));
    }

    void Ask(const char* window, std::vector<const char*> views)
    {
        BMessage request = Request(window, views);
        fManager.MessageReceived(&request);
        ASSERT_NE(nullptr, fManager.Window());
    }

    // The pane's text once it reads expected (the page is shown by the window's thread,
    // on the list's selection message).
    void WaitForPane(const std::string& expected)
    {
        HelpWindow* window = fManager.Window();
        test::WaitUntil(window, [&] { return expected == window->HelpPane()->Text(); });
    }

    std::string SelectedLabel()
    {
        HelpWindow* window = fManager.Window();
        EXPECT_TRUE(window->Lock());
        BOutlineListView* list = window->ContentsList();
        auto* item = dynamic_cast<MetaStringItem*>(list->ItemAt(list->CurrentSelection()));
        std::string label = item != nullptr ? item->Text() : "";
        window->Unlock();
        return label;
    }

    HelpManager fManager;
    std::string fCwd;
};

TEST_F(HelpWindowTest, TheNameComesFromTheSignatureAndTheKeyFromTheRequest)
{
    HelpManager manager;
    manager.SetSignature("application/x-vnd.Kelvaris.Pulsarion");
    EXPECT_STREQ("x-vnd.Kelvaris.Pulsarion", manager.HelpName());
    BMessage request = Request("Main", {"start", "bgview"});
    EXPECT_STREQ("Main/start/bgview", HelpManager::ViewKey(request));
    EXPECT_STREQ("Main", HelpManager::ViewKey(Request("Main", {})));
}

TEST_F(HelpWindowTest, AViewKeyShowsItsPageWithLineBreaksAndBoldTextInline)
{
    WriteHelp(fCwd);
    Ask("ResultsWin", {"save_button"});
    WaitForPane("Saving\nwrites the file");
    EXPECT_EQ("Results", SelectedLabel());
    EXPECT_EQ(fCwd + "/" + kHelpName + ".help", fManager.Window()->HelpPath().Path());

    // The second of an entry's keys counts as well; B's text stands where it was.
    Ask("MainWin", {"whet label", "box", "bgview"});
    WaitForPane("Note: text");
    EXPECT_EQ("Whetstone", SelectedLabel());
}

TEST_F(HelpWindowTest, ASubEntryIsExpandedAndSelectedFromUnderCollapsedEntries)
{
    WriteHelp(fCwd);
    // The first entry: nothing before it to open.
    Ask("MainWin", {"bgview"});
    WaitForPane("The main window.");
    HelpWindow* window = fManager.Window();
    ASSERT_TRUE(window->Lock());
    BOutlineListView* list = window->ContentsList();
    EXPECT_EQ(7, list->FullListCountItems());
    // Only the top entries show: their sub-entries start collapsed.
    EXPECT_EQ(4, list->CountItems());
    window->Unlock();

    Ask("MainWin", {"deep", "bgview"});
    WaitForPane("At the bottom.");
    EXPECT_EQ("Deepest", SelectedLabel());
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(7, list->CountItems()) << "both levels above it opened";
    EXPECT_EQ(list->FullListIndexOf(list->ItemAt(list->CurrentSelection())),
              list->CurrentSelection())
        << "everything before it is shown";
    window->Unlock();
}

// A view without an entry of its own (one made per device, or a part of a control) gets
// the entry of the nearest enclosing view that has one.
TEST_F(HelpWindowTest, AViewWithoutAnEntryGetsThatOfItsNearestEnclosingView)
{
    WriteHelp(fCwd);
    Ask("MainWin", {"colon", "vendor_1-1_0xA0", "whet", "box", "bgview"});
    WaitForPane("Note: text");
    EXPECT_EQ("Whetstone", SelectedLabel());
}

TEST_F(HelpWindowTest, UnknownKeysEntriesWithoutPagesAndLostPages)
{
    WriteHelp(fCwd);
    Ask("ResultsWin", {"save_button"});
    WaitForPane("Saving\nwrites the file");

    testing::internal::CaptureStderr();
    Ask("ResultsWin", {"nothing", "here"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("No help for ResultsWin/nothing/here\n")) << err;
    EXPECT_EQ("Results", SelectedLabel()) << "nothing changes";

    // An entry without PAGE: the selection moves, the pane keeps its page.
    Ask("ResultsWin", {"nopage"});
    HelpWindow* window = fManager.Window();
    test::WaitUntil(window, [&] { return SelectedLabel() == "No page"; });
    Ask("MainWin", {"bgview"});
    WaitForPane("The main window.");
    Ask("ResultsWin", {"nopage"});
    test::WaitUntil(window, [&] { return SelectedLabel() == "No page"; });
    // The message queue is in order: after one more round trip the pane has had its chance.
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    EXPECT_STREQ("The main window.", window->HelpPane()->Text());
    window->Unlock();

    // A PAGE that names no page empties the pane.
    Ask("ResultsWin", {"lost"});
    WaitForPane("");
}

TEST_F(HelpWindowTest, ClosingHidesTheWindowAndTheNextRequestShowsTheSameOne)
{
    WriteHelp(fCwd);
    Ask("ResultsWin", {"save_button"});
    HelpWindow* window = fManager.Window();
    test::WaitUntil(window, [&] { return !window->IsHidden(); });

    window->PostMessage(B_QUIT_REQUESTED);
    test::WaitUntil(window, [&] { return window->IsHidden(); });
    Ask("MainWin", {"bgview"});
    EXPECT_EQ(window, fManager.Window()) << "no second window";
    test::WaitUntil(window, [&] { return !window->IsHidden(); });
    WaitForPane("The main window.");

    // While the application quits, closing is agreed to.
    fManager.SetQuitting(true);
    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(window->QuitRequested());
    window->Unlock();
}

TEST_F(HelpWindowTest, TheTemporaryFolderIsTriedAfterTheWorkingDirectory)
{
    WriteHelp(TempFolder(), "<CONTENTS><E PAGE=t VIEW=W/v>From tmp</E></CONTENTS>"
                            "<PAGE NAME=t>tmp page</PAGE>");
    Ask("W", {"v"});
    WaitForPane("tmp page");
    // A help file the user put there is not the window's to delete.
    fManager.CloseWindow();
    EXPECT_TRUE(StorageSandbox::Exists(TempFolder() + "/" + kHelpName + ".help"));
}

TEST_F(HelpWindowTest, WithoutAnyHelpTheListIsEmptyAndEachPlaceIsReported)
{
    testing::internal::CaptureStderr();
    Ask("ResultsWin", {"save_button"});
    std::string err = testing::internal::GetCapturedStderr();
    std::string file = std::string(kHelpName) + ".help";
    EXPECT_NE(std::string::npos,
              err.find("Help not in working directory <" + fCwd + "/" + file + ">\n"))
        << err;
    EXPECT_NE(std::string::npos,
              err.find("Help not in tmp directory <" + TempFolder() + "/" + file + ">\n"))
        << err;
    EXPECT_NE(std::string::npos, err.find("HelpWindow::ReadInContents: No help in attrs\n")) << err;
    EXPECT_NE(std::string::npos, err.find("parser 0\n")) << err;
    HelpWindow* window = fManager.Window();
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(0, window->ContentsList()->FullListCountItems());
    EXPECT_FALSE(window->IsHidden()) << "the window still comes up";
    window->Unlock();
}

TEST_F(HelpWindowTest, AddHelpFileOfAMissingPathChangesNothing)
{
    std::string before = StorageSandbox::Read(fApp);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fManager.AddHelpFile(fBox.Path("absent.help").c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fBox.Path("absent.help") + " does not exist\n", err);
    EXPECT_EQ(before, StorageSandbox::Read(fApp));
}

TEST_F(HelpWindowTest, PackedHelpIsUnpackedForTheWindowAndRemovedWithIt)
{
    std::string source = fBox.Path("source");
    WriteHelp(source);
    std::string file = source + "/" + kHelpName + ".help";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(fManager.AddHelpFile(file.c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find(file + " added to application\n")) << err;
    EXPECT_TRUE(StillRuns());
    ASSERT_EQ(0, unlink(file.c_str()));

    // Packing again replaces the help packed before.
    WriteHelp(source, "<CONTENTS><E PAGE=p VIEW=ResultsWin/save_button>Packed</E></CONTENTS>"
                      "<PAGE NAME=p>from the program</PAGE>");
    EXPECT_TRUE(fManager.AddHelpFile(file.c_str()));
    ASSERT_EQ(0, unlink(file.c_str()));

    Ask("ResultsWin", {"save_button"});
    WaitForPane("from the program");
    std::string unpacked = TempFolder() + "/" + kHelpName + ".help";
    EXPECT_EQ(unpacked, fManager.Window()->HelpPath().Path());
    EXPECT_TRUE(StorageSandbox::Exists(unpacked));
    fManager.CloseWindow();
    // The window's destructor runs on its own thread as it quits.
    for (int i = 0; i < 500 && StorageSandbox::Exists(unpacked); i++)
        usleep(10000);
    EXPECT_FALSE(StorageSandbox::Exists(unpacked));
}

} // namespace
