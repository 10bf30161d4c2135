/*
 * Cuts a kernel version text into tokens and walks them once, picking out a clock time, an ISO
 * date and a date written with a month name. The small matchers judge one token at a time and hand
 * numbers back through pointers, which may be written even when the answer is false, so they count
 * only after true. The first time found is kept, and a month-name date takes precedence over an
 * ISO one.
 */
#include "platform/KernelBuild.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsSeparator(char c)
{
    // Colons and hyphens do not split, so "12:00:00" and "2024-11-01" stay whole, while the
    // brackets around "(2024-11-01)" fall away.
    return c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '\n';
}

// A whole token of 1 to maxDigits digits.
bool Number(std::string_view token, size_t maxDigits, int* value)
{
    if (token.empty() || token.size() > maxDigits)
        return false;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), *value);
    // Parsing stops at the first character that does not fit: "5x" yields 5 but is refused,
    // because the end was not reached.
    return error == std::errc() && end == token.data() + token.size();
}

int Month(std::string_view token)
{
    for (int i = 0; i < 12; i++) {
        if (token == kMonths[i])
            return i + 1;
    }
    return 0;
}

bool Year(std::string_view token, int* year)
{
    return token.size() == 4 && Number(token, 4, year) && *year >= 1900;
}

bool Day(std::string_view token, int* day)
{
    return Number(token, 2, day) && *day >= 1 && *day <= 31;
}

// "12:00:00"; the hour may have one digit.
bool Time(std::string_view token, int* h, int* m, int* s)
{
    // The colons are counted from the end, so "9:05:07" passes with an hour length of 7 - 6 = 1.
    // The size test must come first, or the indexes could wrap below zero.
    if (token.size() < 7 || token.size() > 8 || token[token.size() - 3] != ':' ||
        token[token.size() - 6] != ':')
        return false;
    size_t hourLength = token.size() - 6;
    return Number(token.substr(0, hourLength), 2, h) &&
           Number(token.substr(hourLength + 1, 2), 2, m) &&
           Number(token.substr(hourLength + 4, 2), 2, s) && *h < 24 && *m < 60 && *s < 61;
}

// "2024-11-01"
bool IsoDate(std::string_view token, int* year, int* month, int* day)
{
    return token.size() == 10 && token[4] == '-' && token[7] == '-' &&
           Year(token.substr(0, 4), year) && Number(token.substr(5, 2), 2, month) && *month >= 1 &&
           *month <= 12 && Day(token.substr(8, 2), day);
}

} // namespace

KernelBuild ParseKernelVersion(const char* version)
{
    KernelBuild build;
    if (version == nullptr)
        return build;

    std::vector<std::string_view> tokens;
    std::string_view text(version);
    while (!text.empty()) {
        while (!text.empty() && IsSeparator(text.front()))
            text.remove_prefix(1);
        size_t length = 0;
        while (length < text.size() && !IsSeparator(text[length]))
            length++;
        if (length > 0)
            tokens.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }

    const int count = int(tokens.size());
    int year = 0, month = 0, day = 0;
    bool haveDate = false, haveIso = false;
    int isoYear = 0, isoMonth = 0, isoDay = 0;
    for (int i = 0; i < count; i++) {
        int h, m, s;
        if (build.time[0] == '\0' && Time(tokens[i], &h, &m, &s)) {
            // Each part is below 100 (checked above): two digits.
            const int parts[] = {h, m, s};
            for (int p = 0; p < 3; p++) {
                build.time[p * 3] = char('0' + parts[p] / 10);
                build.time[p * 3 + 1] = char('0' + parts[p] % 10);
                build.time[p * 3 + 2] = p < 2 ? ':' : '\0';
            }
        }
        if (!haveIso && IsoDate(tokens[i], &isoYear, &isoMonth, &isoDay))
            haveIso = true;
        int found = Month(tokens[i]);
        if (haveDate || found == 0)
            continue;
        // "Nov 5 ... 2024" (date(1)) or "05 Nov 2024" (RFC 2822): the day sits on either
        // side of the month, the year follows within a few tokens (a time and a zone).
        int d = 0;
        // In "05 Nov 2024" the token after the month is too long for a day, so the one before it
        // is tried and overwrites d.
        if (!(i + 1 < count && Day(tokens[i + 1], &d)) && !(i > 0 && Day(tokens[i - 1], &d)))
            continue;
        // Four tokens ahead is just enough for "Nov 5 12:00:00 UTC 2024", where the year is the
        // fourth after the month.
        for (int j = i + 1; j < count && j <= i + 4; j++) {
            if (Year(tokens[j], &year)) {
                month = found;
                day = d;
                haveDate = true;
                break;
            }
        }
    }
    if (!haveDate && haveIso) {
        year = isoYear;
        month = isoMonth;
        day = isoDay;
        haveDate = true;
    }
    // month is 1 to 12 here, so the index stays inside kMonths; %2d pads a one-digit day with a
    // blank.
    if (haveDate)
        std::snprintf(build.date, sizeof(build.date), "%s %2d %d", kMonths[month - 1], day, year);
    return build;
}
