// The time left of a run, from its finished processor configurations.
#include "app/TimeLeft.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr bigtime_t kSecond = 1000000;

std::string Text(const LibString& text)
{
    return static_cast<const char*>(text);
}

} // namespace

TEST(TimeLeft, IsUnknownUntilTheFirstConfigurationHasFinished)
{
    TimeLeft left;
    left.Start(0);
    EXPECT_EQ(Text(left.Label(0)), "Status");
    left.Status("Testing Strings (cpu 4/4)", 1 * kSecond);
    left.Status("Testing Memory (cpu 4/4)", 30 * kSecond);
    // Both texts name configuration 4 of 4, so none has finished and there is no rate yet; -1
    // stands for that.
    EXPECT_EQ(left.SecondsLeft(31 * kSecond), -1);
    EXPECT_EQ(Text(left.Label(31 * kSecond)), "Status");
}

TEST(TimeLeft, CountsTheConfigurationsLeftAtTheRateOfThoseDone)
{
    TimeLeft left;
    left.Start(0);
    left.Status("Testing Strings (cpu 4/4)", 0);
    // The first configuration took 20 s: three more of 20 s each.
    left.Status("Testing Strings (cpu 3/4)", 20 * kSecond);
    EXPECT_EQ(left.SecondsLeft(20 * kSecond), 60);
    EXPECT_EQ(Text(left.Label(20 * kSecond)), "Status \xe2\x80\x94 about 1:00 left");
    // The estimate counts on from the last finish: 60 seconds less the 5 gone by since.
    EXPECT_EQ(left.SecondsLeft(25 * kSecond), 55);
    // Two done in 50 s: 25 s a configuration, two left.
    left.Status("Testing Memory (cpu 3/4)", 30 * kSecond);
    // Only this text ends the second configuration; the one above still names 3 of 4, so it is not
    // taken as a finish.
    left.Status("Testing Strings (cpu 2/4)", 50 * kSecond);
    EXPECT_EQ(left.SecondsLeft(50 * kSecond), 50);
    // Slower than the rate so far: never below zero.
    EXPECT_EQ(left.SecondsLeft(500 * kSecond), 0);
    EXPECT_EQ(Text(left.Label(500 * kSecond)), "Status \xe2\x80\x94 about 0:00 left");
}

TEST(TimeLeft, IgnoresTextsThatNameNoConfigurationAndStartsAfreshEachRun)
{
    TimeLeft left;
    left.Start(0);
    // Besides texts without a count, a number above the total, a zero and a letter in place of the
    // number are passed over.
    for (const char* text : {"", "Testing Strings", "(cpu 5/4)", "(cpu 0/4)", "(cpu x/4)"})
        left.Status(text, kSecond);
    EXPECT_EQ(left.SecondsLeft(kSecond), -1);
    left.Status("Testing Strings (cpu 2/2)", 0);
    left.Status("Testing Strings (cpu 1/2)", 10 * kSecond);
    // One of two configurations took 10 s, so one more of 10 s is left.
    EXPECT_EQ(left.SecondsLeft(10 * kSecond), 10);
    left.Start(100 * kSecond);
    // Start() drops the rate of the run before.
    EXPECT_EQ(left.SecondsLeft(100 * kSecond), -1);
}

TEST(MinutesAndSeconds, TwoDigitSeconds)
{
    EXPECT_EQ(Text(MinutesAndSeconds(0)), "0:00");
    EXPECT_EQ(Text(MinutesAndSeconds(59)), "0:59");
    EXPECT_EQ(Text(MinutesAndSeconds(80)), "1:20");
    // Minutes run on past the hour: 3725 = 62 * 60 + 5.
    EXPECT_EQ(Text(MinutesAndSeconds(3725)), "62:05");
    // A negative time is shown as zero.
    EXPECT_EQ(Text(MinutesAndSeconds(-3)), "0:00");
}
