/*
 * Starts external programs directly from an argument list, with no shell in between, and finds
 * them along PATH. RunTool checks the program, builds its argument array and passes both to Spawn,
 * which sets up the child's input, folder and signals. The child is then reaped either in the
 * calling thread, giving its exit code, or in a background thread.
 */
#include "kits/storage/SpawnTool.h"

#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace storage {

namespace {

// Gives the exit code, or 128 plus the signal number for a killed child: SIGKILL, number 9, gives
// 137. An interrupted wait is resumed, since giving up would leave the child unreaped.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

// File actions run in the child before the exec, so a relative path is looked up from
// options.directory when one is set.
pid_t Spawn(const char* path, char* const argv[], const SpawnOptions& options)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    if (options.nullInput)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!options.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());

    // Handlers do not survive exec, but ignored signals and the mask would: a program
    // started with SIGPIPE ignored or SIGTERM blocked behaves unlike itself.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    const int defaults[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2};
    for (int signal : defaults)
        sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // The mask and the default set take effect only with these flags.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.ownSession)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = -1;
    int failed = posix_spawn(&pid, path, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // glibc reports a failed exec or chdir in the child as the spawn's error; the child
    // has then already ended.
    return failed == 0 ? pid : -1;
}

int RunTool(const std::string& tool, const std::vector<std::string>& args, const ToolRun& how,
            pid_t* started)
{
    if (tool.empty() || access(tool.c_str(), X_OK) != 0)
        return -1;

    // The pointers borrow from tool and args, which outlive the spawn; the new program gets its
    // own copy.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(NULL);

    SpawnOptions options;
    options.directory = how.directory;
    options.nullInput = true;
    pid_t pid = Spawn(tool.c_str(), argv.data(), options);
    if (pid < 0)
        return -1;
    if (started != NULL)
        *started = pid;
    if (how.wait)
        return WaitFor(pid);
    // Someone must wait for the child or it stays a zombie until this process ends. The thread
    // captures only the pid, so it may outlive this call.
    std::thread([pid] { WaitFor(pid); }).detach();
    return 0;
}

std::string FindInPath(const char* name)
{
    const char* path = getenv("PATH");
    if (name == NULL || name[0] == '\0' || path == NULL)
        return std::string();
    for (const std::string& folder : FolderList(path)) {
        std::string candidate = CleanPath(Join(folder, name));
        struct stat st;
        // A folder can pass the execute test too, so a regular file is required. The first match
        // in PATH order wins.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

// Keeps a file name from being read as an option: "-a.txt" becomes "./-a.txt", the same file.
std::string PathArgument(const std::string& path)
{
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

} // namespace storage
