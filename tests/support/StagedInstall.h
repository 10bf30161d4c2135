// "cmake --install" of the build into a staging folder (DESTDIR), for the tests that run the
// program as it is installed. The install rewrites the build's manifest, which a real
// install's removal relies on: that is put back, under a lock that every staging install
// of the build takes.
#pragma once

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

// env is the whole environment of the install, DESTDIR included.
inline bool InstallBuild(const std::string& cmake, const std::string& build,
                         const std::vector<std::string>& env)
{
    const std::string manifest = build + "/install_manifest.txt";
    int lock = open((build + "/.install-test.lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            close(lock);
        return false;
    }
    struct stat st;
    const bool had = stat(manifest.c_str(), &st) == 0;
    std::string saved;
    if (had) {
        std::ifstream in(manifest, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        saved = text.str();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{cmake, "--install", build};
    std::vector<char*> args, envp;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, cmake.c_str(), &actions, nullptr, args.data(), envp.data()) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);

    if (had)
        std::ofstream(manifest, std::ios::binary | std::ios::trunc) << saved;
    else
        unlink(manifest.c_str());
    close(lock);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace test
