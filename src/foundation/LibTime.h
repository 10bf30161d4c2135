// LibTime: a time of day. Hours, minutes and seconds are kept in 0..23, 0..59, 0..59; every
// setter and every addition wraps within the day (25:00 is 01:00, -1 second is 23:59:59).
#pragma once

#include "platform/SupportDefs.h"

class BMessage;

class LibTime {
public:
    // 00:00:00.
    LibTime();
    LibTime(const long& hours, const long& minutes, const long& seconds);
    // With now false, 00:00:00.
    LibTime(const bool& now, const bool& local);
    virtual ~LibTime();

    // "hours", "minutes", "seconds".
    virtual status_t Archive(BMessage& archive) const;
    virtual status_t Restore(const BMessage& archive);
    // The current time: local, or with local false in UTC.
    virtual void SetNow(const bool& local);
    virtual void AddHours(const long& hours);
    virtual void AddMinutes(const long& minutes);
    virtual void AddSeconds(const long& seconds);
    virtual int32 GetSeconds() const { return fSeconds; }

    void SetTime(const long& hours, const long& minutes, const long& seconds);
    // The time of day of a moment in seconds since 1970, local or in UTC.
    void SetTime(const long& seconds, const bool& local);
    // 9.5 hours is 09:30:00.
    void SetTime(const float& hours);
    // Fixed positions HH:MM:SS (bytes 0-1, 3-4, 6-7).
    void SetTime(const char* text);
    // Loose hour and minute: groups of digits, any other byte separates them; missing ones
    // are 0, seconds always 0. False when a group has more than two digits.
    bool SetUnformattedTime(const char* text);

    void SetHours(const long& hours);
    void SetMinutes(const long& minutes);
    void SetSeconds(const long& seconds);

    int32 GetHours() const { return fHours; }
    int32 GetMinutes() const { return fMinutes; }
    long NumberOfSeconds() const;
    double NumberOfMinutes() const;

    // The local offset from UTC now, east positive: in seconds, in minutes for unit 2, in
    // hours for unit 3.
    static long TimeZone(const int& unit);

    // The difference in seconds, wrapped into a time of day.
    LibTime operator-(const LibTime& other) const;

    bool operator==(const LibTime& other) const { return Compare(other) == 0; }
    bool operator!=(const LibTime& other) const { return Compare(other) != 0; }
    bool operator<(const LibTime& other) const { return Compare(other) < 0; }
    bool operator<=(const LibTime& other) const { return Compare(other) <= 0; }
    bool operator>(const LibTime& other) const { return Compare(other) > 0; }
    bool operator>=(const LibTime& other) const { return Compare(other) >= 0; }

    void PrintToStream() const;

protected:
    // Sets the time of day to seconds after midnight, wrapped into one day.
    void SetDaySeconds(int64 seconds);
    void CorrectTime();
    int Compare(const LibTime& other) const;

private:
    int32 fHours;
    int32 fMinutes;
    int32 fSeconds;
};
