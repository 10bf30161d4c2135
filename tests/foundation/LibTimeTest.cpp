/*
 * Checks times of day and date-times against tables of inputs and expected fields. MakeDateTime
 * builds a value from a Moment, a test changes or converts it, and ExpectMoment compares the date
 * and hands the same object to ExpectTime, since LibDateTime derives from LibTime. Tests that
 * depend on the local zone first create a ScopedTimeZone, which must outlive the conversions.
 * Failing input is checked for both the reported result and the value left behind.
 */
#include "foundation/LibTime.h"
#include "foundation/LibDateTime.h"
#include "foundation/LibString.h"

#include "foundation/ScopedTimeZone.h"
#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Hms {
    int32 hours;
    int32 minutes;
    int32 seconds;
};

struct Moment {
    int32 day;
    int32 month;
    int32 year;
    Hms time;
};

void ExpectTime(const LibTime& time, Hms expected, const std::string& context)
{
    EXPECT_EQ(time.GetHours(), expected.hours) << context;
    EXPECT_EQ(time.GetMinutes(), expected.minutes) << context;
    EXPECT_EQ(time.GetSeconds(), expected.seconds) << context;
}

void ExpectMoment(const LibDateTime& value, Moment expected, const std::string& context)
{
    EXPECT_EQ(value.GetDay(), expected.day) << context;
    EXPECT_EQ(value.GetMonth(), expected.month) << context;
    EXPECT_EQ(value.GetYear(), expected.year) << context;
    ExpectTime(value, expected.time, context);
}

LibDateTime MakeDateTime(Moment m)
{
    LibDateTime value(m.day, m.month, m.year);
    value.SetTime(m.time.hours, m.time.minutes, m.time.seconds);
    return value;
}

// ---- LibTime ----------------------------------------------------------------------------

TEST(LibTimeTest, FieldsWrapWithinTheDay)
{
    struct Case {
        long h, m, s;
        Hms expected;
    };
    // Each row is reduced modulo 24 hours: 0x7fffffff is 24 * 89478485 + 7, so hour 7 remains.
    // Turned into seconds, that row would overflow 32 bits.
    const Case kCases[] = {
        {7, 8, 9, {7, 8, 9}},           {25, 0, 0, {1, 0, 0}},    {0, 0, -1, {23, 59, 59}},
        {23, 59, 60, {0, 0, 0}},        {-1, 0, 0, {23, 0, 0}},   {0, 61, 0, {1, 1, 0}},
        {0, -1, 0, {23, 59, 0}},        {0, 0, 86401, {0, 0, 1}}, {48, 0, 0, {0, 0, 0}},
        {0x7fffffffL, 0, 0, {7, 0, 0}},
    };
    for (const Case& c : kCases)
        ExpectTime(LibTime(c.h, c.m, c.s), c.expected, std::to_string(c.h));

    LibTime time(23, 30, 0);
    time.AddMinutes(45);
    ExpectTime(time, {0, 15, 0}, "AddMinutes");
    time.AddHours(-1);
    ExpectTime(time, {23, 15, 0}, "AddHours");
    time.AddSeconds(-86400 * 3 - 1);
    ExpectTime(time, {23, 14, 59}, "AddSeconds");
    // An out-of-range value carries into the larger fields: hour 26 gives 2:14:59, minute -1
    // borrows an hour for 1:59:59, and second 75 gives 2:00:15.
    time.SetHours(26);
    time.SetMinutes(-1);
    time.SetSeconds(75);
    ExpectTime(time, {2, 0, 15}, "setters");
    EXPECT_EQ(time.NumberOfSeconds(), 7215);
    EXPECT_DOUBLE_EQ(time.NumberOfMinutes(), 120.25);
}

TEST(LibTimeTest, TextAndHourForms)
{
    struct FloatCase {
        float hours;
        Hms expected;
    };
    // The hours are multiples of a quarter, which a float holds exactly, so no rounding can shift
    // a second. -1.5 is an hour and a half before midnight, 22:30.
    const FloatCase kHours[] = {{9.5f, {9, 30, 0}},    {1.25f, {1, 15, 0}}, {0.0f, {0, 0, 0}},
                                {12.75f, {12, 45, 0}}, {25.5f, {1, 30, 0}}, {-1.5f, {22, 30, 0}}};
    for (const FloatCase& c : kHours) {
        LibTime time;
        time.SetTime(c.hours);
        ExpectTime(time, c.expected, std::to_string(c.hours));
    }

    struct TextCase {
        const char* text;
        Hms expected;
    };
    // Missing parts count as zero and replace the 5:05:05 set beforehand. The fraction of a second
    // in the last row is dropped, not rounded up to midnight.
    const TextCase kFixed[] = {{"12:34:56", {12, 34, 56}},
                               {"07:08", {7, 8, 0}},
                               {"1", {1, 0, 0}},
                               {"", {0, 0, 0}},
                               {"23:59:59.5", {23, 59, 59}}};
    for (const TextCase& c : kFixed) {
        LibTime time(5, 5, 5);
        time.SetTime(c.text);
        ExpectTime(time, c.expected, c.text);
    }

    // Digits after the separator are minutes, so "9.5" is 9:05 and not half past nine. Seconds are
    // ignored, "930" without a separator is refused, and hour 25 wraps to 1.
    struct LooseCase {
        const char* text;
        bool ok;
        Hms expected;
    };
    // A false result leaves the time alone.
    const LooseCase kLoose[] = {
        {"9.5", true, {9, 5, 0}},     {"9:30", true, {9, 30, 0}}, {"09h30m15", true, {9, 30, 0}},
        {"9", true, {9, 0, 0}},       {"", true, {0, 0, 0}},      {"930", false, {5, 5, 5}},
        {"12:345", false, {5, 5, 5}}, {"25:00", true, {1, 0, 0}},
    };
    for (const LooseCase& c : kLoose) {
        LibTime time(5, 5, 5);
        EXPECT_EQ(time.SetUnformattedTime(c.text), c.ok) << c.text;
        ExpectTime(time, c.expected, c.text);
    }
}

TEST(LibTimeTest, DifferenceAndOrder)
{
    // 1:00 less 23:00 is -22 hours, which wraps to 2: the result is the time elapsed from the
    // right operand forward to the left one.
    ExpectTime(LibTime(1, 0, 0) - LibTime(23, 0, 0), {2, 0, 0}, "across midnight");
    ExpectTime(LibTime(12, 30, 15) - LibTime(10, 45, 30), {1, 44, 45}, "same day");
    LibTime a(10, 0, 0);
    LibTime b(10, 0, 1);
    LibTime c(9, 59, 59);
    EXPECT_TRUE(a < b && b > a && c < a && a <= a && a >= c && a != b);
    EXPECT_TRUE(a == LibTime(10, 0, 0));
}

TEST(LibTimeTest, MomentsInAZone)
{
    // A POSIX zone string counts hours west of Greenwich as positive, so -5:30 here means 5:30
    // ahead of UTC.
    ScopedTimeZone zone("<+0530>-5:30");
    LibTime time;
    time.SetTime(0L, false);
    ExpectTime(time, {0, 0, 0}, "epoch in UTC");
    time.SetTime(0L, true);
    ExpectTime(time, {5, 30, 0}, "epoch at +05:30");
    time.SetTime(86399L, false);
    ExpectTime(time, {23, 59, 59}, "last second");
    // The argument selects the unit: 19800 seconds, 330 minutes, or 5 whole hours with the half
    // hour cut off.
    EXPECT_EQ(LibTime::TimeZone(1), 19800);
    EXPECT_EQ(LibTime::TimeZone(2), 330);
    EXPECT_EQ(LibTime::TimeZone(3), 5);
    {
        // A nested zone proves that the offset follows TZ and is not kept from an earlier call;
        // the end of the block restores +05:30.
        ScopedTimeZone west("<-03>3");
        EXPECT_EQ(LibTime::TimeZone(2), -180);
    }
}

TEST(LibTimeTest, ArchiveRoundTrip)
{
    BMessage archive('time');
    ASSERT_EQ(LibTime(7, 8, 9).Archive(archive), B_OK);
    int32 minutes = 0;
    ASSERT_EQ(archive.FindInt32("minutes", &minutes), B_OK);
    EXPECT_EQ(minutes, 8);
    LibTime restored;
    EXPECT_EQ(restored.Restore(archive), B_OK);
    ExpectTime(restored, {7, 8, 9}, "restored");
    BMessage partial('time');
    // Hours alone are not enough. The value 3 differs from the 7 already held, so a restore that
    // stored fields before finding the others missing would show below.
    partial.AddInt32("hours", 3);
    EXPECT_NE(restored.Restore(partial), B_OK);
    ExpectTime(restored, {7, 8, 9}, "unchanged");
}

// ---- LibDateTime ------------------------------------------------------------------------

TEST(LibDateTimeTest, MovingTheTimeMovesTheDate)
{
    struct Case {
        Moment start;
        char unit; // 's', 'm' or 'h'
        long amount;
        Moment expected;
    };
    // Rows cross a year end, a leap day and the change of calendar, where 4 October 1582 is
    // followed by the 15th. For -1441 minutes, a day and a minute, 1 January 0:00:30 goes back to
    // 30 December 23:59:30 with its seconds kept.
    const Case kCases[] = {
        {{31, 12, 2000, {23, 59, 59}}, 's', 1, {1, 1, 2001, {0, 0, 0}}},
        {{1, 1, 2001, {0, 0, 0}}, 's', -1, {31, 12, 2000, {23, 59, 59}}},
        {{28, 2, 2000, {22, 0, 0}}, 'h', 25, {29, 2, 2000, {23, 0, 0}}},
        {{1, 3, 2000, {1, 0, 0}}, 'h', -49, {28, 2, 2000, {0, 0, 0}}},
        {{1, 1, 2000, {0, 0, 30}}, 'm', -1441, {30, 12, 1999, {23, 59, 30}}},
        {{1, 1, 2000, {12, 0, 0}}, 'm', 60 * 24 * 366, {1, 1, 2001, {12, 0, 0}}},
        {{4, 10, 1582, {23, 0, 0}}, 'h', 1, {15, 10, 1582, {0, 0, 0}}},
        {{1, 1, 2000, {0, 0, 0}}, 's', -86400L * 365, {1, 1, 1999, {0, 0, 0}}},
    };
    for (const Case& c : kCases) {
        LibDateTime value = MakeDateTime(c.start);
        LibTime& asTime = value; // through the base: the override must run
        if (c.unit == 's')
            asTime.AddSeconds(c.amount);
        else if (c.unit == 'm')
            asTime.AddMinutes(c.amount);
        else
            asTime.AddHours(c.amount);
        ExpectMoment(value, c.expected, std::string(1, c.unit) + std::to_string(c.amount));
    }
}

TEST(LibDateTimeTest, DifferencesAndOrder)
{
    // The pair lies 45 minutes apart across midnight. Swapping the operands gives -45, since
    // minutes between date-times are signed and do not wrap as a difference of times does.
    LibDateTime later = MakeDateTime({2, 1, 2000, {0, 30, 0}});
    LibDateTime earlier = MakeDateTime({1, 1, 2000, {23, 45, 0}});
    EXPECT_EQ(later.MinutesSince(earlier), 45);
    EXPECT_EQ(earlier.MinutesSince(later), -45);
    EXPECT_EQ(MakeDateTime({3, 1, 2000, {0, 0, 0}}).MinutesSince(earlier), 1455);
    // Whole days are lost: only the time of day of the difference remains.
    ExpectTime(MakeDateTime({5, 1, 2000, {1, 0, 0}}) - MakeDateTime({1, 1, 2000, {0, 0, 0}}),
               {1, 0, 0}, "days lost");

    EXPECT_TRUE(earlier < later && later > earlier && earlier != later);
    EXPECT_TRUE(MakeDateTime({1, 1, 2000, {1, 0, 0}}) < MakeDateTime({1, 1, 2000, {2, 0, 0}}));
    // The date decides before the time: 23:00 is the later hour but lies on the earlier day.
    EXPECT_TRUE(MakeDateTime({1, 1, 2000, {23, 0, 0}}) < MakeDateTime({2, 1, 2000, {1, 0, 0}}));
    EXPECT_TRUE(MakeDateTime({1, 1, 2000, {1, 0, 0}}) == MakeDateTime({1, 1, 2000, {1, 0, 0}}));
    EXPECT_TRUE(earlier <= earlier && earlier >= earlier);
}

TEST(LibDateTimeTest, Iso8601BothWays)
{
    struct GetCase {
        Moment moment;
        short zoneHours;
        const char* text;
    };
    // Zone hours are added to the moment, and a Z is appended only when they are not zero. With
    // -8, 7:08:09 on the 5th becomes 23:08:09 on the 4th. The year 999 is not padded to four
    // digits.
    const GetCase kGet[] = {
        {{5, 3, 2026, {7, 8, 9}}, 0, "20260305T070809"},
        {{5, 3, 2026, {7, 8, 9}}, 2, "20260305T090809Z"},
        {{5, 3, 2026, {7, 8, 9}}, -8, "20260304T230809Z"},
        {{31, 12, 2026, {23, 30, 0}}, 1, "20270101T003000Z"},
        {{1, 1, 999, {0, 0, 0}}, 0, "9990101T000000"},
    };
    for (const GetCase& c : kGet) {
        LibString text;
        MakeDateTime(c.moment).GetIso8601(text, c.zoneHours);
        EXPECT_STREQ(text, c.text);
    }

    // The zone hours are applied only when exactly one Z, of either case, ends the text; otherwise
    // the fields are taken as written. A space may replace the T, but a missing digit makes the
    // text fail.
    struct SetCase {
        const char* text;
        short zoneHours;
        bool ok;
        Moment expected;
    };
    const Moment kBefore = {1, 1, 2000, {0, 0, 0}};
    const SetCase kSet[] = {
        {"20260305T070809", 0, true, {5, 3, 2026, {7, 8, 9}}},
        {"20260305T070809", 2, true, {5, 3, 2026, {7, 8, 9}}},
        {"20260305T070809Z", 2, true, {5, 3, 2026, {9, 8, 9}}},
        {"20260305T070809z", -8, true, {4, 3, 2026, {23, 8, 9}}},
        {"20261231T233000Z", 1, true, {1, 1, 2027, {0, 30, 0}}},
        {"20260305 070809", 0, true, {5, 3, 2026, {7, 8, 9}}},
        {"20260305T070809ZZ", 2, true, {5, 3, 2026, {7, 8, 9}}},
        {"20260305T07080", 0, false, kBefore},
        {"", 0, false, kBefore},
    };
    for (const SetCase& c : kSet) {
        LibDateTime value = MakeDateTime(kBefore);
        EXPECT_EQ(value.SetIso8601(LibString(c.text), c.zoneHours), c.ok) << c.text;
        ExpectMoment(value, c.expected, c.text);
    }
}

TEST(LibDateTimeTest, MomentsAndTm)
{
    ScopedTimeZone zone("<-03>3");
    struct Case {
        long seconds;
        bool local;
        Moment expected;
    };
    // -86401 is a day and a second before the epoch, so the split into days has to round down, not
    // toward zero, to reach 30 December 23:59:59.
    const Case kCases[] = {
        {0, false, {1, 1, 1970, {0, 0, 0}}},
        {0, true, {31, 12, 1969, {21, 0, 0}}},
        {1797543000, false, {17, 12, 2026, {21, 30, 0}}},
        {1797543000, true, {17, 12, 2026, {18, 30, 0}}},
        {-86401, false, {30, 12, 1969, {23, 59, 59}}},
    };
    for (const Case& c : kCases) {
        LibDateTime value;
        value.SetDateTime(c.seconds, c.local);
        ExpectMoment(value, c.expected, std::to_string(c.seconds));
    }

    tm parts = {};
    MakeDateTime({17, 12, 2026, {16, 30, 5}}).GetDateTime(&parts);
    EXPECT_EQ(parts.tm_year, 126);
    EXPECT_EQ(parts.tm_hour, 16);
    EXPECT_EQ(parts.tm_min, 30);
    EXPECT_EQ(parts.tm_sec, 5);
    LibDateTime back;
    back.SetDateTime(&parts);
    ExpectMoment(back, {17, 12, 2026, {16, 30, 5}}, "tm round trip");
}

TEST(LibDateTimeTest, NowIsOneMoment)
{
    // At UTC+14 the local date is often a day ahead, so the difference has to include the dates to
    // reach 840 minutes.
    ScopedTimeZone zone("<+14>-14");
    LibDateTime utc(false);
    LibDateTime local(true);
    // 14 hours apart, give or take the second between the two readings.
    EXPECT_NEAR(local.MinutesSince(utc), 14 * 60, 1);
}

TEST(LibDateTimeTest, SetReadsFreeText)
{
    // A fixed zone keeps the results the same on every machine. EST is five hours behind UTC,
    // which turns 16:30 into 21:30.
    ScopedTimeZone zone("UTC0");
    struct Case {
        const char* text;
        Moment expected;
    };
    // Afternoon hours stay as written.
    const Case kCases[] = {
        {"Dec 17, 2026 16:30", {17, 12, 2026, {16, 30, 0}}},
        {"Dec 17, 2026 16:30 EST", {17, 12, 2026, {21, 30, 0}}},
        {"17.12.2026 23:59:59", {17, 12, 2026, {23, 59, 59}}},
        {"12/17/2026 4 pm", {17, 12, 2026, {16, 0, 0}}},
        {"2026-12-17 11:00:00", {17, 12, 2026, {11, 0, 0}}},
    };
    for (const Case& c : kCases) {
        LibDateTime value;
        EXPECT_TRUE(value.Set(LibString(c.text))) << c.text;
        ExpectMoment(value, c.expected, c.text);
    }

    LibDateTime value = MakeDateTime({1, 1, 2000, {1, 2, 3}});
    // Capture has to begin before the call that prints, and reading the text ends it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(value.Set(LibString("no date here")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error with date time value\n");
    ExpectMoment(value, {1, 1, 2000, {1, 2, 3}}, "unchanged");
}

TEST(LibDateTimeTest, ArchiveHoldsBoth)
{
    BMessage archive('dtim');
    ASSERT_EQ(MakeDateTime({17, 12, 2026, {16, 30, 5}}).Archive(archive), B_OK);
    EXPECT_TRUE(archive.HasInt32("date"));
    EXPECT_TRUE(archive.HasInt32("seconds"));
    LibDateTime restored;
    EXPECT_EQ(restored.Restore(archive), B_OK);
    ExpectMoment(restored, {17, 12, 2026, {16, 30, 5}}, "restored");
}

} // namespace
