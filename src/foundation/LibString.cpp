// Sections:
//   [1] Character classes and storage helpers
//   [2] Construction, assignment and storage
//   [3] Appending and inserting
//   [4] Comparison and search
//   [5] Replacing and removing
//   [6] Cutting at positions and characters
//   [7] White space, punctuation and case
//   [8] Numbers and hexadecimal
//   [9] Characters (UTF-8)
#include "foundation/LibString.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// [1] Character classes and storage helpers ---------------------------------------------------

namespace {

// The POSIX locale's classes, whatever locale the process runs in.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    // Tested by range, so a negative char from a UTF-8 sequence is simply not a digit.
    return c >= '0' && c <= '9';
}

bool IsPunct(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The most a capacity can be: it is kept in 32 bits.
constexpr long kMaxCapacity = INT32_MAX;

// Formatted keeps at most this many bytes of output.
constexpr int kFormattedLimit = 511;

// Returns uninitialised bytes, or nullptr both for a size outside 1..kMaxCapacity and for a failed
// allocation. Callers treat the two alike, and must write a terminator before the array becomes
// the string's text.
char* NewBuffer(long capacity)
{
    if (capacity < 1 || capacity > kMaxCapacity)
        return nullptr;
    return new (std::nothrow) char[capacity];
}

// One array of one byte, holding the empty text. Allocation of this cannot reasonably
// fail; if it does, the string has no valid state to fall back to.
char* NewEmpty()
{
    char* text = new (std::nothrow) char[1];
    PULSARION_ASSERT(text != nullptr);
    text[0] = '\0';
    return text;
}

bool MatchWildCard(const char* text, const char* pattern)
{
    // Greedy matching with one resume point: a later `*` supersedes an earlier one, so the
    // answer is that of full backtracking in linear space and without deep recursion.
    const char* starPattern = nullptr;
    // Where the text matched after the last `*` begins; each failed attempt lets that `*` swallow
    // one more byte.
    const char* starText = nullptr;
    while (*text) {
        // Tested before the literal comparison, so a `*` in the pattern is a wildcard even when
        // the text has a `*` at the same place.
        if (*pattern == '*') {
            starPattern = ++pattern;
            starText = text;
        } else if (*pattern == '?' || *pattern == *text) {
            // `?` stands for one byte, not one UTF-8 character.
            pattern++;
            text++;
        } else if (starPattern) {
            // Resumes just behind the last `*`. With "abcbd" against "*bd", the try at "bcbd"
            // fails on c, the start moves on to "cbd" and then "bd", and that one matches to the
            // end.
            pattern = starPattern;
            text = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern must match nothing, which a `*` can do
    // and a `?` cannot.
    while (*pattern == '*')
        pattern++;
    return *pattern == '\0';
}

// Byte count of the UTF-8 sequence that begins with lead: 1 below 0x80, otherwise the
// number of its leading one bits.
unsigned long SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    unsigned long n = 0;
    // Counts one bits from the top: 0xC3 (11000011) gives 2 and 0xE2 (11100010) gives 3. A stray
    // continuation byte such as 0x9F gives 1, so it is stepped over alone.
    while (n < 8 && (lead & (0x80u >> n)))
        n++;
    return n;
}

} // namespace

// Takes ownership of text, which must come from new[] and already be terminated. The old array
// dies here, so anything still to be read from it must be copied before the call.
void LibString::Adopt(char* text, long capacity)
{
    delete[] fText;
    fText = text;
    fCapacity = static_cast<int32>(capacity);
}

// Replaces `removed` bytes at `at` with insertLength bytes of insert. The result stays in
// place when it fits; otherwise it moves to an array of exactly its size. insert may point
// into this string's own text.
bool LibString::Splice(long at, long removed, const char* insert, long insertLength)
{
    // The caller guarantees 0 <= at and at + removed <= Length(); neither is checked here. On a
    // false return the text is as it was.
    const long length = Length();
    const long newLength = length - removed + insertLength;
    if (newLength + 1 > kMaxCapacity)
        return false;
    // Strictly less, because the terminator needs the byte after newLength. Spare room from
    // SetBuffer or an earlier cut is used up here before a new array is made.
    if (newLength < fCapacity) {
        // The memmove below may shift or overwrite the bytes insert points to, so an insert from
        // the own array is copied aside first. The test works on integers because ordering
        // pointers into unrelated arrays has no defined meaning.
        std::string copy;
        const auto address = reinterpret_cast<uintptr_t>(insert);
        const auto textStart = reinterpret_cast<uintptr_t>(fText);
        if (address >= textStart && address < textStart + static_cast<uintptr_t>(fCapacity)) {
            copy.assign(insert, static_cast<size_t>(insertLength));
            insert = copy.data();
        }
        // The tail moves before the insert is written, or the insert could overwrite it. Replacing
        // 2 bytes at 2 in "abcdef" by "X" moves 6 - 2 - 2 + 1 = 3 bytes, "ef" and the terminator,
        // to 3 and gives "abXef".
        memmove(fText + at + insertLength, fText + at + removed,
                static_cast<size_t>(length - at - removed + 1));
        memcpy(fText + at, insert, static_cast<size_t>(insertLength));
        return true;
    }
    char* text = NewBuffer(newLength + 1);
    if (!text)
        return false;
    // The old array stays alive until Adopt, so an insert that points into it can be read without
    // a copy.
    memcpy(text, fText, static_cast<size_t>(at));
    memcpy(text + at, insert, static_cast<size_t>(insertLength));
    memcpy(text + at + insertLength, fText + at + removed,
           static_cast<size_t>(length - at - removed + 1));
    Adopt(text, newLength + 1);
    return true;
}

void LibString::CutAt(long n)
{
    // Any n within the array may be written. Beyond the text this changes nothing visible, and the
    // capacity stays the same, so the freed room can be used again.
    if (n >= 0 && n < fCapacity)
        fText[n] = '\0';
}

// Drops the first n bytes in place. Zero or less keeps the whole text, and n at or past the end
// empties it.
void LibString::KeepFrom(long n)
{
    const long length = Length();
    if (n <= 0)
        return;
    if (n >= length) {
        fText[0] = '\0';
        return;
    }
    // Source and target overlap, hence memmove; the extra byte is the terminator.
    memmove(fText, fText + n, static_cast<size_t>(length - n + 1));
}

// [2] Construction, assignment and storage ----------------------------------------------------

LibString::LibString() : fText(NewEmpty()), fCapacity(1) {}

// The null pointer matters: SetBuffer ends in Adopt, which deletes whatever fText holds.
LibString::LibString(const long& n) : fText(nullptr), fCapacity(0)
{
    SetBuffer(n);
}

LibString::LibString(const char* s) : fText(nullptr), fCapacity(0)
{
    // A null s and a failed allocation both fall through to the empty text below, so fText is set
    // on every path.
    if (s) {
        const long length = static_cast<long>(strlen(s));
        fText = NewBuffer(length + 1);
        if (fText) {
            memcpy(fText, s, static_cast<size_t>(length + 1));
            fCapacity = static_cast<int32>(length + 1);
            return;
        }
    }
    fText = NewEmpty();
    fCapacity = 1;
}

LibString::LibString(const LibString& s) : fText(NewBuffer(s.fCapacity)), fCapacity(s.fCapacity)
{
    if (fText) {
        // Copies up to the terminator, not the whole capacity, because the bytes behind it may
        // never have been written. The new string still gets the same spare room as the source.
        memcpy(fText, s.fText, strlen(s.fText) + 1);
    } else {
        fText = NewEmpty();
        fCapacity = 1;
    }
}

LibString::~LibString()
{
    delete[] fText;
}

LibString& LibString::operator=(const char* s)
{
    // Null leaves the text alone; it does not empty it. A failed allocation below likewise keeps
    // the old text.
    if (!s)
        return *this;
    const long length = static_cast<long>(strlen(s));
    char* text = NewBuffer(length + 1);
    if (text) {
        // s may lie inside the old text: it is copied before the old array goes.
        memcpy(text, s, static_cast<size_t>(length + 1));
        // The capacity becomes an exact fit, so room reserved with SetBuffer is lost on
        // assignment.
        Adopt(text, length + 1);
    }
    return *this;
}

LibString& LibString::operator=(const LibString& s)
{
    if (&s == this)
        return *this;
    // Takes over the capacity of s as well as its text, which can make this array larger or
    // smaller than before.
    char* text = NewBuffer(s.fCapacity);
    if (text) {
        memcpy(text, s.fText, strlen(s.fText) + 1);
        Adopt(text, s.fCapacity);
    }
    return *this;
}

LibString& LibString::operator=(const long& v)
{
    SetFormatted(false, "%ld", v);
    return *this;
}

LibString& LibString::operator=(const float& v)
{
    // "%f" writes six decimals, so 1.5 becomes "1.500000".
    SetFormatted(false, "%f", static_cast<double>(v));
    return *this;
}

LibString& LibString::operator=(const double& v)
{
    SetFormatted(false, "%f", v);
    return *this;
}

LibString::operator const char*() const
{
    return fText;
}

// Gives write access to the array itself. A writer must stay within Capacity() bytes and leave a
// terminator, and the pointer dies with the next call that replaces the array.
LibString::operator char*()
{
    return fText;
}

// n counts text bytes without the terminator, so the capacity becomes n + 1. The old text is
// discarded, not carried over.
void LibString::SetBuffer(const long& n)
{
    // A size that cannot be held gives the smallest valid string rather than no string.
    char* text = (n >= 0 && n < kMaxCapacity) ? NewBuffer(n + 1) : nullptr;
    if (text) {
        text[0] = '\0';
        Adopt(text, n + 1);
    } else {
        Adopt(NewEmpty(), 1);
    }
}

void LibString::Clear()
{
    // The string stays usable after Clear: it holds the empty text in one byte.
    Adopt(NewEmpty(), 1);
}

long LibString::PackSize() const
{
    return Length() + 4;
}

LibString& LibString::Formatted(const char* format, ...)
{
    if (!format)
        return *this;
    // Output goes to a separate buffer, so the arguments may point into this string's own text: it
    // is replaced only after formatting is done.
    char buffer[kFormattedLimit + 1];
    va_list args;
    va_start(args, format);
    // Longer output is cut at 511 bytes; vsnprintf never writes past the buffer.
    int written = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // A formatting error empties the string.
    if (written < 0)
        buffer[0] = '\0';
    *this = buffer;
    return *this;
}

void LibString::PrintToStream() const
{
    fprintf(stderr, "LibString:: <%s>, buffer %ld\n", fText, static_cast<long>(fCapacity));
}

long LibString::Length() const
{
    // Measured afresh on each call, since the text can be changed from outside through the char*
    // conversion. Loops here therefore fetch it once while the text stays the same.
    return static_cast<long>(strlen(fText));
}

long LibString::Capacity() const
{
    return fCapacity;
}

bool LibString::operator==(const LibString& s) const
{
    // The second argument of Compare is ignoreCase, so equality is exact by bytes.
    return Compare(s, false) == 0;
}

bool LibString::operator==(const char* s) const
{
    return Compare(s, false) == 0;
}

bool LibString::operator>(const LibString& s) const
{
    return Compare(s, false) > 0;
}

// Numbers are formatted to their exact size: the whole value always fits.
void LibString::SetFormatted(bool append, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // Measuring uses up args, so the second pass that writes the text needs a copy taken before
    // the first.
    va_copy(again, args);
    int needed = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative count means the format failed, and the string is left as it was.
    if (needed >= 0) {
        char* text = NewBuffer(needed + 1L);
        if (text) {
            vsnprintf(text, static_cast<size_t>(needed) + 1, format, again);
            if (append) {
                // Concat copies the bytes, so the temporary array is freed here; in the other
                // branch Adopt takes ownership of it and it must not be freed.
                Concat(text);
                delete[] text;
            } else {
                Adopt(text, needed + 1L);
            }
        }
    }
    va_end(again);
}

void LibString::SetInteger(long long v, bool append)
{
    SetFormatted(append, "%lld", v);
}

void LibString::SetInteger(unsigned long long v, bool append)
{
    SetFormatted(append, "%llu", v);
}

// [3] Appending and inserting -----------------------------------------------------------------

char* LibString::Concat(const char* s)
{
    // s may be this string's own text, since Splice copes with that. If the longer text cannot be
    // stored, the old one stays and is returned.
    if (s)
        Splice(Length(), 0, s, static_cast<long>(strlen(s)));
    return fText;
}

char* LibString::Concat(const char& x)
{
    // A zero byte would end the text rather than lengthen it, so it is not appended.
    if (x != '\0')
        Splice(Length(), 0, &x, 1);
    return fText;
}

LibString& LibString::operator+=(const long& v)
{
    SetFormatted(true, "%ld", v);
    return *this;
}

LibString& LibString::operator+=(const float& v)
{
    SetFormatted(true, "%f", static_cast<double>(v));
    return *this;
}

LibString& LibString::operator+=(const double& v)
{
    SetFormatted(true, "%f", v);
    return *this;
}

void LibString::PrePend(const char* s)
{
    if (s)
        Splice(0, 0, s, static_cast<long>(strlen(s)));
}

void LibString::Insert(const int& index, const char* s)
{
    if (!s)
        return;
    const long length = Length();
    // s goes in behind the byte at index: "abc" with index 0 and "X" gives "aXbc", and -1 puts it
    // in front. Indexes out of range are pulled to the nearest end.
    long at = static_cast<long>(index) + 1;
    if (at < 0)
        at = 0;
    if (at > length)
        at = length;
    Splice(at, 0, s, static_cast<long>(strlen(s)));
}

bool LibString::Read(const char* path, const long& lineLength)
{
    FILE* file = path ? fopen(path, "r") : nullptr;
    if (!file)
        return false;
    // The pieces only decide how the file is read, not what is appended: a piece of at
    // least one byte keeps fgets from spinning, and a bounded one keeps the buffer small.
    long pieceSize = lineLength;
    if (pieceSize < 2)
        pieceSize = 2;
    if (pieceSize > 65536)
        pieceSize = 65536;
    char* piece = NewBuffer(pieceSize);
    if (!piece) {
        fclose(file);
        return false;
    }
    // Pieces are gathered here first, so the string grows once at the end and not once per piece.
    std::string read;
    while (fgets(piece, static_cast<int>(pieceSize), file))
        read.append(piece);
    delete[] piece;
    fclose(file);
    // The contents are added behind the existing text. An empty file adds nothing and still
    // returns true.
    Concat(read.c_str());
    return true;
}

// [4] Comparison and search -------------------------------------------------------------------

int LibString::Compare(const char* s, const bool& ignoreCase) const
{
    // A null s sorts below every text, even the empty one.
    if (!s)
        return 1;
    const char* t = fText;
    // A shortcut for the empty s; the loop would give the same answer.
    if (!ignoreCase && *s == '\0')
        return *t ? 1 : 0;
    for (long i = 0;; i++) {
        char tc = t[i];
        char sc = s[i];
        if (tc == '\0' && sc == '\0')
            return 0;
        // The shorter text sorts first when it is a prefix of the other, whatever the next byte
        // is.
        if (tc == '\0')
            return -1;
        if (sc == '\0')
            return 1;
        if (ignoreCase) {
            tc = ToUpper(tc);
            sc = ToUpper(sc);
        }
        // Bytes compare as signed values: 0x80..0xFF order before 7-bit bytes.
        const signed char a = static_cast<signed char>(tc);
        const signed char b = static_cast<signed char>(sc);
        if (a != b)
            return a <= b ? -1 : 1;
    }
}

int LibString::Compare(const LibString& s, const bool& ignoreCase) const
{
    return Compare(s.fText, ignoreCase);
}

// Compares the text from start on with s, over at most count bytes; a negative count compares both
// to their ends.
int LibString::CompareSub(const char* s, const bool& ignoreCase, const long& count,
                          const long& start) const
{
    if (!s)
        return 1;
    const long length = Length();
    // A start outside the text compares an empty tail rather than bytes beyond it.
    const char* t = fText + (start < 0 ? 0 : (start > length ? length : start));
    const bool whole = count < 0;
    // Here bytes order as unsigned, as strcmp does, and the size of the result is not fixed: only
    // its sign has meaning.
    if (!ignoreCase)
        return whole ? strcmp(t, s) : strncmp(t, s, static_cast<size_t>(count));

    long n = count;
    if (whole) {
        const long sLength = static_cast<long>(strlen(s));
        // The longer of the two lengths is enough, because a terminator met on either side ends
        // the loop earlier. If none is met, both are equal over n bytes.
        n = sLength > length ? sLength : length;
    }
    for (long i = 0; i < n; i++) {
        const char tc = t[i];
        const char sc = s[i];
        if (tc == '\0' && sc == '\0')
            return 0;
        if (tc == '\0')
            return -1;
        if (sc == '\0')
            return 1;
        const signed char a = static_cast<signed char>(ToUpper(tc));
        const signed char b = static_cast<signed char>(ToUpper(sc));
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

int LibString::CompareSub(const LibString& s, const bool& ignoreCase, const long& count,
                          const long& start) const
{
    return CompareSub(s.fText, ignoreCase, count, start);
}

bool LibString::BeginsWith(const char* s, const bool& ignoreCase) const
{
    // An empty s is never a beginning, whereas EndsWith accepts an empty s as an ending.
    if (!s || *s == '\0')
        return false;
    const long sLength = static_cast<long>(strlen(s));
    if (sLength > Length())
        return false;
    return CompareSub(s, ignoreCase, sLength, 0) == 0;
}

bool LibString::BeginsWith(const LibString& s, const bool& ignoreCase) const
{
    return BeginsWith(s.fText, ignoreCase);
}

bool LibString::EndsWith(const char* s, const bool& ignoreCase) const
{
    if (!s)
        return false;
    const long sLength = static_cast<long>(strlen(s));
    const long length = Length();
    // Keeps the start below from going negative. CompareSub would pull such a start to 0 and
    // compare the wrong part.
    if (sLength > length)
        return false;
    return CompareSub(s, ignoreCase, sLength, length - sLength) == 0;
}

bool LibString::EndsWith(const LibString& s, const bool& ignoreCase) const
{
    return EndsWith(s.fText, ignoreCase);
}

bool LibString::Contain(const char* s, const bool& ignoreCase) const
{
    if (!s)
        return false;
    if (!ignoreCase)
        return strstr(fText, s) != nullptr;
    // Tries every start, the terminator included, so an empty s is found even in an empty text, as
    // strstr does in the exact case.
    for (const char* t = fText;; t++) {
        long i = 0;
        while (s[i] && t[i] && ToUpper(s[i]) == ToUpper(t[i]))
            i++;
        if (s[i] == '\0')
            return true;
        if (*t == '\0')
            return false;
    }
}

bool LibString::Contain(const LibString& s, const bool& ignoreCase) const
{
    return Contain(s.fText, ignoreCase);
}

bool LibString::Contain(const char& x) const
{
    // strchr also finds the terminator, so a zero x gives true here, and Index gives the length
    // for it.
    return strchr(fText, x) != nullptr;
}

long LibString::Index(const char* s) const
{
    // An empty text holds nothing, not even an empty s; in any other text an empty s is found at
    // 0.
    if (!s || fText[0] == '\0')
        return -1;
    const char* found = strstr(fText, s);
    return found ? static_cast<long>(found - fText) : -1;
}

long LibString::Index(const LibString& s) const
{
    return Index(s.fText);
}

long LibString::Index(const char& x) const
{
    const char* found = strchr(fText, x);
    return found ? static_cast<long>(found - fText) : -1;
}

long LibString::IndexOfAny(const char* set) const
{
    if (!set)
        return -1;
    const char* found = strpbrk(fText, set);
    return found ? static_cast<long>(found - fText) : -1;
}

long LibString::Count(const char& x) const
{
    long n = 0;
    for (const char* p = fText; *p; p++) {
        if (*p == x)
            n++;
    }
    return n;
}

// The empty text counts as blank.
bool LibString::IsBlank() const
{
    for (const char* p = fText; *p; p++) {
        if (!IsSpace(*p))
            return false;
    }
    return true;
}

// Allows digits, one point and a sign in first place: "-12.5" passes, "1-2", "1e5" and " 7" do
// not. No digit is required, so the empty text and a lone "+" pass too.
bool LibString::PassesNumberCheck() const
{
    bool point = false;
    for (long i = 0; fText[i]; i++) {
        const char c = fText[i];
        if (IsDigit(c))
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if ((c == '+' || c == '-') && i == 0)
            continue;
        return false;
    }
    return true;
}

bool LibString::IsNumeric() const
{
    return PassesNumberCheck();
}

// The pattern must cover the whole text, not a part of it, and case counts.
bool LibString::IsWildCard(const char* pattern) const
{
    return CompareWildCard(fText, pattern);
}

bool LibString::IsWildCard(const LibString& pattern) const
{
    return CompareWildCard(fText, pattern.fText);
}

bool LibString::CompareWildCard(const char* text, const char* pattern) const
{
    if (!text || !pattern)
        return false;
    return MatchWildCard(text, pattern);
}

// [5] Replacing and removing ------------------------------------------------------------------

long LibString::Replace(const char* from, const char* to)
{
    if (!from || !to || fText[0] == '\0')
        return -1;
    // Replaces the first occurrence and returns the byte index where it was found.
    const char* found = strstr(fText, from);
    if (!found)
        return -1;
    const long p = static_cast<long>(found - fText);
    Splice(p, static_cast<long>(strlen(from)), to, static_cast<long>(strlen(to)));
    return p;
}

void LibString::ReplaceAll(const char* from, const char* to)
{
    // An empty from would be found at every position without end, so it is refused here.
    if (!from || !to || *from == '\0')
        return;
    const long fromLength = static_cast<long>(strlen(from));
    const long toLength = static_cast<long>(strlen(to));
    // A replacement that holds the replaced text would be found again for ever: then each
    // occurrence is replaced once, left to right, and the search goes on behind it.
    const bool once = strstr(to, from) != nullptr;
    long start = 0;
    // fText is read anew on each round because Splice may have moved the text to another array.
    // Removing "ab" from "aabb" finds it at 1, leaves "ab", steps back to 1 - 2 + 1 = 0 and finds
    // the new one.
    while (const char* found = strstr(fText + start, from)) {
        const long p = static_cast<long>(found - fText);
        // Stops when the text cannot grow: the occurrence is still there and would be found again
        // for ever.
        if (!Splice(p, fromLength, to, toLength))
            break;
        if (once) {
            start = p + toLength;
        } else {
            // Searching again from the start would find nothing before here: the text before
            // p held no occurrence, so only one that overlaps the replacement can be new.
            start = p - fromLength + 1;
            if (start < 0)
                start = 0;
        }
    }
}

void LibString::ReplaceAll(const char& a, const char& b)
{
    for (char* p = fText; *p; p++) {
        if (*p == a)
            *p = b;
    }
}

void LibString::SwapChar(const char& a, const char& b)
{
    ReplaceAll(a, b);
}

// Both ends are inclusive, and bounds that make no sense leave the text alone.
void LibString::Remove(const long& first, const long& last)
{
    const long length = Length();
    if (first < 0 || first > length || last < 0 || last < first)
        return;
    if (last >= length - 1) {
        CutAt(first);
        return;
    }
    // Moves length - last bytes, the tail with its terminator. For "abcdef" with 1 and 2 that is 6
    // - 2 = 4 bytes, which gives "adef".
    memmove(fText + first, fText + last + 1, static_cast<size_t>(length - last));
}

void LibString::RemoveChar(const long& index)
{
    if (index >= 0 && index < Length())
        Remove(index, index);
}

void LibString::RemoveRepeatingChar(const char& x)
{
    if (x == '\0')
        return;
    char* out = fText;
    for (const char* in = fText; *in; in++) {
        // out[-1] is the last byte kept, so a run shrinks to its first byte: "a//b///c" becomes
        // "a/b/c" for '/'. Since out never passes in, one array serves for both.
        if (*in == x && out > fText && out[-1] == x)
            continue;
        *out++ = *in;
    }
    *out = '\0';
}

// Removes the bytes from to up to, but not including, from.
void LibString::ShiftFrom(const long& to, const long& from)
{
    const long length = Length();
    if (to < 0 || to > length || from <= to)
        return;
    if (from >= length) {
        CutAt(to);
        return;
    }
    memmove(fText + to, fText + from, static_cast<size_t>(length - from + 1));
}

bool LibString::RemoveWord(const char* word)
{
    if (!word || *word == '\0')
        return false;
    const long wordLength = static_cast<long>(strlen(word));
    const long length = Length();
    long i = 0;
    while (i < length) {
        while (i < length && IsSpace(fText[i]))
            i++;
        long end = i;
        while (end < length && !IsSpace(fText[end]))
            end++;
        // The lengths must agree as well, so "cat" is not taken out of "cats". Removing "b" from
        // "a b c" drops bytes 1 and 2 and leaves "a c".
        if (end > i && end - i == wordLength && memcmp(fText + i, word, wordLength) == 0) {
            // The word leaves with one white-space byte: the one before it, or for a word at
            // the very start the one after it.
            long first = i;
            long last = end - 1;
            if (first > 0)
                first--;
            else if (end < length)
                last++;
            Remove(first, last);
            return true;
        }
        i = end;
    }
    return false;
}

void LibString::RemoveAllWords(const char* word)
{
    // Ends because each successful call shortens the text, and an empty or null word returns false
    // at once.
    while (RemoveWord(word)) {
    }
}

// [6] Cutting at positions and characters -----------------------------------------------------

void LibString::FromIndex(const long& n)
{
    // Out of range empties the text, while ToIndex leaves it whole in that case.
    if (n < 0 || n >= Length()) {
        fText[0] = '\0';
        return;
    }
    KeepFrom(n);
}

void LibString::ToIndex(const long& n)
{
    // The byte at n is kept, so -1 empties a text. From the last index on there is nothing to cut.
    if (n < -1 || n >= Length() - 1)
        return;
    CutAt(n + 1);
}

// The last x searched from the last index down to 1; 0 when none of those is x.
long LibString::LastIndexFromOne(char x) const
{
    for (long i = Length() - 1; i >= 1; i--) {
        if (fText[i] == x)
            return i;
    }
    return 0;
}

void LibString::FromLast(const char& x, const long& offset)
{
    if (fText[0] == '\0')
        return;
    // With '/' and offset 1, "a/b/c" has its last '/' at 3, so the text from 4 on stays: "c".
    // Without a match the offset counts from 0.
    const long from = LastIndexFromOne(x) + offset;
    if (from < 0 || from >= Length()) {
        fText[0] = '\0';
        return;
    }
    KeepFrom(from);
}

void LibString::ToLast(const char& x, const long& offset)
{
    // The byte at this index is the last one kept: "a/b/c" with '/' and offset -1 gives 3 - 1 = 2
    // and leaves "a/b".
    const long last = LastIndexFromOne(x) + offset;
    if (last < -1 || last >= Length() - 1)
        return;
    CutAt(last + 1);
}

bool LibString::FromChar(const char& x, const long& n, const int& /*offset*/)
{
    if (n < 0 || fText[0] == '\0')
        return false;
    long seen = -1;
    for (long i = 0; fText[i]; i++) {
        // n counts occurrences from 0, and seen advances only on a match. The x itself stays:
        // "a,b,c" with ',' and 1 becomes ",c".
        if (fText[i] == x && ++seen == n) {
            KeepFrom(i);
            return true;
        }
    }
    return false;
}

bool LibString::ToChar(const char& x, const long& n, const int& offset)
{
    if (n < 0)
        return false;
    const long length = Length();
    long seen = -1;
    for (long i = 0; i < length; i++) {
        if (fText[i] == x && ++seen == n) {
            // An end outside the text keeps it whole, or empties it, rather than writing
            // beyond it.
            const long end = i + offset;
            // The cut falls in front of the found x when offset is 0, so "a,b,c" with ',' and 1
            // becomes "a,b"; offset 1 keeps that comma as well.
            if (end < 0)
                fText[0] = '\0';
            else if (end < length)
                fText[end] = '\0';
            return true;
        }
    }
    return false;
}

LibString LibString::Extract(const long& first, const long& last) const
{
    // Bounds outside the text are pulled into it rather than read beyond it.
    const long length = Length();
    const long from = first < 0 ? 0 : first;
    const long to = last >= length ? length - 1 : last;
    LibString result;
    // Also catches the empty text, where to is -1.
    if (from > to)
        return result;
    // Both bounds are inclusive: 1 and 3 in "hello" take 3 - 1 + 1 = 3 bytes, "ell".
    result.Splice(0, 0, fText + from, to - from + 1);
    return result;
}

LibString LibString::Extract(const char& open, const char& close, const bool& strip) const
{
    LibString result;
    if (open == '\0')
        return result;
    const char* begin = strchr(fText, open);
    if (!begin)
        return result;
    // The search starts behind open, so open and close may be the same character. The first close
    // ends the part; nested pairs are not counted.
    const char* end = close == '\0' ? nullptr : strchr(begin + 1, close);
    if (strip)
        begin++;
    long n;
    // In "a(b)c" the brackets sit at 1 and 3. Stripped, begin moves to 2 and n is 1, "b";
    // otherwise n is 3 - 1 + 1 = 3, "(b)". Without a close the part runs to the end of the text.
    if (end)
        n = static_cast<long>(end - begin) + (strip ? 0 : 1);
    else
        n = static_cast<long>(strlen(begin));
    result.Splice(0, 0, begin, n);
    return result;
}

bool LibString::Word(const long& n, LibString& word)
{
    // Built aside: word may be this string itself.
    LibString found;
    bool ok = false;
    long seen = 0;
    const char* p = fText;
    // Words count from 1, so an n below 1 finds nothing.
    while (n >= 1 && *p) {
        while (*p && IsSpace(*p))
            p++;
        if (!*p)
            break;
        const char* end = p;
        while (*end && !IsSpace(*end))
            end++;
        if (++seen == n) {
            found.Splice(0, 0, p, static_cast<long>(end - p));
            ok = true;
            break;
        }
        p = end;
    }
    // Assigned on failure too, so word is then empty and keeps no earlier value.
    word = found;
    return ok;
}

long LibString::Words()
{
    long n = 0;
    bool inWord = false;
    for (const char* p = fText; *p; p++) {
        if (IsSpace(*p)) {
            inWord = false;
        } else if (!inWord) {
            // Counts a word at its first byte, so runs of white space and spaces at either end add
            // nothing.
            inWord = true;
            n++;
        }
    }
    return n;
}

// [7] White space, punctuation and case -------------------------------------------------------

void LibString::StripLeadingSpaces()
{
    long n = 0;
    while (fText[n] && IsSpace(fText[n]))
        n++;
    // For an all-blank text n equals the length, and KeepFrom empties it.
    KeepFrom(n);
}

void LibString::StripTrailingSpaces()
{
    long n = Length();
    while (n > 0 && IsSpace(fText[n - 1]))
        n--;
    fText[n] = '\0';
}

void LibString::StripAllSpaces()
{
    char* out = fText;
    for (const char* in = fText; *in; in++) {
        if (!IsSpace(*in))
            *out++ = *in;
    }
    *out = '\0';
}

void LibString::StripLeadingChar(const char& x)
{
    // Needed because the loop below would match the terminator itself and run on past the end of
    // the text.
    if (x == '\0')
        return;
    long n = 0;
    while (fText[n] == x)
        n++;
    KeepFrom(n);
}

void LibString::StripTrailingChar(const char& x)
{
    if (x == '\0')
        return;
    long n = Length();
    while (n > 0 && fText[n - 1] == x)
        n--;
    fText[n] = '\0';
}

void LibString::StripPunct()
{
    char* out = fText;
    for (const char* in = fText; *in; in++) {
        // The underscore is the one punctuation byte kept: "it's_ok!" becomes "its_ok".
        if (*in == '_' || !IsPunct(*in))
            *out++ = *in;
    }
    *out = '\0';
}

void LibString::ToLowerCase()
{
    for (char* p = fText; *p; p++)
        *p = ToLower(*p);
}

void LibString::ToUpperCase()
{
    for (char* p = fText; *p; p++)
        *p = ToUpper(*p);
}

void LibString::ToProperCase()
{
    // Lower case comes first, so capitals inside words do not survive and the loop has only to
    // raise letters.
    ToLowerCase();
    const long length = Length();
    for (long i = 0; i < length; i++) {
        const char before = i > 0 ? fText[i - 1] : '\0';
        const char after = fText[i + 1]; // the terminator for the last byte
        // Besides word starts, this raises a letter between two points, so "u.s.a." becomes
        // "U.S.A." while "file.txt" gets just its F, and a letter after '&'. An apostrophe opening
        // a word is passed over, as in "the 'best'" to "The 'Best'", except before an s.
        const bool upper = i == 0 || IsSpace(before) || (before == '.' && after == '.') ||
                           before == '&' || (i == 1 && fText[0] == '\'') ||
                           (i > 1 && IsSpace(fText[i - 2]) && before == '\'' && fText[i] != 's');
        if (upper)
            fText[i] = ToUpper(fText[i]);
    }
}

// [8] Numbers and hexadecimal -----------------------------------------------------------------

bool LibString::GetInt8(signed char& v) const
{
    long n;
    bool ok = GetInt32(n);
    v = static_cast<signed char>(n);
    return ok;
}

bool LibString::GetUint8(unsigned char& v) const
{
    long n;
    bool ok = GetInt32(n);
    // GetInt32 sets n even when it refuses, so the cast never reads an unset value. The low 8 bits
    // are kept: "300" gives 300 - 256 = 44 and still returns true.
    v = static_cast<unsigned char>(n);
    return ok;
}

bool LibString::GetInt16(short& v) const
{
    long n;
    bool ok = GetInt32(n);
    v = static_cast<short>(n);
    return ok;
}

bool LibString::GetUint16(unsigned short& v) const
{
    long n;
    bool ok = GetInt32(n);
    v = static_cast<unsigned short>(n);
    return ok;
}

bool LibString::GetInt32(long& v) const
{
    v = 0;
    // Narrower than strtol, which would accept leading blanks or trailing letters. On refusal v
    // stays 0.
    if (!PassesNumberCheck())
        return false;
    // Reads up to a decimal point, so "12.9" gives 12 without rounding.
    v = strtol(fText, nullptr, 10);
    return true;
}

bool LibString::GetUint32(unsigned long& v) const
{
    long n;
    bool ok = GetInt32(n);
    v = static_cast<unsigned long>(n);
    return ok;
}

bool LibString::GetFloat64(double& v) const
{
    v = 0;
    if (!PassesNumberCheck())
        return false;
    v = strtod(fText, nullptr);
    return true;
}

bool LibString::GetFloat32(float& v) const
{
    double d;
    bool ok = GetFloat64(d);
    v = static_cast<float>(d);
    return ok;
}

void LibString::SetFloat64(const double& v, const int& digits)
{
    // digits is the count of decimals: 3.14159 with 2 gives "3.14".
    SetFormatted(false, "%.*f", digits, v);
}

void LibString::SetFloat32(const float& v, const int& digits)
{
    SetFormatted(false, "%.*f", digits, static_cast<double>(v));
}

void LibString::SetHex(const unsigned char& v)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // The high half of the byte comes first and both digits are written, so 10 becomes "0A".
    const char text[3] = {kDigits[v >> 4], kDigits[v & 0x0F], '\0'};
    *this = text;
}

unsigned char LibString::GetHex() const
{
    if (Length() != 2)
        return 0;
    // "1F" gives 1 * 16 + 15 = 31. A byte that is no hexadecimal digit counts as 0, so a result of
    // 0 does not prove that the text was "00".
    return static_cast<unsigned char>(HexValue(fText[0]) * 16 + HexValue(fText[1]));
}

unsigned char LibString::HexValue(const char& x) const
{
    if (x >= '0' && x <= '9')
        return static_cast<unsigned char>(x - '0');
    const char c = ToUpper(x);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned char>(c - 'A' + 10);
    return 0;
}

// [9] Characters (UTF-8) ----------------------------------------------------------------------

void LibString::NextCharacter(const char* text, long long& position, unsigned long& length) const
{
    if (!text || position < 0)
        return;
    // At the end there is no character to step over. A sequence cut short by the end of
    // the text counts only the bytes that are there.
    if (text[position] == '\0') {
        length = 0;
        return;
    }
    // The lead byte alone sets the length; the bytes after it are checked for the terminator but
    // not for being continuation bytes.
    const unsigned long claimed = SequenceLength(static_cast<unsigned char>(text[position]));
    unsigned long n = 1;
    while (n < claimed && text[position + static_cast<long long>(n)] != '\0')
        n++;
    length = n;
    position += static_cast<long long>(n);
}

long LibString::CharCount() const
{
    long count = 0;
    long long position = 0;
    unsigned long length = 0;
    while (fText[position]) {
        // Moves at least one byte forward when not at the end, which is what ends this loop.
        NextCharacter(fText, position, length);
        count++;
    }
    return count;
}

void LibString::CharToIndex(const long& n)
{
    if (n < 0)
        return;
    long long position = 0;
    unsigned long length = 0;
    // Steps over n + 1 characters, so character n is kept. In "aéb" with n 1 the position goes 0,
    // 1, 3, and the cut at 3 leaves "aé".
    for (long i = 0; i <= n; i++) {
        if (fText[position] == '\0')
            return; // n is at or beyond the character count
        NextCharacter(fText, position, length);
    }
    if (fText[position] != '\0')
        fText[position] = '\0';
}

void LibString::CharFromIndex(const long& n)
{
    if (n < 0)
        return;
    long long position = 0;
    unsigned long length = 0;
    // Steps over n characters, so character n becomes the first: "aéb" with n 1 becomes "éb".
    for (long i = 0; i < n; i++) {
        if (fText[position] == '\0')
            return;
        NextCharacter(fText, position, length);
    }
    // n equal to the character count ends here and leaves the text whole, as a larger n does
    // above.
    if (fText[position] == '\0')
        return;
    KeepFrom(static_cast<long>(position));
}
