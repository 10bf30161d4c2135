// Running another program: always posix_spawn with an argument vector, never a shell, so
// no character of an argument can change what the program is asked to do. Every child
// starts with no blocked signals and default handlers, whatever this process's threads
// have set up, and shares the caller's environment.
#pragma once

#include "platform/SupportDefs.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace storage {

struct SpawnOptions {
    // The child's current directory; the caller's stays where it is. Empty: the caller's.
    std::string directory;
    // Standard input from /dev/null; otherwise the caller's.
    bool nullInput = false;
    // A session and process group of its own, so that what ends ours (a terminal's
    // Ctrl-C or hang-up) does not reach it.
    bool ownSession = false;
};

// Starts path with argv (NULL-terminated, argv[0] included) and does not wait: the process
// id, or -1 when it could not be started. The caller reaps it.
pid_t Spawn(const char* path, char* const argv[], const SpawnOptions& options = SpawnOptions());

struct ToolRun {
    // The child's current directory; the caller's stays where it is. Empty: the caller's.
    std::string directory;
    // Wait for the end; otherwise the child is reaped in the background.
    bool wait = true;
};

// Runs tool (a path to an executable) with args as argv[1] onwards; argv[0] is the tool's
// path. The tool reads /dev/null and shares the caller's standard output and error. With wait: the
// exit status (0 to 255), 128 + the signal that ended it, or -1 when it could not be started.
// Without: 0 once started (the process id in *started), or -1.
int RunTool(const std::string& tool, const std::vector<std::string>& args,
            const ToolRun& how = ToolRun(), pid_t* started = NULL);

// The first executable file named name in the folders of $PATH; empty when none is.
std::string FindInPath(const char* name);

// An argument that names a path: one that begins with '-' becomes "./-..." so the tool
// does not take it for an option. Other paths pass unchanged.
std::string PathArgument(const std::string& path);

} // namespace storage
