// The results window's "Save..." on a private X server, driven as a user would with
// xdotool: the partial-run question, the unknown-devices form, the save panel into a chosen
// folder, the e-mail alert with a configuration text, and the mail that a real SMTP server
// on 127.0.0.1 receives; then the same without zip, without tar, and with no server. Each
// test skips when Xvfb, xdotool, ImageMagick's import or python3-aiosmtpd is missing.
#define KITDEMO_PATH RESULTSWIN_DEMO_PATH
#include "kits/interface/EndToEnd.h"
#include "kits/interface/XWindows.h"

#include "export/ExportFixtures.h"
#include "support/LeftBehind.h"

#include <set>
#include <thread>

namespace {

using e2e::Box;
using e2e::Child;

using e2e::XWindow;

class ExportEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (test::SmtpSink::Python().empty())
            GTEST_SKIP() << "needs python3 with aiosmtpd (python3-aiosmtpd)";
        if (e2e::FindProgram("unzip").empty() || e2e::FindProgram("zip").empty())
            GTEST_SKIP() << "needs zip and unzip (zip, unzip)";
        fX = XOpenDisplay(fDisplay.c_str());
        ASSERT_NE(fX, nullptr);
        for (const char* folder : {"base", "base/chosen", "tmp", "mail", "bin", "nobin"})
            mkdir(fDir.Path(folder).c_str(), 0700);
        // A PATH with zip and nothing else the program could reach for (no mail program).
        ASSERT_EQ(symlink(e2e::FindProgram("zip").c_str(), fDir.Path("bin/zip").c_str()), 0);
        fSink = std::make_unique<test::SmtpSink>(fDir.Path("mail"));
        ASSERT_TRUE(fSink->Running());
        fTmpBefore = test::ProgramNamesInTmp();
    }
    void TearDown() override
    {
        // The demo reads no commands: it is ended, not asked to quit. The connection goes
        // before the server does.
        fDemo.reset();
        if (fX != nullptr)
            XCloseDisplay(fX);
        fX = nullptr;
        e2e::EndToEnd::TearDown();
    }

    void StartResults(std::vector<std::string> options, const std::string& path)
    {
        std::vector<std::string> argv{RESULTSWIN_DEMO_PATH, "1"};
        argv.insert(argv.end(), options.begin(), options.end());
        std::vector<std::string> env;
        for (const std::string& entry : fEnv)
            if (entry.rfind("PATH=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0 &&
                entry.rfind("PULSARION_", 0) != 0)
                env.push_back(entry);
        env.push_back("PATH=" + path);
        env.push_back("TMPDIR=" + fDir.Path("tmp"));
        env.push_back("PULSARION_SMTP_URL=" + fSink->Url());
        env.push_back("PULSARION_SUPPORT_EMAIL=results@example.org");
        env.push_back("PULSARION_MAIL_FROM=tester@example.org");
        fDemo = std::make_unique<Child>(argv, env, true, false, fDir.Path("base").c_str());
        ASSERT_TRUE(fDemo->Started());
        ASSERT_TRUE(ReadUntil("ready")) << "resultswin-demo came up";
        fResults = fFrames["results"];
        ASSERT_GT(fResults.right, fResults.left);
    }

    XWindow WaitWindow(const std::string& title, int seconds = 60)
    {
        return e2e::WaitWindow(fX, title, seconds);
    }

    // With PULSARION_E2E_SHOTS naming a folder, a screenshot of each step lands there.
    void Shot(const char* step)
    {
        if (const char* folder = getenv("PULSARION_E2E_SHOTS"))
            Take((std::string(folder) + "/" + step + ".png").c_str());
    }
    // Return with the pointer over the window: its default button.
    void Confirm(const XWindow& window)
    {
        PointAt(window.frame.CentreX(), window.frame.top + 10);
        Xdotool({"key", "Return"});
    }
    void CloseBox(const XWindow& window) { e2e::CloseBox(fX, window); }

    // "Save..." (the default button), "Yes" to the partial run.
    void AskToSave()
    {
        PointAt(fResults.CentreX(), fResults.bottom - 40);
        Xdotool({"key", "Return"});
        Confirm(WaitWindow(""));
    }
    // Into the folder "chosen" and Save under the proposed name.
    void SaveIntoChosen()
    {
        XWindow panel = WaitWindow("Save");
        ASSERT_NE(panel.id, 0u);
        Shot("panel");
        ClickAt(panel.frame.left + 48, panel.frame.top + 51, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ClickAt(panel.frame.left + 300, panel.frame.top + 262);
        Shot("panel-chosen");
        Xdotool({"key", "Return"});
    }
    // Types the configuration into the e-mail alert and chooses "E-mail".
    void Email(const std::string& configuration)
    {
        XWindow alert = WaitWindow("alert");
        ASSERT_NE(alert.id, 0u);
        PointAt(alert.frame.CentreX(), alert.frame.top + 10);
        Xdotool({"type", "--delay", "30", configuration});
        Shot("email");
        Xdotool({"key", "Return"});
    }
    // The results file inside what was saved, the archive layer by layer.
    std::string ResultsIn(const std::string& zip)
    {
        EXPECT_EQ(exportfix::ZipMembers(zip), "Pulsarion.results\n");
        std::ofstream(fDir.Path("unzipped.tar"), std::ios::binary)
            << exportfix::ZipMember(zip, "Pulsarion.results");
        return exportfix::TarMember(fDir.Path("unzipped.tar"), "results/Pulsarion.results");
    }
    void ExpectNothingLeftBehind()
    {
        EXPECT_EQ(test::ProgramNamesInTmp(), fTmpBefore) << "the program wrote into /tmp itself";
        std::string left = exportfix::Output(
            "ls -A " + exportfix::Quoted(fDir.Path("tmp")) + "/pulsarion-* 2>/dev/null");
        EXPECT_EQ(left, "") << "scratch left in the private temporary folder";
    }
    void EndDemo()
    {
        fDemo.reset();
    }

    test::ScratchDir fDir{"pulsarion-export-e2e"};
    std::unique_ptr<test::SmtpSink> fSink;
    std::set<std::string> fTmpBefore;
    Display* fX = nullptr;
    Box fResults;
};

} // namespace

TEST_F(ExportEndToEnd, SaveIntoTheChosenFolderAndEmailTheZip)
{
    StartResults({"--devices=known"}, fDir.Path("bin"));
    AskToSave();
    SaveIntoChosen();
    Email("Dual Athlon MP 1.2");
    test::ReceivedMail mail;
    ASSERT_TRUE(fSink->Wait(1, &mail, 60));
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"results@example.org"});
    EXPECT_EQ(mail.headers["Subject"], "Pulsarion results");
    EXPECT_EQ(mail.body, "Results for : Dual Athlon MP 1.2.");
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].name, "Pulsarion.results.zip");
    const std::string zip = fDir.Path("base/chosen/Pulsarion.results.zip");
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(zip));
    EXPECT_EQ(exportfix::Output("ls -A " + exportfix::Quoted(fDir.Path("base/chosen"))),
              "Pulsarion.results.zip\n");
    std::string results = ResultsIn(zip);
    EXPECT_EQ(results.rfind("1.0\n", 0), 0u) << results.substr(0, 40);
    EXPECT_GT(results.size(), 100u);
    EXPECT_EQ(fSink->Count(), 1);
    ExpectNothingLeftBehind();
}

TEST_F(ExportEndToEnd, WithoutZipWithoutTarAndWithoutAServer)
{
    // No zip on PATH: the archive under the chosen name, and the message about zip.
    StartResults({"--devices=known"}, fDir.Path("nobin"));
    AskToSave();
    SaveIntoChosen();
    XWindow told = WaitWindow("");
    ASSERT_NE(told.id, 0u);
    Shot("nozip");
    Confirm(told);
    Email("no zip");
    test::ReceivedMail mail;
    ASSERT_TRUE(fSink->Wait(1, &mail, 60));
    const std::string tar = fDir.Path("base/chosen/Pulsarion.results");
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].name, "Pulsarion.results");
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(tar));
    EXPECT_NE(exportfix::TarMembers(tar).find("results/Pulsarion.results\n"), std::string::npos);
    EXPECT_EQ(mail.body, "Results for : no zip.");
    EndDemo();
    unlink(tar.c_str());

    // No tar: the plain results file.
    StartResults({"--devices=known", "--no-tar"}, fDir.Path("bin"));
    AskToSave();
    SaveIntoChosen();
    Email("no tar");
    mail = test::ReceivedMail();
    ASSERT_TRUE(fSink->Wait(2, &mail, 60));
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].name, "Pulsarion.results");
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(tar));
    EXPECT_EQ(mail.parts[0].bytes.rfind("1.0\n", 0), 0u);
    EndDemo();
    unlink(tar.c_str());

    // No server: the failure alert, and the file stays.
    StartResults({"--devices=known"}, fDir.Path("bin"));
    fSink->Stop();
    AskToSave();
    SaveIntoChosen();
    Email("no server");
    XWindow failure = WaitWindow("");
    ASSERT_NE(failure.id, 0u);
    Shot("failure");
    EXPECT_FALSE(exportfix::ZipMembers(fDir.Path("base/chosen/Pulsarion.results.zip")).empty());
    Confirm(failure);
    EXPECT_EQ(fSink->Count(), 2);
    ExpectNothingLeftBehind();
}

TEST_F(ExportEndToEnd, TheUnknownDevicesFormComesFirstAndTravelsInThePack)
{
    StartResults({"--devices=unknown"}, fDir.Path("bin"));
    AskToSave();
    XWindow form = WaitWindow("Unknown Devices");
    ASSERT_NE(form.id, 0u);
    // The vendor field of the second display device: box at (10, 75), field row 2.
    ClickAt(form.frame.left + 10 + 8 + 57 + 60, form.frame.top + 75 + 18 + 25 + 10);
    Xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
             "BackSpace", "BackSpace"});
    Xdotool({"type", "--delay", "30", "Acme"});
    Shot("form");
    CloseBox(form);
    SaveIntoChosen();
    Email("with devices");
    test::ReceivedMail mail;
    ASSERT_TRUE(fSink->Wait(1, &mail, 60));
    const std::string zip = fDir.Path("base/chosen/Pulsarion.results.zip");
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(zip));
    ResultsIn(zip);
    std::string devices = exportfix::TarMember(fDir.Path("unzipped.tar"), "results/unknown_devices");
    EXPECT_NE(devices.find("Vendor id <0x00A0>, Device id <0x0ABC>, Vendor <Unknown,Acme>"),
              std::string::npos)
        << devices;
    EXPECT_NE(devices.find("pci class = <4>, type = <Multimedia>"), std::string::npos);
    ExpectNothingLeftBehind();
}
