/*
 * Checks how LibLocaleDate writes dates in several languages, turns foreign month and weekday
 * names into English, keeps its settings in a BMessage and reads a date from text. Format walks
 * through a pattern in which W, D, M and Y stand for the parts of the date, while other characters
 * are copied. The settings for each part decide between numbers, short names and full names. Make
 * builds a configured object from one table row.
 */
#include "foundation/LibLocaleDate.h"

#include "foundation/LibStringList.h"
#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Locale = LibLocaleDate;

// The order of the fields matters, because the tables fill them by position.
struct Settings {
    Locale::LanguageType language;
    const char* pattern;
    Locale::ElementFormat weekday;
    Locale::ElementFormat month;
    Locale::ElementFormat year;
    bool pad;
};

Locale Make(const Settings& s)
{
    Locale locale;
    locale.SetLanguage(s.language);
    locale.SetFormat(s.pattern);
    locale.SetWeekdayFormat(s.weekday);
    locale.SetMonthFormat(s.month);
    locale.SetYearFormat(s.year);
    locale.PadWithZeros(s.pad);
    return locale;
}

// Short names to keep the table rows readable.
const Locale::ElementFormat k0 = Locale::kElementShort;
const Locale::ElementFormat k1 = Locale::kElementMedium;
const Locale::ElementFormat k2 = Locale::kElementLong;

// For months, short is the number, medium three letters and long the full name. A short weekday
// has two letters. Letters are counted as characters and not bytes, so "Mié" and "Fév" keep their
// accented letter whole. A medium year has two digits, 2005 giving "05" even without padding. The
// Japanese weekday is written in full at each length shown.
TEST(LibLocaleDateTest, Format)
{
    struct Case {
        Settings settings;
        LibDate date;
        const char* expected;
    };
    const Case kCases[] = {
        {{Locale::kLanguageEnglish, "D M Y", k1, k1, k2, false}, LibDate(7, 3, 2026), "7 Mar 2026"},
        {{Locale::kLanguageFrench, "D M Y", k1, k1, k2, false}, LibDate(5, 2, 2026), "5 Fév 2026"},
        {{Locale::kLanguageGerman, "W D M Y", k2, k2, k2, true},
         LibDate(5, 2, 2026),
         "Donnerstag 05 Februar 2026"},
        {{Locale::kLanguageSpanish, "W", k1, k1, k2, false}, LibDate(4, 3, 2026), "Mié"},
        {{Locale::kLanguageSpanish, "W", k0, k1, k2, false}, LibDate(4, 3, 2026), "Mi"},
        {{Locale::kLanguageSpanish, "W, D M", k2, k2, k2, false},
         LibDate(7, 3, 2026),
         "Sábado, 7 Marcha"},
        {{Locale::kLanguageEnglish, "W", k0, k1, k2, false}, LibDate(5, 3, 2026), "Th"},
        {{Locale::kLanguageJapanese, "YM D W", k0, k1, k2, false},
         LibDate(5, 12, 2026),
         "2026１２月 5 土曜日"},
        {{Locale::kLanguageJapanese, "M W", k1, k2, k2, false}, LibDate(5, 2, 2026), "２月 木曜日"},
        {{Locale::kLanguageEnglish, "Y-M-D", k1, k0, k2, true}, LibDate(5, 2, 2026), "2026-02-05"},
        {{Locale::kLanguageEnglish, "D.M.Y", k1, k0, k1, false}, LibDate(5, 2, 2026), "5.2.26"},
        {{Locale::kLanguageEnglish, "D.M.Y", k1, k0, k1, false}, LibDate(15, 11, 2005), "15.11.05"},
        {{Locale::kLanguageEnglish, "Y", k1, k0, k2, false}, LibDate(1, 1, 7), "07"},
        // Each letter writes at its first occurrence only.
        {{Locale::kLanguageEnglish, "D/D M (M) xY", k1, k1, k2, false},
         LibDate(5, 2, 2026),
         "5/ Feb () x2026"},
        {{Locale::kLanguageEnglish, "", k1, k1, k2, false}, LibDate(5, 2, 2026), ""},
        // A date never set has no month name; its number is written.
        {{Locale::kLanguageEnglish, "D M", k1, k1, k2, false}, LibDate(), "0 0"},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(Make(c.settings).Format(c.date), c.expected) << c.settings.pattern;
}

TEST(LibLocaleDateTest, ElementsOnTheirOwn)
{
    Locale locale;
    locale.SetLanguage(Locale::kLanguageFrench);
    EXPECT_STREQ(locale.AddWeekDay(kWednesday), "Mer");
    EXPECT_STREQ(locale.AddWeekDay(LibDate(1, 1, 2000)), "Sam");
    // This form appends to the text passed in and so keeps what is already there.
    LibString text("le ");
    locale.AddWeekDay(kSunday, text);
    EXPECT_STREQ(text, "le Dim");
    EXPECT_STREQ(locale.AddMonth(8), "Aoû");
    EXPECT_STREQ(locale.AddDay(3), "3");
    EXPECT_STREQ(locale.AddYear(2026), "2026");
    // Padding applies to the calls that follow and only fills up to two digits, so 12 stays as it
    // is.
    locale.PadWithZeros(true);
    EXPECT_STREQ(locale.AddDay(3), "03");
    EXPECT_STREQ(locale.AddDay(12), "12");
    EXPECT_FALSE(locale.KanjiLaunguage());
    locale.SetLanguage(Locale::kLanguageJapanese);
    EXPECT_TRUE(locale.KanjiLaunguage());
}

// The text is put into capitals and the names found are replaced by English ones in mixed case,
// which is why "de" comes out as "DE". English names are not looked up, so "Tuesday" becomes
// "TUESDAY". Japanese text passes through unchanged.
TEST(LibLocaleDateTest, ConvertToEnglish)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case kCases[] = {
        {"12 Décembre 2026", "12 December 2026"},
        {"lundi 3 mars", "Monday 3 March"},
        {"Montag, 1. Januar", "Monday, 1. January"},
        {"Miércoles 5 de agosto", "Wednesday 5 DE August"},
        {"Samstag und Sonntag", "Saturday UND Sunday"},
        // Only the first occurrence of each name is replaced.
        {"lundi lundi", "Monday LUNDI"},
        // German Juli is found inside Spanish Julio.
        {"Julio", "JulyO"},
        {"Tuesday", "TUESDAY"},
        {"日曜日 ３月", "日曜日 ３月"},
        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(Locale::ConvertToEnglish(c.text), c.expected) << c.text;
}

TEST(LibLocaleDateTest, AvailableLanguagesAppend)
{
    LibStringList list;
    // An entry put in beforehand shows that the languages are added after it and the list isn't
    // emptied.
    list.Add("first");
    Locale::AvailableLanguages(list);
    std::vector<std::string> names;
    for (LibString* s = list.First(); s; s = list.Next())
        names.push_back(static_cast<const char*>(*s));
    EXPECT_EQ(names, (std::vector<std::string>{"first", "English", "French", "German", "Spanish",
                                               "Japanese"}));
}

TEST(LibLocaleDateTest, ArchiveAndPartialRestore)
{
    Locale original = Make({Locale::kLanguageGerman, "W D M Y", k2, k0, k1, true});
    // The day format doesn't show in the text compared below, so it is set apart from the default
    // path and checked by its getter.
    original.SetDayFormat(k2);
    BMessage archive('ldat');
    ASSERT_EQ(original.Archive(archive), B_OK);

    Locale restored;
    EXPECT_EQ(restored.Restore(archive), B_OK);
    LibDate date(5, 2, 2026);
    // Number for the month, two digits for the year and padding all come from the archive; "05 02
    // 26" would look different if one of them were lost.
    EXPECT_STREQ(restored.Format(date), "Donnerstag 05 02 26");
    EXPECT_EQ(restored.DayFormat(), k2);

    // Only the fields present change; an unknown language is left out.
    BMessage partial('ldat');
    partial.AddString("format", "M/D");
    // No language has this number. Restore still returns B_OK and the object stays with English.
    partial.AddInt32("language", 9);
    Locale defaults;
    EXPECT_EQ(defaults.Restore(partial), B_OK);
    EXPECT_EQ(defaults.Language(), Locale::kLanguageEnglish);
    // Shows the defaults that the message didn't touch: a medium month name and no padding.
    EXPECT_STREQ(defaults.Format(date), "Feb/5");
}

// Reads an English month name as well as a numeric date with the day first, and ignores a time
// after it. Text that can't be read gives today's local date instead of an error, so a caller
// can't tell the two apart.
TEST(LibLocaleDateTest, GetDateReadsTextOrGivesToday)
{
    LibDate date = Locale::GetDate("Dec 17, 2026");
    EXPECT_EQ(date, LibDate(17, 12, 2026));
    EXPECT_EQ(Locale::GetDate("17.12.2026 10:00"), LibDate(17, 12, 2026));

    for (int attempt = 0; attempt < 3; attempt++) {
        // Today is taken before and after the call, and the round is repeated if midnight fell
        // between them.
        LibDate before(true, true);
        LibDate unreadable = Locale::GetDate("not a date");
        if (before != LibDate(true, true))
            continue; // midnight passed in between
        EXPECT_EQ(unreadable, before);
        return;
    }
    GTEST_SKIP() << "the local date kept changing under the test";
}

} // namespace
