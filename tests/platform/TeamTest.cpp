/*
 * Counts and walks the threads of this process while five extra ones are held in known states:
 * three never resumed, one that burns processor time and then waits, and one started through
 * std::thread. They share one release flag, so the set of threads stays fixed while it is being
 * compared. The flag has to be raised before the threads are joined.
 */
#include "platform/OS.h"

#include "platform/ThreadProbe.h"

#include <atomic>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

// Once it is true, waiting on it returns at once, so a thread that arrives after the notification
// is not left behind.
std::atomic<bool> gRelease{false};

int32 Gate(void*)
{
    gRelease.wait(false);
    return 0;
}

// Spins until it has used 50 ms of processor time, then waits to be released.
int32 Burn(void*)
{
    timespec used = {};
    // The clock counts this thread's own processor time, so being scheduled out does not shorten
    // the work. The seconds are tested too: at 1.01 s the nanoseconds are back at 10000000, which
    // alone would look like less than 50 ms.
    while (used.tv_sec == 0 && used.tv_nsec < 50000000)
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    gRelease.wait(false);
    return 0;
}

// Counts steps apart from the map because an id delivered twice would merge into one entry; a step
// count above the map's size reveals it. The cookie starts at 0 and carries the position from call
// to call.
std::map<thread_id, thread_info> WalkTeam(int* steps)
{
    std::map<thread_id, thread_info> threads;
    int32 cookie = 0;
    thread_info info;
    *steps = 0;
    while (get_next_thread_info(getpid(), &cookie, &info) == B_OK) {
        threads[info.thread] = info;
        ++*steps;
    }
    return threads;
}

} // namespace

TEST(Team, CountsAndWalksTheThreadsOfTheProcess)
{
    team_info team;
    ASSERT_EQ(get_team_info(getpid(), &team), B_OK);
    EXPECT_EQ(team.team, getpid());
    const int32 before = team.thread_count;
    EXPECT_EQ(int32(ListProcessThreads().size()), before);
    EXPECT_NE(std::string(team.args).find("platform_tests"), std::string::npos) << team.args;

    // Closes the gate again, so the test also works when it is repeated in one process.
    gRelease = false;
    const char* kNames[] = {"CreateThread", "RemoveThread", "LoadCursor"};
    thread_id gated[3];
    for (int i = 0; i < 3; i++)
        gated[i] = spawn_thread(Gate, kNames[i], B_NORMAL_PRIORITY, nullptr);
    thread_id burner = spawn_thread(Burn, "burner", B_NORMAL_PRIORITY, nullptr);
    ASSERT_EQ(resume_thread(burner), B_OK);
    // The foreign thread is known only through the walk.
    std::atomic<bool> started{false};
    std::thread other([&] {
        pthread_setname_np(pthread_self(), "other-lib");
        started = true;
        gRelease.wait(false);
    });
    // The foreign thread has set its name by then, so the walk can recognise it.
    ASSERT_TRUE(Eventually([&] { return started.load(); }));

    ASSERT_EQ(get_team_info(B_CURRENT_TEAM, &team), B_OK);
    // Three gated threads, the burner and the foreign one.
    EXPECT_EQ(team.thread_count, before + 5);
    int steps;
    std::map<thread_id, thread_info> threads = WalkTeam(&steps);
    EXPECT_EQ(steps, team.thread_count);
    EXPECT_EQ(threads.size(), size_t(steps)) << "an id came twice";
    ASSERT_TRUE(threads.count(find_thread(nullptr)));
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(threads.count(gated[i]));
        EXPECT_STREQ(threads[gated[i]].name, kNames[i]);
        EXPECT_EQ(threads[gated[i]].state, B_THREAD_SUSPENDED);
        EXPECT_EQ(threads[gated[i]].team, getpid());
    }
    // Starts as an error code, so the check for a positive id fails if the name was not met.
    thread_id otherId = B_NAME_NOT_FOUND;
    for (const auto& [id, info] : threads) {
        EXPECT_GT(id, 0);
        if (std::string(info.name) == "other-lib")
            otherId = id;
    }
    ASSERT_GT(otherId, 0);
    // A thread found by the walk keeps its id from walk to walk.
    std::map<thread_id, thread_info> again = WalkTeam(&steps);
    EXPECT_TRUE(again.count(otherId));
    EXPECT_EQ(again.size(), threads.size());

    // User time in microseconds, once the burner has used its 50 ms.
    thread_info info;
    // The waiting state shows that the burner has left its loop and reached the gate.
    EXPECT_TRUE(Eventually(
        [&] { return get_thread_info(burner, &info) == B_OK && info.state == B_THREAD_WAITING; }));
    // The sum is tested because the clock calls may be charged to the kernel. 50 ms is 50000
    // microseconds, and the upper bound is one minute.
    EXPECT_GT(info.user_time + info.kernel_time, 0);
    EXPECT_LT(info.user_time, 60 * 1000000);

    gRelease = true;
    gRelease.notify_all();
    other.join();
    // The gated threads were never resumed: the wait starts them, and they pass the open gate at
    // once.
    for (thread_id thread : gated)
        EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
    EXPECT_EQ(wait_for_thread(burner, nullptr), B_OK);
    // The system may list a thread for a moment after its join, hence the polling.
    EXPECT_TRUE(Eventually([&] { return get_thread_info(otherId, &info) == B_BAD_THREAD_ID; }));
}

TEST(Team, OtherTeamsAndBadArgumentsAreRefused)
{
    team_info team;
    thread_info info;
    int32 cookie = 0;
    // Where the test itself runs as process 1, that id is its own team and is passed over.
    for (team_id other : {team_id(1), getppid(), team_id(-1)}) {
        if (other == getpid())
            continue;
        EXPECT_EQ(get_team_info(other, &team), B_BAD_TEAM_ID) << other;
        EXPECT_EQ(get_next_thread_info(other, &cookie, &info), B_BAD_TEAM_ID) << other;
    }
    EXPECT_EQ(get_team_info(getpid(), nullptr), B_BAD_VALUE);
    EXPECT_EQ(get_next_thread_info(getpid(), nullptr, &info), B_BAD_VALUE);
    EXPECT_EQ(get_next_thread_info(getpid(), &cookie, nullptr), B_BAD_VALUE);
    // An exhausted cookie ends in an error other than B_OK, the same way a walk loop ends.
    cookie = INT32_MAX;
    EXPECT_EQ(get_next_thread_info(getpid(), &cookie, &info), B_BAD_VALUE);
}
