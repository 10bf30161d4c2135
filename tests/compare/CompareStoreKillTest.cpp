// The comparison store survives the program being killed while it rewrites the store
// after a drop: whenever the kill comes, the store reads whole, as the list before that
// rewrite or the one after it, and the next write leaves no temporary file behind.
#include "CompareTestSupport.h"

#include "foundation/ComparisonStore.h"
#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace compare_test;

namespace {

// Starts the writer with its standard output on a pipe; its pid, the pipe in out.
pid_t StartWriter(const std::vector<std::string>& args, int* out)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argStrings = {COMPARE_STORE_WRITER_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    *out = ends[0];
    return pid;
}

// Waits for the writer's "ready".
bool Ready(int out)
{
    std::string seen;
    char c;
    pollfd p{out, POLLIN, 0};
    while (poll(&p, 1, 60000) > 0 && read(out, &c, 1) == 1) {
        seen += c;
        if (seen.find("ready\n") != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* d = readdir(dir)) {
            const std::string name = d->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

TEST(CompareStoreKill, AKilledRewriteLeavesTheOldListOrTheNew)
{
    if (access(COMPARE_STORE_WRITER_PATH, X_OK) != 0)
        GTEST_SKIP() << "compare_store_writer is not built";
    StoreFolder store;
    const std::string kA = Record("Box A", 2, {{100, {0.5f, 1.0f}}});
    const std::string kB = Record("Box B", 1, {{100, {2.0f}}});
    const std::string two =
        WriteFile(store.Scratch(), "two.results", "1.0\n" + Pair(kA) + Pair(kB));

    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delay(0, 30000);
    int32 before = 0;
    int torn = 0, grown = 0;
    for (int round = 0; round < 50; round++) {
        SCOPED_TRACE(round);
        int out = -1;
        const pid_t pid = StartWriter({two}, &out);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(Ready(out));
        usleep(static_cast<useconds_t>(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(out);

        BMessage message;
        const bool readable = ComparisonStore().Read(message);
        if (!readable) {
            // Nothing stored yet is the only reason a store may not read.
            torn += access(ComparisonStore().WritePath(), F_OK) == 0 ? 1 : 0;
            continue;
        }
        int32 count = 0;
        type_code type;
        message.GetInfo("results", &type, &count);
        // Each load adds the file's two sets in one rewrite; the list only grows.
        EXPECT_EQ(count % 2, 0);
        EXPECT_GE(count, before);
        grown += count > before ? 1 : 0;
        const char* record = nullptr;
        for (int32 i = 0; i < count && message.FindString("results", i, &record) == B_OK; i++) {
            ASSERT_EQ(std::string(record), i % 2 == 0 ? kA : kB) << "set " << i;
        }
        before = count;
    }
    EXPECT_EQ(torn, 0) << "a store that exists always reads";
    EXPECT_GT(grown, 0) << "some kills came after a rewrite";

    // The next writer finishes: one more load, and no temporary file of the dead ones.
    int out = -1;
    const pid_t pid = StartWriter({two, "1"}, &out);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    BMessage message;
    ASSERT_TRUE(ComparisonStore().Read(message));
    int32 count = 0;
    type_code type;
    message.GetInfo("results", &type, &count);
    EXPECT_EQ(count, before + 2);
    const std::string folder = store.Scratch().Path("data/pulsarion");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"kv:benchmark"});
}

} // namespace
