/*
 * Pins how LibStringIterator hands out delimited fields, above all near the end of a text, where
 * the boolean result and the field must be read together. Fields drives one iterator for a fixed
 * number of calls and records a Field per call, which the tables of the first two tests compare as
 * whole vectors. The other tests look up a field by index and follow the position through reads,
 * copies, assignments and printing.
 */
#include "foundation/LibStringIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Field {
    std::string text;
    bool ok;
    bool operator==(const Field& other) const { return text == other.text && ok == other.ok; }
};

// gtest uses this to print a mismatch; the angle brackets keep an empty text visible.
std::ostream& operator<<(std::ostream& out, const Field& f)
{
    return out << "<" << f.text << "> " << (f.ok ? "true" : "false");
}

// Calls GetNextField `calls` times and records each field with its result.
template <typename Delimiter>
std::vector<Field> Fields(const char* text, Delimiter delimiter, int calls)
{
    LibStringIterator it(text);
    std::vector<Field> fields;
    // The count is fixed because false does not mean that no field came: on "a,b,c" the third call
    // returns false and still delivers "c".
    for (int i = 0; i < calls; i++) {
        // A fresh non-empty value shows that a call with nothing to read still has to empty the
        // field.
        LibString field("stale");
        bool ok = it.GetNextField(delimiter, field);
        fields.push_back({static_cast<const char*>(field), ok});
    }
    return fields;
}

TEST(LibStringIteratorTest, SingleDelimiterEndBehaviour)
{
    struct Case {
        const char* text;
        std::vector<Field> expected;
    };
    const Case kCases[] = {
        {"a,b,c", {{"a", true}, {"b", true}, {"c", false}, {"c", false}}},
        // A last field of two bytes comes with true, then its last byte once more.
        {"ab,cd", {{"ab", true}, {"cd", true}, {"d", false}, {"d", false}}},
        {"abc", {{"abc", true}, {"c", false}, {"c", false}}},
        {"a,,b", {{"a", true}, {"", true}, {"b", false}}},
        {"", {{"", false}, {"", false}}},
        {"a,", {{"a", true}, {"", false}}},
        {",", {{"", true}, {"", false}}},
    };
    for (const Case& c : kCases) {
        // The length of the expected list sets the number of calls, so an extra entry tests one
        // more call past the end.
        EXPECT_EQ(Fields(c.text, ',', static_cast<int>(c.expected.size())), c.expected)
            << "<" << c.text << ">";
    }
}

TEST(LibStringIteratorTest, DelimiterSetEndBehaviour)
{
    struct Case {
        const char* text;
        const char* set;
        std::vector<Field> expected;
    };
    // Each byte of the set separates, so "a;,b" has an empty field between ';' and ','. Unlike the
    // single delimiter, a last field of two bytes comes with false at once and is repeated whole:
    // "ab cd" gives "cd" twice. An empty set yields the whole text with false.
    const Case kCases[] = {
        {"a b\tc", " \t", {{"a", true}, {"b", true}, {"c", false}, {"c", false}}},
        {"ab cd", " ", {{"ab", true}, {"cd", false}, {"cd", false}}},
        {"a;,b", ",;", {{"a", true}, {"", true}, {"b", false}}},
        {"", ",", {{"", false}}},
        {"abc", "", {{"abc", false}}},
        {"a,", ",", {{"a", true}, {"", false}}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Fields(c.text, c.set, static_cast<int>(c.expected.size())), c.expected)
            << "<" << c.text << ">";
    }
}

TEST(LibStringIteratorTest, IndexField)
{
    struct Case {
        const char* text;
        long index;
        bool ok;
        const char* field; // when ok
    };
    // The end rule of the single delimiter holds here too: index 2 fails on "a,b,c", whose last
    // field is one byte, but succeeds on "a,b,cd".
    const Case kCases[] = {
        {"a,b,c", 0, true, "a"},   {"a,b,c", 1, true, "b"},       {"a,b,c", 2, false, nullptr},
        {"a,b,cd", 2, true, "cd"}, {"a,b,c", -1, false, nullptr}, {"", 0, false, nullptr},
    };
    for (const Case& c : kCases) {
        LibStringIterator it(c.text);
        it.Reset(3); // GetIndexField starts from the beginning whatever the position
        LibString field;
        EXPECT_EQ(it.GetIndexField(',', c.index, field), c.ok) << c.text << " " << c.index;
        if (c.ok) {
            EXPECT_STREQ(field, c.field);
        }
    }
}

TEST(LibStringIteratorTest, PositionAndAssignment)
{
    LibStringIterator it("a,b,c");
    LibString field;
    it.GetNextField(',', field);
    // The read consumed "a" and its comma, bytes 0 and 1.
    EXPECT_EQ(it.Position(), 2);

    LibStringIterator copy(it);
    EXPECT_EQ(copy.Position(), 2);
    EXPECT_TRUE(copy.GetNextField(',', field));
    EXPECT_STREQ(field, "b");

    LibStringIterator assigned;
    assigned = it;
    // Still 2 although the copy has read on, so the two positions are independent.
    EXPECT_EQ(assigned.Position(), 2);
    EXPECT_STREQ(assigned, "a,b,c");

    // New text restarts at 0, whereas assigning another iterator took over its position.
    assigned = "x,y";
    EXPECT_EQ(assigned.Position(), 0);
    it = LibString("p,q");
    EXPECT_EQ(it.Position(), 0);
    EXPECT_TRUE(it.GetNextField(',', field));
    EXPECT_STREQ(field, "p");
    it = static_cast<const LibString&>(it); // itself: nothing changes
    EXPECT_EQ(it.Position(), 2);

    // One byte more than asked for, for the terminating zero.
    EXPECT_EQ(LibStringIterator(8).Capacity(), 9);
    EXPECT_EQ(LibStringIterator(LibString("ab")).Position(), 0);

    // A position outside the text reads nothing, never bytes beyond it.
    const int kOutside[] = {4, 100, -3};
    for (int position : kOutside) {
        LibStringIterator short_("ab");
        short_.Reset(position);
        field = "stale";
        EXPECT_FALSE(short_.GetNextField(',', field)) << position;
        EXPECT_STREQ(field, "") << position;
        // Runs without another Reset, from the position the first failed call left.
        EXPECT_FALSE(short_.GetNextField(" ", field)) << position;
        EXPECT_STREQ(field, "") << position;
    }
}

TEST(LibStringIteratorTest, PrintToStream)
{
    LibStringIterator it("a,b");
    LibString field;
    // Moves the position off 0 so that the printed value is one reached by reading.
    it.GetNextField(',', field);
    ::testing::internal::CaptureStderr();
    it.PrintToStream();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "LibString:: <a,b>, buffer 4\nposition 2\n");
}

} // namespace
