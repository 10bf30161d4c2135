// kitdemo on a private X server, driven with xdotool: real SDL windows, real input.
// Each test starts its own Xvfb on a free display and skips when Xvfb, xdotool or
// ImageMagick's import is not installed. Screenshots are checked pixel by pixel; the last
// one is kept as kitdemo-e2e.png in the test's working directory.
#include <cairo.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How long kitdemo may stay silent before the test gives up: a hang, not a speed.
constexpr int kSilenceLimitMs = 60000;

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

// The environment of the children: our own minus the display choices, plus DISPLAY.
std::vector<std::string> ChildEnvironment(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        if (entry.rfind("PULSARION_DISPLAY=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
            entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    return env;
}

// A child process with optional pipes to its standard input and output.
class Child {
public:
    // With reportFd, the child's descriptor 3 is a pipe whose other end ReportFd() reads.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool pipes,
          bool reportFd = false)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int report[2] = {-1, -1};
        if (reportFd) {
            if (pipe2(report, O_CLOEXEC) != 0)
                return;
            posix_spawn_file_actions_adddup2(&actions, report[1], 3);
        }
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        if (pipes) {
            if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
                return;
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&fPid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
            fPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (reportFd) {
            close(report[1]);
            fReport = report[0];
        }
        if (pipes) {
            close(in[0]);
            close(out[1]);
            fIn = in[1];
            fOut = out[0];
        }
    }
    ~Child()
    {
        if (fReport >= 0)
            close(fReport);
        if (fIn >= 0)
            close(fIn);
        if (fOut >= 0)
            close(fOut);
        if (fPid > 0 && !fExited) {
            kill(fPid, SIGTERM);
            waitpid(fPid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return fPid > 0; }
    int ReportFd() const { return fReport; }

    void Send(const std::string& line)
    {
        std::string text = line + "\n";
        ssize_t written = write(fIn, text.data(), text.size());
        (void)written;
    }

    // The next line of output, or false when there is none for too long or at the end.
    bool ReadLine(std::string* line)
    {
        while (true) {
            size_t newline = fBuffer.find('\n');
            if (newline != std::string::npos) {
                *line = fBuffer.substr(0, newline);
                fBuffer.erase(0, newline + 1);
                return true;
            }
            pollfd p{fOut, POLLIN, 0};
            if (poll(&p, 1, kSilenceLimitMs) <= 0)
                return false;
            char chunk[4096];
            ssize_t n = read(fOut, chunk, sizeof(chunk));
            if (n <= 0)
                return false;
            fBuffer.append(chunk, size_t(n));
        }
    }

    // Reads until a line starting with prefix; false if it never comes.
    bool WaitFor(const std::string& prefix, std::string* found = nullptr)
    {
        std::string line;
        while (ReadLine(&line)) {
            fSeen.push_back(line);
            if (line.rfind(prefix, 0) == 0) {
                if (found != nullptr)
                    *found = line;
                return true;
            }
        }
        return false;
    }

    int Wait()
    {
        int status = 0;
        if (waitpid(fPid, &status, 0) == fPid)
            fExited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::vector<std::string>& Seen() const { return fSeen; }

private:
    pid_t fPid = -1;
    int fIn = -1;
    int fOut = -1;
    int fReport = -1;
    bool fExited = false;
    std::string fBuffer;
    std::vector<std::string> fSeen;
};

int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    Child child(argv, env, false);
    return child.Started() ? child.Wait() : -1;
}

class Screenshot {
public:
    explicit Screenshot(cairo_surface_t* surface) : fSurface(surface) {}
    ~Screenshot()
    {
        if (fSurface != nullptr)
            cairo_surface_destroy(fSurface);
    }
    bool Valid() const
    {
        return fSurface != nullptr && cairo_surface_status(fSurface) == CAIRO_STATUS_SUCCESS;
    }
    uint32_t At(int x, int y) const
    {
        const uint8_t* data = cairo_image_surface_get_data(fSurface);
        int stride = cairo_image_surface_get_stride(fSurface);
        return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff;
    }
    // Pixels in the rectangle that match.
    template <class Match>
    int Count(int left, int top, int right, int bottom, Match match) const
    {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                n += match(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    cairo_surface_t* fSurface;
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        fXvfb = FindProgram("Xvfb");
        fXdotool = FindProgram("xdotool");
        fImport = FindProgram("import");
        if (fXvfb.empty() || fXdotool.empty() || fImport.empty())
            GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import (xvfb, xdotool, "
                            "imagemagick)";
        if (access(KITDEMO_PATH, X_OK) != 0)
            GTEST_SKIP() << "kitdemo is not built at " << KITDEMO_PATH;

        // Xvfb picks a free display itself and writes its number to descriptor 3, so
        // tests running side by side never meet.
        fServer = std::make_unique<Child>(std::vector<std::string>{fXvfb, "-displayfd", "3",
                                                                   "-screen", "0", "1024x768x24",
                                                                   "-nolisten", "tcp"},
                                          ChildEnvironment(""), false, true);
        ASSERT_TRUE(fServer->Started());
        std::string number;
        char c;
        while (read(fServer->ReportFd(), &c, 1) == 1 && c != '\n')
            number += c;
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        fDisplay = ":" + number;
        fEnv = ChildEnvironment(fDisplay);
        // Up once it answers.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (RunProgram({fXdotool, "getdisplaygeometry"}, fEnv) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Xvfb did not come up";
            usleep(50000);
        }
    }

    void StartDemo()
    {
        fDemo = std::make_unique<Child>(std::vector<std::string>{KITDEMO_PATH}, fEnv, true);
        ASSERT_TRUE(fDemo->Started());
        std::string line;
        ASSERT_TRUE(fDemo->WaitFor("backend", &line));
        EXPECT_EQ("backend sdl2-x11", line) << "a real display must not fall back";
        while (fDemo->ReadLine(&line) && line != "ready") {
            std::istringstream fields(line);
            std::string kind, name;
            Box box;
            fields >> kind >> name >> box.left >> box.top >> box.right >> box.bottom;
            if (kind == "frame")
                fFrames[name] = box;
        }
        ASSERT_EQ("ready", line);
        // Everything drawn is on the screen once the text of the status line is.
        Box controls = fFrames["graphics"];
        while (true) {
            Screenshot shot = Take();
            ASSERT_TRUE(shot.Valid());
            if (shot.Count(controls.left, controls.top, controls.right, controls.bottom,
                           [](uint32_t p) { return (p & 0xff) < 64; }) > 10)
                break;
            usleep(20000);
        }
    }

    Screenshot Take(const char* keep = nullptr)
    {
        std::string path = keep != nullptr
                               ? std::string(keep)
                               : "/tmp/pulsarion-e2e-" + std::to_string(getpid()) + ".png";
        if (RunProgram({fImport, "-window", "root", path}, fEnv) != 0)
            return Screenshot(nullptr);
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        if (keep == nullptr)
            unlink(path.c_str());
        return Screenshot(image);
    }

    void Xdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{fXdotool};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(0, RunProgram(argv, fEnv));
    }

    void Click(const Box& box)
    {
        Xdotool({"mousemove", std::to_string(box.CentreX()), std::to_string(box.CentreY())});
        Xdotool({"click", "1"});
    }

    void TearDown() override
    {
        if (fDemo != nullptr) {
            fDemo->Send("quit");
            EXPECT_EQ(0, fDemo->Wait()) << "kitdemo ends cleanly";
        }
        fDemo.reset();
        fServer.reset();
    }

    std::string fXvfb, fXdotool, fImport, fDisplay;
    std::vector<std::string> fEnv;
    std::unique_ptr<Child> fServer;
    std::unique_ptr<Child> fDemo;
    std::map<std::string, Box> fFrames;
};

bool Dark(uint32_t p)
{
    return ((p >> 16) & 0xff) < 80 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
}

TEST_F(EndToEnd, ClicksToggleACheckBoxAndPressAButton)
{
    StartDemo();
    Box check = fFrames["graphics"];
    // The box: 12 pixels at the left, centred vertically; its inside is white.
    int boxTop = check.top + (check.bottom - check.top + 1 - 12) / 2;
    auto markIn = [&](const Screenshot& shot) {
        return shot.Count(check.left + 4, boxTop + 3, check.left + 9, boxTop + 8, Dark);
    };
    EXPECT_EQ(0, markIn(Take()));

    Click(check);
    std::string line;
    ASSERT_TRUE(fDemo->WaitFor("message 2000", &line));
    EXPECT_EQ("message 2000 value 1", line);
    int marked = 0;
    for (int tries = 0; tries < 100 && marked < 6; tries++)
        marked = markIn(Take());
    EXPECT_GE(marked, 6) << "the cross is drawn in the box";

    // The button counts its presses in the status line below it: its pixels change.
    Box status = fFrames["status"];
    auto text = [&](const Screenshot& shot) {
        std::vector<uint32_t> pixels;
        for (int y = status.top; y <= status.bottom; y++)
            for (int x = status.left; x <= status.left + 40; x++)
                pixels.push_back(shot.At(x, y));
        return pixels;
    };
    std::vector<uint32_t> before = text(Take());
    Click(fFrames["press"]);
    ASSERT_TRUE(fDemo->WaitFor("message 500", &line));
    EXPECT_EQ("message 500", line);
    bool changed = false;
    for (int tries = 0; tries < 100 && !changed; tries++)
        changed = text(Take()) != before;
    EXPECT_TRUE(changed) << "the status line shows the press";

    Click(check);
    ASSERT_TRUE(fDemo->WaitFor("message 2000", &line));
    EXPECT_EQ("message 2000 value 0", line);

    // A click on a disabled check box sends nothing; the next message is the button's.
    Click(fFrames["disabled"]);
    Click(fFrames["press"]);
    ASSERT_TRUE(fDemo->WaitFor("message", &line));
    EXPECT_EQ("message 500", line);
}

TEST_F(EndToEnd, TabMovesTheFocusAndShiftF1ReachesTheWindow)
{
    StartDemo();
    std::string line;
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus graphics", line);
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus strings", line);
    Xdotool({"key", "shift+Tab"});
    ASSERT_TRUE(fDemo->WaitFor("focus", &line));
    EXPECT_EQ("focus graphics", line);

    // The focus mark: a line in the keyboard-navigation colour under the label.
    Box check = fFrames["graphics"];
    auto blue = [](uint32_t p) { return p == 0x0000e5; };
    int underline = 0;
    for (int tries = 0; tries < 100 && underline < 20; tries++)
        underline = Take().Count(check.left + 14, check.top, check.right, check.bottom, blue);
    EXPECT_GE(underline, 20);

    Xdotool({"mousemove", "400", "300"});
    Xdotool({"key", "shift+F1"});
    ASSERT_TRUE(fDemo->WaitFor("key-down key 2", &line));
    EXPECT_NE(std::string::npos, line.find(" help")) << line;
    Xdotool({"key", "F1"});
    ASSERT_TRUE(fDemo->WaitFor("key-down key 2", &line));
    EXPECT_EQ(std::string::npos, line.find(" help")) << "F1 without Shift: " << line;
}

TEST_F(EndToEnd, AFileDroppedOnTheWindowArrivesAsRefs)
{
    StartDemo();
    char directory[] = "/tmp/pulsarion-e2e-drop-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(directory));
    std::string path = std::string(directory) + "/dropped.results";
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);

    fDemo->Send("drop " + path);
    std::string line;
    ASSERT_TRUE(fDemo->WaitFor("refs", &line));
    EXPECT_EQ(std::string("refs dropped.results ") + directory + " dropped yes", line);

    // The look of it, for people.
    Screenshot kept = Take("kitdemo-e2e.png");
    EXPECT_TRUE(kept.Valid());
    unlink(path.c_str());
    rmdir(directory);
}

} // namespace
