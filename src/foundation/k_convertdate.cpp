// k_validdate, k_convertdate and k_addtime, and the calendar arithmetic they share with
// the reader.
#include "foundation/k_calendar.h"
#include "foundation/k_parsedate.h"

#include <ctime>

namespace k_calendar {

// Division in C++ truncates toward zero, so a quotient with a remainder and operands of opposite
// sign is lowered by one: -1 / 7 gives 0, then -1. Days before 1970 depend on this. b must not be
// zero.
int64 FloorDiv(int64 a, int64 b)
{
    int64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        q--;
    return q;
}

// Expects a positive b and then returns 0..b-1: for -1 and 7 the remainder -1 becomes 6.
int64 FloorMod(int64 a, int64 b)
{
    int64 r = a % b;
    return r < 0 ? r + b : r;
}

// Counts years from March, which puts the leap day at the end of the year, in eras of 400 years or
// 146097 days. 1 January 1970 is year 1969 here: era 4, year 369 of it, day 306 of that year, day
// 135080 of the era. 4 * 146097 + 135080 is 719468, so the last subtraction makes it day 0.
int64 DaysFromCivil(int64 year, int64 month, int64 day)
{
    year -= month <= 2 ? 1 : 0;
    int64 era = FloorDiv(year, 400);
    int64 yearOfEra = year - era * 400;
    // The fraction yields the days before a month counted from March: April is month 1, and (153 +
    // 2) / 5 is 31.
    int64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years; the final lines turn the month
// number back and move January and February into the next calendar year.
void CivilFromDays(int64 days, int64& year, int64& month, int64& day)
{
    days += 719468;
    int64 era = FloorDiv(days, 146097);
    int64 dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the last day of an
    // era: 146096 - 100 + 4 - 1 is 145999, which gives year 399, where 146000 would give 400.
    int64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64 mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

int WeekdayOfDays(int64 days)
{
    // 1 January 1970 was a Thursday.
    return static_cast<int>(FloorMod(days + 4, 7));
}

bool Normalize(Wall& wall)
{
    // Every caller's fields are far below these bounds; anything beyond them is no date.
    const int64 kLimit = int64(1) << 40;
    // These bounds also keep the multiplications below from overflowing an int64.
    if (wall.year < -kLimit || wall.year > kLimit || wall.month < -kLimit || wall.month > kLimit ||
        wall.day < -kLimit || wall.day > kLimit || wall.hours < -kLimit || wall.hours > kLimit ||
        wall.minutes < -kLimit || wall.minutes > kLimit || wall.seconds < -kLimit ||
        wall.seconds > kLimit)
        return false;
    // Months are made zero-based for the carry: month 14 of 2025 becomes February 2026, and month
    // 0 becomes December of the year before.
    int64 year = wall.year + FloorDiv(wall.month - 1, 12);
    int64 month = FloorMod(wall.month - 1, 12) + 1;
    int64 time = wall.hours * 3600 + wall.minutes * 60 + wall.seconds;
    // Counting on from the first of the month lets any day number carry: 31 April becomes 1 May.
    // Negative times borrow a day through FloorDiv, and the FloorMod below leaves the matching
    // time of day.
    int64 days = DaysFromCivil(year, month, 1) + wall.day - 1 + FloorDiv(time, 86400);
    time = FloorMod(time, 86400);
    CivilFromDays(days, wall.year, wall.month, wall.day);
    wall.hours = time / 3600;
    wall.minutes = time / 60 % 60;
    wall.seconds = time % 60;
    return wall.year >= kMinYear && wall.year <= kMaxYear;
}

bool ToMoment(Wall wall, int zone, int daylight, int64& moment)
{
    if (!Normalize(wall))
        return false;
    // A fixed zone is plain arithmetic: noon in a zone 300 minutes west is 17:00 at zone 0, or
    // 16:00 when daylight is set. FromMoment applies the same terms with opposite signs.
    if (zone != kParseNoZone) {
        moment = DaysFromCivil(wall.year, wall.month, wall.day) * 86400 + wall.hours * 3600 +
                 wall.minutes * 60 + wall.seconds + int64(zone) * 60 - (daylight ? 3600 : 0);
        return true;
    }
    // Local time is left to the C library. The -1 in tm_isdst has mktime work out whether daylight
    // saving time applies, so the daylight argument plays no part on this path.
    tm parts = {};
    parts.tm_year = static_cast<int>(wall.year - 1900);
    parts.tm_mon = static_cast<int>(wall.month - 1);
    parts.tm_mday = static_cast<int>(wall.day);
    parts.tm_hour = static_cast<int>(wall.hours);
    parts.tm_min = static_cast<int>(wall.minutes);
    parts.tm_sec = static_cast<int>(wall.seconds);
    parts.tm_isdst = -1;
    // mktime leaves tm_wday alone when it fails; -1 is also a valid moment.
    parts.tm_wday = -1;
    time_t result = mktime(&parts);
    if (parts.tm_wday < 0)
        return false;
    moment = result;
    return true;
}

bool FromMoment(int64 moment, int zone, int daylight, Wall& wall)
{
    // Beyond the years 1..9999 either way.
    const int64 kLimit = int64(400) * 366 * 86400 * 26;
    if (moment < -kLimit || moment > kLimit)
        return false;
    // Mirrors the two paths of ToMoment. FloorDiv and FloorMod split the seconds so that a moment
    // before 1970 still gets a time of day from 0 to 86399.
    if (zone != kParseNoZone) {
        int64 wallSeconds = moment - int64(zone) * 60 + (daylight ? 3600 : 0);
        int64 time = FloorMod(wallSeconds, 86400);
        CivilFromDays(FloorDiv(wallSeconds, 86400), wall.year, wall.month, wall.day);
        wall.hours = time / 3600;
        wall.minutes = time / 60 % 60;
        wall.seconds = time % 60;
    } else {
        time_t t = static_cast<time_t>(moment);
        tm parts = {};
        if (localtime_r(&t, &parts) == nullptr)
            return false;
        wall.year = int64(parts.tm_year) + 1900;
        wall.month = parts.tm_mon + 1;
        wall.day = parts.tm_mday;
        wall.hours = parts.tm_hour;
        wall.minutes = parts.tm_min;
        wall.seconds = parts.tm_sec;
    }
    return wall.year >= kMinYear && wall.year <= kMaxYear;
}

} // namespace k_calendar

using namespace k_calendar;

bool k_validdate(int day, int month, int year, int hours, int minutes, long seconds, int meridian)
{
    // With a meridian the hour may be 0..12, without one 0..23.
    int hourLimit = meridian == kParseNoMeridian ? 24 : 13;
    if (hours < 0 || hours >= hourLimit || minutes < 0 || minutes >= 60 || seconds < 0 ||
        seconds >= 60 || month < 1 || month > 12)
        return false;
    // Up to 1752 each fourth year is a leap year, as in the Julian calendar, so 29 February 1700
    // is valid; later the Gregorian rule holds and 29 February 1900 is not.
    bool leap =
        year <= 1752 ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int length = leap ? g_DaysLeap[month - 1] : g_DaysNormal[month - 1];
    return day >= 1 && day <= length;
}

// The fields may be out of range, since ToMoment normalises them; callers that want such dates
// refused must use k_validdate first. Returns -1 on failure.
long k_convertdate(int day, int month, int year, int hours, int minutes, long seconds, int zone,
                   int daylight)
{
    const int64 kLimit = int64(1) << 40;
    if (seconds < -kLimit || seconds > kLimit)
        return -1;
    Wall wall = {year, month, day, hours, minutes, seconds};
    int64 moment = 0;
    if (!ToMoment(wall, zone, daylight, moment))
        return -1;
    return static_cast<long>(moment);
}

long k_addtime(long moment, int years, int months, long days, long seconds, int zone, int daylight)
{
    const int64 kLimit = int64(1) << 40;
    if (days < -kLimit || days > kLimit || seconds < -kLimit || seconds > kLimit)
        return -1;
    Wall wall = {};
    if (!FromMoment(moment, zone, daylight, wall))
        return -1;
    // Years, months and days move the wall time, so the clock reading is kept where it exists. An
    // overlong day carries on: 31 January plus one month is 3 March, or 2 March in a leap year.
    wall.month += int64(years) * 12 + months;
    wall.day += days;
    int64 result = 0;
    if (!ToMoment(wall, zone, daylight, result))
        return -1;
    // Seconds are added to the moment after the calendar step, so they count elapsed time even
    // across a change of daylight saving time. The conversion back checks that the result still
    // lies within the allowed years.
    result += seconds;
    Wall check = {};
    if (!FromMoment(result, zone, daylight, check))
        return -1;
    return static_cast<long>(result);
}
