// BMessage fields: every type through Add/Find/Replace, copies and the flattened form;
// errors; order and removal; entry_ref; the dump.
#include "kits/app/Message.h"
#include "kits/support/EntryRef.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Bitwise, so that NaN and -0.0 must come back as they went in.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    // Under == a NaN differs from itself and -0.0 equals 0.0, so a correct result could fail and a
    // wrong one pass. T must have no padding, as memcmp would compare those bytes too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameString(const char* a, const char* b)
{
    return (a == NULL || b == NULL) ? a == b : std::strcmp(a, b) == 0;
}

std::string Flat(const BMessage& message)
{
    std::string bytes;
    EXPECT_EQ(message.Flatten(&bytes), B_OK);
    return bytes;
}

entry_ref MakeRef(dev_t device, ino_t directory, const char* name, const char* path)
{
    entry_ref ref(device, directory, name);
    ref.set_directory_path(path);
    return ref;
}

// One field type: how to add its k-th sample, replace an item with it, and tell whether
// an item holds it.
struct FieldCase {
    const char* label;
    type_code type;
    // Valid k runs from 0 to count - 1. The functions below index the sample list without a check,
    // so in a test only the item index may be out of range.
    int32 count;
    std::function<status_t(BMessage&, const char*, int32 k)> add;
    std::function<status_t(BMessage&, const char*, int32 index, int32 k)> replace;
    // Also false when the item can't be found, which lets a test probe a bad index with it.
    std::function<bool(const BMessage&, const char*, int32 index, int32 k)> holds;
};

// Builds a case from member function pointers. T is given explicitly at each use, so the parameter
// types here choose among overloaded members, such as the Find that takes name, index and output.
// The lambdas capture by value because they outlive this call.
template <typename T>
FieldCase Typed(const char* label, type_code type, std::vector<T> samples,
                status_t (BMessage::*add)(const char*, T),
                status_t (BMessage::*replace)(const char*, int32, T),
                status_t (BMessage::*find)(const char*, int32, T*) const,
                bool (BMessage::*has)(const char*, int32) const)
{
    return {label,
            type,
            static_cast<int32>(samples.size()),
            [=](BMessage& m, const char* name, int32 k) { return (m.*add)(name, samples[k]); },
            [=](BMessage& m, const char* name, int32 index, int32 k) {
                return (m.*replace)(name, index, samples[k]);
            },
            [=](const BMessage& m, const char* name, int32 index, int32 k) {
                // With T = bool, samples is a const vector<bool> inside the lambda, so samples[k]
                // is a plain bool; the proxy object of a non-const vector would not fit SameBits,
                // which needs both arguments of one type.
                T value{};
                return (m.*has)(name, index) && (m.*find)(name, index, &value) == B_OK &&
                       SameBits(value, samples[k]);
            }};
}

// For items handled as plain bytes. The samples are strings with a length, so NULs inside them
// count. fixedSize is given only when adding: it settles the form of the field, and a replacement
// has to fit that form.
FieldCase Raw(const char* label, type_code type, bool fixedSize, std::vector<std::string> samples)
{
    return {label,
            type,
            static_cast<int32>(samples.size()),
            [=](BMessage& m, const char* name, int32 k) {
                return m.AddData(name, type, samples[k].data(), samples[k].size(), fixedSize);
            },
            [=](BMessage& m, const char* name, int32 index, int32 k) {
                return m.ReplaceData(name, type, index, samples[k].data(), samples[k].size());
            },
            [=](const BMessage& m, const char* name, int32 index, int32 k) {
                const void* data = NULL;
                // The && below stops at a failed find, so no string is built from a null pointer
                // and size -1.
                ssize_t size = -1;
                return m.FindData(name, type, index, &data, &size) == B_OK &&
                       std::string(static_cast<const char*>(data), size) == samples[k];
            }};
}

// The table behind the round-trip test. The sample lists are locals copied into the lambdas, so
// the cases stay usable after this returns. A new case needs at least one sample, since the test
// looks for the field and replaces an item with sample count - 1.
std::vector<FieldCase> FieldCases()
{
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const double nanD = std::numeric_limits<double>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();
    // The third string is valid UTF-8 up to the space and invalid after it; it must come back byte
    // for byte, not repaired or cut.
    const std::vector<std::string> strings = {"", "plain", "caf\xc3\xa9 \x80\xff\xfe"};

    BMessage inner('innr');
    inner.AddInt32("n", 7);
    BMessage middle('midl');
    middle.AddString("s", "text");
    middle.AddMessage("inner", &inner);
    const std::vector<BMessage> messages = {BMessage(), middle, inner};

    // The default ref has no name and the last one has an empty name; a round trip must not turn
    // one into the other.
    const std::vector<entry_ref> refs = {MakeRef(2049, 1234, "Pulsarion.results", "/home/u"),
                                         entry_ref(), MakeRef(0, 0, "", "")};
    // Static, so its address stays valid after the function returns and the lambdas can use it
    // without a capture. UINTPTR_MAX has all bits set, so a pointer cut to fewer bits would show.
    static int target;
    const std::vector<const void*> pointers = {NULL, &target,
                                               reinterpret_cast<const void*>(UINTPTR_MAX)};

    // Typed serves the types that are passed by value and compared by bits; strings, pointers,
    // refs and messages need their own calls or comparisons and are written out. The empty raw
    // case asks for fixed size, yet Unflatten refuses a fixed field with item size 0, so Flatten
    // has to write it in the variable-size form.
    return {
        {"string", B_STRING_TYPE, 3,
         [=](BMessage& m, const char* name, int32 k) {
             return m.AddString(name, strings[k].c_str());
         },
         [=](BMessage& m, const char* name, int32 index, int32 k) {
             return m.ReplaceString(name, index, strings[k].c_str());
         },
         [=](const BMessage& m, const char* name, int32 index, int32 k) {
             const char* s = NULL;
             return m.HasString(name, index) && m.FindString(name, index, &s) == B_OK &&
                    strings[k] == s;
         }},
        Typed<int8>("int8", B_INT8_TYPE, {INT8_MIN, 0, INT8_MAX}, &BMessage::AddInt8,
                    &BMessage::ReplaceInt8, &BMessage::FindInt8, &BMessage::HasInt8),
        Typed<int16>("int16", B_INT16_TYPE, {INT16_MIN, -1, INT16_MAX}, &BMessage::AddInt16,
                     &BMessage::ReplaceInt16, &BMessage::FindInt16, &BMessage::HasInt16),
        Typed<int32>("int32", B_INT32_TYPE, {INT32_MIN, -1, INT32_MAX}, &BMessage::AddInt32,
                     &BMessage::ReplaceInt32, &BMessage::FindInt32, &BMessage::HasInt32),
        Typed<int64>("int64", B_INT64_TYPE, {INT64_MIN, 1, INT64_MAX}, &BMessage::AddInt64,
                     &BMessage::ReplaceInt64, &BMessage::FindInt64, &BMessage::HasInt64),
        Typed<bool>("bool", B_BOOL_TYPE, {true, false, true}, &BMessage::AddBool,
                    &BMessage::ReplaceBool, &BMessage::FindBool, &BMessage::HasBool),
        Typed<float>("float", B_FLOAT_TYPE, {nanF, -0.0f, FLT_MAX, FLT_TRUE_MIN},
                     &BMessage::AddFloat, &BMessage::ReplaceFloat, &BMessage::FindFloat,
                     &BMessage::HasFloat),
        Typed<double>("double", B_DOUBLE_TYPE, {-nanD, -0.0, DBL_MIN, -HUGE_VAL},
                      &BMessage::AddDouble, &BMessage::ReplaceDouble, &BMessage::FindDouble,
                      &BMessage::HasDouble),
        Typed<BPoint>("point", B_POINT_TYPE, {BPoint(-0.0f, 1.5f), BPoint(nanF, infF)},
                      &BMessage::AddPoint, &BMessage::ReplacePoint, &BMessage::FindPoint,
                      &BMessage::HasPoint),
        Typed<BRect>("rect", B_RECT_TYPE, {BRect(0, 0, 9, 9), BRect(), BRect(-1, nanF, 1e9f, 2)},
                     &BMessage::AddRect, &BMessage::ReplaceRect, &BMessage::FindRect,
                     &BMessage::HasRect),
        Typed<rgb_color>("color", B_RGB_COLOR_TYPE,
                         {make_color(216, 216, 216), make_color(0, 1, 2, 0)}, &BMessage::AddColor,
                         &BMessage::ReplaceColor, &BMessage::FindColor, &BMessage::HasColor),
        {"pointer", B_POINTER_TYPE, 3,
         [=](BMessage& m, const char* name, int32 k) { return m.AddPointer(name, pointers[k]); },
         [=](BMessage& m, const char* name, int32 index, int32 k) {
             return m.ReplacePointer(name, index, pointers[k]);
         },
         [=](const BMessage& m, const char* name, int32 index, int32 k) {
             // Not NULL to begin with, so that finding the NULL sample proves the output was
             // written.
             void* p = &target;
             return m.HasPointer(name, index) && m.FindPointer(name, index, &p) == B_OK &&
                    p == pointers[k];
         }},
        {"entry_ref", B_REF_TYPE, 3,
         [=](BMessage& m, const char* name, int32 k) { return m.AddRef(name, &refs[k]); },
         [=](BMessage& m, const char* name, int32 index, int32 k) {
             return m.ReplaceRef(name, index, &refs[k]);
         },
         [=](const BMessage& m, const char* name, int32 index, int32 k) {
             // The stale values must all be replaced, the path included. The path is compared by
             // itself because == leaves it out.
             entry_ref ref = MakeRef(9, 9, "stale", "/stale");
             return m.HasRef(name, index) && m.FindRef(name, index, &ref) == B_OK &&
                    ref == refs[k] && SameString(ref.directory_path, refs[k].directory_path);
         }},
        {"message", B_MESSAGE_TYPE, 3,
         [=](BMessage& m, const char* name, int32 k) { return m.AddMessage(name, &messages[k]); },
         [=](BMessage& m, const char* name, int32 index, int32 k) {
             return m.ReplaceMessage(name, index, &messages[k]);
         },
         [=](const BMessage& m, const char* name, int32 index, int32 k) {
             // FindMessage must replace its target, not merge into it: a leftover "old" field
             // would change the flattened bytes.
             BMessage found('old ');
             found.AddString("old", "gone");
             return m.HasMessage(name, index) && m.FindMessage(name, index, &found) == B_OK &&
                    found.what == messages[k].what && Flat(found) == Flat(messages[k]);
         }},
        Raw("raw, variable size", B_RAW_TYPE, false,
            {"", std::string("\0\x01\xff", 3), std::string(300, 'x')}),
        Raw("raw, fixed size", B_RAW_TYPE, true, {"abc", std::string("\0\0\0", 3), "xyz"}),
        Raw("empty raw, fixed size", B_RAW_TYPE, true, {"", ""}),
        Raw("own type code", 'Tst1', false, {"one", ""}),
        Raw("uint32 as data", B_UINT32_TYPE, true, {"\x01\x02\x03\x04", "\xff\xff\xff\xff"}),
    };
}

} // namespace

// Takes each case along four routes to the same content (as added, copied, assigned, unflattened)
// with one check for all, then changes the original and makes sure the copy did not follow.
// "before" and "after" put the tested field at index 1, among others.
TEST(MessageTest, EveryTypeRoundTripsThroughCopiesAndFlattening)
{
    for (const FieldCase& c : FieldCases()) {
        SCOPED_TRACE(c.label);
        BMessage message('case');
        message.AddInt32("before", 1);
        for (int32 k = 0; k < c.count; k++)
            ASSERT_EQ(c.add(message, "field", k), B_OK);
        message.AddInt32("after", 2);
        const type_code otherType = c.type == B_INT32_TYPE ? B_STRING_TYPE : B_INT32_TYPE;

        // A failed ASSERT in here leaves only the lambda, so the test goes on with the next route;
        // the inner SCOPED_TRACE names the route that failed.
        auto check = [&](const BMessage& got, const char* how) {
            SCOPED_TRACE(how);
            EXPECT_EQ(got.what, message.what);
            type_code type = 0;
            int32 count = 0;
            ASSERT_EQ(got.GetInfo("field", &type, &count), B_OK);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(count, c.count);
            for (int32 k = 0; k < c.count; k++)
                EXPECT_TRUE(c.holds(got, "field", k, k)) << "item " << k;
            EXPECT_FALSE(c.holds(got, "field", c.count, 0));
            EXPECT_FALSE(c.holds(got, "field", -1, 0));
            const void* data = NULL;
            ssize_t size = 0;
            // A wrong type is B_BAD_TYPE even where the item exists. B_ANY_TYPE matches the field
            // whatever its type, which leaves the index as the only error.
            EXPECT_EQ(got.FindData("field", otherType, 0, &data, &size), B_BAD_TYPE);
            EXPECT_EQ(got.FindData("field", B_ANY_TYPE, c.count, &data, &size), B_BAD_INDEX);
            const char* name = NULL;
            ASSERT_EQ(got.GetInfo(B_ANY_TYPE, 1, &name, &type), B_OK);
            EXPECT_STREQ(name, "field");
        };

        check(message, "as added");
        BMessage copy(message);
        check(copy, "copied");
        BMessage assigned;
        assigned.AddString("old", "gone");
        assigned = message;
        check(assigned, "assigned");
        EXPECT_FALSE(assigned.HasString("old"));

        const std::string flat = Flat(message);
        ASSERT_EQ(static_cast<ssize_t>(flat.size()), message.FlattenedSize());
        BMessage back;
        ASSERT_EQ(back.Unflatten(flat.data(), flat.size()), B_OK);
        check(back, "unflattened");
        EXPECT_EQ(Flat(back), flat);

        // Replace one item; the others and the copies keep theirs.
        ASSERT_EQ(c.replace(message, "field", 0, c.count - 1), B_OK);
        EXPECT_TRUE(c.holds(message, "field", 0, c.count - 1));
        for (int32 k = 1; k < c.count; k++)
            EXPECT_TRUE(c.holds(message, "field", k, k));
        check(copy, "copy after the original changed");
        EXPECT_EQ(c.replace(message, "field", c.count, 0), B_BAD_INDEX);
        EXPECT_EQ(c.replace(message, "missing", 0, 0), B_NAME_NOT_FOUND);
        // "before" is an int32 field, so this call succeeds in the int32 case and is a type error
        // in the others.
        EXPECT_EQ(c.replace(message, "before", 0, 0), c.type == B_INT32_TYPE ? B_OK : B_BAD_TYPE);

        // A field keeps its type.
        EXPECT_EQ(c.type == B_INT32_TYPE ? message.AddBool("field", true)
                                         : message.AddInt32("field", 1),
                  B_BAD_TYPE);
    }
}

// Each case is a call that must fail and leave no trace: the message still flattens to the same
// bytes and the output variables keep their markers. The cases share one message, so a change that
// slipped through would also upset the cases after it.
TEST(MessageTest, ErrorsAndUnchangedOutputs)
{
    BMessage message('errs');
    message.AddInt32("n", 1);
    message.AddInt32("n", 2);
    message.AddString("s", "x");
    // The same bytes, but the last argument differs: from now on "fixed" accepts only items of 3
    // bytes, "variable" items of any size.
    message.AddData("fixed", B_RAW_TYPE, "abc", 3, true);
    message.AddData("variable", B_RAW_TYPE, "abc", 3, false);

    // Markers that can't be mistaken for a result: "n" holds 1 and 2, and a size is not negative.
    int32 value = 99;
    const char* string = "untouched";
    const char* name = "untouched";
    type_code type = 'none';
    const void* data = NULL;
    ssize_t size = -7;
    const int64 wide = 1;
    // Longer than 65535, the most that the 16-bit name length of the flattened form can express.
    // Cut to 16 bits it would read 4464, so the name has to be refused when it is added.
    const std::string longName(70000, 'n');
    char buffer[8];

    struct Case {
        const char* label;
        std::function<status_t(BMessage&)> call;
        status_t expected;
    };
    // "n" has two items, so index 2 is the first past the end. GetInfo by type and index can fail
    // in two ways: there is no float field at all, which is B_BAD_TYPE, while "n" is the only
    // int32 field, so index 1 is B_BAD_INDEX. The 7 bytes of "garbage" are shorter than a message
    // header.
    const Case cases[] = {
        {"find, null name", [&](BMessage& m) { return m.FindInt32(NULL, &value); }, B_BAD_VALUE},
        {"find, null output",
         [&](BMessage& m) { return m.FindInt32("n", static_cast<int32*>(NULL)); }, B_BAD_VALUE},
        {"find, no such field", [&](BMessage& m) { return m.FindInt32("x", &value); },
         B_NAME_NOT_FOUND},
        {"find, other type", [&](BMessage& m) { return m.FindString("n", &string); }, B_BAD_TYPE},
        {"find, negative index", [&](BMessage& m) { return m.FindInt32("n", -1, &value); },
         B_BAD_INDEX},
        {"find, index past the end", [&](BMessage& m) { return m.FindInt32("n", 2, &value); },
         B_BAD_INDEX},
        {"find data, null output",
         [&](BMessage& m) { return m.FindData("n", B_INT32_TYPE, 0, NULL, &size); }, B_BAD_VALUE},
        {"add, null name", [&](BMessage& m) { return m.AddInt32(NULL, 1); }, B_BAD_VALUE},
        {"add, null string", [&](BMessage& m) { return m.AddString("s", NULL); }, B_BAD_VALUE},
        {"add, null message", [&](BMessage& m) { return m.AddMessage("m", NULL); }, B_BAD_VALUE},
        {"add, null ref", [&](BMessage& m) { return m.AddRef("r", NULL); }, B_BAD_VALUE},
        {"add, name too long", [&](BMessage& m) { return m.AddInt32(longName.c_str(), 1); },
         B_BAD_VALUE},
        {"add, other type", [&](BMessage& m) { return m.AddString("n", "x"); }, B_BAD_TYPE},
        {"add data, any type", [&](BMessage& m) { return m.AddData("d", B_ANY_TYPE, "a", 1); },
         B_BAD_VALUE},
        {"add data, negative size",
         [&](BMessage& m) { return m.AddData("d", B_RAW_TYPE, "a", -1); }, B_BAD_VALUE},
        {"add data, null bytes", [&](BMessage& m) { return m.AddData("d", B_RAW_TYPE, NULL, 4); },
         B_BAD_VALUE},
        // Typed finds read a whole value: a short one must not get in.
        {"add data, int32 of 3 bytes",
         [&](BMessage& m) { return m.AddData("d", B_INT32_TYPE, "abc", 3); }, B_BAD_VALUE},
        {"add data, int32 of 8 bytes",
         [&](BMessage& m) { return m.AddData("n", B_INT32_TYPE, &wide, 8); }, B_BAD_VALUE},
        {"add data, string without terminator",
         [&](BMessage& m) { return m.AddData("s", B_STRING_TYPE, "ab", 2, false); }, B_BAD_VALUE},
        {"add data, message of garbage",
         [&](BMessage& m) { return m.AddData("m", B_MESSAGE_TYPE, "garbage", 7, false); },
         B_BAD_VALUE},
        {"add data, ref of garbage",
         [&](BMessage& m) { return m.AddData("r", B_REF_TYPE, "garbage", 7, false); }, B_BAD_VALUE},
        {"add data, other size to a fixed field",
         [&](BMessage& m) { return m.AddData("fixed", B_RAW_TYPE, "ab", 2); }, B_BAD_VALUE},
        {"replace, other type", [&](BMessage& m) { return m.ReplaceString("n", "x"); }, B_BAD_TYPE},
        {"replace, index past the end", [&](BMessage& m) { return m.ReplaceInt32("n", 2, 0); },
         B_BAD_INDEX},
        {"replace, null string", [&](BMessage& m) { return m.ReplaceString("s", NULL); },
         B_BAD_VALUE},
        {"replace data, other size in a fixed field",
         [&](BMessage& m) { return m.ReplaceData("fixed", B_RAW_TYPE, 0, "ab", 2); }, B_BAD_VALUE},
        {"replace data, int32 of 3 bytes",
         [&](BMessage& m) { return m.ReplaceData("n", B_INT32_TYPE, 0, "abc", 3); }, B_BAD_VALUE},
        {"remove, no such field", [&](BMessage& m) { return m.RemoveName("x"); }, B_NAME_NOT_FOUND},
        {"remove, null name", [&](BMessage& m) { return m.RemoveName(NULL); }, B_BAD_VALUE},
        {"remove data, index past the end", [&](BMessage& m) { return m.RemoveData("n", 2); },
         B_BAD_INDEX},
        {"info, null name", [&](BMessage& m) { return m.GetInfo(NULL, &type); }, B_BAD_VALUE},
        {"info, no such field", [&](BMessage& m) { return m.GetInfo("x", &type); },
         B_NAME_NOT_FOUND},
        {"info by index, no field of the type",
         [&](BMessage& m) { return m.GetInfo(B_FLOAT_TYPE, 0, &name, &type); }, B_BAD_TYPE},
        {"info by index, past the end",
         [&](BMessage& m) { return m.GetInfo(B_INT32_TYPE, 1, &name, &type); }, B_BAD_INDEX},
        {"info by index, negative",
         [&](BMessage& m) { return m.GetInfo(B_ANY_TYPE, -1, &name, &type); }, B_BAD_INDEX},
        {"flatten, null buffer", [&](BMessage& m) { return m.Flatten(NULL, 1000); }, B_BAD_VALUE},
        {"flatten, buffer too small",
         [&](BMessage& m) { return m.Flatten(buffer, sizeof(buffer)); }, B_BAD_VALUE},
    };

    const std::string before = Flat(message);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.call(message), c.expected);
        EXPECT_EQ(Flat(message), before);
        EXPECT_EQ(value, 99);
        EXPECT_STREQ(string, "untouched");
        EXPECT_STREQ(name, "untouched");
        EXPECT_EQ(type, static_cast<type_code>('none'));
        EXPECT_EQ(size, -7);
        EXPECT_EQ(data, nullptr);
    }

    // A variable-size field takes items of any size.
    EXPECT_EQ(message.AddData("variable", B_RAW_TYPE, "ab", 2), B_OK);
}

// Takes one message through a series of changes, each step relying on the one before. A field's
// place is set when its name is first added: "a" gets two more items after "c" and still comes
// first.
TEST(MessageTest, FieldsKeepTheirOrderThroughRemoval)
{
    BMessage message('ordr');
    message.AddInt32("a", 1);
    message.AddString("b", "x");
    message.AddInt32("c", 3);
    message.AddInt32("a", 2);
    message.AddInt32("a", 3);

    // The index counts only fields of the given type, so for int32 it goes from "a" to "c" and
    // skips "b". The first error ends the loop.
    auto names = [](const BMessage& m, type_code type) {
        std::string joined;
        const char* name = NULL;
        for (int32 i = 0; m.GetInfo(type, i, &name, NULL) == B_OK; i++)
            joined += name;
        return joined;
    };
    auto items = [](const BMessage& m) {
        std::vector<int32> values;
        int32 v = 0;
        for (int32 i = 0; m.FindInt32("a", i, &v) == B_OK; i++)
            values.push_back(v);
        return values;
    };

    EXPECT_EQ(names(message, B_ANY_TYPE), "abc");
    EXPECT_EQ(names(message, B_INT32_TYPE), "ac");
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 3);
    EXPECT_EQ(message.CountNames(B_INT32_TYPE), 2);
    EXPECT_EQ(message.CountNames(B_STRING_TYPE), 1);
    EXPECT_EQ(message.CountNames(B_FLOAT_TYPE), 0);

    // Of the items 1, 2, 3 the middle one goes and the last moves down, so the indexes stay
    // without a gap.
    ASSERT_EQ(message.RemoveData("a", 1), B_OK);
    EXPECT_EQ(items(message), (std::vector<int32>{1, 3}));
    ASSERT_EQ(message.RemoveData("a"), B_OK);
    ASSERT_EQ(message.RemoveData("a"), B_OK);
    // The last item takes its field with it; the name is free for another type.
    EXPECT_FALSE(message.HasInt32("a"));
    EXPECT_EQ(message.GetInfo("a", NULL), B_NAME_NOT_FOUND);
    EXPECT_EQ(names(message, B_ANY_TYPE), "bc");
    ASSERT_EQ(message.AddString("a", "now a string"), B_OK);
    // The old field was gone, so the new "a" is placed last and not where the name used to be.
    EXPECT_EQ(names(message, B_ANY_TYPE), "bca");

    ASSERT_EQ(message.RemoveName("b"), B_OK);
    EXPECT_EQ(names(message, B_ANY_TYPE), "ca");
    EXPECT_FALSE(message.IsEmpty());

    ASSERT_EQ(message.MakeEmpty(), B_OK);
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 0);
    // MakeEmpty keeps what, unlike a failed Unflatten, which sets it to 0.
    EXPECT_EQ(message.what, static_cast<uint32>('ordr'));
}

// FindString hands out a pointer into the message, and this test sets how long it holds: adding
// items or fields and removing other items must not move the bytes. Storage that relocates them
// when it grows would break callers that keep the pointer.
TEST(MessageTest, StringsAreCopiedAndStayPut)
{
    char source[] = "first";
    BMessage message;
    ASSERT_EQ(message.AddString("s", source), B_OK);
    source[0] = 'X';

    const char* first = NULL;
    ASSERT_EQ(message.FindString("s", &first), B_OK);
    EXPECT_STREQ(first, "first");

    // Growing the field and the message, and removing other items, leave it where it is.
    for (int i = 0; i < 200; i++) {
        message.AddString("s", std::string(i, 'y').c_str());
        message.AddInt32(("field" + std::to_string(i)).c_str(), i);
    }
    // Takes out the empty string that the round with i = 0 added right behind the first item.
    ASSERT_EQ(message.RemoveData("s", 1), B_OK);
    EXPECT_STREQ(first, "first");
    const char* again = NULL;
    ASSERT_EQ(message.FindString("s", 0, &again), B_OK);
    EXPECT_EQ(again, first);

    // Copies are deep.
    BMessage copy(message);
    ASSERT_EQ(copy.ReplaceString("s", "changed"), B_OK);
    EXPECT_STREQ(first, "first");
    // Assignment must bring back the replaced string. The self-assignment after it must not clear
    // the message before reading from it.
    copy = message;
    copy = static_cast<const BMessage&>(copy);
    ASSERT_EQ(copy.FindString("s", &again), B_OK);
    EXPECT_STREQ(again, "first");
    EXPECT_NE(again, first);
}

TEST(MessageTest, MessagesNestInThemselvesAndUpToTheDepthLimit)
{
    BMessage message('self');
    message.AddString("s", "outer");
    // The message is copied as it stands before the call, so the inner one has "s" but no "me",
    // and the nesting ends there.
    ASSERT_EQ(message.AddMessage("me", &message), B_OK);
    // The target owns the very item being read: clearing the target before the item is copied out
    // would destroy the source.
    ASSERT_EQ(message.FindMessage("me", &message), B_OK);
    EXPECT_FALSE(message.HasMessage("me"));
    const char* s = NULL;
    ASSERT_EQ(message.FindString("s", &s), B_OK);
    EXPECT_STREQ(s, "outer");

    // A message holds at most kMaxDepth levels, itself included.
    BMessage deep;
    // deep starts with one level and each round wraps it in one more, so it ends with kMaxDepth
    // levels. With a limit of 4, rounds 1, 2 and 3 would give 4 levels and an outermost what of 3.
    for (int32 level = 1; level < BMessage::kMaxDepth; level++) {
        BMessage outer(level);
        ASSERT_EQ(outer.AddMessage("m", &deep), B_OK) << "level " << level;
        deep = outer;
    }
    BMessage tooDeep;
    // This would make kMaxDepth + 1 levels. The refusal must also leave no empty field "m" behind.
    EXPECT_EQ(tooDeep.AddMessage("m", &deep), B_BAD_VALUE);
    EXPECT_TRUE(tooDeep.IsEmpty());
    const std::string flat = Flat(deep);
    BMessage back;
    ASSERT_EQ(back.Unflatten(flat.data(), flat.size()), B_OK);
    EXPECT_EQ(back.what, static_cast<uint32>(BMessage::kMaxDepth - 1));

    // Replacing the deep item frees the room again.
    ASSERT_EQ(deep.ReplaceMessage("m", &message), B_OK);
    EXPECT_EQ(tooDeep.AddMessage("m", &deep), B_OK);
}

// Refs are equal by device, directory and name; the path is left out. A missing name equals
// another missing name but not an empty one.
TEST(EntryRefTest, EqualityCopiesAndNames)
{
    struct Case {
        const char* label;
        entry_ref a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same", MakeRef(1, 2, "f", "/d"), MakeRef(1, 2, "f", "/d"), true},
        {"the path does not count", MakeRef(1, 2, "f", "/d"), MakeRef(1, 2, "f", "/moved"), true},
        {"device", MakeRef(1, 2, "f", "/d"), MakeRef(3, 2, "f", "/d"), false},
        {"directory", MakeRef(1, 2, "f", "/d"), MakeRef(1, 3, "f", "/d"), false},
        {"name", MakeRef(1, 2, "f", "/d"), MakeRef(1, 2, "g", "/d"), false},
        {"no name on both", entry_ref(), entry_ref(), true},
        {"no name on one", entry_ref(1, 2, NULL), entry_ref(1, 2, ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }

    entry_ref ref = MakeRef(5, 6, "name", "/dir");
    entry_ref copy(ref);
    entry_ref assigned;
    assigned = ref;
    // Changes the source after both copies were made, so string storage shared with them would
    // show up in the loop.
    ref.set_name("other");
    ref.set_directory_path(NULL);
    for (const entry_ref* r : {&copy, &assigned}) {
        EXPECT_EQ(r->device, static_cast<dev_t>(5));
        EXPECT_EQ(r->directory, static_cast<ino_t>(6));
        EXPECT_STREQ(r->name, "name");
        EXPECT_STREQ(r->directory_path, "/dir");
    }
    EXPECT_EQ(ref.directory_path, nullptr);
    // Setting a name from the ref's own storage, and assigning to itself, keep it.
    copy.set_name(copy.name + 1);
    EXPECT_STREQ(copy.name, "ame");
    copy = static_cast<const entry_ref&>(copy);
    EXPECT_STREQ(copy.name, "ame");
    EXPECT_STREQ(copy.directory_path, "/dir");
}

// Fixes the exact text of the dump. A field with one item prints no index, while "status" with two
// prints [0] and [1]. 'BmkS' prints as characters; 5000 is 0x1388, whose bytes are not all
// printable, and prints as a number. In strings a quote gets a backslash and a newline becomes
// \x0a, so an item's text stays on one line.
TEST(MessageTest, PrintToStreamShowsEveryFieldAndIndentsNestedMessages)
{
    BMessage inner(5000);
    inner.AddString("config", "say \"hi\"\n");
    BMessage message('BmkS');
    message.AddInt32("status", 3);
    message.AddInt32("status", -4);
    message.AddPoint("where", BPoint(10, 20.5f));
    message.AddMessage("inner", &inner);
    message.AddData("bytes", B_RAW_TYPE, "\x01\xab", 2);

    // Has to come before the call, as it catches only what is written to standard output from here
    // on.
    testing::internal::CaptureStdout();
    message.PrintToStream();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "BMessage('BmkS') {\n"
                   "    status[0] = int32(3)\n"
                   "    status[1] = int32(-4)\n"
                   "    where = BPoint(x:10, y:20.5)\n"
                   "    inner = BMessage(5000) {\n"
                   "        config = string(\"say \\\"hi\\\"\\x0a\")\n"
                   "    }\n"
                   "    bytes = data('RAWT', 2 bytes: 01 ab)\n"
                   "}\n");
}
