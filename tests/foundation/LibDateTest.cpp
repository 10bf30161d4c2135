/*
 * Checks LibDate: conversion between calendar dates and day numbers, correction of fields out of
 * range, arithmetic, weekdays, text and tm forms, archiving and today's date. Much rests on two
 * rules. Consecutive days have consecutive numbers, even across October 1582, where the 4th is
 * followed by the 15th, and a day or month beyond its range is carried into the neighbouring
 * months and years. Tables of known dates are backed by long sweeps that compare LibDate with a
 * simpler way to reach the same day.
 */
#include "foundation/LibDate.h"

#include "foundation/ScopedTimeZone.h"
#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// Day first, like the LibDate constructor, whereas the text forms tested below put the month
// first.
struct Ymd {
    int32 day;
    int32 month;
    int32 year;
};

// Reaches the field setter that every public setter goes through, with signed days.
struct Probe : LibDate {
    using LibDate::SetFields;
};

// Compares field by field, so a failure shows which field is wrong; the context tells which case
// or step it came from.
void ExpectDate(const LibDate& date, Ymd expected, const char* context)
{
    EXPECT_EQ(date.GetDay(), expected.day) << context;
    EXPECT_EQ(date.GetMonth(), expected.month) << context;
    EXPECT_EQ(date.GetYear(), expected.year) << context;
}

// 1 January 2000 has the number 2451544, one less than its Julian Day Number. 4 and 15 October
// 1582 have 2299159 and 2299160, since the ten dates between them don't exist. Dates before the
// switch follow the Julian calendar.
TEST(LibDateTest, DayNumbersBothWays)
{
    struct Case {
        Ymd date;
        long dayNumber;
    };
    const Case kCases[] = {
        {{1, 1, 2000}, 2451544},   {{2, 1, 2000}, 2451545},   {{31, 12, 1999}, 2451543},
        {{29, 2, 2000}, 2451603},  {{1, 3, 2000}, 2451604},   {{1, 1, 1970}, 2440587},
        {{15, 10, 1582}, 2299160}, {{4, 10, 1582}, 2299159},  {{1, 1, 1582}, 2298883},
        {{1, 3, 1500}, 2268992},   {{17, 12, 2026}, 2461391}, {{1, 1, 9999}, 5373119},
    };
    for (const Case& c : kCases) {
        LibDate date(c.date.day, c.date.month, c.date.year);
        EXPECT_EQ(date.GetDayNumber(), c.dayNumber) << c.dayNumber;
        ExpectDate(LibDate(c.dayNumber), c.date, "from day number");
    }
}

// Every day number maps to a valid date that maps back to it, and consecutive numbers
// are consecutive dates, across the switch of calendars and the leap rules after it.
TEST(LibDateTest, DayNumbersRoundTripDayByDay)
{
    // Starts one day before the range, so the first round already has a predecessor to step from.
    LibDate previous(LibDate(1, 1, 1400).GetDayNumber() - 1);
    for (long n = LibDate(1, 1, 1400).GetDayNumber(); n <= LibDate(31, 12, 2200).GetDayNumber();
         n++) {
        LibDate date(n);
        ASSERT_TRUE(date.IsValidDate()) << n;
        // The way back goes through the three fields and not the stored number, so both
        // conversions are needed to get n again.
        ASSERT_EQ(LibDate(date.GetDay(), date.GetMonth(), date.GetYear()).GetDayNumber(), n);
        LibDate next(previous);
        // The one place where adding 1 to the day doesn't give the next date, so the successor is
        // set by hand.
        if (previous.GetDay() == 4 && previous.GetMonth() == 10 && previous.GetYear() == 1582) {
            next = LibDate(15, 10, 1582);
        } else {
            // At the end of a month this passes a day too many on purpose: 31 January becomes 32
            // January, which the setter turns into 1 February.
            next.SetDay(previous.GetDay() + 1);
        }
        ASSERT_EQ(date.GetDay(), next.GetDay()) << n;
        ASSERT_EQ(date.GetMonth(), next.GetMonth()) << n;
        ASSERT_EQ(date.GetYear(), next.GetYear()) << n;
        previous = date;
    }
}

// Surplus days run on through the real month lengths. 60 February 2024 loses the 29 days of
// February and becomes 31 March; month 25 of 2026 is 24 months on, January 2028. 29 February stays
// in 1500, a Julian leap year, but moves to 1 March in 1700 and 1900.
TEST(LibDateTest, CorrectDateBringsFieldsIntoRange)
{
    struct Case {
        Ymd given;
        Ymd expected;
    };
    const Case kCases[] = {
        {{0, 1, 2001}, {31, 12, 2000}}, {{32, 12, 2000}, {1, 1, 2001}},
        {{29, 2, 1900}, {1, 3, 1900}},  {{29, 2, 2000}, {29, 2, 2000}},
        {{31, 4, 2026}, {1, 5, 2026}},  {{1, 13, 2026}, {1, 1, 2027}},
        {{1, 0, 2026}, {1, 12, 2025}},  {{1, 25, 2026}, {1, 1, 2028}},
        {{60, 2, 2024}, {31, 3, 2024}}, {{366, 1, 2024}, {31, 12, 2024}},
        {{29, 2, 1500}, {29, 2, 1500}}, {{29, 2, 1700}, {1, 3, 1700}},
    };
    for (const Case& c : kCases) {
        LibDate date(c.given.day, c.given.month, c.given.year);
        ExpectDate(date, c.expected, "corrected");
        EXPECT_EQ(date.GetDayNumber(),
                  LibDate(c.expected.day, c.expected.month, c.expected.year).GetDayNumber());
    }
    // A date built without arguments is not valid until it is set.
    EXPECT_FALSE(LibDate().IsValidDate());
    LibDate date(1, 1, 2000);
    // Each setter corrects the whole date at once, so the order matters: 29 January is valid, 29
    // February 2000 too, and only the change to 1900 pushes the day into March.
    date.SetDay(29);
    date.SetMonth(2u);
    EXPECT_TRUE(date.IsValidDate());
    date.SetYear(1900);
    ExpectDate(date, {1, 3, 1900}, "29 February moved to 1900");
}

// Far out-of-range days take shortcuts through whole calendar cycles; they must land
// where stepping one month at a time lands.
TEST(LibDateTest, CorrectDateFarAwayMatchesMonthByMonth)
{
    // Slow but plain reference. A day below 1 goes back a month and gains that month's length, so
    // day 0 of January 2001 becomes 31 December 2000; a day too large loses the length of its
    // month and goes on to the next. The 64-bit values leave room for the offsets.
    auto stepwise = [](int64 day, int64 month, int64 year) {
        while (day < 1) {
            if (--month < 1) {
                month = 12;
                year--;
            }
            day += LibDate::DaysInMonth(int32(month), int32(year));
        }
        while (day > LibDate::DaysInMonth(int32(month), int32(year))) {
            day -= LibDate::DaysInMonth(int32(month), int32(year));
            if (++month > 12) {
                month = 1;
                year++;
            }
        }
        return Ymd{int32(day), int32(month), int32(year)};
    };
    // The bases lie on both sides of the change of calendars, and the large offsets cross it.
    const Ymd kBases[] = {{1, 1, 2000}, {1, 3, 1580}, {15, 6, 1582}, {28, 2, 1577}};
    // Chosen around the cycles: 146097 days make 400 Gregorian years, so 146098 is one more, and
    // 292199 is two such cycles and 5 days. 1461 days make four years with one leap day, and 4383
    // is three times that.
    const int64 kOffsets[] = {-500000, -146098, -4383, -1, 0, 30, 1461, 292199, 500000};
    for (const Ymd& base : kBases) {
        for (int64 offset : kOffsets) {
            int64 day = base.day + offset;
            // SetFields is reached through Probe because it takes a signed day, which the negative
            // offsets need.
            Probe date;
            date.SetFields(day, base.month, base.year);
            Ymd expected = stepwise(day, base.month, base.year);
            ExpectDate(date, expected, std::to_string(offset).c_str());
        }
    }
}

// The month changes first and the day is then carried, not cut to the end of the month: 31 January
// 2001 plus one month is 31 February, hence 3 March. Going back from 31 March gives the same day.
// Years are plain numbers, so 2000 minus 2001 is -1.
TEST(LibDateTest, AddingMonthsAndYearsCarriesTheDay)
{
    struct Case {
        Ymd start;
        long months;
        long years;
        Ymd expected;
    };
    const Case kCases[] = {
        {{31, 1, 2001}, 1, 0, {3, 3, 2001}},    {{31, 1, 2000}, 1, 0, {2, 3, 2000}},
        {{31, 3, 2001}, -1, 0, {3, 3, 2001}},   {{15, 1, 2001}, -13, 0, {15, 12, 1999}},
        {{15, 11, 2001}, 14, 0, {15, 1, 2003}}, {{29, 2, 2000}, 0, 1, {1, 3, 2001}},
        {{29, 2, 2000}, 0, 4, {29, 2, 2004}},   {{1, 1, 2000}, 0, -2001, {1, 1, -1}},
    };
    for (const Case& c : kCases) {
        LibDate date(c.start.day, c.start.month, c.start.year);
        // Both calls run in each case, so an addition of 0 must leave the date alone.
        date.AddMonths(c.months);
        date.AddYears(c.years);
        ExpectDate(date, c.expected, "added");
    }
}

TEST(LibDateTest, DayArithmeticAndComparisons)
{
    LibDate date(31, 12, 1999);
    ++date;
    ExpectDate(date, {1, 1, 2000}, "++");
    // The postfix form returns the date as it was and then moves it.
    LibDate before = date--;
    ExpectDate(before, {1, 1, 2000}, "post --");
    ExpectDate(date, {31, 12, 1999}, "--");
    // 31 days of January and 29 of February 2000 make 60, so this lands on the leap day.
    date += 60;
    ExpectDate(date, {29, 2, 2000}, "+= 60");
    date -= 366L;
    ExpectDate(date, {28, 2, 1999}, "-= 366");
    ExpectDate(date + 1, {1, 3, 1999}, "+ 1");
    ExpectDate(date - 59L, {31, 12, 1998}, "- 59");

    LibDate a(1, 1, 2000);
    LibDate b(15, 10, 1582);
    LibDate c(4, 10, 1582);
    // The difference counts real days, so the gap of October 1582 is a single day.
    EXPECT_EQ(b - c, 1);
    EXPECT_EQ(a.DaysSince(b), 2451544 - 2299160);
    EXPECT_TRUE(c < b && c <= b && b > c && b >= c && b != c && !(b == c));
    EXPECT_TRUE(LibDate(2451544L) == a);
}

TEST(LibDateTest, CalendarFacts)
{
    struct Case {
        int32 year;
        bool leap;
    };
    // Up to the switch every fourth year is a leap year, so 1500 is one. Later, full centuries
    // need to be divisible by 400: 1700, 1900 and 2100 are not, 1600 and 2000 are.
    const Case kCases[] = {{1500, true},  {1581, false}, {1582, false}, {1600, true},
                           {1700, false}, {1900, false}, {2000, true},  {2024, true},
                           {2026, false}, {2100, false}, {-4, true}};
    for (const Case& c : kCases) {
        EXPECT_EQ(LibDate::IsLeapYear(c.year), c.leap) << c.year;
        LibDate date(1, 1, 2000);
        // Moving 1 January by years never needs a carry, and it reaches the negative year too.
        date.AddYears(long(c.year) - 2000);
        EXPECT_EQ(date.DaysInYear(), c.leap ? 366 : 365) << c.year;
    }
    EXPECT_EQ(LibDate::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(LibDate::DaysInMonth(2, 2000), 29);
    EXPECT_EQ(LibDate::DaysInMonth(9, 2000), 30);
    EXPECT_EQ(LibDate(1, 4, 2026).DaysInMonth(), 30);
    EXPECT_EQ(LibDate(1, 1, 2026).GetDayOfYear(), 1);
    // 31 and 28 days come before it, so 1 March is day 60 outside leap years.
    EXPECT_EQ(LibDate(1, 3, 2001).GetDayOfYear(), 60);
    EXPECT_EQ(LibDate(31, 12, 2000).GetDayOfYear(), 366);
}

// Compares known weekdays first, then steps through the Gregorian years up to 2400. There (n + 2)
// % 7 must give the weekday, with Sunday as 0: 2451544 + 2 leaves 6, a Saturday. A step of 13 days
// shares no factor with 7, so each weekday comes up in turn.
TEST(LibDateTest, DayOfWeek)
{
    struct Case {
        Ymd date;
        LibWeekDay weekday;
    };
    const Case kCases[] = {
        {{1, 1, 2000}, kSaturday}, {{2, 1, 2000}, kSunday},   {{29, 2, 2000}, kTuesday},
        {{1, 3, 1900}, kThursday}, {{15, 10, 1582}, kFriday}, {{17, 12, 2026}, kThursday},
        {{5, 3, 2026}, kThursday}, {{1, 1, 1970}, kThursday}, {{31, 12, 2099}, kThursday},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LibDate(c.date.day, c.date.month, c.date.year).DayOfWeek(), c.weekday);

    // Day 0 asks for the date's own day; others for that day of its month.
    LibDate date(1, 1, 2000);
    EXPECT_EQ(date.DayOfWeek(2), kSunday);
    // 30 days after a Saturday is two weekdays further on, because 30 leaves 2 when divided by 7.
    EXPECT_EQ(date.DayOfWeek(31), kMonday);
    EXPECT_TRUE(date.IsWeekEnd());
    EXPECT_TRUE(date.IsWeekEnd(2));
    EXPECT_FALSE(date.IsWeekEnd(3));

    // The weekday formula agrees with the day numbers over the Gregorian centuries.
    for (long n = LibDate(1, 1, 1583).GetDayNumber(); n < LibDate(1, 1, 2400).GetDayNumber();
         n += 13)
        ASSERT_EQ(LibDate(n).DayOfWeek(), (n + 2) % 7) << n;
}

// Case is ignored and a beginning is enough. A single "T" means Thursday and a single "S"
// Saturday, while an unknown, empty or null name falls back to Sunday, so Sunday is no proof that
// a name was recognised.
TEST(LibDateTest, DayOfWeekFromNames)
{
    struct Case {
        const char* name;
        LibWeekDay weekday;
    };
    const Case kCases[] = {{"Monday", kMonday},     {"tue", kTuesday}, {"WED", kWednesday},
                           {"thursday", kThursday}, {"T", kThursday},  {"f", kFriday},
                           {"Sat", kSaturday},      {"sun", kSunday},  {"S", kSaturday},
                           {"xyz", kSunday},        {"", kSunday},     {nullptr, kSunday}};
    for (const Case& c : kCases)
        EXPECT_EQ(LibDate::DayOfWeek(c.name), c.weekday) << (c.name ? c.name : "null");
}

// The date always moves, by 1 to 7 days: asking a Saturday for Saturday gives the one a week later
// or earlier, not the same day.
TEST(LibDateTest, NextAndPreviousWeekday)
{
    struct Case {
        LibWeekDay weekday;
        bool next;
        Ymd expected;
    };
    // From Saturday 1 January 2000.
    const Case kCases[] = {
        {kSaturday, true, {8, 1, 2000}},  {kMonday, true, {3, 1, 2000}},
        {kSunday, true, {2, 1, 2000}},    {kSaturday, false, {25, 12, 1999}},
        {kFriday, false, {31, 12, 1999}}, {kSunday, false, {26, 12, 1999}},
    };
    for (const Case& c : kCases) {
        LibDate date(1, 1, 2000);
        if (c.next)
            date.SetToNext(c.weekday);
        else
            date.SetToPrev(c.weekday);
        ExpectDate(date, c.expected, c.next ? "next" : "previous");
    }
}

// The first month in calendar order that begins with the text wins, so "Ma" is March and "Ju"
// June. Here case counts. An expected 1 means that the month was left at January, as for "ju", for
// a text longer than the name and for the empty one.
TEST(LibDateTest, MonthFromEnglishName)
{
    struct Case {
        const char* name;
        int32 month;
    };
    // From 15 January 2026.
    const Case kCases[] = {{"Ma", 3},  {"May", 5}, {"Ju", 6},        {"Jul", 7},
                           {"Feb", 2}, {"ju", 1},  {"Decembers", 1}, {"", 1}};
    for (const Case& c : kCases) {
        LibDate date(15, 1, 2026);
        date.SetMonth(c.name);
        EXPECT_EQ(date.GetMonth(), c.month) << c.name;
    }
}

TEST(LibDateTest, TextForms)
{
    LibDate date(1, 1, 2000);
    // The strict form: two digits for month and day, four for the year, and whatever follows is
    // ignored.
    date.SetDate("12/17/2026");
    ExpectDate(date, {17, 12, 2026}, "MM/DD/YYYY");
    date.SetDate("07/04/1999 and more");
    ExpectDate(date, {4, 7, 1999}, "trailing text");

    // The loose form takes month, day and year with different separators and spaces. A missing
    // month or day becomes 1 and a missing year stays that of the date, so "12" is 1 December
    // 2026. A year has two digits, read as 20xx, or four; one or three are refused, as is a
    // three-digit month or day. "2/30" is accepted and carried to 2 March.
    struct Case {
        const char* text;
        bool ok;
        Ymd expected;
    };
    // In a date of 2026; a false result leaves the date alone.
    const Case kCases[] = {
        {"7/4", true, {4, 7, 2026}},          {"7/4/99", true, {4, 7, 2099}},
        {"7/4/123", false, {17, 12, 2026}},   {"07-04-2030", true, {4, 7, 2030}},
        {" 7 . 4 . 27 ", true, {4, 7, 2027}}, {"7/4/", true, {4, 7, 2026}},
        {"12", true, {1, 12, 2026}},          {"", true, {1, 1, 2026}},
        {"123/4", false, {17, 12, 2026}},     {"7/456", false, {17, 12, 2026}},
        {"7/4/5", false, {17, 12, 2026}},     {"2/30", true, {2, 3, 2026}},
    };
    for (const Case& c : kCases) {
        LibDate loose(17, 12, 2026);
        EXPECT_EQ(loose.SetUnformattedDate(c.text), c.ok) << c.text;
        ExpectDate(loose, c.expected, c.text);
    }
}

TEST(LibDateTest, StandardTimeStructure)
{
    struct Case {
        int tmYear;
        int32 year;
    };
    // A tm year below 51 is read as two digits of this century.
    const Case kCases[] = {{126, 2026}, {99, 1999}, {51, 1951}, {50, 2050}, {0, 2000}};
    for (const Case& c : kCases) {
        tm parts = {};
        parts.tm_mday = 17;
        // Months count from 0 in a tm, so 11 is December.
        parts.tm_mon = 11;
        parts.tm_year = c.tmYear;
        LibDate date;
        date.SetDate(&parts);
        ExpectDate(date, {17, 12, c.year}, "tm");
    }
    tm parts = {};
    // Set to show that GetDate fills in the date fields only and leaves the time of day as it
    // finds it.
    parts.tm_hour = 7;
    LibDate(17, 12, 2026).GetDate(&parts);
    EXPECT_EQ(parts.tm_mday, 17);
    EXPECT_EQ(parts.tm_mon, 11);
    EXPECT_EQ(parts.tm_year, 126);
    EXPECT_EQ(parts.tm_wday, 4);
    // Counted from 0: 334 days up to the end of November and 17 more make day 351, stored as 350.
    EXPECT_EQ(parts.tm_yday, 350);
    EXPECT_EQ(parts.tm_hour, 7);
}

TEST(LibDateTest, ArchiveKeepsTheDayNumber)
{
    BMessage archive('date');
    ASSERT_EQ(LibDate(17, 12, 2026).Archive(archive), B_OK);
    int32 dayNumber = 0;
    // The archive holds one 32-bit number instead of three fields, so its format depends on the
    // numbering staying as it is.
    ASSERT_EQ(archive.FindInt32("date", &dayNumber), B_OK);
    EXPECT_EQ(dayNumber, 2461391);

    LibDate restored(1, 1, 2000);
    EXPECT_EQ(restored.Restore(archive), B_OK);
    ExpectDate(restored, {17, 12, 2026}, "restored");

    BMessage empty('date');
    // A message without the field reports an error, and the date keeps its former value.
    EXPECT_NE(restored.Restore(empty), B_OK);
    ExpectDate(restored, {17, 12, 2026}, "unchanged");
}

// The local date and the UTC date of one moment, in zones 26 hours apart.
TEST(LibDateTest, TodayLocalAndInUtc)
{
    // The clock runs on during the test, so a round counts only if the UTC date is the same at
    // both ends; otherwise it is tried again.
    for (int attempt = 0; attempt < 3; attempt++) {
        LibDate utcBefore(true, false);
        LibDate east;
        LibDate west;
        LibDate utcEast;
        {
            // POSIX zone strings give the offset with the sign reversed, so "-14" lies 14 hours
            // ahead of UTC and the "12" below lies 12 hours behind.
            ScopedTimeZone zone("<+14>-14");
            east.SetToday(true);
            utcEast.SetToday(false);
        }
        {
            ScopedTimeZone zone("<-12>12");
            west.SetToday(true);
        }
        LibDate utcAfter(true, false);
        if (utcBefore != utcAfter)
            continue; // midnight passed in between
        EXPECT_EQ(utcEast, utcBefore);
        long apart = east - west;
        // At 11:00 UTC it is 01:00 tomorrow in the east and 23:00 yesterday in the west, two dates
        // apart; at 13:00 UTC the west has reached today and only one remains.
        EXPECT_TRUE(apart == 1 || apart == 2) << apart;
        EXPECT_TRUE(east - utcBefore == 0 || east - utcBefore == 1);
        return;
    }
    GTEST_SKIP() << "the UTC date kept changing under the test";
}

} // namespace
