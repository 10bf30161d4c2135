// bench-app-startup: how long pulsarion takes from exec to its main window drawn on a private
// Xvfb, and how much memory it holds once idle. Run by hand:
//
//   build/bench/app/bench-app-startup [RUNS]
//
// Each run starts the program, polls the screen until the main window shows its check boxes'
// labels, waits two seconds and reads the resident memory, then ends the program. A first
// run (not counted) lets the program record its version in its file. Goals: under 150 ms
// and under 40 MB.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int reportFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (reportFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, reportFd, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Whether the main window's check-box area shows its grey with the labels' dark text on
// it (the screen's own black does not count); with drawn false, whether any grey shows.
bool Shows(Display* display, bool drawn)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), 60, 80, 220, 90, AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return false;
    int grey = 0, dark = 0;
    for (int y = 0; y < image->height; y++) {
        for (int x = 0; x < image->width; x++) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            grey += pixel == 0xd8d8d8 ? 1 : 0;
            dark += (pixel & 0xff) < 64 ? 1 : 0;
        }
    }
    const int area = image->width * image->height;
    XDestroyImage(image);
    // Mostly grey, with dark text between.
    return drawn ? grey > area / 2 && dark > 200 : grey > 0;
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return atol(line.c_str() + 6);
    return -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    char folder[] = "/tmp/pulsarion-startup-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    const std::string app = std::string(folder) + "/pulsarion";
    if (system(("cp '" PULSARION_PATH "' '" + app + "'").c_str()) != 0)
        return 1;

    int report[2];
    if (pipe(report) != 0)
        return 1;
    pid_t server = Spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                          "-nolisten", "tcp"},
                         {}, report[1]);
    close(report[1]);
    std::string number;
    char c;
    while (read(report[0], &c, 1) == 1 && c != '\n')
        number += c;
    if (server < 0 || number.empty()) {
        fprintf(stderr, "bench-app-startup: Xvfb did not start\n");
        return 1;
    }
    const std::string name = ":" + number;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return 1;

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; e++) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            entry.rfind("PULSARION_", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + name);
    env.push_back("PULSARION_APP_FILE=" + app);

    std::vector<double> times, memory;
    for (int run = 0; run <= runs; run++) {
        const auto start = Clock::now();
        pid_t pid = Spawn({app}, env);
        while (!Shows(display, true))
            usleep(500);
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        sleep(2);
        const long kb = ResidentKb(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        // The screen is clear before the next start.
        while (Shows(display, false))
            usleep(1000);
        if (run == 0)
            continue;
        printf("run %2d: %6.1f ms to the window drawn, %6.1f MB resident when idle\n", run, ms,
               kb / 1024.0);
        times.push_back(ms);
        memory.push_back(kb / 1024.0);
    }
    printf("start-up: min %.1f ms, median %.1f ms, max %.1f ms (goal < 150 ms)\n",
           *std::min_element(times.begin(), times.end()), Median(times),
           *std::max_element(times.begin(), times.end()));
    printf("idle resident memory: median %.1f MB, max %.1f MB (goal < 40 MB)\n", Median(memory),
           *std::max_element(memory.begin(), memory.end()));
    XCloseDisplay(display);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    system(("rm -rf '" + std::string(folder) + "'").c_str());
    return 0;
}
