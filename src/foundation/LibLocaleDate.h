// LibLocaleDate: writes a LibDate with day, month, weekday and year in English, French,
// German, Spanish or Japanese, after a pattern such as "W D M Y", and turns French, German
// and Spanish month and weekday names into English ones.
#pragma once

#include "foundation/LibDate.h"
#include "foundation/LibString.h"

class BMessage;
class LibStringList;

class LibLocaleDate {
public:
    // Weekdays: 0 the first two characters of the name, 1 the first three, 2 the whole
    // name. Months: 0 the number, 1 the first three characters, 2 the whole name. Years:
    // 2 all digits, anything else the last two.
    enum ElementFormat : int32 {
        kElementShort = 0,
        kElementMedium = 1,
        kElementLong = 2,
    };
    enum LanguageType : int32 {
        kLanguageEnglish = 0,
        kLanguageFrench = 1,
        kLanguageGerman = 2,
        kLanguageSpanish = 3,
        kLanguageJapanese = 4,
    };

    // Weekday and month formats 1, day format 0, year format 2, no padding, "D M Y",
    // English.
    LibLocaleDate();
    virtual ~LibLocaleDate();

    // "weekday", "month", "day", "year" (int32), "pad" (bool), "format" (string),
    // "language" (int32). Restore takes the fields present and ignores an unknown language.
    status_t Archive(BMessage& archive) const;
    status_t Restore(const BMessage& archive);

    void SetWeekdayFormat(const ElementFormat& format) { fWeekdayFormat = format; }
    void SetMonthFormat(const ElementFormat& format) { fMonthFormat = format; }
    // Kept and archived; Format does not use it.
    void SetDayFormat(const ElementFormat& format) { fDayFormat = format; }
    void SetYearFormat(const ElementFormat& format) { fYearFormat = format; }
    // Day and numeric month below 10 get a leading "0".
    void PadWithZeros(const bool& pad) { fPad = pad; }
    void SetLanguage(const LanguageType& language) { fLanguage = language; }
    void SetFormat(const char* format) { fFormat = format; }

    ElementFormat WeekdayFormat() const { return fWeekdayFormat; }
    ElementFormat MonthFormat() const { return fMonthFormat; }
    ElementFormat DayFormat() const { return fDayFormat; }
    ElementFormat YearFormat() const { return fYearFormat; }
    bool PadsWithZeros() const { return fPad; }
    LanguageType Language() const { return fLanguage; }
    const LibString& GetFormat() const { return fFormat; }
    bool KanjiLaunguage() const { return fLanguage == kLanguageJapanese; }

    // The pattern with D, M, W and Y replaced by the day, month, weekday and year (each at
    // its first occurrence only; a later one writes nothing); other bytes are copied.
    LibString Format(const LibDate& date) const;
    // The weekday name in the language and weekday format; the first form appends it.
    void AddWeekDay(const LibWeekDay& weekday, LibString& text) const;
    LibString AddWeekDay(const LibWeekDay& weekday) const;
    LibString AddWeekDay(const LibDate& date) const;
    LibString AddMonth(const int& month) const;
    LibString AddDay(const int& day) const;
    LibString AddYear(const int& year) const;

    // The text upper-cased, with the first occurrence of each French, German and Spanish
    // month and weekday name replaced by the English one ("12 Décembre 2026" gives
    // "12 December 2026").
    static LibString ConvertToEnglish(const char* text);
    // The date read with k_parsedate; today's local date when the text cannot be read.
    static LibDate GetDate(const char* text);
    // Appends "English", "French", "German", "Spanish", "Japanese".
    static void AvailableLanguages(LibStringList& list);

    // Prints nothing: the formats say all there is.
    virtual void PrintToStream() const;

private:
    ElementFormat fWeekdayFormat;
    ElementFormat fMonthFormat;
    ElementFormat fDayFormat;
    ElementFormat fYearFormat;
    bool fPad;
    LibString fFormat;
    LanguageType fLanguage;
};
