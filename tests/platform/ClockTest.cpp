/*
 * Checks that system_time() does not run backwards within a thread and that snooze() lasts at
 * least the microseconds asked for.
 */
#include "platform/OS.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(Clock, SystemTimeNeverGoesBack)
{
    // Several threads at once: each reading must be at least the one before it.
    std::vector<std::thread> readers;
    // Each reader compares with its own last reading; the flag is atomic because all four threads
    // may set it.
    std::atomic<bool> wentBack{false};
    for (int t = 0; t < 4; t++) {
        readers.emplace_back([&] {
            bigtime_t last = system_time();
            for (int i = 0; i < 200000; i++) {
                bigtime_t now = system_time();
                if (now < last)
                    wentBack = true;
                last = now;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_FALSE(wentBack.load());
    EXPECT_GT(system_time(), 0);
}

TEST(Clock, SnoozePausesAtLeastThatLong)
{
    // The last delay is just over one second.
    for (bigtime_t delay : {bigtime_t(1), bigtime_t(999), bigtime_t(15000), bigtime_t(1000001)}) {
        bigtime_t start = system_time();
        EXPECT_EQ(snooze(delay), B_OK);
        EXPECT_GE(system_time() - start, delay) << delay;
    }
    // Zero and negative delays succeed.
    EXPECT_EQ(snooze(0), B_OK);
    EXPECT_EQ(snooze(-5), B_OK);
}
