// The help, the manual and the about-system window as an installed program shows them:
// the build is installed into a staging folder, helpdemo (the help's stand-in of the
// desktop program) is put beside the installed programs and run from there on a private
// X server, started in / with a fresh temporary folder, so that the help can only come
// from the program's own resources and the manual only from the staging folder. A
// recording xdg-open stands first on PATH. Skips without Xvfb, xdotool and import.
#define KITDEMO_PATH HELPDEMO_PATH
#include "kits/interface/EndToEnd.h"

#include "kits/storage/StorageSandbox.h"
#include "support/StagedInstall.h"

namespace {

using e2e::Box;
using e2e::Child;
using e2e::RunProgram;

class InstalledHelp : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(fBox.Ok());
        std::string stage = fBox.Path("stage");
        std::vector<std::string> env = fEnv;
        env.push_back("DESTDIR=" + stage);
        ASSERT_TRUE(Install(env));
        fRoot = stage + PULSARION_PREFIX;
        fProgram = fRoot + "/bin/helpdemo";
        ASSERT_TRUE(StorageSandbox::Copy(HELPDEMO_PATH, fProgram));
        fManual = fRoot + "/share/doc/pulsarion/PulsarionSUM";
        ASSERT_TRUE(StorageSandbox::Exists(fManual));

        std::string bin = fBox.Path("fakebin");
        fOpened = fBox.Path("xdg-open.log");
        mkdir(bin.c_str(), 0700);
        ASSERT_TRUE(StorageSandbox::Write(
            bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + fOpened +
                                   ".part\"\nmv \"" + fOpened + ".part\" \"" + fOpened + "\"\n"));
        chmod((bin + "/xdg-open").c_str(), 0700);
        fTemp = fBox.Path("tmp");
        std::vector<std::string> demoEnv;
        for (const std::string& e : fEnv)
            if (e.rfind("PATH=", 0) != 0 && e.rfind("TMPDIR=", 0) != 0 &&
                e.rfind("PULSARION_APP_FILE=", 0) != 0)
                demoEnv.push_back(e);
        demoEnv.push_back("PATH=" + bin + ":/usr/bin:/bin");
        demoEnv.push_back("TMPDIR=" + fTemp);
        fDemo =
            std::make_unique<Child>(std::vector<std::string>{fProgram}, demoEnv, true, false, "/");
        ASSERT_TRUE(fDemo->Started());
        ASSERT_TRUE(ReadUntil("ready")) << "helpdemo came up";
    }

    static bool Install(const std::vector<std::string>& env)
    {
        return test::InstallBuild(PULSARION_CMAKE, PULSARION_BUILD_DIR, env);
    }

    // Shift+F1 over the middle of a control of the window with that title.
    void AskHelpOver(const char* title, const Box& box)
    {
        Xdotool({"search", "--name", std::string("^") + title + "$", "windowfocus"});
        // The pointer must move inside the window for it to know the view under it.
        Xdotool({"mousemove", std::to_string(box.left + 2), std::to_string(box.top + 2)});
        Xdotool({"mousemove", std::to_string(box.CentreX()), std::to_string(box.CentreY())});
        Xdotool({"key", "shift+F1"});
    }

    // The first line of the page the help window shows next.
    std::string NextPage()
    {
        std::string line;
        EXPECT_TRUE(ReadUntil("help shown ", &line));
        return line.substr(std::string("help shown ").size());
    }

    // Clicks an item of the application-icon menu, which opens below the bar.
    void ChooseFromIconMenu(int itemTop)
    {
        Box bar = fFrames["menubar"];
        Xdotool({"search", "--name", "^Pulsarion$", "windowfocus"});
        Xdotool({"mousemove", std::to_string(bar.left + 15), std::to_string(bar.top + 7)});
        Xdotool({"click", "1"});
        usleep(300000);
        Xdotool({"mousemove", std::to_string(bar.left + 40), std::to_string(bar.top + itemTop)});
        Xdotool({"click", "1"});
    }

    StorageSandbox fBox;
    std::string fRoot, fProgram, fManual, fOpened, fTemp;
};

TEST_F(InstalledHelp, ShiftF1OpensThePackedHelpAtTheControlAndClosingOnlyHides)
{
    AskHelpOver("Pulsarion", fFrames["whetstone"]);
    std::string line;
    ASSERT_TRUE(ReadUntil("help ", &line));
    EXPECT_EQ("help PulsarionWin/cpuwhetstone/cpubox/bgview", line);
    EXPECT_EQ("Whetstone", NextPage());
    // Nothing beside the program, nothing in the temporary folder: the help was unpacked
    // from the program itself.
    EXPECT_TRUE(StorageSandbox::Exists(fTemp + "/pulsarion-" + std::to_string(geteuid()) +
                                       "/x-vnd.Kelvaris.Pulsarion.help"));

    AskHelpOver("Results", fFrames["save"]);
    EXPECT_EQ("Saving and sending", NextPage());

    fDemo->Send("close-help");
    EXPECT_EQ("(hidden)", NextPage());
    AskHelpOver("Pulsarion", fFrames["whetstone"]);
    EXPECT_EQ("Whetstone", NextPage()) << "the same window comes back";
}

TEST_F(InstalledHelp, SystemOpensOnceAndHelpOpensTheInstalledManual)
{
    ChooseFromIconMenu(46);
    std::string line;
    ASSERT_TRUE(ReadUntil("system open", &line));
    ASSERT_TRUE(ReadUntil("frame system", &line));
    ChooseFromIconMenu(46);
    // The next line: the window brought to the front, not a second one opened.
    ASSERT_TRUE(ReadUntil("", &line));
    EXPECT_EQ(0u, line.rfind("frame system", 0)) << line;

    ChooseFromIconMenu(27);
    ASSERT_TRUE(ReadUntil("manual asked", &line));
    std::string opened;
    for (int i = 0; i < 400 && !StorageSandbox::Exists(fOpened); i++)
        usleep(25000);
    opened = StorageSandbox::Read(fOpened);
    // A manual installed on this machine under the configured prefix would come first.
    if (!StorageSandbox::Exists(std::string(PULSARION_PREFIX) +
                                "/share/doc/pulsarion/PulsarionSUM"))
        EXPECT_EQ("file://" + fManual + "\n", opened);
    else
        EXPECT_NE(std::string::npos, opened.find("/share/doc/pulsarion/PulsarionSUM")) << opened;
}

} // namespace
