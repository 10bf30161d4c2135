/*
 * Checks the date parser from whole texts down to its parts. Most tests send a table of texts
 * through Parse, which calls k_parsedate_etc with a fixed now, and compare the separate fields;
 * others ask k_parsedate for the moment in seconds, or call the word lookup, the validity check
 * and the date arithmetic directly. Results depend on the process's time zone as well as on now,
 * so the tests that need local time set a zone first.
 */
#include "foundation/k_parsedate.h"

#include "foundation/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Thursday 5 March 2026, 12:00:00 UTC.
const long kNow = 1772712000;

// One parsed text. The zone is in minutes west of UTC, so EST is 300 and two hours east is -120,
// and daylight is a separate 1 on top of the standard offset. The defaults let a table row leave
// out both.
struct Parsed {
    int day, month, year, hours, minutes;
    long seconds;
    int zone = kParseNoZone;
    int daylight = 0;
};

struct Result {
    int status;
    Parsed parts;
};

// Fills each output with -7 beforehand, a value no test expects from a parse, so that a caller can
// tell whether a failed parse wrote anything.
Result Parse(const char* text, long now = kNow)
{
    Result r = {0, {-7, -7, -7, -7, -7, -7, -7, -7}};
    r.status = k_parsedate_etc(text, now, &r.parts.zone, r.parts.day, r.parts.month, r.parts.year,
                               r.parts.hours, r.parts.minutes, r.parts.seconds, &r.parts.daylight);
    return r;
}

void ExpectParsed(const char* text, const Parsed& e)
{
    Result r = Parse(text);
    // ASSERT leaves only this helper, so one unreadable text does not keep the remaining rows of a
    // table from being checked.
    ASSERT_EQ(r.status, 1) << text;
    const Parsed& p = r.parts;
    EXPECT_EQ(p.day, e.day) << text;
    EXPECT_EQ(p.month, e.month) << text;
    EXPECT_EQ(p.year, e.year) << text;
    EXPECT_EQ(p.hours, e.hours) << text;
    EXPECT_EQ(p.minutes, e.minutes) << text;
    EXPECT_EQ(p.seconds, e.seconds) << text;
    EXPECT_EQ(p.zone, e.zone) << text;
    EXPECT_EQ(p.daylight, e.daylight) << text;
}

class KParsedateTest : public testing::Test {
protected:
    // Texts without a zone are read as local time, so the machine's own setting must not show
    // through.
    ScopedTimeZone fZone{"UTC0"};
};

const int kNone = kParseNoZone;

TEST_F(KParsedateTest, ReadsEachFamilyOfFormats)
{
    struct Case {
        const char* text;
        Parsed expected;
    };
    // Two-digit years up to 37 belong to 2000 and those from 38 to 1900, as 5/3/37 and 5/3/38
    // show. Numbers with slashes are month first; 25-12-2026 is day first, since there is no month
    // 25. A missing time is midnight. Comments in parentheses nest, and a backslash keeps a
    // parenthesis from closing one. 29 February 1700 exists because the old calendar had a leap
    // day in every fourth year.
    const Case kCases[] = {
        {"Dec 17, 2026 16:30 EST", {17, 12, 2026, 16, 30, 0, 300, 0}},
        {"Tuesday, December 17 2026 4:30 PM EST", {17, 12, 2026, 16, 30, 0, 300, 0}},
        {"Thu Dec 17 16:30:05 EST 2026", {17, 12, 2026, 16, 30, 5, 300, 0}},
        {"Thu, 17 Dec 2026 16:30:05 GMT", {17, 12, 2026, 16, 30, 5, 0, 0}},
        {"December 17 16:30:05 2026", {17, 12, 2026, 16, 30, 5, kNone, 0}},
        {"17 December 2026 4 pm", {17, 12, 2026, 16, 0, 0, kNone, 0}},
        {"Dec 17th, 2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"17 Dec 2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"17-Dec-2026 08:15:30", {17, 12, 2026, 8, 15, 30, kNone, 0}},
        {"17-Dec-99", {17, 12, 1999, 0, 0, 0, kNone, 0}},
        {"17.12.2026 16:30:15", {17, 12, 2026, 16, 30, 15, kNone, 0}},
        {"17.12.26", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"17.Dec.2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"12/17/2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"12-17-2026 9:45 pm", {17, 12, 2026, 21, 45, 0, kNone, 0}},
        {"5/3/38", {3, 5, 1938, 0, 0, 0, kNone, 0}},
        {"5/3/37", {3, 5, 2037, 0, 0, 0, kNone, 0}},
        {"2026-12-17", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"2026-12-17 16:30:15", {17, 12, 2026, 16, 30, 15, kNone, 0}},
        {"25-12-2026", {25, 12, 2026, 0, 0, 0, kNone, 0}},
        {"2026 12 17", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"10pm 12/17/2026", {17, 12, 2026, 22, 0, 0, kNone, 0}},
        {"Dec 17 (a (nested) comment) 2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"Dec 17 (\\) still a comment) 2026", {17, 12, 2026, 0, 0, 0, kNone, 0}},
        {"Feb 29 2028", {29, 2, 2028, 0, 0, 0, kNone, 0}},
        {"Feb 29 1700", {29, 2, 1700, 0, 0, 0, kNone, 0}},
    };
    for (const Case& c : kCases)
        ExpectParsed(c.text, c.expected);
}

TEST_F(KParsedateTest, ZonesOffsetsAndDaylight)
{
    struct Case {
        const char* text;
        int zone;
        int daylight;
    };
    // An offset after GMT or UTC counts east, so its sign turns over: +0200 becomes -120 and -0530
    // becomes 330. EDT keeps the 300 of EST and sets the daylight flag. Case and dots in the names
    // make no difference.
    const Case kCases[] = {
        {"17 Dec 2026 16:30 UTC", 0, 0},         {"17 Dec 2026 16:30 z", 0, 0},
        {"17 Dec 2026 16:30 GMT+0200", -120, 0}, {"17 Dec 2026 16:30 GMT+2", -120, 0},
        {"17 Dec 2026 16:30 UTC -0530", 330, 0}, {"17 Dec 2026 16:30 GMT-0", 0, 0},
        {"17 Dec 2026 16:30 EDT", 300, 1},       {"17 Dec 2026 16:30 EST5EDT", 300, 1},
        {"17 Dec 2026 16:30 PST8", 480, 0},      {"17 Dec 2026 16:30 MET DST", -60, 1},
        {"17 Dec 2026 16:30 BST", 0, 1},         {"17 Dec 2026 16:30 NZST", -720, 0},
        {"17 Dec 2026 16:30 CES", -60, 0},       {"17 Dec 2026 16:30 JT", -450, 0},
        {"17 Dec 2026 16:30 ZP4", -240, 0},      {"17 Dec 2026 16:30 HST10", 600, 0},
        {"17 Dec 2026 16:30 nzdt", -720, 1},     {"17 Dec 2026 16:30 A.K.S.T.", 540, 0},
    };
    for (const Case& c : kCases) {
        Result r = Parse(c.text);
        ASSERT_EQ(r.status, 1) << c.text;
        EXPECT_EQ(r.parts.hours, 16) << c.text;
        EXPECT_EQ(r.parts.zone, c.zone) << c.text;
        EXPECT_EQ(r.parts.daylight, c.daylight) << c.text;
    }
}

TEST_F(KParsedateTest, MeridianHours)
{
    struct Case {
        const char* text;
        int hours;
    };
    // The hour is taken modulo 12, and pm adds 12: 12 am gives 0, while 12 pm and 0 pm both give
    // 12.
    const Case kCases[] = {{"4 pm", 16},  {"4 PM", 16},    {"4 a.m.", 4},      {"12 am", 0},
                           {"12 pm", 12}, {"12:30 am", 0}, {"11:59 p.m.", 23}, {"0 pm", 12}};
    for (const Case& c : kCases) {
        Result r = Parse(c.text);
        ASSERT_EQ(r.status, 1) << c.text;
        EXPECT_EQ(r.parts.hours, c.hours) << c.text;
    }
}

// Relative to Thursday 5 March 2026, 12:00:00.
TEST_F(KParsedateTest, MissingPartsAndRelativePhrases)
{
    struct Case {
        const char* text;
        Parsed expected;
    };
    // A date or weekday without a time means midnight, while today, tomorrow and counted units
    // keep the 12:00 of now unless a time is given. A plain weekday or "this" may be today itself;
    // "next" and "last" leave today out, so they give 12 March and 26 February for Thursday. Units
    // add up: 1 year 2 months -1 day goes to 5 May 2027 and back to 4 May.
    const Case kCases[] = {
        {"16:30", {5, 3, 2026, 16, 30, 0}},
        {"7", {5, 3, 2026, 7, 0, 0}},
        {"Dec 17", {17, 12, 2026, 0, 0, 0}},
        {"17 Dec 9:05", {17, 12, 2026, 9, 5, 0}},
        {"12-24", {24, 12, 2026, 0, 0, 0}},
        {"Monday", {9, 3, 2026, 0, 0, 0}},
        {"Thursday 10:00", {5, 3, 2026, 10, 0, 0}},
        {"10:00, Wed", {11, 3, 2026, 10, 0, 0}},
        {"today", {5, 3, 2026, 12, 0, 0}},
        {"tomorrow", {6, 3, 2026, 12, 0, 0}},
        {"yesterday 9:15", {4, 3, 2026, 9, 15, 0}},
        {"tomorrow 10:30 pm", {6, 3, 2026, 22, 30, 0}},
        {"10:30 tomorrow", {6, 3, 2026, 10, 30, 0}},
        {"next week", {12, 3, 2026, 12, 0, 0}},
        {"last month", {5, 2, 2026, 12, 0, 0}},
        {"this year", {5, 3, 2026, 12, 0, 0}},
        {"next year", {5, 3, 2027, 12, 0, 0}},
        {"3 days", {8, 3, 2026, 12, 0, 0}},
        {"-2 weeks", {19, 2, 2026, 12, 0, 0}},
        {"+1 year", {5, 3, 2027, 12, 0, 0}},
        {"2 hours", {5, 3, 2026, 14, 0, 0}},
        {"90 minutes", {5, 3, 2026, 13, 30, 0}},
        {"-45 secs", {5, 3, 2026, 11, 59, 15}},
        {"13 hours", {6, 3, 2026, 1, 0, 0}},
        {"next month 3 days", {8, 4, 2026, 12, 0, 0}},
        {"1 year 2 months -1 day", {4, 5, 2027, 12, 0, 0}},
        {"next monday", {9, 3, 2026, 0, 0, 0}},
        {"next thursday", {12, 3, 2026, 0, 0, 0}},
        {"this thursday", {5, 3, 2026, 0, 0, 0}},
        {"this friday", {6, 3, 2026, 0, 0, 0}},
        {"last thursday", {26, 2, 2026, 0, 0, 0}},
        {"last friday", {27, 2, 2026, 0, 0, 0}},
        {"next tuesday 9am", {10, 3, 2026, 9, 0, 0}},
    };
    for (const Case& c : kCases) {
        Parsed expected = c.expected;
        expected.zone = kNone;
        ExpectParsed(c.text, expected);
    }
    // Missing parts come from now in the text's own zone: 12:00 UTC is 07:00 on the same
    // day in EST and already midnight of the next in NZST.
    ExpectParsed("16:30 EST", {5, 3, 2026, 16, 30, 0, 300, 0});
    ExpectParsed("10:00 NZST", {6, 3, 2026, 10, 0, 0, -720, 0});
}

TEST_F(KParsedateTest, MonthsCarryTheDayOver)
{
    // From 31 January 2026: one month on is 3 March, as LibDate adds months.
    const long kJanuary31 = 1769860800; // 31 January 2026, 12:00 UTC
    // February 2026 has 28 days, so the 31st runs 3 days into March.
    Result r = Parse("next month", kJanuary31);
    ASSERT_EQ(r.status, 1);
    EXPECT_EQ(r.parts.day, 3);
    EXPECT_EQ(r.parts.month, 3);
}

TEST_F(KParsedateTest, UnreadableTexts)
{
    const std::string kLongWord(500, 'x');
    const std::string kLongNumber(5000, '7');
    std::string manyTokens;
    for (int i = 0; i < 200; i++)
        manyTokens += "1 ";
    // A comment opened 10000 times and not closed: the text must be refused without trouble from
    // the depth.
    const std::string kDeepComment = "Dec 17 2026 " + std::string(10000, '(');
    // The date alone is readable. Its own tokens plus kParseMaxTokens commas go over the limit, so
    // the length is what makes it fail.
    const std::string kPaddedDate = "Dec 17 2026" + std::string(kParseMaxTokens, ',');
    // Besides nonsense, the table holds near misses: days and hours just out of range, a date
    // followed by a stray word, an offset with no zone name before it, two weekdays in one text, a
    // backslash as the very last character, and results beyond the year 9999. The pointers into
    // the strings above stay valid because those live to the end of the test.
    const char* const kCases[] = {
        "",
        "   ",
        "garbage",
        "Dec",
        "32 Dec 2026",
        "Feb 29 2027",
        "Feb 29 1900",
        "31 Apr 2026",
        "2026-13-01",
        "25:00",
        "16:60",
        "16:30:60",
        "13 pm",
        "12/17/2026 extra",
        "Dec 17 2026 16:30 XYZ",
        "Dec 17 2026 16:30 EST +2500",
        "Dec 17 2026 (unclosed",
        "Dec 17 2026 (escaped \\)",
        "Dec 17 2026 (\\",
        "Dec 17 2026 16:30 +0100",
        "next",
        "3 parsecs",
        "th",
        "10000-01-01",
        "99999 years",
        "999999999 weeks",
        "next monday next friday",
        kLongWord.c_str(),
        kLongNumber.c_str(),
        manyTokens.c_str(),
        kDeepComment.c_str(),
        kPaddedDate.c_str(),
    };
    for (const char* text : kCases) {
        Result r = Parse(text);
        EXPECT_EQ(r.status, -1) << text;
        EXPECT_EQ(r.parts.day, -7) << "outputs unchanged: " << text;
        EXPECT_EQ(k_parsedate(text, kNow), -1) << text;
    }
    Result r = Parse(nullptr);
    EXPECT_EQ(r.status, -1);
}

TEST_F(KParsedateTest, MomentsOfTexts)
{
    struct Case {
        const char* zone;
        const char* text;
        long moment;
    };
    // The repeated moment is 17 December 2026, 21:30 UTC: 16:30 EST plus five hours, 17:30 EDT
    // plus four, or 23:30 less two. In a TZ setting the sign counts west, so <+01>-1 lies one hour
    // east and its 22:30 is the same moment.
    const Case kCases[] = {
        {"UTC0", "Dec 17, 2026 16:30 EST", 1797543000},
        {"UTC0", "Dec 17, 2026 17:30 EDT", 1797543000},
        {"UTC0", "Dec 17, 2026 23:30 GMT+0200", 1797543000},
        {"UTC0", "Dec 17, 2026 21:30", 1797543000},
        // Texts without a zone are local time.
        {"<+01>-1", "Dec 17, 2026 22:30", 1797543000},
        {"<+01>-1", "Dec 17, 2026 16:30 EST", 1797543000},
        {"UTC0", "Jan 1 1970 00:00:00 GMT", 0},
        {"UTC0", "today", kNow},
        {"UTC0", "-1 sec", kNow - 1},
    };
    for (const Case& c : kCases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(k_parsedate(c.text, kNow), c.moment) << c.text;
    }

    int day = 0;
    int month = 0;
    int year = 0;
    EXPECT_EQ(k_parsedate("17.12.2026", day, month, year), 1);
    // Packs the three outputs into one number: 17, 12 and 26 become 171226.
    EXPECT_EQ(day * 10000 + month * 100 + year % 100, 171226);
    EXPECT_EQ(k_parsedate("not today", day, month, year), -1);
}

TEST(KParsedateWords, FindWord)
{
    struct Case {
        const char* word;
        int type;
        int value;
    };
    // Months and weekdays match from three letters on if the word is a true beginning of the name,
    // so DE and DECEMBRE fail; one final S is allowed. MON is the weekday, while MONT begins
    // neither a weekday nor a month. A year counts as 12 months and a week as 604800 seconds. CEST
    // is a plain zone here, without the daylight type that BST has.
    const Case kCases[] = {
        {"DEC", kWordMonth, 12},
        {"DECEMBER", kWordMonth, 12},
        {"DECS", kWordMonth, 12},
        {"SEPT", kWordMonth, 9},
        {"MAY", kWordMonth, 5},
        {"DE", kWordNone, 0},
        {"DECEMBERS", kWordMonth, 12},
        {"DECEMBRE", kWordNone, 0},
        {"TUES", kWordWeekday, 2},
        {"THU", kWordWeekday, 4},
        {"MON", kWordWeekday, 1},
        {"MONTHS", kWordUnitMonths, 1},
        {"MONT", kWordNone, 0},
        {"THIS", kWordRelative, 0},
        {"NEXT", kWordRelative, 1},
        {"CES", kWordZone, -60},
        {"YEARS", kWordUnitMonths, 12},
        {"WEEKS", kWordUnitSeconds, 604800},
        {"MIN", kWordUnitSeconds, 60},
        {"SEC", kWordUnitSeconds, 1},
        {"A.M.", kWordMeridian, 0},
        {"P.M", kWordMeridian, 12},
        {"TH", kWordOrdinal, 0},
        {"YESTERDAY", kWordRelativeDay, -1},
        {"Z", kWordZone, 0},
        {"BST", kWordDaylightZone, 0},
        {"EST5EDT", kWordDaylightZone, 300},
        {"IDLE", kWordZone, -720},
        {"CEST", kWordZone, -60},
        {".X", kWordDotted, 0},
        {"S", kWordNone, 0},
        {"", kWordNone, 0},
    };
    for (const Case& c : kCases) {
        char buffer[32];
        strncpy(buffer, c.word, sizeof(buffer) - 1);
        // strncpy writes no terminator when the word fills the space it is given.
        buffer[sizeof(buffer) - 1] = '\0';
        // Neither start value occurs as a type in the table, so the checks also show that both
        // outputs are written when nothing is found.
        int type = -1;
        int value = -1;
        EXPECT_EQ(k_findword(buffer, &type, &value), c.type) << c.word;
        EXPECT_EQ(type, c.type) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
    }
}

TEST(KParsedateWords, TablesAreWhole)
{
    // Twelve months and seven weekdays.
    EXPECT_EQ(g_MonthDayTableSize, 19);
    // 21 plain words and 91 zone names.
    EXPECT_EQ(g_ExactTableSize, 112);
    EXPECT_EQ(g_dateformatsSize, 70);
    // Fixing the first and last entries as well as the size catches a table that was shifted or
    // cut at an end.
    EXPECT_STREQ(g_dateformats[0], "[A][,] B d[,] H:M:S [p] Y[,] [Z]");
    EXPECT_STREQ(g_dateformats[g_dateformatsSize - 1], "H [p]");
    int daysNormal = 0;
    int daysLeap = 0;
    for (int i = 0; i < 12; i++) {
        daysNormal += g_DaysNormal[i];
        daysLeap += g_DaysLeap[i];
    }
    EXPECT_EQ(daysNormal, 365);
    EXPECT_EQ(daysLeap, 366);
}

TEST(KParsedateCalendar, ValidDate)
{
    struct Case {
        int day, month, year, hours, minutes;
        long seconds;
        int meridian;
        bool valid;
    };
    const int kNo = kParseNoMeridian;
    // 1700 is a leap year and 1800 is not, so the century rule starts between them. With a
    // meridian, 12 for pm or 0 for am, the hour 13 is refused; without one the hours run from 0 to
    // 23. A second of 60 is refused too.
    const Case kCases[] = {
        {29, 2, 1700, 0, 0, 0, kNo, true},  {29, 2, 1752, 0, 0, 0, kNo, true},
        {29, 2, 1800, 0, 0, 0, kNo, false}, {29, 2, 1900, 0, 0, 0, kNo, false},
        {29, 2, 2000, 0, 0, 0, kNo, true},  {29, 2, 2026, 0, 0, 0, kNo, false},
        {31, 4, 2026, 0, 0, 0, kNo, false}, {30, 4, 2026, 0, 0, 0, kNo, true},
        {0, 1, 2026, 0, 0, 0, kNo, false},  {1, 0, 2026, 0, 0, 0, kNo, false},
        {1, 13, 2026, 0, 0, 0, kNo, false}, {1, 1, 2026, 23, 59, 59, kNo, true},
        {1, 1, 2026, 24, 0, 0, kNo, false}, {1, 1, 2026, 12, 0, 0, 12, true},
        {1, 1, 2026, 13, 0, 0, 0, false},   {1, 1, 2026, 0, 60, 0, kNo, false},
        {1, 1, 2026, 0, 0, 60, kNo, false}, {1, 1, 2026, -1, 0, 0, kNo, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(k_validdate(c.day, c.month, c.year, c.hours, c.minutes, c.seconds, c.meridian),
                  c.valid)
            << c.day << "." << c.month << "." << c.year << " " << c.hours;
}

TEST(KParsedateCalendar, ConvertAndAdd)
{
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(k_convertdate(1, 1, 1970, 0, 0, 0, 0, 0), 0);
    // Minutes west are added to reach UTC: 300 * 60 is 18000. Daylight takes one hour off again,
    // leaving 14400.
    EXPECT_EQ(k_convertdate(1, 1, 1970, 0, 0, 0, 300, 0), 18000);
    EXPECT_EQ(k_convertdate(1, 1, 1970, 0, 0, 0, 300, 1), 14400);
    EXPECT_EQ(k_convertdate(1, 1, 1970, 0, 0, 0, -60, 0), -3600);
    EXPECT_EQ(k_convertdate(17, 12, 2026, 21, 30, 0, kParseNoZone, 0), 1797543000);
    // Out-of-range parts carry, as in mktime.
    EXPECT_EQ(k_convertdate(32, 12, 1969, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(k_convertdate(1, 1, 10000, 0, 0, 0, 0, 0), -1);

    const long kJanuary31 = 1769860800; // 31 January 2026, 12:00 UTC
    // One month from 31 January carries to 3 March, which is 31 days later.
    EXPECT_EQ(k_addtime(kJanuary31, 0, 1, 0, 0, 0, 0), kJanuary31 + 31 * 86400);
    EXPECT_EQ(k_addtime(kJanuary31, 1, 0, 0, 0, 0, 0), kJanuary31 + 365 * 86400);
    // Back to 31 December, one day on to 1 January, then 60 seconds: 30 days less a minute before
    // the start.
    EXPECT_EQ(k_addtime(kJanuary31, 0, -1, 1, 60, 0, 0), kJanuary31 - 30 * 86400 + 60);
    // The year would be 10026, past the last one accepted.
    EXPECT_EQ(k_addtime(kJanuary31, 8000, 0, 0, 0, 0, 0), -1);

    // Days keep the wall time across a change to daylight saving time: 7 March 2026,
    // 12:00 EST, plus one day is 8 March, 12:00 EDT, 23 hours later.
    ScopedTimeZone eastern("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(k_addtime(1772902800, 0, 0, 1, 0, kParseNoZone, 0), 1772985600);
    // The same day given as 86400 seconds is elapsed time, so it ends at 13:00 EDT and not at
    // noon.
    EXPECT_EQ(k_addtime(1772902800, 0, 0, 0, 86400, kParseNoZone, 0), 1772902800 + 86400);
}

} // namespace
