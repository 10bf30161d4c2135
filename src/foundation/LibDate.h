// LibDate: a calendar day with its running day number. 1 January 2000 is day 2451544 and
// consecutive days differ by one; the calendar is Julian before 15 October 1582 and
// Gregorian from then on, so 4 and 15 October 1582 are neighbours.
//
// Fields are never rejected: every setter brings day, month and year back into range
// (0 January 2001 is 31 December 2000) and recomputes the day number, and every day-number
// operation recomputes day, month and year. Comparisons compare day numbers.
#pragma once

#include "platform/SupportDefs.h"

#include <ctime>

class BMessage;

// Weekdays as DayOfWeek numbers them.
enum LibWeekDay : int32 {
    kSunday = 0,
    kMonday = 1,
    kTuesday = 2,
    kWednesday = 3,
    kThursday = 4,
    kFriday = 5,
    kSaturday = 6,
};

class LibDate {
public:
    // All fields 0 (not a valid date).
    LibDate();
    LibDate(const unsigned& day, const unsigned& month, const unsigned& year);
    explicit LibDate(const long& dayNumber);
    // With today false, all fields 0.
    LibDate(const bool& today, const bool& local);
    virtual ~LibDate();

    // "date": the day number.
    virtual status_t Archive(BMessage& archive) const;
    virtual status_t Restore(const BMessage& archive);

    void SetDate(const unsigned& day, const unsigned& month, const unsigned& year);
    void SetDate(const long& dayNumber);
    // Fixed positions of MM/DD/YYYY: month from bytes 0-1, day from 3-4, year from 6 on.
    void SetDate(const char* text);
    // A tm year below 51 stands for 2000 plus it, otherwise 1900 plus it.
    void SetDate(const tm* time);
    // Fills tm_mday, tm_mon, tm_year, tm_wday and tm_yday; leaves the rest alone.
    void GetDate(tm* time) const;
    // Loose month/day[/year]: groups of digits, any other byte separates them. A two-digit
    // year takes the century of the date's current year, a missing one the year itself.
    // False when a group is too long.
    bool SetUnformattedDate(const char* text);
    // Local date, or with local false the date in UTC.
    void SetToday(const bool& local);

    void SetDay(const unsigned& day);
    void SetMonth(const unsigned& month);
    // The first of January .. December whose English name begins with name
    // (case-sensitive); the date is unchanged when none does.
    void SetMonth(const char* name);
    void SetYear(const unsigned& year);
    // 31 January plus one month is 3 March in a common year: the day carries over.
    void AddDays(const long& days);
    void AddMonths(const long& months);
    void AddYears(const long& years);

    LibDate& operator++();
    LibDate operator++(int);
    LibDate& operator--();
    LibDate operator--(int);
    LibDate& operator+=(const int& days);
    LibDate& operator+=(const long& days);
    LibDate& operator-=(const int& days);
    LibDate& operator-=(const long& days);
    LibDate operator+(const int& days) const;
    LibDate operator+(const long& days) const;
    LibDate operator-(const int& days) const;
    LibDate operator-(const long& days) const;
    long operator-(const LibDate& other) const;
    long DaysSince(const LibDate& other) const;

    bool operator==(const LibDate& other) const { return fDayNumber == other.fDayNumber; }
    bool operator!=(const LibDate& other) const { return fDayNumber != other.fDayNumber; }
    bool operator<(const LibDate& other) const { return fDayNumber < other.fDayNumber; }
    bool operator<=(const LibDate& other) const { return fDayNumber <= other.fDayNumber; }
    bool operator>(const LibDate& other) const { return fDayNumber > other.fDayNumber; }
    bool operator>=(const LibDate& other) const { return fDayNumber >= other.fDayNumber; }

    int32 GetDay() const { return fDay; }
    int32 GetMonth() const { return fMonth; }
    int32 GetYear() const { return fYear; }
    long GetDayNumber() const { return fDayNumber; }

    // Gregorian from 1582 on, every fourth year before.
    bool IsLeapYear() const;
    static bool IsLeapYear(const int32& year);
    int32 DaysInYear() const;
    int32 DaysInMonth() const;
    static int32 DaysInMonth(const int32& month, const int32& year);
    bool IsValidDate() const;

    // Weekday of the given day of the date's month and year; day 0 is the date's own day.
    LibWeekDay DayOfWeek(const unsigned& day = 0) const;
    // Weekday of an English name by its first letters, either case; anything else Sunday.
    static LibWeekDay DayOfWeek(const char* name);
    bool IsWeekEnd(const unsigned& day = 0) const;
    // The nearest date with that weekday strictly after (before) the date.
    void SetToNext(const LibWeekDay& weekday);
    void SetToPrev(const LibWeekDay& weekday);
    int32 GetDayOfYear() const;

    void PrintToStream() const;

protected:
    // Sets possibly out-of-range fields and corrects them.
    void SetFields(int64 day, int64 month, int64 year);
    void SetDayNumber(int64 dayNumber);
    void CorrectDate();

private:
    // The day number of a date; a year 0 has none and keeps unchanged.
    static int64 DateToJulian(int64 day, int64 month, int64 year, int64 unchanged);
    static void JulianToDate(int64 dayNumber, int32& day, int32& month, int32& year);

    int32 fDayNumber;
    int32 fDay;
    int32 fMonth;
    int32 fYear;
};
