// A new user's whole journey through the installed pulsarion on a private X server, driven
// only by real input: the build installed into a staging folder and started from there
// with a home, data, configuration and temporary folders of its own; Strings, Memory and
// Whetstone ticked and tested; the results saved into a chosen folder and e-mailed to a
// mail server on 127.0.0.1; the comparison with another machine's results file dropped on
// the chart, in percent; help on a control; the system and about windows; Quit. Each step
// is checked as a user sees it, by window titles, the program's trace of what it shows,
// the pixels of the bars, the mail received and the files left behind.
//
// With PULSARION_E2E_SHOTS naming a folder, each window is photographed there. With
// PULSARION_JOURNEY_COUNTS=real the program runs with its own test counts instead of the
// engine's tiny ones (by hand, and for the pictures). The time of each step and the rows
// of the results are printed at the end.
#define KITDEMO_PATH PULSARION_PATH
#include "kits/interface/EndToEnd.h"
#include "kits/interface/XWindows.h"

#include "export/ExportFixtures.h"
#include "results/CpuColors.h"
#include "support/LeftBehind.h"
#include "support/StagedInstall.h"

#include <map>
#include <numeric>
#include <sched.h>
#include <set>

namespace {

using e2e::Box;
using e2e::Child;
using e2e::XWindow;
using Clock = std::chrono::steady_clock;

const char* const kConfiguration = "Journey machine, two processors";
const char* const kSupport = "results@example.org";

class Journey : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (test::SmtpSink::Python().empty())
            GTEST_SKIP() << "needs python3 with aiosmtpd (python3-aiosmtpd)";
        for (const char* tool : {"zip", "unzip", "tar"})
            if (e2e::FindProgram(tool).empty())
                GTEST_SKIP() << "needs " << tool << " (zip, unzip, tar)";
        ASSERT_TRUE(fBox.Ok());
        fX = XOpenDisplay(fDisplay.c_str());
        ASSERT_NE(fX, nullptr);
        for (const char* folder :
             {"stage", "home", "home/.config", "home/.local", "home/.local/share", "home/.cache",
              "runtime", "tmp", "work", "work/chosen", "downloads", "mail", "fakebin"})
            ASSERT_EQ(mkdir(fBox.Path(folder).c_str(), 0700), 0) << folder;
        fStarted = Clock::now();

        std::vector<std::string> installEnv = fEnv;
        installEnv.push_back("DESTDIR=" + fBox.Path("stage"));
        ASSERT_TRUE(test::InstallBuild(PULSARION_CMAKE, PULSARION_BUILD_DIR, installEnv));
        fProgram = fBox.Path("stage") + PULSARION_PREFIX + "/bin/pulsarion";
        ASSERT_EQ(access(fProgram.c_str(), X_OK), 0) << fProgram;

        // What the program would hand to the desktop is written down instead.
        for (const char* tool : {"xdg-open", "xdg-email"}) {
            const std::string script = fBox.Path("fakebin/") + tool;
            std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \""
                                  << fBox.Path(std::string(tool) + ".log") << "\"\n";
            chmod(script.c_str(), 0700);
        }
        fSink = std::make_unique<test::SmtpSink>(fBox.Path("mail"));
        if (!fSink->Running())
            GTEST_SKIP() << "the mail server (tests/kits/mail/smtp_sink.py) could not start";

        // Two processors where there are two: a rate and a bar colour for each.
        fCpus = e2e::PickCpus(2, fCpuList);
        fTaskset = e2e::FindProgram("taskset");
        if (fTaskset.empty())
            fCpus = e2e::PickCpus(CPU_SETSIZE, fCpuList);
        fTmpBefore = test::ProgramNamesInTmp();
        Step("install");
    }

    void TearDown() override
    {
        if (HasFailure() && fApp != nullptr) {
            std::string all;
            for (const std::string& line : fApp->Seen())
                all += line + "\n";
            std::cout << "pulsarion said:\n" << all;
        }
        fApp.reset();
        if (fX != nullptr)
            XCloseDisplay(fX);
        fX = nullptr;
        fSink.reset();
        e2e::EndToEnd::TearDown();
        for (const auto& [name, seconds] : fSteps)
            printf("step %-10s %7.2f s\n", name.c_str(), seconds);
        for (const std::string& row : fRows)
            printf("%s\n", row.c_str());
    }

    // The end of a step of the journey, for the timings.
    void Step(const std::string& name)
    {
        const Clock::time_point now = Clock::now();
        fSteps.emplace_back(name, std::chrono::duration<double>(now - fStarted).count());
        fStarted = now;
    }

    std::vector<std::string> ProgramEnvironment() const
    {
        std::vector<std::string> env;
        for (const std::string& entry : fEnv) {
            const std::string name = entry.substr(0, entry.find('='));
            // Nothing of the user's session either: no bus, no X authority.
            if (name == "HOME" || name == "PATH" || name == "TMPDIR" ||
                name == "DBUS_SESSION_BUS_ADDRESS" || name == "XAUTHORITY" ||
                name.rfind("XDG_", 0) == 0 || name.rfind("PULSARION_", 0) == 0)
                continue;
            env.push_back(entry);
        }
        for (const std::string& entry :
             {"HOME=" + fBox.Path("home"), "XDG_CONFIG_HOME=" + fBox.Path("home/.config"),
              "XDG_DATA_HOME=" + fBox.Path("home/.local/share"),
              "XDG_CACHE_HOME=" + fBox.Path("home/.cache"),
              "XDG_DATA_DIRS=" + fBox.Path("stage") + PULSARION_PREFIX + "/share",
              "XDG_RUNTIME_DIR=" + fBox.Path("runtime"), "TMPDIR=" + fBox.Path("tmp"),
              "PATH=" + fBox.Path("fakebin") + ":/usr/bin:/bin",
              "PULSARION_SMTP_URL=" + fSink->Url(),
              std::string("PULSARION_SUPPORT_EMAIL=") + kSupport,
              std::string("PULSARION_MAIL_FROM=tester@example.org"),
              std::string("PULSARION_APP_TRACE=1")})
            env.push_back(entry);
        const char* counts = getenv("PULSARION_JOURNEY_COUNTS");
        if (counts == nullptr || std::string(counts) != "real")
            env.push_back("PULSARION_TEST_COUNTS=tiny,pause=200000");
        return env;
    }

    // The installed program, started in work/ (where the save panel opens), its standard
    // error joined to its trace.
    void Start()
    {
        std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh"};
        if (!fTaskset.empty())
            argv.insert(argv.end(), {fTaskset, "-c", fCpuList});
        argv.push_back(fProgram);
        fApp = std::make_unique<Child>(argv, ProgramEnvironment(), true, false,
                                       fBox.Path("work").c_str());
        ASSERT_TRUE(fApp->Started());
    }

    // The trace up to "ready" with the frames it gives; then until the window is drawn.
    void WaitReady()
    {
        ReadFrames("ready");
        ASSERT_EQ(fFrames.count("cpugraphics"), 1u);
        Box boxes = fFrames["cpugraphics"];
        for (int i = 0; i < 500 && Take().Count(boxes.left, boxes.top, boxes.right, boxes.bottom,
                                                [](uint32_t p) { return (p & 0xff) < 64; }) < 10;
             i++)
            usleep(20000);
    }

    // Reads the trace up to a line starting with prefix, taking in frames on the way.
    std::string ReadFrames(const std::string& prefix)
    {
        std::string line;
        while (fApp->WaitFor("", &line)) {
            TakeFrame(line);
            if (line.rfind(prefix, 0) == 0)
                return line;
        }
        ADD_FAILURE() << "the program never said \"" << prefix << "\"";
        return "";
    }

    std::string Next(const std::string& prefix)
    {
        std::string line;
        return fApp->WaitFor(prefix, &line) ? line : "";
    }

    XWindow WaitWindow(const std::string& title) { return e2e::WaitWindow(fX, title); }

    // The window that answers first among these titles.
    std::pair<std::string, XWindow> WaitAnyWindow(const std::vector<std::string>& titles)
    {
        for (int i = 0; i < 1200; i++) {
            for (const std::string& title : titles) {
                std::vector<XWindow> found = e2e::WindowsTitled(fX, title);
                if (!found.empty()) {
                    usleep(300000);
                    return {title, found.back()};
                }
            }
            usleep(50000);
        }
        ADD_FAILURE() << "none of the windows came";
        return {"", XWindow()};
    }

    void Focus(const XWindow& window)
    {
        Xdotool({"windowfocus", "--sync", std::to_string(window.id)});
    }
    // Return with the pointer over the window: its default button.
    void Confirm(const XWindow& window)
    {
        PointAt(window.frame.CentreX(), window.frame.top + 10);
        Xdotool({"key", "Return"});
    }

    // Clicks an item of a menu of the main window's bar: the menu's title is titleLeft
    // pixels in, its items open below the bar.
    void ChooseFromMenu(int titleLeft, int itemTop)
    {
        Focus(fMain);
        Box bar = fFrames["menubar"];
        ClickAt(bar.left + titleLeft, bar.top + 7);
        usleep(300000);
        ClickAt(bar.left + titleLeft + 25, bar.top + itemTop);
    }
    // The application-icon menu: "About Pulsarion...", "Help...", "System...", "Quit".
    void ChooseFromIconMenu(int itemTop) { ChooseFromMenu(15, itemTop); }

    // A photograph of one window for the README, when asked for.
    void Shot(const char* name, const XWindow& window)
    {
        const char* folder = getenv("PULSARION_E2E_SHOTS");
        if (folder == nullptr || window.id == 0)
            return;
        const std::string path = std::string(folder) + "/" + name + ".png";
        e2e::RunProgram({fImport, "-window", std::to_string(window.id), path}, fEnv);
    }

    // The bars of the chart's row-th set, in screen pixels: the chart starts at (30, 35) in
    // the window, inside a two-pixel border; a set is 17 pixels high below a 19-pixel heading
    // and its bar starts past the 320 pixels of descriptions.
    static Box BarRow(const XWindow& compare, int row)
    {
        const int top = compare.frame.top + 35 + 2 + 19 + 17 * row;
        return Box{compare.frame.left + 30 + 2 + 321, top + 3, compare.frame.right - 16, top + 13};
    }
    // The pixels of each processor configuration's colour in the box.
    std::vector<int> BarPixels(const Box& box)
    {
        std::vector<int> counts;
        e2e::Screenshot shot = Take();
        EXPECT_TRUE(shot.Valid());
        for (const rgb_color& colour : CpuColors(fCpus)) {
            const uint32_t wanted = (uint32_t(colour.red) << 16) | (uint32_t(colour.green) << 8) |
                                    uint32_t(colour.blue);
            counts.push_back(!shot.Valid()
                                 ? 0
                                 : shot.Count(box.left, box.top, box.right, box.bottom,
                                              [wanted](uint32_t p) { return p == wanted; }));
        }
        return counts;
    }
    // Waits until the window shows text: some hundreds of dark pixels.
    void ExpectDrawn(const XWindow& window, const char* what)
    {
        const Box& f = window.frame;
        int dark = 0;
        for (int i = 0; i < 100 && dark < 300; i++) {
            e2e::Screenshot shot = Take();
            dark = !shot.Valid() ? 0 : shot.Count(f.left, f.top, f.right, f.bottom, [](uint32_t p) {
                return ((p >> 16) & 0xff) < 80 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
            });
            if (dark < 300)
                usleep(50000);
        }
        EXPECT_GE(dark, 300) << what << " shows its text";
    }
    static int Sum(const std::vector<int>& counts)
    {
        return std::accumulate(counts.begin(), counts.end(), 0);
    }

    // Another machine's results file, as the program writes one: two processors, somewhat
    // slower than the run at each test, and slower still on one than on two.
    std::string OtherMachine(const std::map<std::string, std::vector<double>>& run)
    {
        const std::pair<const char*, int> codes[] = {
            {"Strings Copy", 100}, {"Strings Compare", 101}, {"Memory", 200}, {"Whetstone", 600}};
        std::string record = "Dual Athlon MP (2-x@1200/1200MHz) 1024MB RAM\t";
        for (const auto& [name, code] : codes) {
            auto rates = run.find(name);
            if (rates == run.end() || rates->second.empty())
                continue;
            double fastest = *std::max_element(rates->second.begin(), rates->second.end());
            if (fastest <= 0)
                continue;
            char times[80];
            snprintf(times, sizeof(times), "%d:1000/%g,%g;", code, 1000 / (0.7 * fastest),
                     1000 / (0.4 * fastest));
            record += times;
        }
        const std::string path = fBox.Path("downloads/athlon.results");
        std::ofstream(path, std::ios::binary) << "1.0\n" << record.size() << "\n" << record << "\n";
        return path;
    }

    test::ScratchDir fBox{"journey", JOURNEY_SCRATCH_BASE};
    std::string fProgram, fCpuList, fTaskset;
    int fCpus = 0;
    std::unique_ptr<Child> fApp;
    std::unique_ptr<test::SmtpSink> fSink;
    std::set<std::string> fTmpBefore;
    Display* fX = nullptr;
    XWindow fMain;
    Clock::time_point fStarted;
    std::vector<std::pair<std::string, double>> fSteps;
    std::vector<std::string> fRows;
};

TEST_F(Journey, FromTheFirstStartToQuit)
{
    // Started from its installed form.
    Start();
    WaitReady();
    fMain = WaitWindow("Pulsarion");
    ASSERT_NE(fMain.id, 0u);
    Step("start");

    // Strings, Memory and Whetstone: the estimate grows with each, for every processor.
    const std::pair<const char*, int> ticks[] = {
        {"cpustring", 4}, {"cpumemory", 4 + 2}, {"cpuwhetstone", 4 + 2 + 2}};
    for (const auto& [box, seconds] : ticks) {
        Click(fFrames[box]);
        char estimate[40];
        snprintf(estimate, sizeof(estimate), "text %d:%2.2d", seconds * fCpus / 60,
                 seconds * fCpus % 60);
        EXPECT_EQ(Next("text"), estimate) << box;
    }
    usleep(200000);
    Shot("main-idle", fMain);
    Step("tick");

    // "Test" from the Pulsarion menu; the one-processor notice is answered with its key.
    ChooseFromMenu(61, 27);
    ASSERT_EQ(Next("alert"), "alert notice");
    XWindow notice = WaitWindow("");
    ASSERT_NE(notice.id, 0u);
    Focus(notice);
    Xdotool({"key", "o"});
    const std::string cpus = std::to_string(fCpus);
    EXPECT_EQ(Next("text Testing"), "text Testing Strings (cpu " + cpus + "/" + cpus + ")");
    Shot("main-running", fMain);
    Step("test");

    // The results window: one row per metric, one rate per processor configuration.
    const std::string summary = ReadFrames("results");
    const int rows = atoi(summary.c_str() + strlen("results "));
    EXPECT_GT(rows, 3) << summary;
    std::vector<std::string> names;
    std::map<std::string, std::vector<double>> rates;
    for (int i = 0; i < rows; i++) {
        std::string row = Next("row ");
        fRows.push_back(row);
        std::istringstream fields(row.substr(4));
        std::string name, units, rate;
        std::getline(fields, name, '\t');
        std::getline(fields, units, '\t');
        names.push_back(name);
        while (std::getline(fields, rate, ','))
            rates[name].push_back(atof(rate.c_str()));
        EXPECT_EQ(rates[name].size(), size_t(fCpus)) << row;
        EXPECT_FALSE(units.empty()) << row;
    }
    for (const char* test : {"Strings", "Memory", "Whetstone"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [test](const std::string& n) {
            return n.find(test) == 0;
        })) << test;
    ReadFrames("frame cancel");
    // The pointer turned during the run and is the hand again after it.
    const std::vector<std::string>& seen = fApp->Seen();
    auto lastFrame = std::find(seen.rbegin(), seen.rend(), "cursor frame");
    auto hand = std::find(seen.rbegin(), seen.rend(), "cursor hand");
    ASSERT_NE(lastFrame, seen.rend()) << "the pointer was busy";
    ASSERT_NE(hand, seen.rend());
    EXPECT_LT(hand - seen.rbegin(), lastFrame - seen.rbegin());
    XWindow results = WaitWindow("Results");
    ASSERT_NE(results.id, 0u);
    ExpectDrawn(results, "the results window");
    Shot("results", results);
    Step("results");

    // "Save...": yes to the partial run, the unknown devices told where the machine has
    // any, and the save panel into the folder "chosen" under the proposed name.
    Click(fFrames["save"]);
    Confirm(WaitWindow(""));
    auto [title, panel] = WaitAnyWindow({"Unknown Devices", "Save"});
    if (title == "Unknown Devices") {
        e2e::CloseBox(fX, panel);
        panel = WaitWindow("Save");
    }
    ASSERT_NE(panel.id, 0u);
    ClickAt(panel.frame.left + 48, panel.frame.top + 51, 2);
    usleep(300000);
    ClickAt(panel.frame.left + 300, panel.frame.top + 262);
    Xdotool({"key", "Return"});
    const std::string zip = fBox.Path("work/chosen/Pulsarion.results.zip");
    Step("save");

    // "E-mail" with the configuration typed in, to the mail server.
    XWindow alert = WaitWindow("alert");
    ASSERT_NE(alert.id, 0u);
    PointAt(alert.frame.CentreX(), alert.frame.top + 10);
    Xdotool({"type", "--delay", "30", kConfiguration});
    Xdotool({"key", "Return"});
    test::ReceivedMail mail;
    ASSERT_TRUE(fSink->Wait(1, &mail, 60));
    EXPECT_EQ(mail.recipients, std::vector<std::string>{kSupport});
    EXPECT_EQ(mail.headers["Subject"], "Pulsarion results");
    EXPECT_EQ(mail.body, std::string("Results for : ") + kConfiguration + ".");
    ASSERT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.parts[0].name, "Pulsarion.results.zip");
    EXPECT_EQ(mail.parts[0].bytes, test::ReadWhole(zip));
    EXPECT_EQ(exportfix::ZipMembers(zip), "Pulsarion.results\n");
    std::ofstream(fBox.Path("unzipped.tar"), std::ios::binary)
        << exportfix::ZipMember(zip, "Pulsarion.results");
    const std::string saved =
        exportfix::TarMember(fBox.Path("unzipped.tar"), "results/Pulsarion.results");
    unlink(fBox.Path("unzipped.tar").c_str());
    EXPECT_EQ(saved.rfind("1.0\n", 0), 0u) << saved.substr(0, 40);
    Step("email");

    // "Compare...", and Memory from the test menu (a strings rate of tiny counts may come out
    // as no result): the run alone, in the colours of its configurations.
    Click(fFrames["compare"]);
    XWindow compare = WaitWindow("Pulsarion Comparisons");
    ASSERT_NE(compare.id, 0u);
    ClickAt(compare.frame.left + 200, compare.frame.top + 15);
    usleep(300000);
    // The menu's items, 21 pixels apart: Strings Copy, Strings Compare, Memory, ...
    ClickAt(compare.frame.left + 140, compare.frame.top + 40 + 2 * 21);
    int runBar = 0;
    for (int i = 0; i < 100 && (runBar = Sum(BarPixels(BarRow(compare, 0)))) < 100; i++)
        usleep(50000);
    EXPECT_GT(runBar, 100) << "the run's bar";
    EXPECT_EQ(Sum(BarPixels(BarRow(compare, 1))), 0) << "nothing below it";

    // Another machine's results dropped on the chart join it, a bar of each colour.
    const Box chart{compare.frame.left + 40, compare.frame.top + 60, compare.frame.right - 30,
                    compare.frame.bottom - 20};
    PointAt(chart.CentreX(), chart.CentreY());
    ASSERT_TRUE(
        e2e::DropFile(fX, compare.id, chart.CentreX(), chart.CentreY(), OtherMachine(rates)))
        << "the comparison window took the drop";
    std::vector<int> other;
    for (int i = 0; i < 100 && Sum(other = BarPixels(BarRow(compare, 1))) == 0; i++)
        usleep(50000);
    for (int k = 0; k < fCpus; k++)
        EXPECT_GT(other[k], 20) << "the other machine's bar of " << k + 1 << " processors";
    const std::vector<int> absolute = BarPixels(BarRow(compare, 0));
    Shot("compare-absolute", compare);
    Step("compare");

    // Percent of the current selection: the run's longest bar is 100 of a scale of 110.
    ClickAt(compare.frame.left + 360, compare.frame.top + 14);
    std::vector<int> percent;
    for (int i = 0; i < 100 && (percent = BarPixels(BarRow(compare, 0))) == absolute; i++)
        usleep(50000);
    // In absolute rates the chart's full width is the fastest rate raised to the next step
    // of its second digit; in percent it is 110.
    const double fastest = *std::max_element(rates["Memory"].begin(), rates["Memory"].end());
    const long whole = long(fastest);
    long step = 10;
    for (int digits = int(std::to_string(whole).size()); digits > 3; digits--)
        step *= 10;
    const double ceiling = double((whole + step) / step * step);
    EXPECT_NEAR(Sum(percent), Sum(absolute) * ceiling / fastest * 100 / 110, 11 * 2)
        << "the run's longest bar is 100 of 110";
    Shot("compare-percent", compare);
    Step("percent");

    // Shift+F1 over the Whetstone box: the help window, its page unpacked from the program.
    Focus(fMain);
    const Box whetstone = fFrames["cpuwhetstone"];
    PointAt(whetstone.left + 2, whetstone.top + 2);
    PointAt(whetstone.CentreX(), whetstone.CentreY());
    Xdotool({"key", "shift+F1"});
    XWindow help = WaitWindow("Help");
    ASSERT_NE(help.id, 0u);
    ExpectDrawn(help, "the help window");
    EXPECT_EQ(access(fBox.Path("tmp/pulsarion-" + std::to_string(geteuid()) +
                               "/x-vnd.Kelvaris.Pulsarion.help")
                         .c_str(),
                     F_OK),
              0)
        << "the help was unpacked from the installed program";
    Shot("help", help);
    Step("help");

    // "System..." and "About Pulsarion..." from the application-icon menu.
    ChooseFromIconMenu(65);
    XWindow system = WaitWindow("About This System");
    ASSERT_NE(system.id, 0u);
    ExpectDrawn(system, "the about-system window");
    Shot("system", system);
    Step("system");
    ChooseFromIconMenu(27);
    XWindow about = WaitWindow("About Pulsarion");
    ASSERT_NE(about.id, 0u);
    ExpectDrawn(about, "the about window");
    Shot("about", about);
    Step("about");

    // Quit: every window goes, the program ends well and leaves only what it was asked to.
    ChooseFromIconMenu(91);
    EXPECT_EQ(fApp->Wait(), 0);
    Step("quit");
    std::set<std::string> left;
    for (const char* folder : {"home", "work", "tmp", "runtime"})
        test::FilesUnder(fBox.Path(folder), std::string(folder) + "/", left);
    EXPECT_EQ(left, (std::set<std::string>{"work/chosen/Pulsarion.results.zip",
                                           "home/.local/share/pulsarion/kv:benchmark"}));
    EXPECT_EQ(test::ProgramNamesInTmp(), fTmpBefore) << "the program wrote into /tmp itself";
    EXPECT_EQ(fSink->Count(), 1);
    for (const char* tool : {"xdg-open", "xdg-email"})
        EXPECT_NE(access(fBox.Path(std::string(tool) + ".log").c_str(), F_OK), 0)
            << tool << " was not asked for";
}

} // namespace
