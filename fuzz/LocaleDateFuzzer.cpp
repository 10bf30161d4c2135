// Locale dates: free text converted to English and read as a date, and any pattern written
// with any settings in every language.
#include "foundation/LibLocaleDate.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first six bytes choose the settings and the day; the text starts at byte 6 and is empty
    // for a six-byte input.
    if (size < 6)
        return 0;
    LibLocaleDate format;
    format.SetWeekdayFormat(static_cast<LibLocaleDate::ElementFormat>(data[0] % 3));
    format.SetMonthFormat(static_cast<LibLocaleDate::ElementFormat>(data[1] % 3));
    format.SetYearFormat(static_cast<LibLocaleDate::ElementFormat>(data[2] % 3));
    format.PadWithZeros(data[3] & 1);
    format.SetLanguage(static_cast<LibLocaleDate::LanguageType>(data[4] % 5));
    // Runs from 0 to 39, so days that no month has are tried too.
    const unsigned day = data[5] % 40;
    // The copy adds the closing zero that the raw input lacks; a zero byte within the input ends
    // the text early for whoever reads c_str().
    const std::string text(reinterpret_cast<const char*>(data) + 6, size - 6);

    const LibString english = LibLocaleDate::ConvertToEnglish(text.c_str());
    (void)english.Length();
    const LibDate read = LibLocaleDate::GetDate(text.c_str());
    // The text that was just read as a date now serves as the pattern.
    format.SetFormat(text.c_str());
    (void)format.Format(read).Length();
    (void)format.Format(LibDate(day, data[1] % 14, 1900 + data[2] * 2)).Length();
    (void)format.AddMonth(data[1] % 14 - 1).Length();
    (void)format.AddDay(day).Length();
    (void)format.AddYear(static_cast<int>(data[2]) * 100).Length();
    return 0;
}
