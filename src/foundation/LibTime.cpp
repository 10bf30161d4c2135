/*
 * Keeps a time of day as three fields that stay in range because the setters and additions all end
 * in SetDaySeconds, which wraps a count of seconds into one day and splits it. Text, fractional
 * hours, clock readings and archived values are first turned into hours, minutes and seconds or a
 * total. Comparison relies on the fields being in range, and subtraction works on the totals.
 */
#include "foundation/LibTime.h"

#include "foundation/k_calendar.h"
#include "kits/app/Message.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

using k_calendar::FloorMod;

const int64 kSecondsPerDay = 86400;

// Two-digit field at [start, start + 2) of text, as atoi reads it; never past the end.
int64 ReadPair(const char* text, size_t length, size_t start)
{
    int64 value = 0;
    size_t i = start;
    // A start beyond the text leaves end below i, so nothing is read and the field is 0.
    size_t end = start + 2 < length ? start + 2 : length;
    while (i < end && text[i] == ' ')
        i++;
    // The sign uses one of the two bytes: "-15" read at 0 gives -1.
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    for (; i < end && text[i] >= '0' && text[i] <= '9'; i++)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

LibTime::LibTime() : fHours(0), fMinutes(0), fSeconds(0) {}

LibTime::LibTime(const long& hours, const long& minutes, const long& seconds) : LibTime()
{
    SetTime(hours, minutes, seconds);
}

LibTime::LibTime(const bool& now, const bool& local) : LibTime()
{
    if (now)
        LibTime::SetNow(local);
}

LibTime::~LibTime() {}

status_t LibTime::Archive(BMessage& archive) const
{
    status_t status = archive.AddInt32("hours", fHours);
    if (status == B_OK)
        status = archive.AddInt32("minutes", fMinutes);
    if (status == B_OK)
        status = archive.AddInt32("seconds", fSeconds);
    return status;
}

// All three values are read before any is stored, so a missing field leaves the time as it was.
// Values out of range wrap.
status_t LibTime::Restore(const BMessage& archive)
{
    int32 hours = 0;
    int32 minutes = 0;
    int32 seconds = 0;
    status_t status = archive.FindInt32("hours", &hours);
    if (status == B_OK)
        status = archive.FindInt32("minutes", &minutes);
    if (status == B_OK)
        status = archive.FindInt32("seconds", &seconds);
    if (status == B_OK)
        SetTime(hours, minutes, seconds);
    return status;
}

void LibTime::SetDaySeconds(int64 seconds)
{
    // For 90061 the remainder is 3661, which splits into 01:01:01.
    seconds = FloorMod(seconds, kSecondsPerDay);
    fHours = static_cast<int32>(seconds / 3600);
    fMinutes = static_cast<int32>(seconds / 60 % 60);
    fSeconds = static_cast<int32>(seconds % 60);
}

void LibTime::CorrectTime()
{
    SetDaySeconds(int64(fHours) * 3600 + int64(fMinutes) * 60 + fSeconds);
}

// Excess minutes and seconds carry upwards: 23, 75, 0 sums to 82800 + 4500 = 87300 and wraps to
// 900, or 00:15:00. Minutes are reduced by 1440 and not by 60 to keep that carry.
void LibTime::SetTime(const long& hours, const long& minutes, const long& seconds)
{
    // Each field is reduced first so that no product can overflow.
    SetDaySeconds(FloorMod(hours, 24) * 3600 + FloorMod(minutes, 1440) * 60 +
                  FloorMod(seconds, kSecondsPerDay));
}

void LibTime::SetNow(const bool& local)
{
    SetTime(static_cast<long>(time(nullptr)), local);
}

void LibTime::SetTime(const long& seconds, const bool& local)
{
    time_t moment = seconds;
    tm parts = {};
    if (local)
        localtime_r(&moment, &parts);
    else
        gmtime_r(&moment, &parts);
    SetTime(parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void LibTime::SetTime(const float& hours)
{
    // Whole parts at each step; a value outside any day wraps like every other setter.
    double h = hours;
    // Written as a negated test so that NaN also becomes 0; converting it or a huge value to int64
    // would be undefined.
    if (!(h > -1e12 && h < 1e12))
        h = 0;
    // Truncation is towards zero, so the smaller parts keep the sign: -1.5 gives -1 hour and -30
    // minutes, thus 82800 - 1800 = 81000, or 22:30:00.
    int64 wholeHours = static_cast<int64>(h);
    double minutes = (h - static_cast<double>(wholeHours)) * 60;
    int64 wholeMinutes = static_cast<int64>(minutes);
    int64 wholeSeconds = static_cast<int64>((minutes - static_cast<double>(wholeMinutes)) * 60);
    SetDaySeconds(FloorMod(wholeHours, 24) * 3600 + wholeMinutes * 60 + wholeSeconds);
}

void LibTime::SetTime(const char* text)
{
    if (text == nullptr)
        return;
    size_t length = strlen(text);
    // The positions do not adapt to short fields: "9:5" gives 9 for the hours, and 0 for the
    // minutes because byte 3 is already the end.
    SetTime(ReadPair(text, length, 0), ReadPair(text, length, 3), ReadPair(text, length, 6));
}

bool LibTime::SetUnformattedTime(const char* text)
{
    if (text == nullptr)
        return false;
    int64 value[2] = {0, 0};
    int length[2] = {0, 0};
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = text;
    for (int i = 0; i < 2; i++) {
        while (*p != '\0' && !isDigit(*p))
            p++;
        for (; isDigit(*p); p++) {
            // Digits past the eighth are counted but not added, so a long run cannot overflow the
            // value and is still refused below.
            if (length[i] < 8)
                value[i] = value[i] * 10 + (*p - '0');
            length[i]++;
        }
        if (length[i] > 2)
            return false;
    }
    // Reached only when both groups pass, so a refused text changes nothing. "7h 5" gives
    // 07:05:00, "25:70" wraps to 02:10:00, and a third group is ignored.
    SetTime(value[0], value[1], 0);
    return true;
}

void LibTime::SetHours(const long& hours)
{
    SetTime(hours, fMinutes, fSeconds);
}

// Sixty or more carries into the hours: 90 set at 10:00:20 gives 11:30:20.
void LibTime::SetMinutes(const long& minutes)
{
    SetTime(fHours, minutes, fSeconds);
}

void LibTime::SetSeconds(const long& seconds)
{
    SetTime(fHours, fMinutes, seconds);
}

void LibTime::AddHours(const long& hours)
{
    SetDaySeconds(NumberOfSeconds() + FloorMod(hours, 24) * 3600);
}

void LibTime::AddMinutes(const long& minutes)
{
    // A negative amount becomes its complement within the day: -30 at 00:10:00 adds 1410 minutes
    // and wraps to 23:40:00.
    SetDaySeconds(NumberOfSeconds() + FloorMod(minutes, 1440) * 60);
}

void LibTime::AddSeconds(const long& seconds)
{
    SetDaySeconds(NumberOfSeconds() + FloorMod(seconds, kSecondsPerDay));
}

long LibTime::NumberOfSeconds() const
{
    return long(fHours) * 3600 + long(fMinutes) * 60 + fSeconds;
}

double LibTime::NumberOfMinutes() const
{
    return static_cast<double>(NumberOfSeconds()) / 60.0;
}

long LibTime::TimeZone(const int& unit)
{
    time_t now = time(nullptr);
    tm parts = {};
    localtime_r(&now, &parts);
    // This is the offset in force at this moment, daylight saving included. The divisions below
    // drop fractions: 19800 seconds are 330 minutes but 5 hours.
    long offset = parts.tm_gmtoff;
    if (unit == 2)
        return offset / 60;
    if (unit == 3)
        return offset / 3600;
    return offset;
}

LibTime LibTime::operator-(const LibTime& other) const
{
    LibTime difference;
    // An earlier time minus a later one wraps: 01:00 - 02:30 is -5400 seconds, stored as 22:30:00.
    difference.SetDaySeconds(NumberOfSeconds() - other.NumberOfSeconds());
    return difference;
}

int LibTime::Compare(const LibTime& other) const
{
    if (fHours != other.fHours)
        return fHours < other.fHours ? -1 : 1;
    if (fMinutes != other.fMinutes)
        return fMinutes < other.fMinutes ? -1 : 1;
    if (fSeconds != other.fSeconds)
        return fSeconds < other.fSeconds ? -1 : 1;
    return 0;
}

void LibTime::PrintToStream() const
{
    fprintf(stderr, "Time: %2.2ld:%2.2ld:%2.2ld\n", long(fHours), long(fMinutes), long(fSeconds));
}
