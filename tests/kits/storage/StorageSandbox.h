// A private world for storage tests: HOME, the XDG folders and TMPDIR point into a fresh
// temporary folder, PULSARION_APP_FILE is unset, and all of it is put back and removed
// afterwards. Nothing a test does reaches the user's real folders.
#pragma once

#include "support/ScratchDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The environment belongs to the whole process, so sandboxes that overlap in time must be nested:
// the inner one saves and restores the values set by the outer one. Construct it before starting
// children that should inherit the private folders.
class StorageSandbox {
public:
    StorageSandbox()
    {
        // PATH is saved but left as it is, so that tools are still found and a test may replace it
        // freely.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CACHE_HOME", "TMPDIR", "PULSARION_APP_FILE", "PATH"}) {
            const char* value = getenv(name);
            // The value is copied because a later setenv() may invalidate the pointer from
            // getenv(). The flag tells an unset variable from one set to an empty string.
            fSaved.push_back({name, value ? std::make_pair(true, std::string(value))
                                          : std::make_pair(false, std::string())});
        }
        for (const char* folder : {"home", "config", "data", "share1", "share2", "tmp", "cache"})
            mkdir(Path(folder).c_str(), 0700);
        setenv("HOME", Path("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
        setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (Path("share1") + ":" + Path("share2")).c_str(), 1);
        setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
        setenv("TMPDIR", Path("tmp").c_str(), 1);
        unsetenv("PULSARION_APP_FILE");
    }

    ~StorageSandbox()
    {
        for (const auto& [name, value] : fSaved) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    // The constructor reports no failure itself, so fixtures assert this before using any path.
    bool Ok() const { return fScratch.Ok(); }
    const std::string& Root() const { return fScratch.Path(); }
    std::string Path(const std::string& relative) const { return fScratch.Path(relative); }

    static bool Write(const std::string& path, const std::string& content)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        return static_cast<bool>(out);
    }

    // A file that cannot be opened gives an empty string, just like an empty file; use Exists() to
    // tell them apart.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static bool Exists(const std::string& path)
    {
        struct stat st;
        // lstat() does not follow links, so a dangling symbolic link counts as existing.
        return lstat(path.c_str(), &st) == 0;
    }

    // Whether the file system under the sandbox keeps user attributes.
    bool HasUserAttributes() const
    {
        std::string probe = Path(".xattr-probe");
        Write(probe, "x");
        // Support depends on the file system, so it is found out by setting an attribute on a
        // throwaway file.
        bool ok = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
        unlink(probe.c_str());
        return ok;
    }

    // A copy of file at path with the same mode.
    static bool Copy(const std::string& from, const std::string& to)
    {
        std::string bytes = Read(from);
        struct stat st;
        // An empty source counts as a failure, since Read() returns the same for an unreadable
        // one.
        if (bytes.empty() || stat(from.c_str(), &st) != 0 || !Write(to, bytes))
            return false;
        // The mask drops the file type bits: 0100755 becomes 0755, which keeps a copied program
        // executable.
        return chmod(to.c_str(), st.st_mode & 07777) == 0;
    }

    // Runs program with args (no shell), its standard output into *output; the exit status,
    // or -1 when it did not run.
    int Run(const std::string& program, const std::vector<std::string>& args,
            std::string* output) const
    {
        std::string capture = Path(".run-output");
        // The array borrows the callers' strings, which stay alive until the spawn returns.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is redirected in the child only; its standard error stays that of the test.
        posix_spawn_file_actions_addopen(&actions, 1, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid;
        extern char** environ;
        int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            return -1;
        int status = 0;
        // A signal can interrupt the wait, which is then repeated so that the child is reaped and
        // its output complete.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (output)
            *output = Read(capture);
        unlink(capture.c_str());
        // A child ended by a signal has no exit status and also gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Declared first, so the folder exists before the constructor body calls Path() and outlasts
    // the restoring in the destructor.
    test::ScratchDir fScratch{"pulsarion-storage-test"};
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> fSaved;
};
