// Calendar arithmetic shared by the date reader's files: proleptic Gregorian day counts
// and the step between wall times and moments in a fixed or the local zone.
#pragma once

#include "platform/SupportDefs.h"

namespace k_calendar {

// A wall time; fields may lie out of range before ToMoment normalises them.
struct Wall {
    int64 year;
    int64 month;
    int64 day;
    int64 hours;
    int64 minutes;
    int64 seconds;
};

inline constexpr int64 kMinYear = 1;
inline constexpr int64 kMaxYear = 9999;

int64 FloorDiv(int64 a, int64 b);
int64 FloorMod(int64 a, int64 b);
// Days since 1 January 1970 of a date with month 1..12 (the day may be any number).
int64 DaysFromCivil(int64 year, int64 month, int64 day);
void CivilFromDays(int64 days, int64& year, int64& month, int64& day);
// 0 Sunday .. 6 Saturday.
int WeekdayOfDays(int64 days);
// Brings month, day, hours, minutes and seconds into range, carrying into the larger
// parts; false when the year leaves kMinYear..kMaxYear.
bool Normalize(Wall& wall);
// Seconds since 1970 of a wall time in zone (minutes west; kParseNoZone for local time).
bool ToMoment(Wall wall, int zone, int daylight, int64& moment);
bool FromMoment(int64 moment, int zone, int daylight, Wall& wall);

} // namespace k_calendar
