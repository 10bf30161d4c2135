// pulsarion on a private X server, driven with xdotool as a user would: the main window's
// place and estimate, a run into the results window, quitting during a run, and the
// command line. Skips when Xvfb, xdotool or import is missing.
#define KITDEMO_PATH PULSARION_PATH
#include "kits/interface/EndToEnd.h"
#include "support/LeftBehind.h"
#include "support/ScratchDir.h"

#include <algorithm>
#include <fstream>
#include <sched.h>

namespace {

using e2e::Box;
using e2e::Child;

class AppEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(fScratch.Ok());
        fDir = fScratch.Path();
        fTmp = fDir + "/tmp";
        mkdir(fTmp.c_str(), 0700);
        // Starting records the version in the application file: a copy of the program.
        fApp = fDir + "/pulsarion";
        ASSERT_EQ(0, e2e::RunProgram({"/bin/cp", PULSARION_PATH, fApp}, fEnv));
        fEnv.push_back("PULSARION_APP_FILE=" + fApp);
        fEnv.push_back("PULSARION_APP_TRACE=1");
        fEnv.push_back("TMPDIR=" + fTmp);

        // At most four of the processors this test may use.
        fCpus = e2e::PickCpus(4, fCpuList);
        fTaskset = e2e::FindProgram("taskset");
    }

    // The program with these arguments, standard error joined to standard output.
    void Start(const std::string& counts, std::vector<std::string> args = {})
    {
        std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh"};
        if (!fTaskset.empty()) {
            argv.insert(argv.end(), {fTaskset, "-c", fCpuList});
        } else {
            // Without taskset the program sees what this test sees.
            fCpus = AllowedCpus();
        }
        argv.push_back(fApp);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = fEnv;
        env.push_back("PULSARION_TEST_COUNTS=" + counts);
        fProgram = std::make_unique<Child>(argv, env, true);
        ASSERT_TRUE(fProgram->Started());
    }

    static int AllowedCpus()
    {
        cpu_set_t allowed;
        sched_getaffinity(0, sizeof(allowed), &allowed);
        return CPU_COUNT(&allowed);
    }

    // Reads up to "ready", taking in the frames; then waits until the window is drawn.
    void WaitReady()
    {
        std::string line;
        while (fProgram->ReadLine(&line) && line != "ready")
            TakeFrame(line);
        ASSERT_EQ(line, "ready");
        // Drawn once the labels of the check boxes show.
        Box boxes = fFrames["cpugraphics"];
        while (Take().Count(boxes.left, boxes.top, boxes.right, boxes.bottom,
                            [](uint32_t p) { return (p & 0xff) < 64; }) < 10)
            usleep(20000);
    }

    // The next trace line starting with prefix, or "" when it never comes.
    std::string Next(const std::string& prefix)
    {
        std::string line;
        return fProgram->WaitFor(prefix, &line) ? line : "";
    }

    // What an xdotool command prints.
    std::string XdotoolOutput(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{fXdotool};
        argv.insert(argv.end(), args.begin(), args.end());
        Child child(argv, fEnv, true);
        std::string all, line;
        while (child.ReadLine(&line))
            all += line + "\n";
        child.Wait();
        return all;
    }

    // The last visible window with a title that matches (the root has none, like the
    // alerts, and comes first).
    std::string WindowNamed(const char* title)
    {
        std::istringstream ids(XdotoolOutput({"search", "--onlyvisible", "--name", title}));
        std::string id, last;
        while (std::getline(ids, id))
            last = id;
        return last;
    }
    // The same once the X server shows it: the program's display thread maps a window it
    // has been told to show a moment later.
    std::string ShownWindowNamed(const char* title)
    {
        std::string id;
        for (int tries = 0; tries < 500 && (id = WindowNamed(title)).empty(); tries++)
            usleep(20000);
        return id;
    }

    // The one-processor notice, an alert without a title, answered with its key.
    void AnswerNotice()
    {
        ASSERT_EQ(Next("alert"), "alert notice");
        const std::string main = WindowNamed("^Pulsarion$");
        std::string alert;
        while ((alert = WindowNamed("^$")) == main || alert.empty() ||
               XdotoolOutput({"getwindowgeometry", alert}).find("1024x768") != std::string::npos)
            usleep(20000);
        Xdotool({"windowfocus", "--sync", alert});
        Xdotool({"key", "o"});
    }

    void Quit()
    {
        const std::string id = WindowNamed("^Pulsarion$");
        ASSERT_FALSE(id.empty());
        Xdotool({"windowfocus", "--sync", id});
        Xdotool({"key", "ctrl+q"});
    }

    void ExpectNothingLeftInTheTemporaryFolder()
    {
        std::set<std::string> files;
        test::FilesUnder(fTmp, fTmp + "/", files);
        EXPECT_TRUE(files.empty()) << *files.begin();
    }

    static std::string Estimate(int seconds)
    {
        char text[40];
        snprintf(text, sizeof(text), "text %d:%2.2d", seconds / 60, seconds % 60);
        return text;
    }

    test::ScratchDir fScratch{"pulsarion-app-e2e"};
    std::string fDir, fTmp, fApp, fCpuList, fTaskset;
    int fCpus = 0;
    std::unique_ptr<Child> fProgram;
};

TEST_F(AppEndToEnd, EstimatesRunsIntoTheResultsWindowAndQuits)
{
    Start("tiny,pause=100000");
    WaitReady();
    const std::string geometry = XdotoolOutput({"getwindowgeometry", WindowNamed("^Pulsarion$")});
    EXPECT_NE(geometry.find("Position: 50,50"), std::string::npos) << geometry;
    // The frame spans 245 x 235 units: 246 x 236 pixels.
    EXPECT_NE(geometry.find("Geometry: 246x236"), std::string::npos) << geometry;
    EXPECT_EQ(fFrames.size(), 12u) << "the window, ten check boxes and the menu bar";

    Click(fFrames["disklifecycle"]);
    EXPECT_EQ(Next("text"), Estimate(11 * fCpus));
    Xdotool({"key", "ctrl+a"});
    EXPECT_EQ(Next("text"), Estimate(119 * fCpus));
    Click(fFrames["cpugraphics"]);
    EXPECT_EQ(Next("text"), Estimate(39 * fCpus));

    Xdotool({"key", "ctrl+t"});
    AnswerNotice();
    const std::string first = Next("text Testing");
    EXPECT_EQ(first, "text Testing Strings (cpu " + std::to_string(fCpus) + "/" +
                         std::to_string(fCpus) + ")");
    EXPECT_EQ(Next("results"), "results 14") << "one row per metric of the nine tests";

    // The pointer turned during the run, and nothing came after the hand.
    const std::vector<std::string>& seen = fProgram->Seen();
    auto lastFrame = std::find(seen.rbegin(), seen.rend(), "cursor frame");
    auto hand = std::find(seen.rbegin(), seen.rend(), "cursor hand");
    ASSERT_NE(lastFrame, seen.rend()) << "the pointer animated";
    ASSERT_NE(hand, seen.rend());
    EXPECT_LT(hand - seen.rbegin(), lastFrame - seen.rbegin());
    EXPECT_FALSE(ShownWindowNamed("^Results$").empty());

    Quit();
    EXPECT_EQ(fProgram->Wait(), 0);
    ExpectNothingLeftInTheTemporaryFolder();
}

TEST_F(AppEndToEnd, QuittingDuringARunEndsTheProgramAndLeavesNoScratchFiles)
{
    // A long pause after each processor switch: the quit comes in the middle of the run.
    Start("tiny,pause=5000000");
    WaitReady();
    Click(fFrames["disklifecycle"]);
    Click(fFrames["disio"]);
    Xdotool({"key", "ctrl+t"});
    AnswerNotice();
    ASSERT_EQ(Next("text Testing Disk Input"), "text Testing Disk Input/Output (cpu " +
                                                   std::to_string(fCpus) + "/" +
                                                   std::to_string(fCpus) + ")");
    Quit();
    EXPECT_EQ(fProgram->Wait(), 0);
    for (const std::string& line : fProgram->Seen())
        EXPECT_NE(line.rfind("results", 0), 0u) << "a stopped run is not shown";
    ExpectNothingLeftInTheTemporaryFolder();
}

TEST_F(AppEndToEnd, TheCommandLine)
{
    // "-help FILE" packs the file and ends without a window.
    const std::string help = fDir + "/x-vnd.Kelvaris.Pulsarion.help";
    std::ofstream(help) << "<CONTENTS></CONTENTS>\n";
    Start("tiny", {"-help", help});
    EXPECT_EQ(Next(help), help + " added to application");
    for (const std::string& line : fProgram->Seen())
        EXPECT_NE(line, "ready");
    EXPECT_EQ(fProgram->Wait(), 0);

    // "-help" alone is reported, and the program starts.
    Start("tiny", {"-help"});
    EXPECT_EQ(Next("Help"), "Help file requred");
    WaitReady();
    Quit();
    EXPECT_EQ(fProgram->Wait(), 0);

    Start("tiny", {"-scmp"});
    EXPECT_EQ(Next("Allowed"), "Allowed to save comparisons");
    WaitReady();
    Quit();
    EXPECT_EQ(fProgram->Wait(), 0);
}

} // namespace
