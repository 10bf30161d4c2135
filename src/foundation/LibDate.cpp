/*
 * Holds a date twice, as a running day number and as day, month and year, and converts between the
 * two with a Julian calendar up to 4 October 1582 and a Gregorian one from 15 October. Changes go
 * through one of two doors: SetDayNumber derives the fields from the number, SetFields corrects
 * out-of-range fields and derives the number from them. Day arithmetic and differences use the
 * number; month and year arithmetic uses the fields, so an excess day runs on into the next month.
 * Weekday, leap year and day of the year are worked out from the fields on demand.
 */
#include "foundation/LibDate.h"

#include "foundation/k_calendar.h"
#include "kits/app/Message.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using k_calendar::FloorDiv;

const char* const kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};

const int32 kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days in 400 Gregorian and in 4 Julian years: whole cycles let CorrectDate move a far
// out-of-range day without stepping through every month.
const int64 kGregorianCycle = 146097;
const int64 kJulianCycle = 1461;

// The number at [start, start + count) of text (count -1: to the end), read as atoi
// would read it; never past the end of the text.
int64 ReadField(const char* text, size_t length, size_t start, long count)
{
    // A field that starts past the end of a short text reads as 0.
    if (start >= length)
        return 0;
    size_t end = count < 0 ? length : std::min(length, start + static_cast<size_t>(count));
    size_t i = start;
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        i++;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64 value = 0;
    int digits = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; i++) {
        // Nine digits already lie far outside any date; the rest cannot matter.
        if (digits++ < 9)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace

LibDate::LibDate() : fDayNumber(0), fDay(0), fMonth(0), fYear(0) {}

LibDate::LibDate(const unsigned& day, const unsigned& month, const unsigned& year) : LibDate()
{
    SetFields(day, month, year);
}

// The number is enough to fix the date, since SetDayNumber fills in the fields.
LibDate::LibDate(const long& dayNumber) : LibDate()
{
    SetDayNumber(dayNumber);
}

LibDate::LibDate(const bool& today, const bool& local) : LibDate()
{
    if (today)
        SetToday(local);
}

LibDate::~LibDate() {}

// Only the day number is stored; Restore works the fields out from it, and leaves the date alone
// when the number is missing.
status_t LibDate::Archive(BMessage& archive) const
{
    return archive.AddInt32("date", fDayNumber);
}

status_t LibDate::Restore(const BMessage& archive)
{
    int32 dayNumber = 0;
    status_t status = archive.FindInt32("date", &dayNumber);
    if (status == B_OK)
        SetDayNumber(dayNumber);
    return status;
}

// ---- Day numbers ------------------------------------------------------------------------

int64 LibDate::DateToJulian(int64 day, int64 month, int64 year, int64 unchanged)
{
    // There is no year 0: year -1 comes directly before year 1. For year 0 the caller gets back
    // the number it passed in.
    if (year == 0)
        return unchanged;
    int64 y = year < 0 ? year + 1 : year;
    int64 m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    int64 b = 0;
    // Gregorian dates need the century correction b. For 1 January 2000, y is 1999 and m is 13, so
    // a is 19 and b is 2 - 19 + 4 = -13; the sum is 730134 + 428 + 1 + 1720994 - 13 = 2451544.
    if (y * 10000 + m * 100 + day >= 15821015) {
        int64 a = y / 100;
        b = 2 - a + a / 4;
    }
    // The factor 30.6001 stands in for 30.6 so that products meant to be whole, such as 5 * 30.6 =
    // 153, do not fall just short in floating point and lose a day when cut.
    return static_cast<int64>(365.25 * static_cast<double>(y)) +
           static_cast<int64>(30.6001 * static_cast<double>(m + 1)) + day + 1720994 + b;
}

void LibDate::JulianToDate(int64 dayNumber, int32& day, int32& month, int32& year)
{
    // DateToJulian's numbers are one below the usual Julian day number, which the formulas here
    // expect. The two offsets must change together.
    int64 j = dayNumber + 1;
    // This is the same boundary as in DateToJulian: 4 October 1582 has day number 2299159 and 15
    // October has 2299160, so j is 2299161 on the first Gregorian day. alpha counts centuries, to
    // put back the leap days they dropped.
    if (j > 2299160) {
        int64 alpha = static_cast<int64>((static_cast<double>(j) - 1867216.25) / 36524.25);
        j = j + 1 + alpha - alpha / 4;
    }
    // The smaller offset takes off 366 days, one counted year, so that year 0 is skipped: j =
    // 1721424 gives 1 January of year 1, and j = 1721423 gives 31 December of year -1.
    int64 b = j > 1721423 ? j + 1524 : j + 1158;
    int64 k = static_cast<int64>((static_cast<double>(b) - 122.1) / 365.25);
    int64 e0 = static_cast<int64>(365.25 * static_cast<double>(k));
    int64 e = static_cast<int64>(static_cast<double>(b - e0) / 30.6001);
    int64 d = b - e0 - static_cast<int64>(30.6001 * static_cast<double>(e));
    int64 m = e < 14 ? e - 1 : e - 13;
    int64 y = m > 2 ? k - 4716 : k - 4715;
    day = static_cast<int32>(d);
    month = static_cast<int32>(m);
    year = static_cast<int32>(y);
}

void LibDate::SetDayNumber(int64 dayNumber)
{
    // The fields are derived from the narrowed number, so both forms agree even if the argument
    // did not fit.
    fDayNumber = static_cast<int32>(dayNumber);
    JulianToDate(fDayNumber, fDay, fMonth, fYear);
}

void LibDate::SetFields(int64 day, int64 month, int64 year)
{
    // Correct in 64 bits so that no field can overflow on the way; only the result is
    // narrowed.
    year += FloorDiv(month - 1, 12);
    // The year was moved first because both lines need the uncorrected month. Month 14 becomes 2
    // of the next year; month 0 becomes 12 of the year before.
    month = month - 12 * FloorDiv(month - 1, 12);
    for (;;) {
        if (day < 1) {
            if (year - 400 >= 1582 && day < -kGregorianCycle) {
                // The second limit keeps the year from going below 1582, where Gregorian cycles no
                // longer hold. Day -300000 in 2400 moves by two cycles, to day -7806 in 1600, and
                // goes on month by month.
                int64 k = std::min(-day / kGregorianCycle, (year - 1582) / 400);
                day += k * kGregorianCycle;
                year -= 400 * k;
                continue;
            }
            if (year < 1582 && day < -kJulianCycle) {
                int64 k = -day / kJulianCycle;
                day += k * kJulianCycle;
                year -= 4 * k;
                continue;
            }
            // Day 0 is the last day of the month before: day 0 of March 2024 becomes 0 + 29, 29
            // February.
            if (--month < 1) {
                month = 12;
                year--;
            }
            day += DaysInMonth(static_cast<int32>(month), static_cast<int32>(year));
            continue;
        }
        int64 length = DaysInMonth(static_cast<int32>(month), static_cast<int32>(year));
        if (day <= length)
            break;
        if (year >= 1582 && day > kGregorianCycle) {
            // day - 1 keeps the remaining day at 1 or more: day 292194, exactly two cycles, moves
            // by one and leaves 146097.
            int64 k = (day - 1) / kGregorianCycle;
            day -= k * kGregorianCycle;
            year += 400 * k;
            continue;
        }
        if (year + 4 < 1582 && day > kJulianCycle) {
            // The second limit stops the jump at 1581 at the latest. From day 300000 of a month in
            // year 1000 it allows 145 cycles, which leads to 1580 with 88155 days left for the
            // single steps.
            int64 k = std::min((day - 1) / kJulianCycle, (1581 - year) / 4);
            day -= k * kJulianCycle;
            year += 4 * k;
            continue;
        }
        day -= length;
        if (++month > 12) {
            month = 1;
            year++;
        }
    }
    fDay = static_cast<int32>(day);
    fMonth = static_cast<int32>(month);
    fYear = static_cast<int32>(year);
    // The old number is passed along because it is what stays when the year is 0.
    fDayNumber = static_cast<int32>(DateToJulian(fDay, fMonth, fYear, fDayNumber));
}

void LibDate::CorrectDate()
{
    SetFields(fDay, fMonth, fYear);
}

// ---- Setters ----------------------------------------------------------------------------

void LibDate::SetDate(const unsigned& day, const unsigned& month, const unsigned& year)
{
    SetFields(day, month, year);
}

void LibDate::SetDate(const long& dayNumber)
{
    SetDayNumber(dayNumber);
}

void LibDate::SetDate(const char* text)
{
    if (text == nullptr)
        return;
    size_t length = strlen(text);
    // The text is month, day, year at fixed positions, so single digits need a leading zero.
    // "02/30/2023" is corrected to 2 March 2023.
    SetFields(ReadField(text, length, 3, 2), ReadField(text, length, 0, 2),
              ReadField(text, length, 6, -1));
}

void LibDate::SetDate(const tm* time)
{
    if (time == nullptr)
        return;
    // A tm_year below 51 is taken as a year of the 2000s, others as years since 1900: 24 and 124
    // both give 2024, and 51 gives 1951.
    int64 year = time->tm_year < 51 ? 2000 + int64(time->tm_year) : 1900 + int64(time->tm_year);
    SetFields(time->tm_mday, int64(time->tm_mon) + 1, year);
}

void LibDate::GetDate(tm* time) const
{
    if (time == nullptr)
        return;
    // Only the date members are written; the time of day in the caller's structure stays as it
    // was.
    time->tm_mday = fDay;
    time->tm_mon = fMonth - 1;
    time->tm_year = fYear - 1900;
    time->tm_wday = DayOfWeek();
    time->tm_yday = GetDayOfYear() - 1;
}

bool LibDate::SetUnformattedDate(const char* text)
{
    if (text == nullptr)
        return false;
    // Up to three groups of digits; a run of other bytes separates two groups. A missing
    // group and an empty one (a separator that ends the text) count alike.
    struct Group {
        int length;
        int64 value;
    } groups[3] = {};
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = text;
    while (*p != '\0' && !isDigit(*p))
        p++;
    for (int i = 0; i < 3 && *p != '\0';) {
        Group& group = groups[i];
        for (; isDigit(*p); p++) {
            // Digits after the eighth are counted but not added up, so a long run cannot overflow
            // and is still refused by its length.
            if (group.length < 8)
                group.value = group.value * 10 + (*p - '0');
            group.length++;
        }
        if (*p == '\0')
            break;
        while (*p != '\0' && !isDigit(*p))
            p++;
        i++;
    }
    // Month comes first, then day. A missing one counts as 1, so "12" means 1 December of the
    // date's present year.
    for (int i = 0; i < 2; i++) {
        if (groups[i].length > 2)
            return false;
        if (groups[i].length == 0)
            groups[i].value = 1;
    }
    int64 year = fYear;
    if (groups[2].length == 4)
        year = groups[2].value;
    else if (groups[2].length == 2)
        year = (int64(fYear) / 100) * 100 + groups[2].value;
    else if (groups[2].length != 0)
        return false;
    // Reached only when the group lengths are accepted, so a refused text leaves the date alone.
    // Values are not refused but carried: "13/1/2023" becomes 1 January 2024.
    SetFields(groups[1].value, groups[0].value, year);
    return true;
}

void LibDate::SetToday(const bool& local)
{
    time_t now = time(nullptr);
    tm parts = {};
    if (local)
        localtime_r(&now, &parts);
    else
        gmtime_r(&now, &parts);
    // Adds 1900 directly instead of using SetDate(const tm*), whose reading of small years is not
    // wanted for a clock's full year.
    SetFields(parts.tm_mday, int64(parts.tm_mon) + 1, int64(parts.tm_year) + 1900);
}

void LibDate::SetDay(const unsigned& day)
{
    SetFields(day, fMonth, fYear);
}

void LibDate::SetMonth(const unsigned& month)
{
    SetFields(fDay, month, fYear);
}

void LibDate::SetMonth(const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    size_t length = strlen(name);
    for (int32 i = 0; i < 12; i++) {
        // Matches a case-sensitive beginning of the name, and the first month that fits wins: "Ma"
        // is March and "Ju" is June. No match leaves the date alone.
        if (strncmp(kEnglishMonths[i], name, length) == 0) {
            SetFields(fDay, i + 1, fYear);
            return;
        }
    }
}

void LibDate::SetYear(const unsigned& year)
{
    SetFields(fDay, fMonth, year);
}

void LibDate::AddDays(const long& days)
{
    // Going by the number crosses the calendar change correctly: one day after 4 October 1582 is
    // 15 October.
    SetDayNumber(int64(fDayNumber) + days);
}

void LibDate::AddMonths(const long& months)
{
    // The day is not cut to the shorter month: 31 January 2023 plus one month is 31 February,
    // corrected to 3 March.
    SetFields(fDay, int64(fMonth) + months, fYear);
}

void LibDate::AddYears(const long& years)
{
    // 29 February 2024 plus one year becomes 1 March 2025.
    SetFields(fDay, fMonth, int64(fYear) + years);
}

// ---- Operators --------------------------------------------------------------------------

LibDate& LibDate::operator++()
{
    AddDays(1);
    return *this;
}

LibDate LibDate::operator++(int)
{
    LibDate before(*this);
    AddDays(1);
    return before;
}

LibDate& LibDate::operator--()
{
    AddDays(-1);
    return *this;
}

LibDate LibDate::operator--(int)
{
    LibDate before(*this);
    AddDays(-1);
    return before;
}

LibDate& LibDate::operator+=(const int& days)
{
    AddDays(days);
    return *this;
}

LibDate& LibDate::operator+=(const long& days)
{
    AddDays(days);
    return *this;
}

LibDate& LibDate::operator-=(const int& days)
{
    // Widened before the sign is turned, since the lowest int has no positive counterpart in its
    // own type.
    AddDays(-long(days));
    return *this;
}

LibDate& LibDate::operator-=(const long& days)
{
    SetDayNumber(int64(fDayNumber) - days);
    return *this;
}

LibDate LibDate::operator+(const int& days) const
{
    LibDate result(*this);
    result += days;
    return result;
}

LibDate LibDate::operator+(const long& days) const
{
    LibDate result(*this);
    result += days;
    return result;
}

LibDate LibDate::operator-(const int& days) const
{
    LibDate result(*this);
    result -= days;
    return result;
}

LibDate LibDate::operator-(const long& days) const
{
    LibDate result(*this);
    result -= days;
    return result;
}

long LibDate::operator-(const LibDate& other) const
{
    // Positive when this date is the later one: 1 March 2024 minus 1 February 2024 is 29.
    return long(fDayNumber) - long(other.fDayNumber);
}

long LibDate::DaysSince(const LibDate& other) const
{
    return *this - other;
}

// ---- Calendar facts ---------------------------------------------------------------------

bool LibDate::IsLeapYear(const int32& year)
{
    // Century years split at the calendar change: 1500 is a leap year, 1900 is not, 2000 is.
    if (year >= 1582)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return year % 4 == 0;
}

bool LibDate::IsLeapYear() const
{
    return IsLeapYear(fYear);
}

int32 LibDate::DaysInYear() const
{
    return IsLeapYear() ? 366 : 365;
}

int32 LibDate::DaysInMonth(const int32& month, const int32& year)
{
    // SetFields brings the month into 1 to 12 before it asks, so it does not meet this 0, with
    // which its loop could make no progress.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kMonthLengths[month - 1];
}

int32 LibDate::DaysInMonth() const
{
    return DaysInMonth(fMonth, fYear);
}

bool LibDate::IsValidDate() const
{
    // A date constructed without values fails here, because its month and day are 0.
    return fMonth >= 1 && fMonth <= 12 && fDay >= 1 && fDay <= DaysInMonth();
}

LibWeekDay LibDate::DayOfWeek(const unsigned& day) const
{
    // Day 0 stands for the date's own day; another value is taken within the date's month and
    // year.
    int64 d = day == 0 ? fDay : day;
    int64 m = fMonth;
    int64 y = fYear;
    // The formula's year starts in March, so January and February become months 11 and 12 of the
    // year before.
    if (m < 3) {
        m += 10;
        y -= 1;
    } else {
        m -= 2;
    }
    int64 cent = y / 100;
    int64 yy = y % 100;
    int64 w = (d + (26 * m - 2) / 10 + yy + yy / 4 + cent / 4 - 2 * cent) % 7;
    // The remainder can be negative in C++. For 1 March 2000 the sum is 1 + 2 + 5 - 40 = -32,
    // whose remainder -4 becomes 3, a Wednesday counted from Sunday as 0.
    if (w < 0)
        w += 7;
    return static_cast<LibWeekDay>(w);
}

LibWeekDay LibDate::DayOfWeek(const char* name)
{
    if (name == nullptr)
        return kSunday;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    char first = upper(name[0]);
    // Read only when there is a first letter, so an empty name is not read past its end; it falls
    // through to Sunday, as unknown names do.
    char second = first == '\0' ? '\0' : upper(name[1]);
    switch (first) {
    case 'M':
        return kMonday;
    case 'W':
        return kWednesday;
    case 'F':
        return kFriday;
    case 'T':
        return second == 'U' ? kTuesday : kThursday;
    case 'S':
        return second == 'U' ? kSunday : kSaturday;
    default:
        return kSunday;
    }
}

bool LibDate::IsWeekEnd(const unsigned& day) const
{
    LibWeekDay weekday = DayOfWeek(day);
    return weekday == kSunday || weekday == kSaturday;
}

void LibDate::SetToNext(const LibWeekDay& weekday)
{
    // Adding 7 makes a negative remainder usable: from Wednesday (3) to Monday (1), -2 becomes 5
    // days ahead. A date already on that weekday moves a full week.
    int64 delta = ((int64(weekday) - DayOfWeek()) % 7 + 7) % 7;
    AddDays(delta == 0 ? 7 : delta);
}

void LibDate::SetToPrev(const LibWeekDay& weekday)
{
    // The difference is taken the other way round, so Wednesday back to Monday is 2 days.
    int64 delta = ((int64(DayOfWeek()) - weekday) % 7 + 7) % 7;
    AddDays(-(delta == 0 ? 7 : delta));
}

int32 LibDate::GetDayOfYear() const
{
    int32 day = fDay;
    // Adds the full months before this one: 1 March 2024 is 1 + 31 + 29 = 61.
    for (int32 month = 1; month < fMonth && month <= 12; month++)
        day += DaysInMonth(month, fYear);
    return day;
}

void LibDate::PrintToStream() const
{
    fprintf(stderr, "LibDate: %d/%d/%d (%ld)\n", fMonth, fDay, fYear, long(fDayNumber));
}
