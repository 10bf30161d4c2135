/*
 * Pins LibString's observable behaviour: comparison, buffer sizes, number conversion, editing,
 * searching, UTF-8 stepping and file reading. Most tests run a table of cases, with a new string
 * for each case, so a result cannot depend on the case before it. Editing cases share the Edit
 * type and RunEdits, which also checks that the text and its terminating zero fit the capacity.
 * Several tests pass a string its own text, which holds only if the source is read before its
 * buffer is overwritten or released.
 */
#include "foundation/LibString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// A text with the byte 0xE9 (Latin-1 e acute) where another has an 'e'.
const char kHighByte[] = "caf\xE9";

TEST(LibStringTest, CompareOrdersSignedBytesAndEnds)
{
    struct Case {
        const char* text;
        const char* arg;
        bool ignoreCase;
        int expected;
    };
    // Compare returns exactly -1, 0 or 1. Bytes count as signed, so 0xE9 is -23 and sorts before
    // 'e', which is 101. A text that is a prefix of the other is the smaller one, and a null
    // argument ranks below the text, giving 1.
    const Case kCases[] = {
        {"abc", "abd", false, -1},
        {"abd", "abc", false, 1},
        {"ab", "abc", false, -1},
        {"abc", "ab", false, 1},
        {"abc", "abc", false, 0},
        {"abc", nullptr, false, 1},
        {"", "", false, 0},
        {"abc", "", false, 1},
        {"", "a", false, -1},
        {kHighByte, "cafe", false, -1},
        {"cafe", kHighByte, false, 1},
        {"ABC", "abc", true, 0},
        {"abc", "ABD", true, -1},
        {"ABD", "abc", true, 1},
        {"ab", "ABC", true, -1},
        {"abc", "AB", true, 1},
        {"", "", true, 0},
        {"abc", nullptr, true, 1},
    };
    for (const Case& c : kCases) {
        LibString s(c.text);
        EXPECT_EQ(s.Compare(c.arg, c.ignoreCase), c.expected)
            << "<" << c.text << "> with <" << (c.arg ? c.arg : "null") << "> " << c.ignoreCase;
    }
    LibString a("abc"), b("abd");
    EXPECT_EQ(a.Compare(b, false), -1);
    EXPECT_TRUE(a == LibString("abc"));
    EXPECT_TRUE(b > a);
    // The operator is strict: a string is not greater than itself.
    EXPECT_FALSE(a > a);
}

TEST(LibStringTest, CompareSubUsesUnsignedBytesCountsAndStart)
{
    struct Case {
        const char* text;
        const char* arg;
        bool ignoreCase;
        long count;
        long start;
        int sign; // sign of the result
    };
    // The start applies to the text and not to the argument, and a count of -1 compares both to
    // their ends. From start 2, "abcdef" leaves "cdef", which equals "cdef" but is greater than
    // "cde". A count of 0 compares nothing, so "abc" and "xyz" come out equal.
    const Case kCases[] = {
        // Unlike Compare, the plain form ranks 0xE9 after 'e'.
        {kHighByte, "cafe", false, -1, 0, 1},
        {"abcdef", "abX", false, 2, 0, 0},
        {"abcdef", "abz", false, 3, 0, -1},
        {"abcdef", "cd", false, 2, 2, 0},
        {"abcdef", "cdef", false, -1, 2, 0},
        {"abcdef", "cde", false, -1, 2, 1},
        {"abcdef", "ABX", true, 2, 0, 0},
        {"abcdef", "CDEF", true, -1, 2, 0},
        {"ab", "ABC", true, -1, 0, -1},
        {"abc", "AB", true, -1, 0, 1},
        {"abc", "ABD", true, 3, 0, -1},
        {"abc", "xyz", true, 0, 0, 0},
        // A start beyond the text compares an empty tail, never the bytes behind it.
        {"abc", "", false, -1, 50, 0},
        {"abc", "x", false, -1, 50, -1},
        {"abc", "x", true, -1, 50, -1},
    };
    for (const Case& c : kCases) {
        LibString s(c.text);
        int r = s.CompareSub(c.arg, c.ignoreCase, c.count, c.start);
        // Reduced to its sign because the cases promise no particular magnitude, unlike those for
        // Compare.
        int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.sign) << "<" << c.text << "> <" << c.arg << "> count " << c.count
                                << " start " << c.start << " ignore " << c.ignoreCase;
    }
}

TEST(LibStringTest, StoragePolicyIsExact)
{
    struct Case {
        const char* what;
        // Receives a default-constructed string and brings it to the state to be measured.
        std::function<void(LibString&)> op;
        long capacity;
        const char* text;
    };
    // Capacity includes the terminating zero, so SetBuffer(7) gives 8. When text outgrows the
    // buffer, the new one has exactly the needed size with no reserve; when it fits, the capacity
    // stays as it was.
    const Case kCases[] = {
        {"default", [](LibString&) {}, 1, ""},
        {"sized", [](LibString& s) { s = LibString(10L); }, 11, ""},
        {"SetBuffer", [](LibString& s) { s.SetBuffer(7); }, 8, ""},
        {"from text", [](LibString& s) { s = "hello"; }, 6, "hello"},
        {"copy keeps capacity",
         [](LibString& s) {
             // 20 bytes plus the zero make 21, and the assignment must carry that over although
             // the text needs just 3.
             LibString big(20L);
             big.Concat("ab");
             s = big;
         },
         21, "ab"},
        {"concat that fits stays",
         [](LibString& s) {
             // Six bytes of text fit into the ten, so neither call may shrink or enlarge the
             // buffer.
             s.SetBuffer(10);
             s.Concat("abc");
             s.Concat("def");
         },
         11, "abcdef"},
        {"concat that does not fit is exact",
         [](LibString& s) {
             // "abc" occupies 4 bytes, so the longer text needs a new buffer of 5 + 1 = 6.
             s = "abc";
             s.Concat("de");
         },
         6, "abcde"},
        {"one byte fills the last free byte",
         [](LibString& s) {
             // The capacity is 4: three bytes of text and the zero use it up without growth, which
             // catches a bound that is off by one.
             s.SetBuffer(3);
             s.Concat("ab");
             s.Concat('c');
         },
         4, "abc"},
        {"prepend beyond capacity is exact",
         [](LibString& s) {
             s = "cd";
             s.PrePend("ab");
         },
         5, "abcd"},
        {"null assignment keeps the string",
         [](LibString& s) {
             // Null counts as no assignment here, while constructing from null, checked after the
             // loop, yields an empty string.
             s = "keep";
             s = static_cast<const char*>(nullptr);
         },
         5, "keep"},
        {"Clear",
         [](LibString& s) {
             // Clear gives the buffer back as well, down to the capacity of 1 that a default
             // string has.
             s = "gone";
             s.Clear();
         },
         1, ""},
        {"Formatted", [](LibString& s) { s.Formatted("%d-%s", 7, "x"); }, 4, "7-x"},
        {"long", [](LibString& s) { s = 42L; }, 3, "42"},
        {"negative size", [](LibString& s) { s.SetBuffer(-5); }, 1, ""},
    };
    for (const Case& c : kCases) {
        LibString s;
        c.op(s);
        EXPECT_EQ(s.Capacity(), c.capacity) << c.what;
        EXPECT_STREQ(s, c.text) << c.what;
        // Strictly less, because the terminating zero needs a byte of its own.
        EXPECT_LT(s.Length(), s.Capacity()) << c.what;
    }
    EXPECT_STREQ(LibString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(LibString("abc").PackSize(), 7);
}

TEST(LibStringTest, NumberCheckAndConversions)
{
    struct Case {
        const char* text;
        bool ok;
        long value;
    };
    // A number is an optional leading sign, digits and at most one point. The digits may be
    // missing altogether, so "", "-" and "+." pass with the value 0. Spaces, exponents and
    // thousands separators make the check fail. An accepted fraction is cut off for integers:
    // "12.7" gives 12.
    const Case kCases[] = {
        {"-42", true, -42}, {" 42", false, 0}, {"4-2", false, 0}, {"12.7", true, 12},
        {"1e5", false, 0},  {"", true, 0},     {"+7", true, 7},   {"1.2.3", false, 0},
        {"-", true, 0},     {".", true, 0},    {"+.", true, 0},   {"1,000", false, 0},
        {"42 ", false, 0},  {"--1", false, 0},
    };
    for (const Case& c : kCases) {
        LibString s(c.text);
        // A start value that no case expects shows that a rejected text still sets the output, to
        // 0.
        long v = 99;
        EXPECT_EQ(s.GetInt32(v), c.ok) << "<" << c.text << ">";
        EXPECT_EQ(v, c.value) << "<" << c.text << ">";
        // IsNumeric must agree with the conversion's own verdict.
        EXPECT_EQ(s.IsNumeric(), c.ok) << "<" << c.text << ">";
    }

    float f = 1;
    EXPECT_TRUE(LibString("-.5").GetFloat32(f));
    EXPECT_FLOAT_EQ(f, -0.5f);
    EXPECT_FALSE(LibString("1e5").GetFloat32(f));
    // The failed call has replaced the -0.5 of the conversion before it with 0.
    EXPECT_EQ(f, 0.0f);
    double d = 0;
    EXPECT_TRUE(LibString("3.25").GetFloat64(d));
    EXPECT_DOUBLE_EQ(d, 3.25);

    // Narrowed to the output without a range check.
    signed char i8 = 0;
    EXPECT_TRUE(LibString("300").GetInt8(i8));
    // 300 is 256 + 44, so 44 remains in eight bits.
    EXPECT_EQ(i8, static_cast<signed char>(300));
    unsigned short u16 = 1;
    EXPECT_TRUE(LibString("65537").GetUint16(u16));
    // 65537 is 65536 + 1, so 1 remains in sixteen bits.
    EXPECT_EQ(u16, 1);
    short i16 = 5;
    EXPECT_FALSE(LibString("x").GetInt16(i16));
    EXPECT_EQ(i16, 0);
}

TEST(LibStringTest, NumbersFormat)
{
    struct Case {
        std::function<void(LibString&)> op;
        const char* text;
    };
    // The type of the right-hand side picks the conversion, hence the suffixes and casts.
    // Assignment returns the string itself, so (s = "n=") += 5L appends to the new text. Plain
    // floating-point values get six decimals. SetFloat32(2.5f, 0) gives "2" because the exact half
    // is rounded to the even digit. SetHex writes two uppercase digits, with a leading zero where
    // needed.
    const Case kCases[] = {
        {[](LibString& s) { s = -12L; }, "-12"},
        {[](LibString& s) { s = 1.5; }, "1.500000"},
        {[](LibString& s) { s = 0.25f; }, "0.250000"},
        {[](LibString& s) { s = int32(-3); }, "-3"},
        {[](LibString& s) { s = uint32(4000000000u); }, "4000000000"},
        {[](LibString& s) { (s = "n=") += 5L; }, "n=5"},
        {[](LibString& s) { (s = "x") += 2.0; }, "x2.000000"},
        {[](LibString& s) { (s = "c") += int32(9); }, "c9"},
        {[](LibString& s) { s.SetFloat64(3.14159, 2); }, "3.14"},
        {[](LibString& s) { s.SetFloat32(2.5f, 0); }, "2"},
        {[](LibString& s) { s.SetFloat64(1e300, 0); }, nullptr}, // checked below
        {[](LibString& s) { s.SetHex(0xAF); }, "AF"},
        {[](LibString& s) { s.SetHex(0x05); }, "05"},
    };
    for (const Case& c : kCases) {
        LibString s;
        c.op(s);
        // A null text marks the case of 1e300, which is checked by length because its 301 digits
        // are too long to spell out.
        if (c.text)
            EXPECT_STREQ(s, c.text);
        else
            EXPECT_EQ(s.Length(), 301); // the whole value, however long
        // Storing a number leaves no spare room either, even where the string was extended by +=.
        EXPECT_EQ(s.Capacity(), s.Length() + 1) << static_cast<const char*>(s);
    }
    // GetHex reads two digits in either case: "af" is 10 * 16 + 15 = 175. A lone digit gives 0,
    // and a byte that is no hex digit counts as 0 in its place, so "zF" is 0 * 16 + 15.
    EXPECT_EQ(LibString("af").GetHex(), 0xAF);
    EXPECT_EQ(LibString("A0").GetHex(), 0xA0);
    EXPECT_EQ(LibString("a").GetHex(), 0);
    EXPECT_EQ(LibString("zF").GetHex(), 0x0F);
    EXPECT_EQ(LibString().HexValue('f'), 15);
    EXPECT_EQ(LibString().HexValue('g'), 0);
}

TEST(LibStringTest, Formatted)
{
    LibString s("old");
    // The result can be used directly as text, and the former content "old" is gone.
    EXPECT_STREQ(s.Formatted("%s/%03d", "a", 7), "a/007");
    // Output beyond 511 bytes is cut there, never written past.
    std::string wide(600, 'w');
    s.Formatted("%s", wide.c_str());
    EXPECT_EQ(s.Length(), 511);
    // The cut drops the tail, so the first 511 bytes must be intact.
    EXPECT_EQ(std::string(s), wide.substr(0, 511));
    // Its own text as an argument.
    s = "ab";
    // The argument points into the buffer that receives the result, so the output has to be
    // complete before that buffer changes.
    s.Formatted("<%s>", static_cast<const char*>(s));
    EXPECT_STREQ(s, "<ab>");
}

// Editing operations: each case turns a text into an expected text.
struct Edit {
    const char* text;
    // Names the case in a failure message, as the operation itself cannot be printed.
    const char* what;
    // May hold expectations of its own, for operations whose return value matters too.
    std::function<void(LibString&)> op;
    const char* expected;
};

// Runs the cases from begin up to but not including end. Taking two pointers lets tables of
// different lengths share it.
void RunEdits(const Edit* begin, const Edit* end)
{
    for (const Edit* e = begin; e != end; e++) {
        LibString s(e->text);
        e->op(s);
        EXPECT_STREQ(s, e->expected) << "<" << e->text << "> " << e->what;
        EXPECT_LT(s.Length(), s.Capacity()) << "<" << e->text << "> " << e->what;
    }
}

// Insert puts the new text behind the byte at the index: 0 on "abc" gives "aXbc", and -1 puts it
// in front. Remove takes both bounds as inclusive, so 1..2 on "abcdef" leaves "adef". ShiftFrom
// moves the tail from its second index to the first and therefore keeps that byte: 1 and 4 leave
// "aef".
TEST(LibStringTest, InsertReplaceRemove)
{
    // Remove and ShiftFrom clip a last index beyond the text and drop the rest of it. A reversed
    // pair leaves the text unchanged in both, and so does a first index outside the text in
    // Remove. Replace changes the first occurrence alone and returns -1 when there is none.
    const Edit kEdits[] = {
        {"abc", "Insert -1", [](LibString& s) { s.Insert(-1, "X"); }, "Xabc"},
        {"abc", "Insert 0", [](LibString& s) { s.Insert(0, "X"); }, "aXbc"},
        {"abc", "Insert 3", [](LibString& s) { s.Insert(3, "X"); }, "abcX"},
        {"", "Insert on empty", [](LibString& s) { s.Insert(5, "X"); }, "X"},
        {"cd", "PrePend", [](LibString& s) { s.PrePend("ab"); }, "abcd"},
        {"abcb", "Replace", [](LibString& s) { EXPECT_EQ(s.Replace("b", "xx"), 1); }, "axxcb"},
        {"abc", "Replace missing", [](LibString& s) { EXPECT_EQ(s.Replace("z", "y"), -1); }, "abc"},
        {"banana", "ReplaceAll bytes", [](LibString& s) { s.ReplaceAll('a', 'b'); }, "bbnbnb"},
        {"banana", "SwapChar", [](LibString& s) { s.SwapChar('n', 'm'); }, "bamama"},
        {"a.b.c", "ReplaceAll", [](LibString& s) { s.ReplaceAll(".", "::"); }, "a::b::c"},
        // Searching again from the start finds the occurrence the replacement made.
        {"aab", "ReplaceAll finds new ones", [](LibString& s) { s.ReplaceAll("ab", "b"); }, "b"},
        // A replacement holding what it replaces ends after one pass.
        {"a-b", "ReplaceAll into itself", [](LibString& s) { s.ReplaceAll("-", "--"); }, "a--b"},
        {"xx", "ReplaceAll into itself twice", [](LibString& s) { s.ReplaceAll("x", "xy"); },
         "xyxy"},
        {"abc", "ReplaceAll empty", [](LibString& s) { s.ReplaceAll("", "z"); }, "abc"},
        {"abcdef", "Remove 1..2", [](LibString& s) { s.Remove(1, 2); }, "adef"},
        {"abcdef", "Remove 2..10", [](LibString& s) { s.Remove(2, 10); }, "ab"},
        {"abcdef", "Remove -1..2", [](LibString& s) { s.Remove(-1, 2); }, "abcdef"},
        {"abcdef", "Remove 7..9", [](LibString& s) { s.Remove(7, 9); }, "abcdef"},
        {"abcdef", "Remove 3..1", [](LibString& s) { s.Remove(3, 1); }, "abcdef"},
        {"abc", "RemoveChar 1", [](LibString& s) { s.RemoveChar(1); }, "ac"},
        {"abc", "RemoveChar 3", [](LibString& s) { s.RemoveChar(3); }, "abc"},
        {"a  b   c ", "RemoveRepeatingChar", [](LibString& s) { s.RemoveRepeatingChar(' '); },
         "a b c "},
        {"abcdef", "ShiftFrom 1 4", [](LibString& s) { s.ShiftFrom(1, 4); }, "aef"},
        {"abcdef", "ShiftFrom 2 9", [](LibString& s) { s.ShiftFrom(2, 9); }, "ab"},
        {"abcdef", "ShiftFrom 4 2", [](LibString& s) { s.ShiftFrom(4, 2); }, "abcdef"},
    };
    RunEdits(std::begin(kEdits), std::end(kEdits));
}

TEST(LibStringTest, Words)
{
    struct Case {
        const char* text;
        const char* word;
        bool removed;
        const char* expected;
    };
    // RemoveWord takes out one occurrence, the first, and with it one neighbouring space, so "x b
    // y" becomes "x y" and not "x  y". It matches whole words and heeds case: neither "bb" nor "B"
    // counts as "b".
    const Case kCases[] = {
        {"x b y", "b", true, "x y"},
        {"x y b", "b", true, "x y"},
        {"b x", "b", true, "x"},
        {"b", "b", true, ""},
        {"x bb y", "b", false, "x bb y"},
        {"x B y", "b", false, "x B y"},
        {"", "b", false, ""},
        {"x b b", "b", true, "x b"},
    };
    for (const Case& c : kCases) {
        LibString s(c.text);
        EXPECT_EQ(s.RemoveWord(c.word), c.removed) << "<" << c.text << ">";
        EXPECT_STREQ(s, c.expected) << "<" << c.text << ">";
    }
    LibString all("x a x x");
    // Removes words at the start, middle and end, leaving no stray spaces around "a".
    all.RemoveAllWords("x");
    EXPECT_STREQ(all, "a");

    // Words are numbered from 1. The leading and doubled spaces check that a run of separators
    // yields no empty words.
    LibString text("  one two  three");
    LibString word("stale");
    EXPECT_TRUE(text.Word(2, word));
    EXPECT_STREQ(word, "two");
    EXPECT_TRUE(text.Word(3, word));
    EXPECT_STREQ(word, "three");
    EXPECT_FALSE(text.Word(4, word));
    // The failed call must clear the "three" left by the call before it.
    EXPECT_STREQ(word, "");
    EXPECT_FALSE(text.Word(0, word));
    EXPECT_EQ(text.Words(), 3);
    EXPECT_EQ(LibString(" \t\n").Words(), 0);
    // A string may receive its own word.
    EXPECT_TRUE(text.Word(1, text));
    // Source and result are the same object, so the word has to be taken out before the text is
    // replaced.
    EXPECT_STREQ(text, "one");
}

// FromIndex keeps the text from the given byte and ToIndex keeps it up to and including that byte.
// Outside the text they differ: FromIndex(-1) empties the string, and so does ToIndex(-1), which
// ends just before byte 0, but ToIndex(-2) leaves the text as it is.
TEST(LibStringTest, CutAtPositionsAndCharacters)
{
    // FromLast and ToLast add their offset to the index of the last occurrence. In "a/b/c" that is
    // 3, so FromLast with 1 starts at 4 and leaves "c", while ToLast with -1 ends at 2, inclusive,
    // and leaves "a/b". When the byte is missing, FromLast counts from index 0. FromChar and
    // ToChar number occurrences from 0 and return false, with the text unchanged, when there are
    // too few. ToChar's end is exclusive: occurrence 0 in "a,b,c" is at 1, and offset 1 keeps two
    // bytes, "a,".
    const Edit kEdits[] = {
        {"abcdef", "FromIndex 2", [](LibString& s) { s.FromIndex(2); }, "cdef"},
        {"abcdef", "FromIndex -1", [](LibString& s) { s.FromIndex(-1); }, ""},
        {"abcdef", "FromIndex 6", [](LibString& s) { s.FromIndex(6); }, ""},
        {"abcdef", "ToIndex 2", [](LibString& s) { s.ToIndex(2); }, "abc"},
        {"abcdef", "ToIndex -1", [](LibString& s) { s.ToIndex(-1); }, ""},
        {"abcdef", "ToIndex -2", [](LibString& s) { s.ToIndex(-2); }, "abcdef"},
        {"abcdef", "ToIndex 5", [](LibString& s) { s.ToIndex(5); }, "abcdef"},
        {"a/b/c", "FromLast / 1", [](LibString& s) { s.FromLast('/', 1); }, "c"},
        {"abc", "FromLast none 1", [](LibString& s) { s.FromLast('/', 1); }, "bc"},
        {"/abc", "FromLast first byte", [](LibString& s) { s.FromLast('/', 0); }, "/abc"},
        {"a/b", "FromLast past end", [](LibString& s) { s.FromLast('/', 2); }, ""},
        {"a/b", "FromLast before start", [](LibString& s) { s.FromLast('/', -2); }, ""},
        {"", "FromLast empty", [](LibString& s) { s.FromLast('/', 0); }, ""},
        {"a/b/c", "ToLast / -1", [](LibString& s) { s.ToLast('/', -1); }, "a/b"},
        {"a/b/c", "ToLast / 0", [](LibString& s) { s.ToLast('/', 0); }, "a/b/"},
        {"a/b/c", "ToLast / -4", [](LibString& s) { s.ToLast('/', -4); }, ""},
        {"a/b/c", "ToLast / -5", [](LibString& s) { s.ToLast('/', -5); }, "a/b/c"},
        {"a/b/c", "ToLast / 1", [](LibString& s) { s.ToLast('/', 1); }, "a/b/c"},
        {"a,b,c", "FromChar 1", [](LibString& s) { EXPECT_TRUE(s.FromChar(',', 1, 0)); }, ",c"},
        {"a,b,c", "FromChar offset unused",
         [](LibString& s) { EXPECT_TRUE(s.FromChar(',', 0, 3)); }, ",b,c"},
        {"a,b,c", "FromChar 2", [](LibString& s) { EXPECT_FALSE(s.FromChar(',', 2, 0)); }, "a,b,c"},
        {"", "FromChar empty", [](LibString& s) { EXPECT_FALSE(s.FromChar(',', 0, 0)); }, ""},
        {"a,b,c", "ToChar 1 0", [](LibString& s) { EXPECT_TRUE(s.ToChar(',', 1, 0)); }, "a,b"},
        {"a,b,c", "ToChar 0 1", [](LibString& s) { EXPECT_TRUE(s.ToChar(',', 0, 1)); }, "a,"},
        {"a,b,c", "ToChar 2", [](LibString& s) { EXPECT_FALSE(s.ToChar(',', 2, 0)); }, "a,b,c"},
        // An end outside the text is held to it.
        {"a,b", "ToChar past end", [](LibString& s) { EXPECT_TRUE(s.ToChar(',', 0, 50)); }, "a,b"},
        {"a,b", "ToChar before start", [](LibString& s) { EXPECT_TRUE(s.ToChar(',', 0, -5)); }, ""},
    };
    RunEdits(std::begin(kEdits), std::end(kEdits));
}

TEST(LibStringTest, Extract)
{
    struct Case {
        const char* text;
        long first;
        long last;
        const char* expected;
    };
    // Both bounds are inclusive, so 1..3 takes three bytes; a reversed pair gives an empty text.
    const Case kCases[] = {
        {"abcdef", 1, 3, "bcd"},
        {"abcdef", 2, 1, ""},
        {"abcdef", 0, 5, "abcdef"},
        // Bounds outside the text are held to it.
        {"abc", 1, 99, "bc"},
        {"abc", -4, 0, "a"},
        {"", 0, 0, ""},
        {"abc", 7, 9, ""},
    };
    for (const Case& c : kCases) {
        LibString s(c.text);
        EXPECT_STREQ(s.Extract(c.first, c.last), c.expected)
            << "<" << c.text << "> " << c.first << ".." << c.last;
        // Extract delivers its result separately and must leave the string it reads unchanged.
        EXPECT_STREQ(s, c.text);
    }

    struct Delimited {
        const char* text;
        bool strip;
        const char* expected;
    };
    // The extract runs from the opening byte to the first closing byte after it, so "f(ab)c)"
    // gives "ab" and not "ab)c". Without a closing byte it runs to the end of the text; without an
    // opening byte it is empty. With strip false, the delimiters found are kept.
    const Delimited kDelimited[] = {
        {"f(ab)c)", true, "ab"}, {"f(ab)c)", false, "(ab)"}, {"f(ab", true, "ab"},
        {"f(ab", false, "(ab"},  {"fab)", true, ""},         {"()", true, ""},
    };
    for (const Delimited& c : kDelimited) {
        EXPECT_STREQ(LibString(c.text).Extract('(', ')', c.strip), c.expected)
            << "<" << c.text << "> " << c.strip;
    }
}

TEST(LibStringTest, Search)
{
    LibString s("Hello World");
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    // The calls run while the table is being built, and the loop below just compares the stored
    // results. Empty arguments are not treated alike: BeginsWith("") is false, but EndsWith("") is
    // true. Contain finds the zero byte, which stands at the end of the text.
    const Case kCases[] = {
        {"BeginsWith", s.BeginsWith("Hello"), true},
        {"BeginsWith case", s.BeginsWith("hello"), false},
        {"BeginsWith ignore case", s.BeginsWith("hello", true), true},
        {"BeginsWith empty", s.BeginsWith(""), false},
        {"BeginsWith longer", s.BeginsWith("Hello World!"), false},
        {"EndsWith", s.EndsWith("World"), true},
        {"EndsWith ignore case", s.EndsWith("WORLD", true), true},
        {"EndsWith empty", s.EndsWith(""), true},
        {"EndsWith longer", s.EndsWith("xHello World"), false},
        {"Contain", s.Contain("lo W"), true},
        {"Contain ignore case", s.Contain("LO w", true), true},
        {"Contain case", s.Contain("LO w"), false},
        {"Contain empty", LibString().Contain(""), true},
        {"Contain missing ignore case", s.Contain("xyz", true), false},
        {"Contain byte", s.Contain('W'), true},
        {"Contain zero byte", s.Contain('\0'), true},
        {"Contain missing byte", s.Contain('z'), false},
        {"IsBlank empty", LibString().IsBlank(), true},
        {"IsBlank spaces", LibString(" \t\r\n\v\f").IsBlank(), true},
        {"IsBlank text", LibString(" a ").IsBlank(), false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.result, c.expected) << c.what;

    EXPECT_EQ(s.Index("World"), 6);
    EXPECT_EQ(s.Index("world"), -1);
    // Index finds no empty text in an empty string, although Contain reports true for the same
    // pair.
    EXPECT_EQ(LibString().Index(""), -1);
    // The first of two: another 'o' stands at 7.
    EXPECT_EQ(s.Index('o'), 4);
    EXPECT_EQ(s.Index('z'), -1);
    // The place in the text decides, not the order in the set: 'W' at 6 comes before 'd' at 10.
    EXPECT_EQ(s.IndexOfAny("dW"), 6);
    EXPECT_EQ(s.IndexOfAny("xyz"), -1);
    EXPECT_EQ(s.Count('l'), 3);
    EXPECT_EQ(s.Count('z'), 0);
}

TEST(LibStringTest, WildCards)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // '*' stands for a run of bytes that may be empty, '?' for exactly one byte, and the pattern
    // must cover the whole text. In "abcbd" with "a*b?", stopping at the first 'b' would leave
    // "cbd" for the '?', so the star has to be extended until the 'b' at index 3 is used.
    const Case kCases[] = {
        {"notes.txt", "*.txt", true},
        {"notes.text", "*.txt", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"", "?", false},
        {"abc", "*?", true},
        {"abcbd", "a*b?", true},
        {"abcbd", "a*bc", false},
        {"aXbXc", "a*b*c", true},
        {"ABC", "abc", false},
        {"abc", "**c", true},
        {"ab", "a*?*", true},
        {"a", "a*?", false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(LibString(c.text).IsWildCard(c.pattern), c.match)
            << "<" << c.text << "> <" << c.pattern << ">";
    }
    // Many stars over a long near-miss must not take exponential time.
    std::string text(2000, 'a');
    // The text holds no 'b', so the match must fail; trying out each way of sharing the bytes
    // among the stars would practically not end.
    EXPECT_FALSE(LibString(text.c_str()).IsWildCard("*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(LibStringTest, SpacesPunctuationAndCase)
{
    // ToProperCase raises a letter that starts a word and lowers the others, so "AT&t" becomes
    // "At&T". An apostrophe inside a word starts nothing, as in "Cat's", but after a space or at
    // the start of the text the next letter is raised: "'N", "'Twas". StripPunct keeps the
    // underscore. Case conversion leaves bytes above 0x7F alone, so a two-byte UTF-8 letter
    // survives.
    const Edit kEdits[] = {
        {"a b \t\n", "StripTrailingSpaces", [](LibString& s) { s.StripTrailingSpaces(); }, "a b"},
        {"   ", "StripLeadingSpaces", [](LibString& s) { s.StripLeadingSpaces(); }, ""},
        {" \t a b ", "StripLeadingSpaces", [](LibString& s) { s.StripLeadingSpaces(); }, "a b "},
        {" a\tb\nc ", "StripAllSpaces", [](LibString& s) { s.StripAllSpaces(); }, "abc"},
        {"xxaxx", "StripLeadingChar", [](LibString& s) { s.StripLeadingChar('x'); }, "axx"},
        {"xxaxx", "StripTrailingChar", [](LibString& s) { s.StripTrailingChar('x'); }, "xxa"},
        {"xxx", "StripTrailingChar all", [](LibString& s) { s.StripTrailingChar('x'); }, ""},
        {"a_b,c.d!", "StripPunct", [](LibString& s) { s.StripPunct(); }, "a_bcd"},
        {"Caf\xC3\xA9!", "StripPunct keeps high bytes", [](LibString& s) { s.StripPunct(); },
         "Caf\xC3\xA9"},
        {"MiXeD \xC3\x89", "ToLowerCase", [](LibString& s) { s.ToLowerCase(); }, "mixed \xC3\x89"},
        {"MiXeD", "ToUpperCase", [](LibString& s) { s.ToUpperCase(); }, "MIXED"},
        {"the cat's o'neil rock 'n roll", "ToProperCase", [](LibString& s) { s.ToProperCase(); },
         "The Cat's O'neil Rock 'N Roll"},
        {"u.s.a.", "ToProperCase points", [](LibString& s) { s.ToProperCase(); }, "U.S.A."},
        {"AT&t 'em", "ToProperCase", [](LibString& s) { s.ToProperCase(); }, "At&T 'Em"},
        {"'twas", "ToProperCase apostrophe", [](LibString& s) { s.ToProperCase(); }, "'Twas"},
    };
    RunEdits(std::begin(kEdits), std::end(kEdits));
}

TEST(LibStringTest, Utf8Characters)
{
    // "Miércoles": 10 bytes, 9 characters.
    const char kWednesday[] = "Mi\xC3\xA9rcoles";
    LibString s(kWednesday);
    // Length counts bytes while CharCount counts characters; the two-byte letter makes the
    // difference.
    EXPECT_EQ(s.Length(), 10);
    EXPECT_EQ(s.CharCount(), 9);
    EXPECT_EQ(LibString().CharCount(), 0);

    // Indexes count characters from 0, so 2 is the accented letter in bytes 2 and 3. CharToIndex
    // keeps it whole at the end and CharFromIndex keeps it whole at the start. An index outside
    // the text changes nothing, whereas FromIndex on bytes empties the string.
    const Edit kEdits[] = {
        {kWednesday, "CharToIndex 2", [](LibString& s) { s.CharToIndex(2); }, "Mi\xC3\xA9"},
        {kWednesday, "CharToIndex 1", [](LibString& s) { s.CharToIndex(1); }, "Mi"},
        {kWednesday, "CharToIndex 9", [](LibString& s) { s.CharToIndex(9); }, kWednesday},
        {kWednesday, "CharToIndex -1", [](LibString& s) { s.CharToIndex(-1); }, kWednesday},
        {kWednesday, "CharFromIndex 3", [](LibString& s) { s.CharFromIndex(3); }, "rcoles"},
        {kWednesday, "CharFromIndex 2", [](LibString& s) { s.CharFromIndex(2); }, "\xC3\xA9rcoles"},
        {kWednesday, "CharFromIndex 9", [](LibString& s) { s.CharFromIndex(9); }, kWednesday},
        // A lead byte that claims more bytes than remain takes only those there are.
        {"ab\xF0\x9F", "CharToIndex truncated", [](LibString& s) { s.CharToIndex(2); },
         "ab\xF0\x9F"},
        {"ab\xF0", "CharFromIndex truncated", [](LibString& s) { s.CharFromIndex(2); }, "\xF0"},
    };
    RunEdits(std::begin(kEdits), std::end(kEdits));
    // 'a', 'b' and the incomplete sequence, whose two bytes count as one character.
    EXPECT_EQ(LibString("ab\xF0\x9F").CharCount(), 3);
    // A complete three-byte character and a lone lead byte.
    EXPECT_EQ(LibString("\xE2\x82\xAC\xE2").CharCount(), 2);

    struct Step {
        const char* text;
        long long position;
        unsigned long length;
        long long next;
    };
    // The length is the size of the character at the position, and the position moves on by that
    // much: from 1 over two bytes to 3. At the end of the text the length is 0 and the position
    // stays.
    const Step kSteps[] = {
        {"a\xC3\xA9", 0, 1, 1},
        {"a\xC3\xA9", 1, 2, 3},
        {"\xE2\x82\xAC", 0, 3, 3},
        {"\xF0\x9F\x98\x80", 0, 4, 4},
        {"\xF0\x9F", 0, 2, 2}, // truncated at the end of the text
        {"x", 1, 0, 1},        // at the end: nothing to step over
    };
    for (const Step& c : kSteps) {
        // The text lives in an array of exactly its size, so reading past it shows.
        std::string copy(c.text);
        long long position = c.position;
        // Neither a valid length nor the 0 expected at the end, so a missing write would show.
        unsigned long length = 99;
        s.NextCharacter(copy.c_str(), position, length);
        EXPECT_EQ(length, c.length) << c.position;
        EXPECT_EQ(position, c.next) << c.position;
    }
    long long position = 0;
    unsigned long length = 7;
    // With a null text neither output is written: the length keeps its 7.
    s.NextCharacter(nullptr, position, length);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(length, 7u);
}

TEST(LibStringTest, OwnTextAsArgument)
{
    LibString s("abc");
    // "abc" fills its 4 bytes and the result needs 7, so the buffer must grow while the argument
    // still points into the old one.
    s.Concat(static_cast<const char*>(s));
    EXPECT_STREQ(s, "abcabc");

    LibString roomy(20L);
    roomy = "abc";
    // Makes the buffer roomy again and drops "abc"; the text that counts is the "xyz" added next.
    roomy.SetBuffer(20);
    roomy.Concat("xyz");
    // Six bytes fit into the room for 20, so the tail may be shifted inside the very buffer the
    // argument points into. Inserting "xyz" behind the 'x' must give "x" + "xyz" + "yz"; reading
    // the source after the shift would pick up moved bytes.
    roomy.Insert(0, static_cast<const char*>(roomy));
    EXPECT_STREQ(roomy, "xxyzyz");

    LibString tail("abcdef");
    // The source starts two bytes into the string's own buffer, so releasing or overwriting that
    // buffer first would lose it.
    tail = static_cast<const char*>(tail) + 2;
    EXPECT_STREQ(tail, "cdef");

    LibString self("same");
    LibString& alias = self; // through a reference, as callers assign themselves
    self = alias;
    EXPECT_STREQ(self, "same");
}

// Gives each test a temporary file of its own, created in SetUp and deleted in TearDown.
class LibStringFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fPath = ::testing::TempDir() + "libstring_read_XXXXXX";
        // mkstemp writes the final name over the six X's, so it needs the string's writable
        // buffer; fPath then holds the real path.
        int fd = mkstemp(fPath.data());
        // Fatal, so that nothing is written to an invalid descriptor.
        ASSERT_GE(fd, 0);
        // Has an empty line and a last line without a newline, two places where reading line by
        // line can lose or add a byte.
        const char kContent[] = "first line\nsecond\n\nlast without end";
        // The subtraction leaves the literal's terminating zero out of the file.
        ASSERT_EQ(write(fd, kContent, sizeof(kContent) - 1), ssize_t(sizeof(kContent) - 1));
        close(fd);
    }
    void TearDown() override { unlink(fPath.c_str()); }

    std::string fPath;
};

TEST_F(LibStringFileTest, ReadAppendsTheWholeFile)
{
    // The line length must not affect the result. "first line" has 10 bytes, so with the small
    // values a line has to be put together from pieces, and even 1 and 0 must reach the end of the
    // file.
    const long kLineLengths[] = {256, 4, 2, 1, 0};
    for (long lineLength : kLineLengths) {
        // Text already present shows that Read appends instead of replacing.
        LibString s(">");
        EXPECT_TRUE(s.Read(fPath.c_str(), lineLength));
        EXPECT_STREQ(s, ">first line\nsecond\n\nlast without end") << lineLength;
    }
    LibString s("unchanged");
    // A file that cannot be opened gives false and leaves the string as it was.
    EXPECT_FALSE(s.Read((fPath + ".missing").c_str(), 256));
    EXPECT_STREQ(s, "unchanged");
}

TEST(LibStringTest, PrintToStream)
{
    // Room for 10 with 3 bytes used, so the printed 11 can be told from the length plus one.
    LibString s(10L);
    s.Concat("abc");
    ::testing::internal::CaptureStderr();
    s.PrintToStream();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "LibString:: <abc>, buffer 11\n");
}

} // namespace
