/*
 * Feeds version texts to ParseKernelVersion and compares the date and time strings it returns. The
 * two are found independently, so one may be empty while the other is filled.
 */
#include "platform/KernelBuild.h"

#include <gtest/gtest.h>

TEST(KernelBuild, ReadsDateAndTimeFromTheVersionText)
{
    // Dates have a fixed width with the day padded by a space, and hours are padded by a zero:
    // "Jan 6 9:05:03" gives "Jan  6" and "09:05:03". A day of 45, a month of 13, an hour of 25 or
    // a year of two digits leaves its own field empty.
    const struct {
        const char* version;
        const char* date;
        const char* time;
    } kCases[] = {
        {"#1 SMP Tue Nov 5 12:00:00 UTC 2024", "Nov  5 2024", "12:00:00"},
        {"#1 SMP PREEMPT_DYNAMIC Debian 6.1.115-1 (2024-11-01)", "Nov  1 2024", ""},
        {"#1 SMP PREEMPT_DYNAMIC Fri Oct 25 15:19:44 UTC 2024", "Oct 25 2024", "15:19:44"},
        {"#1 SMP PREEMPT_DYNAMIC Sat, 02 Nov 2024 12:34:56 +0000", "Nov  2 2024", "12:34:56"},
        {"#1 Mon Jan 6 9:05:03 CET 2025", "Jan  6 2025", "09:05:03"},
        // Cut short by the system: the year is lost, the time is not.
        {"#26~22.04.1-Ubuntu SMP PREEMPT_DYNAMIC Thu Jul 13 16:27:29 UTC 2", "", "16:27:29"},
        {"#1 SMP PREEMPT_DYNAMIC @0", "", ""},
        {"#1 SMP Debian 6.1.0 (2024-13-01)", "", ""},
        {"#1 SMP Tue Nov 45 25:61:00 UTC 2024", "", ""},
        {"#1 SMP Tue Nov 5 12:00:00 UTC 24", "", "12:00:00"},
        {"#7 Dec", "", ""},
        {"", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.version);
        KernelBuild build = ParseKernelVersion(c.version);
        EXPECT_STREQ(build.date, c.date);
        EXPECT_STREQ(build.time, c.time);
    }
    // A null text is answered like an empty one, with two empty strings.
    KernelBuild none = ParseKernelVersion(nullptr);
    EXPECT_STREQ(none.date, "");
    EXPECT_STREQ(none.time, "");
}

TEST(KernelBuild, SurvivesLongAndOddTexts)
{
    // One word of 10000 characters stands before the date, which must still be found.
    std::string longText(10000, 'x');
    longText += " Nov 5 12:00:00 UTC 2024";
    KernelBuild build = ParseKernelVersion(longText.c_str());
    EXPECT_STREQ(build.date, "Nov  5 2024");
    std::string manyTokens;
    // Two hundred short words come first, so a limit on the number of words looked at would miss
    // the date at the end.
    for (int i = 0; i < 200; i++)
        manyTokens += "a ";
    manyTokens += "Nov 5 2024";
    build = ParseKernelVersion(manyTokens.c_str());
    EXPECT_STREQ(build.date, "Nov  5 2024");
}
