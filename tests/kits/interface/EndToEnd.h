// kitdemo on a private X server, for the end-to-end tests: the programs they need, a child
// process with pipes, screenshots, and the fixture that starts Xvfb and kitdemo and reads
// kitdemo's log (its "frame NAME l t r b" lines give the screen frames of what it shows).
#pragma once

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
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

// How long kitdemo may stay silent before the test gives up: a hang, not a speed.
constexpr int kSilenceLimitMs = 60000;

// Up to most of the processors this process may use, as a taskset list ("0,1,2"); how
// many that is comes back.
inline int PickCpus(int most, std::string& list)
{
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof(allowed), &allowed);
    int picked = 0;
    list.clear();
    for (int cpu = 0; cpu < CPU_SETSIZE && picked < most; cpu++) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        list += (picked > 0 ? "," : "") + std::to_string(cpu);
        picked++;
    }
    return picked;
}

inline std::string FindProgram(const char* name)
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
inline std::vector<std::string> ChildEnvironment(const std::string& display)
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
    // With reportFd, the child's descriptor 3 is a pipe whose other end ReportFd() reads;
    // with cwd the child starts in that folder.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool pipes,
          bool reportFd = false, const char* cwd = nullptr)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (cwd != nullptr)
            posix_spawn_file_actions_addchdir_np(&actions, cwd);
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

inline int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env)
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
        // A kitdemo that died must fail the test, not end it by a write to its pipe.
        std::signal(SIGPIPE, SIG_IGN);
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
        // An Xvfb that cannot start here (no socket folder it may use, no memory) gives
        // none: the machine cannot show the test, which is no fault of the program's.
        if (number.empty())
            GTEST_SKIP() << "Xvfb could not start (it gave no display number)";
        fDisplay = ":" + number;
        fEnv = ChildEnvironment(fDisplay);
        // Up once it answers.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (RunProgram({fXdotool, "getdisplaygeometry"}, fEnv) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Xvfb did not come up";
            usleep(50000);
        }
    }

    void StartDemo(const char* cwd = nullptr)
    {
        fDemo =
            std::make_unique<Child>(std::vector<std::string>{KITDEMO_PATH}, fEnv, true, false, cwd);
        ASSERT_TRUE(fDemo->Started());
        std::string line;
        ASSERT_TRUE(fDemo->WaitFor("backend", &line));
        EXPECT_EQ("backend sdl2-x11", line) << "a real display must not fall back";
        while (fDemo->ReadLine(&line) && line != "ready")
            TakeFrame(line);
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

    // Reads kitdemo's log up to a line starting with prefix, taking in the frames on the
    // way; false if it never comes.
    bool ReadUntil(const std::string& prefix, std::string* found = nullptr)
    {
        std::string line;
        while (fDemo->ReadLine(&line)) {
            TakeFrame(line);
            if (line.rfind(prefix, 0) == 0) {
                if (found != nullptr)
                    *found = line;
                return true;
            }
        }
        return false;
    }

    // A program's "frame NAME left top right bottom" line, kept in fFrames; any other line
    // is left alone.
    void TakeFrame(const std::string& line)
    {
        std::istringstream fields(line);
        std::string kind, name;
        Box box;
        fields >> kind >> name >> box.left >> box.top >> box.right >> box.bottom;
        if (kind == "frame")
            fFrames[name] = box;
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

    void PointAt(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
    void ClickAt(int x, int y, int clicks = 1)
    {
        PointAt(x, y);
        Xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "80", "1"});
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

} // namespace e2e
