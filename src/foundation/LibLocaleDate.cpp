/*
 * Writes dates as text by walking a pattern and looking names up in fixed tables. Format passes
 * each element letter to the matching Add method, which applies the stored formats, padding and
 * language; names come from the row of the language and the column of the month or weekday.
 * ConvertToEnglish uses the same tables in the other direction, on names found in a text. GetDate
 * works apart from both: it hands its text to k_parsedate as it is, without ConvertToEnglish.
 */
#include "foundation/LibLocaleDate.h"

#include "foundation/LibStringList.h"
#include "foundation/k_parsedate.h"
#include "kits/app/Message.h"

namespace {

// The rows of the tables below follow LanguageType, whose values index the weekday and month
// names; a new language needs a row in each table and a higher count here.
const int kLanguages = 5;

const char* const kLanguageNames[kLanguages] = {"English", "French", "German", "Spanish",
                                                "Japanese"};

// Columns run from Sunday as in LibWeekDay, so a weekday number is its own index.
const char* const kWeekdays[kLanguages][7] = {
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"},
    {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
};

// Months count from 1 and columns from 0: the name of month 12 is in column 11.
const char* const kMonths[kLanguages][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
     "Octobre", "Novembre", "Décembre"},
    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"Enero", "Febrero", "Marcha", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
     "Octubre", "Noviembre", "Diciembre"},
    {"１月", "２月", "３月", "４月", "５月", "６月", "７月", "８月", "９月", "１０月", "１１月",
     "１２月"},
};

// An unknown language (from a hand-made archive or a cast) writes English rather than
// reading outside the tables.
int LanguageIndex(int32 language)
{
    return language >= 0 && language < kLanguages ? language : 0;
}

// The first count characters of name (UTF-8).
LibString FirstCharacters(const char* name, long count)
{
    // Cutting by characters matters for accented names: the first three of "Février" are "Fév",
    // which is four bytes, while three bytes would end after the é. The index passed is that of
    // the last character kept.
    LibString text(name);
    text.CharToIndex(count - 1);
    return text;
}

LibString Number(long value, bool pad)
{
    LibString text;
    // Only 0 to 9 can get the zero: with pad, 5 gives "05", while 12 and -3 stay as they are.
    text.Formatted(pad && value >= 0 && value < 10 ? "0%ld" : "%ld", value);
    return text;
}

} // namespace

LibLocaleDate::LibLocaleDate()
    : fWeekdayFormat(kElementMedium), fMonthFormat(kElementMedium), fDayFormat(kElementShort),
      fYearFormat(kElementLong), fPad(false), fFormat("D M Y"), fLanguage(kLanguageEnglish)
{
}

LibLocaleDate::~LibLocaleDate() {}

status_t LibLocaleDate::Archive(BMessage& archive) const
{
    status_t status = archive.AddInt32("weekday", fWeekdayFormat);
    if (status == B_OK)
        status = archive.AddInt32("month", fMonthFormat);
    if (status == B_OK)
        status = archive.AddInt32("day", fDayFormat);
    if (status == B_OK)
        status = archive.AddInt32("year", fYearFormat);
    if (status == B_OK)
        status = archive.AddBool("pad", fPad);
    if (status == B_OK)
        status = archive.AddString("format", fFormat);
    if (status == B_OK)
        status = archive.AddInt32("language", fLanguage);
    return status;
}

status_t LibLocaleDate::Restore(const BMessage& archive)
{
    int32 value = 0;
    // Element formats are cast without a range check, so the Add methods have to cope with other
    // numbers: weekday and month then write the whole name, and the year its last two digits.
    if (archive.FindInt32("weekday", &value) == B_OK)
        fWeekdayFormat = static_cast<ElementFormat>(value);
    if (archive.FindInt32("month", &value) == B_OK)
        fMonthFormat = static_cast<ElementFormat>(value);
    if (archive.FindInt32("day", &value) == B_OK)
        fDayFormat = static_cast<ElementFormat>(value);
    if (archive.FindInt32("year", &value) == B_OK)
        fYearFormat = static_cast<ElementFormat>(value);
    bool pad = false;
    if (archive.FindBool("pad", &pad) == B_OK)
        fPad = pad;
    const char* format = nullptr;
    if (archive.FindString("format", &format) == B_OK && format != nullptr)
        fFormat = format;
    if (archive.FindInt32("language", &value) == B_OK && value >= 0 && value < kLanguages)
        fLanguage = static_cast<LanguageType>(value);
    return B_OK;
}

LibString LibLocaleDate::Format(const LibDate& date) const
{
    LibString text;
    bool day = false;
    bool month = false;
    bool weekday = false;
    bool year = false;
    const char* format = fFormat;
    // With "W D M Y" and the default formats, 5 March 2026 gives "Thu 5 Mar 2026". Upper-case D,
    // M, W and Y are elements wherever they stand, so a pattern cannot hold them as plain text.
    for (const char* p = format; *p != '\0'; p++) {
        switch (*p) {
        case 'D':
            if (!day)
                text.Concat(AddDay(date.GetDay()));
            day = true;
            break;
        case 'M':
            if (!month)
                text.Concat(AddMonth(date.GetMonth()));
            month = true;
            break;
        case 'W':
            if (!weekday)
                AddWeekDay(date.DayOfWeek(), text);
            weekday = true;
            break;
        case 'Y':
            if (!year)
                text.Concat(AddYear(date.GetYear()));
            year = true;
            break;
        default:
            // A character such as 年 arrives here byte by byte; its UTF-8 bytes all lie above the
            // ASCII range, so none is mistaken for an element letter.
            text.Concat(*p);
            break;
        }
    }
    return text;
}

void LibLocaleDate::AddWeekDay(const LibWeekDay& weekday, LibString& text) const
{
    int language = LanguageIndex(fLanguage);
    // Adding 7 lifts the negative remainder that C++ gives for a negative number: -1 becomes 6,
    // Saturday, and 8 becomes 1, Monday.
    int index = static_cast<int>(((int32(weekday) % 7) + 7) % 7);
    const char* name = kWeekdays[language][index];
    // Japanese names are three characters: the short forms keep them whole.
    if (language == kLanguageJapanese || fWeekdayFormat == kElementLong)
        text.Concat(name);
    else if (fWeekdayFormat == kElementMedium)
        text.Concat(FirstCharacters(name, 3));
    else if (fWeekdayFormat == kElementShort)
        text.Concat(FirstCharacters(name, 2));
    else
        text.Concat(name);
}

LibString LibLocaleDate::AddWeekDay(const LibWeekDay& weekday) const
{
    LibString text;
    AddWeekDay(weekday, text);
    return text;
}

LibString LibLocaleDate::AddWeekDay(const LibDate& date) const
{
    return AddWeekDay(date.DayOfWeek());
}

LibString LibLocaleDate::AddMonth(const int& month) const
{
    // A month outside 1..12 (a date never set) has no name; its number is written.
    if (fMonthFormat == kElementShort || month < 1 || month > 12)
        return Number(month, fPad);
    int language = LanguageIndex(fLanguage);
    const char* name = kMonths[language][month - 1];
    // Japanese month names have at most three characters, so the medium form has nothing to cut.
    if (fMonthFormat == kElementMedium && language != kLanguageJapanese)
        return FirstCharacters(name, 3);
    return LibString(name);
}

LibString LibLocaleDate::AddDay(const int& day) const
{
    return Number(day, fPad);
}

LibString LibLocaleDate::AddYear(const int& year) const
{
    long value = fYearFormat == kElementLong ? year : year % 100;
    // Padding is on here whatever fPad says, so 2005 in the two-digit form is "05" and not "5".
    return Number(value, true);
}

LibString LibLocaleDate::ConvertToEnglish(const char* text)
{
    LibString result(text);
    // Text and names go through the same ToUpperCase, so the case of the input does not matter for
    // a match. Words that match no name stay in capitals in the result.
    result.ToUpperCase();
    auto replace = [&result](const char* name, const char* english) {
        LibString upper(name);
        upper.ToUpperCase();
        result.Replace(upper, english);
    };
    for (int month = 0; month < 12; month++) {
        for (int language = kLanguageFrench; language <= kLanguageSpanish; language++)
            replace(kMonths[language][month], kMonths[kLanguageEnglish][month]);
    }
    for (int weekday = 0; weekday < 7; weekday++) {
        for (int language = kLanguageFrench; language <= kLanguageSpanish; language++)
            replace(kWeekdays[language][weekday], kWeekdays[kLanguageEnglish][weekday]);
    }
    return result;
}

LibDate LibLocaleDate::GetDate(const char* text)
{
    int day = 0;
    int month = 0;
    int year = 0;
    if (k_parsedate(text, day, month, year) == 1)
        return LibDate(static_cast<unsigned>(day), static_cast<unsigned>(month),
                       static_cast<unsigned>(year));
    // The caller cannot tell this fallback from a text that named today.
    return LibDate(true, true);
}

void LibLocaleDate::AvailableLanguages(LibStringList& list)
{
    for (const char* name : kLanguageNames)
        list.Add(name);
}

void LibLocaleDate::PrintToStream() const {}
