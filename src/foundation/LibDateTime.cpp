/*
 * Joins the day number kept by LibDate and the time of day kept by LibTime into one moment. A
 * count of seconds, a tm or a text is broken into fields that go to the date setters and to
 * SetTime. The Add methods instead turn their amount into whole days and a rest below one day for
 * Move, which carries from the time into the date. The ISO 8601 methods shift by a zone through
 * AddHours and so get the same carry.
 */
#include "foundation/LibDateTime.h"

#include "foundation/LibString.h"
#include "foundation/k_calendar.h"
#include "foundation/k_parsedate.h"
#include "kits/app/Message.h"

#include <cstdio>

namespace {

using k_calendar::FloorDiv;
using k_calendar::FloorMod;

const int64 kSecondsPerDay = 86400;

} // namespace

LibDateTime::LibDateTime() {}

LibDateTime::LibDateTime(const unsigned& day, const unsigned& month, const unsigned& year)
    : LibDate(day, month, year)
{
}

LibDateTime::LibDateTime(const bool& local)
{
    LibDateTime::SetNow(local);
}

LibDateTime::~LibDateTime() {}

status_t LibDateTime::Archive(BMessage& archive) const
{
    status_t status = LibDate::Archive(archive);
    if (status == B_OK)
        status = LibTime::Archive(archive);
    return status;
}

status_t LibDateTime::Restore(const BMessage& archive)
{
    // Both halves are read even when the first fails, so the time can change although the date's
    // error comes back.
    status_t dateStatus = LibDate::Restore(archive);
    status_t timeStatus = LibTime::Restore(archive);
    return dateStatus != B_OK ? dateStatus : timeStatus;
}

void LibDateTime::SetNow(const bool& local)
{
    SetDateTime(static_cast<long>(time(nullptr)), local);
}

void LibDateTime::SetDateTime(const long& seconds, const bool& local)
{
    time_t moment = seconds;
    tm parts = {};
    if (local)
        localtime_r(&moment, &parts);
    else
        gmtime_r(&moment, &parts);
    // The full year goes to SetFields and not through SetDate(const tm*), which reads a tm year
    // below 51 as 2000 plus it: a moment in 1930 has tm_year 30 and would become 2030.
    SetFields(parts.tm_mday, int64(parts.tm_mon) + 1, int64(parts.tm_year) + 1900);
    SetTime(parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void LibDateTime::SetDateTime(const tm* time)
{
    if (time == nullptr)
        return;
    SetDate(time);
    SetTime(time->tm_hour, time->tm_min, time->tm_sec);
}

void LibDateTime::GetDateTime(tm* time) const
{
    if (time == nullptr)
        return;
    GetDate(time);
    time->tm_hour = GetHours();
    time->tm_min = GetMinutes();
    time->tm_sec = GetSeconds();
}

void LibDateTime::Move(int64 days, int64 seconds)
{
    // seconds is below two days here, so the sum cannot overflow.
    int64 total = NumberOfSeconds() + seconds;
    // At 23:30 plus 45 minutes total is 84600 + 2700 = 87300, so one day carries and 900 seconds,
    // 00:15, remain. Reducing total to that rest is left to SetDaySeconds.
    days += FloorDiv(total, kSecondsPerDay);
    SetDaySeconds(total);
    // With no day to move the date is not touched, so a date whose fields are all 0 keeps them
    // when only the time changes.
    if (days != 0)
        SetDayNumber(GetDayNumber() + days);
}

void LibDateTime::AddHours(const long& hours)
{
    // Flooring keeps the rest within 0 to 23 for negative hours too. At 00:30, -1 hour becomes -1
    // day and 82800 seconds; Move adds 1800, gets 84600 without a carry, and the result is 23:30
    // the day before.
    Move(FloorDiv(hours, 24), FloorMod(hours, 24) * 3600);
}

void LibDateTime::AddMinutes(const long& minutes)
{
    Move(FloorDiv(minutes, 1440), FloorMod(minutes, 1440) * 60);
}

void LibDateTime::AddSeconds(const long& seconds)
{
    Move(FloorDiv(seconds, kSecondsPerDay), FloorMod(seconds, kSecondsPerDay));
}

long LibDateTime::MinutesSince(const LibDateTime& other) const
{
    // From 23:50 to 00:10 the next day this gives 1440 + (10 - 1430) = 20.
    double minutes = static_cast<double>(DaysSince(other)) * 1440.0 +
                     (NumberOfMinutes() - other.NumberOfMinutes());
    return static_cast<long>(minutes);
}

LibTime LibDateTime::operator-(const LibDateTime& other) const
{
    return LibTime::operator-(other);
}

int LibDateTime::Compare(const LibDateTime& other) const
{
    // The base operators are named in full because a plain != or < would pick the ones of
    // LibDateTime, which call Compare again without end.
    if (LibDate::operator!=(other))
        return LibDate::operator<(other) ? -1 : 1;
    return LibTime::Compare(other);
}

void LibDateTime::GetIso8601(LibString& text, const short& zoneHours) const
{
    // The whole moment moves, so a time that crosses midnight writes the right day.
    LibDateTime moment(*this);
    if (zoneHours != 0)
        moment.AddHours(zoneHours);
    text.Formatted("%d%2.2d%2.2dT%2.2ld%2.2ld%2.2ld", moment.GetYear(), moment.GetMonth(),
                   moment.GetDay(), long(moment.GetHours()), long(moment.GetMinutes()),
                   long(moment.GetSeconds()));
    if (zoneHours != 0)
        text.Concat("Z");
}

bool LibDateTime::SetIso8601(const LibString& text, const short& zoneHours)
{
    long length = text.Length();
    if (length < 15)
        return false;
    auto field = [&text](long first, long last) {
        short value = 0;
        text.Extract(first, last).GetInt16(value);
        return int64(value);
    };
    SetFields(field(6, 7), field(4, 5), field(0, 3));
    SetTime(field(9, 10), field(11, 12), field(13, 14));
    const char* bytes = text;
    // zoneHours is added here as in GetIso8601, so a text written with 9 is brought back with -9.
    if (length == 16 && (bytes[15] == 'Z' || bytes[15] == 'z'))
        AddHours(zoneHours);
    return true;
}

bool LibDateTime::Set(const LibString& text)
{
    int zone = kParseNoZone;
    int daylight = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    long seconds = 0;
    if (k_parsedate_etc(text, -1, &zone, day, month, year, hours, minutes, seconds, &daylight) !=
        1) {
        fprintf(stderr, "Error with date time value\n");
        return false;
    }
    if (zone == kParseNoZone) {
        // Local wall time as written, even inside a daylight-saving gap.
        SetFields(day, month, year);
        SetTime(hours, minutes, seconds);
        return true;
    }
    SetDateTime(k_convertdate(day, month, year, hours, minutes, seconds, zone, daylight), true);
    return true;
}

void LibDateTime::PrintToStream() const
{
    LibDate::PrintToStream();
    LibTime::PrintToStream();
}
