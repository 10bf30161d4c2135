// The free-form date reader: turns texts such as "Tuesday, December 17 2026 4:30 PM EST",
// "17.12.2026 16:30", "2026-12-17", "tomorrow 9:00" or "next week" into a date and time.
//
// Reading
// -------
// Tokens: white space separates tokens; text in parentheses (nested; a backslash escapes
// the next byte) is skipped, and an unclosed parenthesis makes the text unreadable. A run
// of digits is a number. A sign followed by digits is a signed number at the start of the
// text, after white space or a comment, and right after a zone word ("-2 weeks",
// "UTC -0530", "GMT+2"); elsewhere a minus is a separator ("2026-12-17"). "-0" and the
// like are a token of their own kind (a zero offset that keeps its sign). Letters with
// embedded dots form a word ("a.m."), upper-cased and classified by k_findword; a dot in
// front of a digit ends the word ("17.Dec.2026"). A zone name that carries digits
// ("EST5EDT", "ZP4") is read as one word. ":" and "," are tokens, "-" and "/" are
// separators, any other byte is a token of its own. Ordinal suffixes (ST, ND, RD, TH) are
// dropped. A text of more than kParseMaxTokens tokens is unreadable; numbers keep at most
// nine digits, words at most kParseMaxWord bytes.
//
// Formats: g_dateformats is tried from the top; the first format whose elements match
// all the tokens, with parts that k_validdate accepts, wins. Letters: A weekday, B month
// name or number, d day, m month number, y and Y year (0..37 is 2000 on, 38..99 is 1900
// on, other values stand for themselves), H hour, M minute, S second, p AM or PM, Z zone
// word optionally followed by a signed offset (hhmm with more than two digits, else hours;
// "+0200" is two hours east) or a daylight word, T a relative phrase; ":" "," "-" "." the
// matching tokens; [x] is optional.
//
// Missing parts: the date parts the text leaves out are those of now; a text that names a
// day (a date or a weekday) but no time means 00:00:00 of that day; any other text keeps
// now's time of day unless it gives one ("tomorrow" is this time tomorrow); below the
// smallest time part given, parts are 0 ("16:30" is 16:30:00). Now is broken down in the
// text's zone when it names one, else in the local zone (TZ). Years outside 1..9999 are
// unreadable.
//
// Relative phrases (T), applied in this order to the date and time read:
//   - a weekday name without a date (the A of "Monday 10:00") means that weekday this
//     week: today when today is that day, else the next one;
//   - THIS weekday is the same; NEXT weekday the first one strictly after today; LAST
//     weekday the last one strictly before today;
//   - TOMORROW, TODAY, YESTERDAY move the date by 1, 0, -1 days;
//   - a count with a unit ("3 days", "-2 weeks", "+1 year") or LAST, THIS, NEXT with a
//     unit (counts -1, 0, 1: "next week", "last month") adds count times the unit. Years
//     and months move the calendar month (the day carries over as in LibDate: 31 January
//     plus one month is 3 March in a common year); weeks and days move the calendar date
//     and keep the time of day; hours, minutes and seconds move the moment.
// Up to six phrases may follow one another ("next month 3 days"); their amounts add up.
#pragma once

#include <climits>

// Word kinds of k_findword.
enum {
    kWordNone = 0,
    kWordMonth,        // value 1..12
    kWordWeekday,      // value 0 (Sunday) .. 6
    kWordOrdinal,      // ST ND RD TH
    kWordMeridian,     // AM 0, PM 12
    kWordRelative,     // LAST -1, THIS 0, NEXT 1
    kWordRelativeDay,  // TOMORROW 1, TODAY 0, YESTERDAY -1
    kWordUnitMonths,   // YEAR 12, MONTH 1
    kWordUnitSeconds,  // WEEK 604800 .. SECOND 1
    kWordZone,         // minutes west of UTC, standard time
    kWordDaylightZone, // minutes west of UTC of the standard time; daylight adds an hour
    kWordDotted,       // a word that begins with a dot
};

// The zone out-parameter when the text names no zone.
inline constexpr int kParseNoZone = INT_MIN;
// No AM or PM, for k_validdate.
inline constexpr int kParseNoMeridian = -1;
inline constexpr int kParseMaxTokens = 64;
inline constexpr int kParseMaxWord = 31;

struct k_dateword {
    const char* name;
    int type;
    int value;
};

extern const k_dateword g_MonthDayTable[];
extern const int g_MonthDayTableSize;
extern const k_dateword g_ExactTable[];
extern const int g_ExactTableSize;
extern const char* const g_dateformats[];
extern const int g_dateformatsSize;
// Month lengths, January first.
extern const int g_DaysNormal[12];
extern const int g_DaysLeap[12];

// Reads text relative to now (seconds since 1970; -1 means the current time). Fills the
// date and time as the text gives them, in the text's zone or, when it names none, in the
// local zone. zone (when not null) receives the zone's minutes west of UTC, standard time,
// or kParseNoZone; daylight (when not null) 1 for a daylight zone, else 0. Returns 1, or
// -1 when the text cannot be read (the outputs are then unchanged).
int k_parsedate_etc(const char* text, long now, int* zone, int& day, int& month, int& year,
                    int& hours, int& minutes, long& seconds, int* daylight);
// The date part only, relative to the current time; 1 or -1.
int k_parsedate(const char* text, int& day, int& month, int& year);
// Seconds since 1970 of the moment the text names, relative to now (-1: the current
// time); -1 when the text cannot be read.
long k_parsedate(const char* text, long now);

// True when the parts form a real date and time: hours below 24 (below 13 with a meridian
// of 0 or 12; kParseNoMeridian for none), minutes and seconds below 60, month 1..12, day
// within the month, leap years by the Julian rule up to 1752 and the Gregorian one after.
bool k_validdate(int day, int month, int year, int hours, int minutes, long seconds, int meridian);

// Seconds since 1970 of the given wall time in zone (minutes west, kParseNoZone: the local
// zone), one hour earlier when daylight is set. Out-of-range parts carry into the larger
// ones (32 December is 1 January). -1 when the date leaves the years 1..9999.
long k_convertdate(int day, int month, int year, int hours, int minutes, long seconds, int zone,
                   int daylight);

// Adds years, months and days on the calendar of zone (as k_convertdate; the wall time is
// kept across a daylight change in the local zone) and then seconds to a moment. Returns
// the new moment, or -1 when it leaves the years 1..9999.
long k_addtime(long moment, int years, int months, long days, long seconds, int zone, int daylight);

// Classifies one upper-cased word: removes its dots and a plural S (not of THIS or CES),
// then looks it up by prefix in g_MonthDayTable (three letters or more) and else exactly
// in g_ExactTable. Stores the kind and value and returns the kind (kWordNone when unknown).
int k_findword(char* word, int* type, int* value);
