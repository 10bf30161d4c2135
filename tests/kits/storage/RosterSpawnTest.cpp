/*
 * Exercises child processes at two levels: direct calls to the storage spawn functions, and
 * launches through be_roster that end in xdg-open or xdg-email. The spawn tests run a probe
 * executable that writes what it saw into the file named by STORAGE_PROBE_OUT, and read that file
 * back once the child has ended. The roster tests put FakeTools on top of the sandbox and compare
 * the calls it recorded. Both fixtures hold a StorageSandbox, so tests may change PATH or
 * PULSARION_APP_FILE and leave the restoring to its destructor.
 */
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/Entry.h"
#include "kits/storage/FakeTools.h"
#include "kits/storage/File.h"
#include "kits/storage/Path.h"
#include "kits/storage/Roster.h"
#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Calls = std::vector<std::vector<std::string>>;

class SpawnToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // scratch folder.
        ASSERT_TRUE(fBox.Ok());
        fOut = fBox.Path("probe.out");
        // The probe inherits this variable and opens the file with "w", so a read after a run sees
        // that run's output alone.
        setenv("STORAGE_PROBE_OUT", fOut.c_str(), 1);
    }
    // StorageSandbox does not save this variable, so it must be unset here.
    void TearDown() override { unsetenv("STORAGE_PROBE_OUT"); }

    StorageSandbox fBox;
    std::string fOut;
};

TEST_F(SpawnToolTest, ArgumentsArriveWholeAndTheDirectoryChangesInTheChildOnly)
{
    // Each value holds something that a shell or an option parser could split, expand or drop. The
    // empty last one must still arrive as an argument of its own, which shows as a blank line at
    // the end of the output.
    const std::vector<std::string> args = {"-a leading dash", "spaces  and\ttabs",
                                           "quote\"s and 'single'", "semi;colon && $(x) `y`", ""};
    ASSERT_EQ(storage::RunTool(STORAGE_PROBE, args), 0);
    std::string expected = "storage probe ok\n";
    for (const std::string& arg : args)
        expected += arg + "\n";
    EXPECT_EQ(StorageSandbox::Read(fOut), expected);

    char before[PATH_MAX];
    ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
    storage::ToolRun how;
    how.directory = fBox.Path("home");
    ASSERT_EQ(storage::RunTool(STORAGE_PROBE, {"--cwd"}, how), 0);
    // The probe prints getcwd(), which has symbolic links resolved, so this comparison needs a
    // sandbox path without links in it.
    EXPECT_EQ(StorageSandbox::Read(fOut), "storage probe ok\n" + fBox.Path("home") + "\n");
    char after[PATH_MAX];
    ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
    // The working directory belongs to the whole process, so a change made in the parent would
    // show here.
    EXPECT_STREQ(before, after);

    // The probe exits with 3 for "--fail", and RunTool hands that status through. A result of -1
    // means the tool did not start, whether the program or the requested directory is missing.
    EXPECT_EQ(storage::RunTool(STORAGE_PROBE, {"--fail"}), 3);
    EXPECT_EQ(storage::RunTool(fBox.Path("no-such-tool"), {}), -1);
    how.directory = fBox.Path("no-such-folder");
    EXPECT_EQ(storage::RunTool(STORAGE_PROBE, {}, how), -1);
}

// What this process ignores or blocks never reaches a child; only a child that asks for
// it leaves our session.
TEST_F(SpawnToolTest, ChildrenStartWithDefaultSignalsAndTheSessionAsked)
{
    // Ignored signals and the signal mask both survive exec. Setting them in the parent first
    // makes a child that was not reset print "SIGPIPE ignored" or "blocked some".
    struct sigaction ignore = {}, oldPipe;
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &oldPipe), 0);
    sigset_t term, oldMask;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, &oldMask), 0);

    struct Case {
        bool ownSession;
        const char* session;
    };
    // The probe prints "own" when its session id equals its process id, that is, when it leads a
    // session.
    const Case kCases[] = {{false, "shared"}, {true, "own"}};
    for (const Case& c : kCases) {
        storage::SpawnOptions options;
        options.ownSession = c.ownSession;
        char* argv[] = {const_cast<char*>(STORAGE_PROBE), const_cast<char*>("--signals"), NULL};
        pid_t pid = storage::Spawn(STORAGE_PROBE, argv, options);
        ASSERT_GT(pid, 0);
        int status = 0;
        // The wait must come before the read, because the probe's output is complete only once it
        // has exited.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(StorageSandbox::Read(fOut), std::string("storage probe ok\nSIGPIPE default\n"
                                                          "blocked none\nsession ") +
                                                  c.session + "\n")
            << "own session: " << c.ownSession;
    }
    // A program that cannot be executed is reported by Spawn itself as -1, not as a valid pid
    // whose child fails later.
    char* argv[] = {const_cast<char*>("missing"), NULL};
    EXPECT_EQ(storage::Spawn(fBox.Path("no-such-tool").c_str(), argv), -1);

    // The fixture does not cover signal state, so the test puts back the mask and the SIGPIPE
    // action itself.
    pthread_sigmask(SIG_SETMASK, &oldMask, NULL);
    sigaction(SIGPIPE, &oldPipe, NULL);
}

TEST_F(SpawnToolTest, PathsThatLookLikeOptionsAndTheSearchPath)
{
    // A relative name with a leading dash could be taken for an option; "./" keeps it naming the
    // same file. An absolute path starts with a slash and needs no change.
    EXPECT_EQ(storage::PathArgument("-rf"), "./-rf");
    EXPECT_EQ(storage::PathArgument("/abs/-x"), "/abs/-x");
    EXPECT_EQ(storage::PathArgument("plain"), "plain");

    FakeTools tools(fBox);
    EXPECT_EQ(storage::FindInPath("xdg-open"), tools.Bin() + "/xdg-open");
    // The value is ":<sandbox>/empty::", which has three empty entries around one folder. A search
    // that finds nothing gives an empty string.
    setenv("PATH", (":" + fBox.Path("empty") + "::").c_str(), 1);
    EXPECT_EQ(storage::FindInPath("xdg-open"), "");
}

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    StorageSandbox fBox;
};

TEST_F(RosterTest, TheApplicationFileIsTheExecutableOrTheTestOverride)
{
    char self[PATH_MAX] = {};
    // readlink() does not terminate its result; the zeroed buffer and the size less one leave room
    // for the final null.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    app_info info;
    ASSERT_EQ(be_roster->GetRunningAppInfo(B_CURRENT_TEAM, &info), B_OK);
    EXPECT_EQ(std::string(BPath(&info.ref).Path()), self);
    EXPECT_EQ(info.team, getpid());
    // An id other than this process's own is refused, whether or not such a process exists.
    EXPECT_EQ(be_roster->GetRunningAppInfo(getpid() + 1, &info), B_BAD_TEAM_ID);

    std::string copy = fBox.Path("app copy");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, copy));
    {
        // The inner scope destroys appInfo before the file it points to, and both are gone before
        // the roster looks at the copy.
        BFile file(copy.c_str(), B_READ_WRITE);
        BAppFileInfo appInfo(&file);
        ASSERT_EQ(appInfo.SetSignature("application/x-vnd.Test-Probe"), B_OK);
    }
    setenv("PULSARION_APP_FILE", copy.c_str(), 1);
    // The lookup ignores case, while the signature returned below keeps the case stored in the
    // file.
    ASSERT_EQ(be_roster->GetAppInfo("application/x-vnd.test-probe", &info), B_OK);
    EXPECT_EQ(std::string(BPath(&info.ref).Path()), copy);
    EXPECT_STREQ(info.signature, "application/x-vnd.Test-Probe");
    EXPECT_TRUE(be_roster->IsRunning("application/x-vnd.Test-Probe"));
    EXPECT_TRUE(be_roster->IsRunning(&info.ref));
    EXPECT_FALSE(be_roster->IsRunning(B_BROWSER_SIGNATURE));
    EXPECT_EQ(be_roster->GetAppInfo(B_BROWSER_SIGNATURE, &info), B_ERROR);
    // The application's own signature does not start a second instance.
    EXPECT_EQ(be_roster->Launch("application/x-vnd.Test-Probe"), B_ALREADY_RUNNING);
}

TEST_F(RosterTest, BrowserAndDesktopShellBecomeXdgOpen)
{
    FakeTools tools(fBox);
    std::string file = fBox.Path("home/a file; with 'quotes'");
    StorageSandbox::Write(file, "x");
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);

    BMessage argv(B_ARGV_RECEIVED);
    // The first argv string is the program name and is not passed on: of the two strings here,
    // xdg-open receives just the URL.
    argv.AddString("argv", "NetPositive");
    argv.AddString("argv", "https://example.org/a b?c=d&e");
    argv.AddInt32("argc", 2);
    team_id team = -1;
    ASSERT_EQ(be_roster->Launch(B_BROWSER_SIGNATURE, &argv, &team), B_OK);
    EXPECT_GT(team, 0);
    BMessage open(B_REFS_RECEIVED);
    open.AddRef("refs", &ref);
    ASSERT_EQ(be_roster->Launch(B_TRACKER_SIGNATURE, &open), B_OK);
    // Between them the two Tracker messages must yield one call for the file and one for the
    // folder that holds it.
    BMessage info(B_TRACKER_GET_INFO);
    info.AddRef("refs", &ref);
    ASSERT_EQ(be_roster->Launch(B_TRACKER_SIGNATURE, &info), B_OK);

    Calls calls = tools.Calls(3, "xdg-open");
    // The launched tools are separate processes and may record their calls in any order, so both
    // lists are sorted before they are compared.
    std::sort(calls.begin(), calls.end());
    Calls expected = {{"https://example.org/a b?c=d&e"}, {fBox.Path("home")}, {file}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);

    entry_ref app;
    ASSERT_EQ(be_roster->FindApp(B_BROWSER_SIGNATURE, &app), B_OK);
    EXPECT_EQ(std::string(BPath(&app).Path()), tools.Bin() + "/xdg-open");
}

TEST_F(RosterTest, MailProgramBecomesXdgEmail)
{
    FakeTools tools(fBox);
    BMessage argv(B_ARGV_RECEIVED);
    argv.AddString("argv", "EMail");
    argv.AddString("argv", "mailto:support@example.org");
    // Option and value travel in one string. The outer pair of quotes is removed and inner ones
    // stay, so -body "a "quoted"; body" becomes the two arguments --body and a "quoted"; body. The
    // address moves to the end.
    argv.AddString("argv", "-subject \"Pulsarion results\"");
    argv.AddString("argv", "-body \"a \"quoted\"; body\"");
    argv.AddInt32("argc", 4);
    ASSERT_EQ(be_roster->Launch(B_MAIL_SIGNATURE, &argv), B_OK);
    Calls calls = tools.Calls(1, "xdg-email");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              (std::vector<std::string>{"--subject", "Pulsarion results", "--body",
                                        "a \"quoted\"; body", "mailto:support@example.org"}));
}

TEST_F(RosterTest, RefusesWhatCannotBeLaunchedSafely)
{
    FakeTools tools(fBox);
    struct Case {
        const char* signature;
        // These are arguments alone, without the leading program name that an argv message
        // carries.
        std::vector<const char*> args;
        status_t status;
    };
    // For the browser, a leading dash is refused in any position, and so is an empty list. Mail
    // needs an address, so a subject alone is a bad value. Signatures without a known program get
    // a different status.
    const Case kCases[] = {
        {B_BROWSER_SIGNATURE, {"--help"}, B_BAD_VALUE},
        {B_BROWSER_SIGNATURE, {"ok", "-x"}, B_BAD_VALUE},
        {B_BROWSER_SIGNATURE, {}, B_BAD_VALUE},
        {B_MAIL_SIGNATURE, {"-subject \"s\""}, B_BAD_VALUE},
        {B_MAIL_SIGNATURE, {"--mailto:x@y"}, B_BAD_VALUE},
        {"application/x-vnd.Be-NoSuchApp", {"x"}, B_LAUNCH_FAILED_APP_NOT_FOUND},
        {"not a type", {"x"}, B_LAUNCH_FAILED_APP_NOT_FOUND},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(be_roster->Launch(c.signature, static_cast<int>(c.args.size()), c.args.data()),
                  c.status)
            << c.signature << " " << (c.args.empty() ? "" : c.args[0]);
    }
    // A refusal must come before any tool is started, so neither tool may have a recorded call.
    EXPECT_TRUE(tools.Collect("xdg-open").empty());
    EXPECT_TRUE(tools.Collect("xdg-email").empty());

    setenv("PATH", fBox.Path("empty").c_str(), 1);
    const char* url[] = {"https://example.org"};
    // The URL is valid here and only the tool is missing. Launch and FindApp report that with
    // different codes.
    EXPECT_EQ(be_roster->Launch(B_BROWSER_SIGNATURE, 1, url), B_LAUNCH_FAILED);
    entry_ref app;
    EXPECT_EQ(be_roster->FindApp(B_BROWSER_SIGNATURE, &app), B_LAUNCH_FAILED_APP_NOT_FOUND);
}

} // namespace
