// Free date texts come from users: the reader must answer every text without reading
// past it, looping or overflowing its token buffers.
#include "foundation/LibDate.h"
#include "foundation/LibDateTime.h"
#include "foundation/LibTime.h"
#include "foundation/k_parsedate.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exactly sized copy, so that a read past the text's end is caught.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const char* s = text.get();

    int zone = 0, daylight = 0, day = 0, month = 0, year = 0, hours = 0, minutes = 0;
    long seconds = 0;
    // A fixed moment keeps relative phrases repeatable.
    const long now = 1797000000;
    k_parsedate_etc(s, now, &zone, day, month, year, hours, minutes, seconds, &daylight);
    k_parsedate(s, now);

    char word[64];
    std::strncpy(word, s, sizeof(word) - 1);
    word[sizeof(word) - 1] = '\0';
    int type = 0, value = 0;
    k_findword(word, &type, &value);

    LibDate date(1, 1, 2026);
    date.SetUnformattedDate(s);
    date.SetDate(s);
    LibTime time(0L, 0L, 0L);
    time.SetUnformattedTime(s);
    time.SetTime(s);
    return 0;
}
