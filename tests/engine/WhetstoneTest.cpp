#include "engine/Whetstone.h"
#include "engine/WhetstoneThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

struct State {
    double e[4];
    int32 j, k, l;
    double t;
};

State StateOf(const Whetstone& w)
{
    return {{w.E1(1), w.E1(2), w.E1(3), w.E1(4)}, w.J(), w.K(), w.L(), w.T()};
}

void ExpectSame(const State& a, const State& b)
{
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(a.e[i], b.e[i]) << i;
    EXPECT_EQ(a.j, b.j);
    EXPECT_EQ(a.k, b.k);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.t, b.t);
}

TEST(Whetstone, NoPassForZeroOrNegativeCounts)
{
    for (long count : {0L, -1L, -1000L}) {
        Whetstone whetstone;
        whetstone.Run(1);
        State before = StateOf(whetstone);
        whetstone.Run(count);
        ExpectSame(before, StateOf(whetstone));
    }
}

TEST(Whetstone, ModuleValues)
{
    Whetstone whetstone;
    whetstone.Run(1);
    // After a whole pass: module 10 leaves j, k = 2, 3; module 9 leaves l = 3.
    EXPECT_EQ(whetstone.J(), 2);
    EXPECT_EQ(whetstone.K(), 3);
    EXPECT_EQ(whetstone.L(), 3);
    EXPECT_EQ(whetstone.T(), 0.499975);

    // Module 6 keeps j, k, l at 1, 2, 3 throughout and sets E1[1] and E1[2] to 6.
    whetstone.Module6();
    EXPECT_EQ(whetstone.J(), 1);
    EXPECT_EQ(whetstone.K(), 2);
    EXPECT_EQ(whetstone.L(), 3);
    EXPECT_EQ(whetstone.E1(1), 6.0);
    EXPECT_EQ(whetstone.E1(2), 6.0);

    // Module 9's 616 exchanges (an even number) end on 3, 2, 3.
    whetstone.Module9();
    EXPECT_EQ(whetstone.E1(1), 3.0);
    EXPECT_EQ(whetstone.E1(2), 2.0);
    EXPECT_EQ(whetstone.E1(3), 3.0);

    // Module 4's jumps end an odd number of rounds on 0.
    whetstone.Module4();
    EXPECT_EQ(whetstone.J(), 0);

    // Module 8's arguments never change; module 11 takes 0.75 to 0.75^(0.9995^93).
    EXPECT_NEAR(whetstone.Module8(), 0.9999375, 1e-6);
    EXPECT_NEAR(whetstone.Module11(), 0.759865, 1e-5);
}

TEST(WhetstoneThread, NamedByIndexAndWaitedFor)
{
    for (long index : {0L, 9L}) {
        WhetstoneThread worker;
        thread_id thread = worker.Go(1, index);
        ASSERT_GT(thread, 0);
        thread_info info;
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        EXPECT_EQ(std::string(info.name), "WhetstoneThread_" + std::to_string(index));
        EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
        status_t exitValue = -1;
        EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
        EXPECT_EQ(exitValue, 0);
    }
}

TEST(WhetstoneThread, ASpawnedThreadThatNeverRanIsDropped)
{
    thread_id thread;
    {
        WhetstoneThread worker;
        thread = worker.Go(1, 3);
        ASSERT_GT(thread, 0);
    }
    thread_info info;
    EXPECT_NE(get_thread_info(thread, &info), B_OK);
}

// Passes enough for a quarter of an hour: the thread ends only because it is told to.
TEST(WhetstoneThread, EndsBetweenPassesOnceTheStopFlagIsSet)
{
    std::atomic<bool> stop(false);
    WhetstoneThread worker;
    const thread_id thread = worker.Go(10000000, 0, &stop);
    ASSERT_GT(thread, 0);
    ASSERT_EQ(resume_thread(thread), B_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK); // still at work
    stop.store(true);
    status_t exitValue = -1;
    EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
    EXPECT_EQ(exitValue, 0);

    // A flag set before the thread starts: it runs no pass at all.
    WhetstoneThread late;
    const thread_id second = late.Go(10000000, 1, &stop);
    ASSERT_GT(second, 0);
    ASSERT_EQ(resume_thread(second), B_OK);
    EXPECT_EQ(wait_for_thread(second, &exitValue), B_OK);
}

} // namespace
