/*
 * Decides from environment variables alone whether a display is named, and replaces the process
 * with the helper through execv. Neither function opens a display, and each explains a failure in
 * error.
 */
#include "cli/BenchGraphics.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool Named(const char* variable)
{
    const char* value = getenv(variable);
    // A variable set to an empty text counts as unset.
    return value && value[0];
}

} // namespace

bool GraphicsDisplayNamed(std::string& error)
{
    const char* chosen = getenv("PULSARION_DISPLAY");
    if (chosen && strcmp(chosen, "headless") == 0)
        return true;
    if (Named("DISPLAY") || Named("WAYLAND_DISPLAY"))
        return true;
    error = "the graphics tests need a display, and none is named (set DISPLAY or "
            "WAYLAND_DISPLAY)";
    return false;
}

void ExecBenchGraphics(char** argv, std::string& error)
{
    // The helper is looked up beside this executable only, never on the search path.
    char self[PATH_MAX];
    // readlink adds no closing zero, so one byte is kept free for it.
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        error = "cannot find this program's folder for pulsarion-bench-graphics";
        return;
    }
    self[length] = '\0';
    std::string path(self);
    // The slash is kept: "/opt/bin/x" gives "/opt/bin/pulsarion-bench-graphics".
    path = path.substr(0, path.rfind('/') + 1) + "pulsarion-bench-graphics";
    execv(path.c_str(), argv);
    error = "cannot start \"" + path + "\" for the graphics tests: " + strerror(errno);
}
