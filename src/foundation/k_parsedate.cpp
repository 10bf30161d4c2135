// The free-form date reader. Sections:
//   [Words]   k_findword and the word tables
//   [Tokens]  splitting the text
//   [Formats] matching the tokens against g_dateformats
//   [Parts]   filling in missing parts, relative phrases, the results
#include "foundation/k_parsedate.h"

#include "foundation/k_calendar.h"

#include <cstring>
#include <ctime>

using namespace k_calendar;

namespace {

// ---- [Words] ----------------------------------------------------------------------------

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The comparison is exact, case included, so callers must pass the word in the table's spelling.
// The first entry of a name wins.
const k_dateword* FindExact(const char* word)
{
    for (int i = 0; i < g_ExactTableSize; i++) {
        if (strcmp(g_ExactTable[i].name, word) == 0)
            return &g_ExactTable[i];
    }
    return nullptr;
}

} // namespace

// Edits word in place, so the caller must pass a writable buffer, in upper case because the plural
// test looks for a capital S. A null or unknown word gives kWordNone, and either output pointer
// may be null.
int k_findword(char* word, int* type, int* value)
{
    int foundType = kWordNone;
    int foundValue = 0;
    if (word != nullptr && word[0] == '.') {
        foundType = kWordDotted;
    } else if (word != nullptr) {
        // Dots are squeezed out first, so "A.M." is looked up as "AM".
        size_t length = 0;
        for (size_t i = 0; word[i] != '\0'; i++) {
            if (word[i] != '.')
                word[length++] = word[i];
        }
        word[length] = '\0';
        // Drops a plural S, so "DAYS" is looked up as "DAY". THIS and CES end in S themselves and
        // are kept, as is a lone S.
        if (length > 1 && word[length - 1] == 'S' && strcmp(word, "THIS") != 0 &&
            strcmp(word, "CES") != 0)
            word[--length] = '\0';
        const k_dateword* found = nullptr;
        // Three letters or more may abbreviate a name in this table: the comparison covers just
        // the letters given, and the first entry that begins with them wins. Shorter words must
        // match an entry of the exact table in full.
        if (length >= 3) {
            for (int i = 0; i < g_MonthDayTableSize && found == nullptr; i++) {
                if (strncmp(g_MonthDayTable[i].name, word, length) == 0)
                    found = &g_MonthDayTable[i];
            }
        }
        if (found == nullptr && length > 0)
            found = FindExact(word);
        if (found != nullptr) {
            foundType = found->type;
            foundValue = found->value;
        }
    }
    if (type != nullptr)
        *type = foundType;
    if (value != nullptr)
        *value = foundValue;
    return foundType;
}

namespace {

// ---- [Tokens] ---------------------------------------------------------------------------

enum TokenKind {
    kTokenNumber,    // unsigned digits
    kTokenSigned,    // + or - with digits, where a sign may start a number
    kTokenMinusZero, // - with digits of value 0: an offset that keeps its sign
    kTokenWord,
    kTokenColon,
    kTokenComma,
    kTokenSeparator, // - or /
    kTokenByte,      // any other byte, "." among them
};

// The tokenizer settles each token's meaning here, so the matching code does not go back to the
// text.
struct Token {
    TokenKind kind;
    int64 value;  // numbers: the value (signed numbers with their sign); words: the kind's
    int digits;   // numbers: how many digits were written
    int wordType; // words: the kind from k_findword
    char byte;    // kTokenByte
};

// Numbers keep nine digits: larger values mean nothing to a date, and all arithmetic on
// them stays far from overflow.
const int kMaxDigits = 9;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips a parenthesised comment starting at text[i] == '('. False when it is not closed.
bool SkipComment(const char* text, size_t& i)
{
    // Comments nest, so the scan ends when the depth returns to 0. A backslash takes the next
    // character with it, which keeps an escaped parenthesis out of the count. On success i stands
    // just after the closing one.
    long depth = 0;
    for (;;) {
        char c = text[i];
        if (c == '\0')
            return false;
        i++;
        if (c == '\\') {
            if (text[i] == '\0')
                return false;
            i++;
        } else if (c == '(') {
            depth++;
        } else if (c == ')') {
            if (--depth == 0)
                return true;
        }
    }
}

// Returns the index after the last digit. Digits past the ninth are consumed and counted but leave
// the value alone: "1234567890" gives 123456789 with digits 10. The count tells "0530" from "530",
// whose values are equal, and stops at 1000 so that it cannot overflow.
size_t ReadDigits(const char* text, size_t i, int64& value, int& digits)
{
    value = 0;
    digits = 0;
    for (; IsDigit(text[i]); i++) {
        if (digits < kMaxDigits)
            value = value * 10 + (text[i] - '0');
        if (digits < 1000)
            digits++;
    }
    return i;
}

// A word from text[i] (a letter): letters, with dots that do not stand before a digit.
// A zone name written with digits (EST5EDT, ZP4) is taken whole.
size_t ReadWord(const char* text, size_t i, Token& token)
{
    char word[kParseMaxWord + 1];
    size_t length = 0;
    size_t start = i;
    bool dotted = false;
    for (; text[i] != '\0'; i++) {
        char c = text[i];
        if (c == '.') {
            // Leaves the dot as a token of its own: "Dec.17" becomes a word, a dot and a number.
            if (IsDigit(text[i + 1]))
                break;
            dotted = true;
        } else if (!IsLetter(c)) {
            break;
        }
        // Letters beyond the buffer are dropped from the word but still consumed, so the rest does
        // not turn into a second word.
        if (length < size_t(kParseMaxWord))
            word[length++] = Upper(c);
    }
    word[length] = '\0';
    // Looks ahead over letters and digits, and takes the run only if it is a known zone. Otherwise
    // the letters alone are the word and reading resumes at the digit, so "Dec17" gives a month
    // and the number 17 unless the table has a zone of that name.
    if (!dotted && IsDigit(text[i])) {
        size_t end = i;
        while (IsLetter(text[end]) || IsDigit(text[end]))
            end++;
        if (end - start <= size_t(kParseMaxWord)) {
            char zone[kParseMaxWord + 1];
            for (size_t k = start; k < end; k++)
                zone[k - start] = Upper(text[k]);
            zone[end - start] = '\0';
            const k_dateword* found = FindExact(zone);
            if (found != nullptr &&
                (found->type == kWordZone || found->type == kWordDaylightZone)) {
                token.kind = kTokenWord;
                token.wordType = found->type;
                token.value = found->value;
                return end;
            }
        }
    }
    // An unknown word still becomes a token, of type kWordNone. No format element accepts that
    // type, so such a word makes the whole text fail instead of being skipped.
    int type = kWordNone;
    int value = 0;
    k_findword(word, &type, &value);
    token.kind = kTokenWord;
    token.wordType = type;
    token.value = value;
    return i;
}

// Splits text into tokens; false when it cannot be read (an unclosed comment, too many
// tokens).
bool Tokenize(const char* text, Token* tokens, int& count)
{
    count = 0;
    size_t i = 0;
    // A sign starts a signed number at the start of the text, after white space or a
    // comment, and right after a zone word; elsewhere it separates ("2026-12-17").
    bool signMayStart = true;
    while (text[i] != '\0') {
        char c = text[i];
        if (IsSpace(c)) {
            i++;
            signMayStart = true;
            continue;
        }
        if (c == '(') {
            if (!SkipComment(text, i))
                return false;
            signMayStart = true;
            continue;
        }
        // Starts as a plain byte; the branches below change the kind when the character means
        // more, and each of them moves i on, which the loop needs to end.
        Token token = {kTokenByte, 0, 0, kWordNone, c};
        if (IsDigit(c)) {
            token.kind = kTokenNumber;
            i = ReadDigits(text, i, token.value, token.digits);
        } else if ((c == '+' || c == '-') && IsDigit(text[i + 1]) && signMayStart) {
            i = ReadDigits(text, i + 1, token.value, token.digits);
            // An int64 cannot hold a negative zero, so the kind records that a minus was written.
            if (c == '-' && token.value == 0)
                token.kind = kTokenMinusZero;
            else
                token.kind = kTokenSigned;
            if (c == '-')
                token.value = -token.value;
        } else if (IsLetter(c)) {
            i = ReadWord(text, i, token);
        } else {
            if (c == ':')
                token.kind = kTokenColon;
            else if (c == ',')
                token.kind = kTokenComma;
            else if (c == '-' || c == '/')
                token.kind = kTokenSeparator;
            i++;
        }
        // Decided afresh after each token: in "GMT+5" the plus starts a number, while in "12-17"
        // the minus is a separator.
        signMayStart = token.kind == kTokenWord &&
                       (token.wordType == kWordZone || token.wordType == kWordDaylightZone);
        // Ordinal words leave no token, so formats need not allow for them, and they do not use up
        // room in the array.
        if (token.kind == kTokenWord && token.wordType == kWordOrdinal)
            continue;
        // Checked only when another token is to be stored, so a text of exactly kParseMaxTokens
        // tokens is still accepted.
        if (count == kParseMaxTokens)
            return false;
        tokens[count++] = token;
    }
    return true;
}

// ---- [Formats] --------------------------------------------------------------------------

// What a format's elements read; -1 (or kParseNoZone) where the text says nothing.
struct Parts {
    int64 weekday;
    int64 day;
    int64 month;
    int64 year;
    int64 hours;
    int64 minutes;
    int64 seconds;
    int meridian;
    int zone;
    int daylight;
    // Relative phrases.
    int64 months;
    int64 days;
    int64 moveSeconds;
    int64 relativeWeekday;
    int weekdayDirection; // -1 last, 0 this, 1 next
};

// Absolute parts start at -1 because 0 can be written in a text, as in an hour of 0. The relative
// amounts start at 0, as they are summed. The initialiser is positional and must follow the order
// of the fields in Parts.
const Parts kNoParts = {-1,           -1, -1, -1, -1, -1, -1, kParseNoMeridian,
                        kParseNoZone, 0,  0,  0,  0,  -1, 0};

struct Element {
    char code;
    bool optional;
};

const int kMaxElements = 32;

// Turns a format string into one element per character, leaving out spaces. Brackets mark each
// element inside them as optional on its own, not as a group: in "[:S]" the colon and the S can be
// left out separately. They do not nest, since the first closing bracket ends the optional part.
// Elements beyond kMaxElements are cut off.
int ParseFormat(const char* format, Element* elements)
{
    int count = 0;
    bool optional = false;
    for (const char* p = format; *p != '\0' && count < kMaxElements; p++) {
        if (*p == ' ')
            continue;
        if (*p == '[') {
            optional = true;
            continue;
        }
        if (*p == ']') {
            optional = false;
            continue;
        }
        elements[count++] = {*p, optional};
    }
    return count;
}

// State of one match. The token and element arrays are borrowed from k_parsedate_etc, which must
// outlive it; result is written by Finish when a reading succeeds.
struct Reading {
    const Token* tokens;
    int count;
    long now;
    const Element* elements;
    int elementCount;
    Parts result;
};

bool IsWord(const Reading& r, int at, int wordType)
{
    return at < r.count && r.tokens[at].kind == kTokenWord && r.tokens[at].wordType == wordType;
}

bool IsNumber(const Reading& r, int at)
{
    return at < r.count && r.tokens[at].kind == kTokenNumber;
}

bool IsZoneWord(const Reading& r, int at)
{
    return IsWord(r, at, kWordZone) || IsWord(r, at, kWordDaylightZone);
}

// Goes by the value, not by the digits written: 37 gives 2037, 38 gives 1938, 99 gives 1999, and
// 100 stays the year 100.
int64 YearOf(int64 value)
{
    if (value <= 37)
        return 2000 + value;
    if (value <= 99)
        return 1900 + value;
    return value;
}

// Declared ahead because MatchFrom and TakeAndGoOn call each other, and MatchFrom ends in Finish.
bool Finish(const Parts& parts, long now, Parts& result);

bool MatchFrom(Reading& r, int element, int at, Parts parts);

// Reads a relative phrase at tokens[at]; the number of tokens it takes, or 0.
int ReadRelative(const Reading& r, int at, Parts& parts)
{
    if (IsWord(r, at, kWordRelativeDay)) {
        parts.days += r.tokens[at].value;
        return 1;
    }
    int64 count = 0;
    if (at < r.count && (r.tokens[at].kind == kTokenNumber || r.tokens[at].kind == kTokenSigned ||
                         r.tokens[at].kind == kTokenMinusZero)) {
        count = r.tokens[at].value;
    } else if (IsWord(r, at, kWordRelative)) {
        count = r.tokens[at].value;
        if (IsWord(r, at + 1, kWordWeekday)) {
            // A reading holds one relative weekday, so a second one is refused and not allowed to
            // replace the first.
            if (parts.relativeWeekday >= 0)
                return 0;
            parts.relativeWeekday = r.tokens[at + 1].value;
            parts.weekdayDirection = static_cast<int>(count);
            return 2;
        }
    } else {
        return 0;
    }
    // Months are kept apart from days because their length varies; Finish applies them to the
    // calendar. Amounts add up, so several phrases can combine.
    if (IsWord(r, at + 1, kWordUnitMonths)) {
        parts.months += count * r.tokens[at + 1].value;
        return 2;
    }
    if (IsWord(r, at + 1, kWordUnitSeconds)) {
        int64 unit = r.tokens[at + 1].value;
        // Weeks and days move the calendar, so that the time of day survives a change of
        // daylight saving time.
        if (unit % 86400 == 0)
            parts.days += count * (unit / 86400);
        else
            parts.moveSeconds += count * unit;
        return 2;
    }
    // A count with no unit after it is no relative phrase; nothing has been added to parts by
    // then.
    return 0;
}

// Tries the element with its token(s) taken; every way of taking them in turn.
bool TakeAndGoOn(Reading& r, int element, int at, Parts parts)
{
    // Null at the end of the tokens. The word and number cases test the position through IsWord,
    // IsNumber or IsZoneWord before they use the pointer.
    const Token* token = at < r.count ? &r.tokens[at] : nullptr;
    switch (r.elements[element].code) {
    case 'A':
        if (!IsWord(r, at, kWordWeekday))
            return false;
        parts.weekday = token->value;
        return MatchFrom(r, element + 1, at + 1, parts);
    case 'B':
        // The month may be a name or a plain number; its range is left to k_validdate in Finish.
        if (!IsWord(r, at, kWordMonth) && !IsNumber(r, at))
            return false;
        parts.month = token->value;
        return MatchFrom(r, element + 1, at + 1, parts);
    case 'd':
    case 'm':
    case 'y':
    case 'Y':
    case 'H':
    case 'M':
    case 'S': {
        if (!IsNumber(r, at))
            return false;
        int64 value = token->value;
        switch (r.elements[element].code) {
        case 'd':
            parts.day = value;
            break;
        case 'm':
            parts.month = value;
            break;
        case 'y':
        case 'Y':
            parts.year = YearOf(value);
            break;
        case 'H':
            parts.hours = value;
            break;
        case 'M':
            parts.minutes = value;
            break;
        default:
            parts.seconds = value;
            break;
        }
        return MatchFrom(r, element + 1, at + 1, parts);
    }
    case 'p':
        if (!IsWord(r, at, kWordMeridian))
            return false;
        parts.meridian = static_cast<int>(token->value);
        return MatchFrom(r, element + 1, at + 1, parts);
    case 'Z': {
        if (!IsZoneWord(r, at))
            return false;
        parts.zone = static_cast<int>(token->value);
        parts.daylight = token->wordType == kWordDaylightZone ? 1 : 0;
        const Token* next = at + 1 < r.count ? &r.tokens[at + 1] : nullptr;
        // A signed number after the zone is tried first as an offset. Up to two digits are hours,
        // more are hours and minutes: "+0530" has value 530, which splits into 5 and 30, or 330
        // minutes east. The zone counts minutes west, so 330 is subtracted.
        if (next != nullptr && (next->kind == kTokenSigned || next->kind == kTokenMinusZero)) {
            int64 magnitude = next->value < 0 ? -next->value : next->value;
            int64 hours = next->digits > 2 ? magnitude / 100 : magnitude;
            int64 minutes = next->digits > 2 ? magnitude % 100 : 0;
            if (hours < 24 && minutes < 60) {
                // Works on a copy, so that if the rest does not match, the zone goes on without
                // the offset. The signed number can then begin a relative phrase, as in "GMT +2
                // days", where the format has a place for one.
                Parts withOffset = parts;
                int64 east = hours * 60 + minutes;
                withOffset.zone -= static_cast<int>(next->value < 0 ? -east : east);
                if (MatchFrom(r, element + 1, at + 2, withOffset))
                    return true;
            }
        }
        // A separate daylight word after the zone sets the flag alone; the zone stays that of the
        // first word.
        if (IsWord(r, at + 1, kWordDaylightZone)) {
            Parts withDaylight = parts;
            withDaylight.daylight = 1;
            if (MatchFrom(r, element + 1, at + 2, withDaylight))
                return true;
        }
        return MatchFrom(r, element + 1, at + 1, parts);
    }
    case 'T': {
        // Adds to this call's own copy of parts, so a failed match leaves the caller's amounts as
        // they were. Each T element takes one phrase.
        int taken = ReadRelative(r, at, parts);
        return taken > 0 && MatchFrom(r, element + 1, at + taken, parts);
    }
    case ':':
        return token != nullptr && token->kind == kTokenColon &&
               MatchFrom(r, element + 1, at + 1, parts);
    case ',':
        return token != nullptr && token->kind == kTokenComma &&
               MatchFrom(r, element + 1, at + 1, parts);
    case '-':
        // Dash and slash share one token kind, so a '-' in a format accepts both.
        return token != nullptr && token->kind == kTokenSeparator &&
               MatchFrom(r, element + 1, at + 1, parts);
    default:
        return token != nullptr && token->kind == kTokenByte &&
               token->byte == r.elements[element].code && MatchFrom(r, element + 1, at + 1, parts);
    }
}

// Matches elements from element on against tokens from at on; true once the whole text
// is read with parts that make a valid date.
bool MatchFrom(Reading& r, int element, int at, Parts parts)
{
    // The date is checked inside the search: a reading with leftover tokens or an impossible date
    // fails here, and the search goes back to other ways of matching.
    if (element == r.elementCount)
        return at == r.count && Finish(parts, r.now, r.result);
    // Taking the element is tried before leaving it out, so an optional element is used wherever
    // that leads to a valid date. Parts passes by value, which undoes the failed attempt without
    // any cleanup.
    if (at < r.count && TakeAndGoOn(r, element, at, parts))
        return true;
    return r.elements[element].optional && MatchFrom(r, element + 1, at, parts);
}

// ---- [Parts] ----------------------------------------------------------------------------

// Fills in what the text left out, checks the date, applies the relative phrases and
// leaves the wall time of the result (in the text's zone, or local) in result.
bool Finish(const Parts& parts, long now, Parts& result)
{
    // The current time is read in the zone of the text, as the day there may differ from the local
    // one; with no zone given this is local time.
    Wall current = {};
    if (!FromMoment(now, parts.zone, parts.daylight, current))
        return false;
    bool explicitDate = parts.day >= 0 || parts.month >= 0 || parts.year >= 0;
    bool namesDay = explicitDate || parts.weekday >= 0 || parts.relativeWeekday >= 0;
    bool hasTime = parts.hours >= 0 || parts.minutes >= 0 || parts.seconds >= 0;

    Wall wall = current;
    if (parts.year >= 0)
        wall.year = parts.year;
    if (parts.month >= 0)
        wall.month = parts.month;
    if (parts.day >= 0)
        wall.day = parts.day;
    // A written time zeroes its missing smaller parts, so an hour of 5 alone means 5:00:00.
    // Without one, naming a day means midnight, while a purely relative phrase such as "2 days"
    // keeps the present time of day.
    if (hasTime) {
        if (parts.hours >= 0)
            wall.hours = parts.hours;
        wall.minutes = parts.minutes >= 0 ? parts.minutes : 0;
        wall.seconds = parts.seconds >= 0 ? parts.seconds : 0;
    } else if (namesDay) {
        wall.hours = wall.minutes = wall.seconds = 0;
    }
    // Every number holds at most nine digits, so each part fits an int.
    if (!k_validdate(static_cast<int>(wall.day), static_cast<int>(wall.month),
                     static_cast<int>(wall.year), static_cast<int>(wall.hours),
                     static_cast<int>(wall.minutes), static_cast<long>(wall.seconds),
                     parts.meridian))
        return false;
    if (wall.year < kMinYear || wall.year > kMaxYear)
        return false;
    // An hour of 12 counts as 0 before the meridian's value is added. This has to follow
    // k_validdate, which checks the hour as written on the 12-hour clock.
    if (parts.meridian != kParseNoMeridian)
        wall.hours = wall.hours % 12 + parts.meridian;

    int64 days = DaysFromCivil(wall.year, wall.month, wall.day);
    int weekday = WeekdayOfDays(days);
    int64 shift = 0;
    // A weekday by itself means the coming one, today included: from Wednesday (3) to Monday (1),
    // -2 modulo 7 is 5 days. Beside a written date it moves nothing and is not compared with that
    // date.
    if (parts.weekday >= 0 && !explicitDate)
        shift = FloorMod(parts.weekday - weekday, 7);
    if (parts.relativeWeekday >= 0) {
        // Next and last never mean today: on the same weekday they move a full 7 days. On a
        // Wednesday (3), last Friday (5) is -2 modulo 7, so 5 days back. For "this", today counts.
        if (parts.weekdayDirection > 0) {
            shift = FloorMod(parts.relativeWeekday - weekday, 7);
            if (shift == 0)
                shift = 7;
        } else if (parts.weekdayDirection < 0) {
            shift = -FloorMod(weekday - parts.relativeWeekday, 7);
            if (shift == 0)
                shift = -7;
        } else {
            shift = FloorMod(parts.relativeWeekday - weekday, 7);
        }
    }
    // Only a date that moves goes through the calendar arithmetic, which is Gregorian
    // throughout: 29 February 1700 stays as written.
    if (shift != 0 || parts.days != 0 || parts.months != 0) {
        wall.day += shift + parts.days;
        wall.month += parts.months;
        if (!Normalize(wall))
            return false;
    }
    // Elapsed seconds come after the calendar moves and go through a moment, so a change of
    // daylight saving time on the way is respected. The same zone is used both ways, which keeps
    // the wall time in the zone of the text.
    if (parts.moveSeconds != 0) {
        int64 moment = 0;
        if (!ToMoment(wall, parts.zone, parts.daylight, moment) ||
            !FromMoment(moment + parts.moveSeconds, parts.zone, parts.daylight, wall))
            return false;
    }
    // Copying parts carries the zone and daylight flag along; the caller needs them to turn the
    // wall time into a moment.
    result = parts;
    result.year = wall.year;
    result.month = wall.month;
    result.day = wall.day;
    result.hours = wall.hours;
    result.minutes = wall.minutes;
    result.seconds = wall.seconds;
    return true;
}

} // namespace

// Returns 1 and fills the outputs for the first format that yields a valid date, or returns -1 and
// leaves them untouched. The zone and daylight pointers may be null; the zone comes back as
// kParseNoZone when the text names none.
int k_parsedate_etc(const char* text, long now, int* zone, int& day, int& month, int& year,
                    int& hours, int& minutes, long& seconds, int* daylight)
{
    if (text == nullptr)
        return -1;
    Token tokens[kParseMaxTokens];
    int count = 0;
    if (!Tokenize(text, tokens, count))
        return -1;
    // A now of -1 asks for the current time. It is read once, so the formats tried are all judged
    // against the same moment.
    if (now == -1)
        now = static_cast<long>(time(nullptr));
    Element elements[kMaxElements];
    Reading reading = {tokens, count, now, elements, 0, kNoParts};
    // Table order settles ambiguous texts, because the first format that matches ends the search.
    // Moving an entry of g_dateformats can change what a text means.
    for (int i = 0; i < g_dateformatsSize; i++) {
        reading.elementCount = ParseFormat(g_dateformats[i], elements);
        if (!MatchFrom(reading, 0, 0, kNoParts))
            continue;
        const Parts& result = reading.result;
        day = static_cast<int>(result.day);
        month = static_cast<int>(result.month);
        year = static_cast<int>(result.year);
        hours = static_cast<int>(result.hours);
        minutes = static_cast<int>(result.minutes);
        seconds = static_cast<long>(result.seconds);
        if (zone != nullptr)
            *zone = result.zone;
        if (daylight != nullptr)
            *daylight = result.daylight;
        return 1;
    }
    return -1;
}

// Date only, relative to the current time; the time of day and zone are read and checked but not
// handed back.
int k_parsedate(const char* text, int& day, int& month, int& year)
{
    int hours = 0;
    int minutes = 0;
    long seconds = 0;
    return k_parsedate_etc(text, -1, nullptr, day, month, year, hours, minutes, seconds, nullptr);
}

long k_parsedate(const char* text, long now)
{
    int zone = kParseNoZone;
    int daylight = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    long seconds = 0;
    // Zone and daylight must go on to k_convertdate, because the parts are a wall time in the zone
    // of the text.
    if (k_parsedate_etc(text, now, &zone, day, month, year, hours, minutes, seconds, &daylight) !=
        1)
        return -1;
    return k_convertdate(day, month, year, hours, minutes, seconds, zone, daylight);
}
