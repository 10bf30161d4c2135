// The application object in-process: its identity and version record, the command line,
// and the one about window.
#include "app/PulsarionApp.h"
#include "foundation/LibAppResource.h"
#include "foundation/LibApplication.h"
#include "interface/LibAboutWindow.h"
#include "kits/app/Message.h"
#include "kits/storage/AppFileFixture.h"
#include "sysinfo/AboutSysWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a fresh PulsarionApp for each test, after the base fixture has set up the application
// file, because constructing the application already records the version there. Tests call its
// handlers directly and look at the results at once.
class PulsarionAppTest : public AppFileFixture {
protected:
    void SetUp() override
    {
        AppFileFixture::SetUp();
        fApplication = std::make_unique<PulsarionApp>();
    }
    void TearDown() override { fApplication.reset(); }

    // The standard error of ArgvReceived with these arguments after the program's name.
    std::string Arguments(std::vector<std::string> args)
    {
        // The program's name goes in before any pointer is taken, since inserting moves the
        // strings that argv points into.
        args.insert(args.begin(), "pulsarion");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // The closing null is not counted: for {"-scmp"} the call gets a count of 2 and an array
        // of three pointers.
        argv.push_back(nullptr);
        testing::internal::CaptureStderr();
        fApplication->ArgvReceived(int32(args.size()), argv.data());
        return testing::internal::GetCapturedStderr();
    }

    std::unique_ptr<PulsarionApp> fApplication;
};

} // namespace

TEST_F(PulsarionAppTest, RecordsItsIdentityInTheApplicationFile)
{
    EXPECT_STREQ(fApplication->Signature(), "application/x-vnd.Kelvaris.Pulsarion");
    EXPECT_STREQ(fApplication->Name(), "Pulsarion");
    EXPECT_STREQ(fApplication->Date(), "16 November 2000");
    EXPECT_STREQ(fApplication->HelpName(), "x-vnd.Kelvaris.Pulsarion");
    EXPECT_STREQ(LibGetAppVersion(fApp.c_str()), "1.2.6");
    // At every start, and a start that finds it there leaves the file as it is.
    const ino_t before = Inode();
    // Destroyed first, because assigning the new object alone would build it while the old one
    // still exists.
    fApplication.reset();
    fApplication = std::make_unique<PulsarionApp>();
    // An unchanged inode shows that the second start did not put a new file in place of the old
    // one.
    EXPECT_EQ(Inode(), before);
    EXPECT_TRUE(StillRuns());
}

TEST_F(PulsarionAppTest, OnlyScmpAloneAllowsSavingComparisons)
{
    // Each entry misses the exact form in one way: an extra argument, a longer word, capitals, no
    // dash, or -scmp standing where -help takes its file. They run before the accepted form, so
    // the flag is checked while nothing has yet granted it.
    const std::vector<std::vector<std::string>> refused = {
        {"-scmp", "more"}, {"-scmpx"}, {"-SCMP"}, {"scmp"}, {"-help", "-scmp"}};
    for (const std::vector<std::string>& args : refused) {
        // Looks only for the word of the grant, as a refused line may still print a message of its
        // own.
        EXPECT_EQ(Arguments(args).find("Allowed"), std::string::npos) << args[0];
        EXPECT_FALSE(fApplication->MaySaveComparisons()) << args[0];
    }
    EXPECT_EQ(Arguments({"-scmp"}), "Allowed to save comparisons\n");
    EXPECT_TRUE(fApplication->MaySaveComparisons());
}

TEST_F(PulsarionAppTest, HelpWithoutExactlyOneFileIsReportedAndTheProgramGoesOn)
{
    EXPECT_EQ(Arguments({"-help"}), "Help file requred\n");
    EXPECT_EQ(Arguments({"-help", "a.help", "b.help"}), "Help file requred\n");
    // A wrong number of files leaves the status at 0, unlike a named file that does not exist,
    // which sets it to 1.
    EXPECT_EQ(fApplication->ExitStatus(), 0);
    // Opened after the calls, to see what they left in the file.
    LibAppResource resources(fApp.c_str(), 0);
    EXPECT_FALSE(resources.HasResource('RAWT', kHelpResourceId));
}

TEST_F(PulsarionAppTest, HelpWithAFilePacksItIntoTheApplicationFile)
{
    const std::string help = fBox.Path("x-vnd.Kelvaris.Pulsarion.help");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // ArgvReceived reads it.
    std::ofstream(help) << "<CONTENTS></CONTENTS>\n";
    EXPECT_EQ(Arguments({"-help", help}), help + " added to application\n");
    EXPECT_EQ(fApplication->ExitStatus(), 0);
    LibAppResource resources(fApp.c_str(), 0);
    const char* name = nullptr;
    ASSERT_TRUE(resources.GetResourceInfo('RAWT', kHelpResourceId, &name, nullptr));
    // The resource carries this fixed name, not the path given on the command line.
    EXPECT_STREQ(name, "kv:help");
    EXPECT_TRUE(StillRuns());
}

TEST_F(PulsarionAppTest, HelpWithAMissingFileChangesNothingAndFails)
{
    const std::string missing = fBox.Path("none.help");
    EXPECT_EQ(Arguments({"-help", missing}), missing + " does not exist\n");
    EXPECT_EQ(fApplication->ExitStatus(), 1);
    LibAppResource resources(fApp.c_str(), 0);
    EXPECT_FALSE(resources.HasResource('RAWT', kHelpResourceId));
}

TEST_F(PulsarionAppTest, OneAboutWindowAtATime)
{
    fApplication->DisplayAboutWindow();
    LibAboutWindow* first = fApplication->AboutWindow();
    ASSERT_NE(first, nullptr);
    fApplication->DisplayAboutWindow();
    EXPECT_EQ(fApplication->AboutWindow(), first) << "asked again, the same one comes forward";
    // A window must be locked by the caller of Quit, which also destroys it, so no Unlock follows
    // and first must not be used afterwards.
    ASSERT_TRUE(first->Lock());
    EXPECT_FALSE(first->IsHidden());
    first->Quit();
    // The application drops its pointer on this message, which the test delivers by hand. Until
    // then AboutWindow would still return the window that is gone.
    BMessage closed(kLibAboutClosed);
    fApplication->MessageReceived(&closed);
    EXPECT_EQ(fApplication->AboutWindow(), nullptr);
    fApplication->DisplayAboutWindow();
    LibAboutWindow* second = fApplication->AboutWindow();
    // Checked only against null: the new window may get the address of the destroyed one, so
    // comparing it with first would prove nothing.
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->Lock());
    second->Quit();
}

TEST_F(PulsarionAppTest, OneSystemWindowAtATimeAndShiftF1OpensTheHelpWindowUntilQuitting)
{
    BMessage system(kShowSystem);
    fApplication->MessageReceived(&system);
    BWindow* first = fApplication->SysWindow();
    ASSERT_NE(first, nullptr);
    // A second request while the window is open must return the same object, not build another.
    fApplication->MessageReceived(&system);
    EXPECT_EQ(fApplication->SysWindow(), first);
    ASSERT_TRUE(first->Lock());
    first->Quit();
    // The system window follows the same course as the about window, with its own closing message.
    BMessage closed(kAboutSysClosed);
    fApplication->MessageReceived(&closed);
    EXPECT_EQ(fApplication->SysWindow(), nullptr);

    BMessage help('help');
    // Strings added under one name keep their order, so the views run from the innermost outwards:
    // cpustring lies in cpubox, which lies in bgview.
    help.AddString("window", "PulsarionWin");
    help.AddString("view", "cpustring");
    help.AddString("view", "cpubox");
    help.AddString("view", "bgview");
    fApplication->MessageReceived(&help);
    EXPECT_NE(fApplication->Help().Window(), nullptr);
    // Closing the help window hides it; quitting the application closes it.
    EXPECT_TRUE(fApplication->QuitRequested());
    // Agreeing to quit is not enough: QuitRequested must also have let go of the help window by
    // the time it returns.
    EXPECT_EQ(fApplication->Help().Window(), nullptr);
}
