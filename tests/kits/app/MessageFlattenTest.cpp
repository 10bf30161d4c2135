// The flattened form of BMessage: its exact bytes, and what Unflatten makes of bytes that
// are cut short, corrupted or crafted.
#include "kits/app/Message.h"
#include "kits/support/EntryRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// EXPECT is used because ASSERT can't stand in a function that returns a value: after a failed
// Flatten the test is marked as failed but goes on with whatever bytes there are.
std::string Flat(const BMessage& message)
{
    std::string bytes;
    EXPECT_EQ(message.Flatten(&bytes), B_OK);
    return bytes;
}

// Unflattens from a heap copy of exactly these bytes, so that reading one byte too far
// is caught by the address sanitizer.
status_t UnflattenExact(BMessage* message, const std::string& bytes)
{
    // For empty input this is new char[0], which still gives a non-null pointer, so Unflatten sees
    // a real buffer of size 0 and not a null one, which has its own error code.
    std::unique_ptr<char[]> exact(new char[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return message->Unflatten(exact.get(), static_cast<ssize_t>(bytes.size()));
}

// Builders for hand-made bytes in the documented layout.
std::string Le(uint64 value, int bytes)
{
    std::string out;
    // Lowest byte first: Le(0x0102, 2) gives 02 01. Bits above the asked width are dropped without
    // notice, and bytes must not exceed 8, as a uint64 can't be shifted by 64.
    for (int i = 0; i < bytes; i++)
        out += static_cast<char>(value >> (8 * i));
    return out;
}
std::string Le16(uint16 v)
{
    return Le(v, 2);
}
std::string Le32(uint32 v)
{
    return Le(v, 4);
}
std::string Le64(uint64 v)
{
    return Le(v, 8);
}

// Puts the 20-byte header before the joined fields: magic at 0, version at 4, flags at 6, total
// size at 8, what at 12, field count at 16. The size includes the header. Size and count come from
// the arguments, so a wrong one has to be written in afterwards with Patch.
std::string Message(uint32 what, const std::vector<std::string>& fields)
{
    std::string body;
    for (const std::string& field : fields)
        body += field;
    return "PMSG" + Le16(1) + Le16(0) + Le32(20 + body.size()) + Le32(what) + Le32(fields.size()) +
           body;
}

// Items of one common size: flag byte 1, the item size once between count and name, then bare
// items. itemSize is written as given, so the caller has to make it agree with the items.
std::string FixedField(type_code type, const std::string& name, uint32 itemSize,
                       const std::vector<std::string>& items)
{
    std::string out = Le32(type) + Le16(name.size()) + "\x01" + std::string(1, '\0') +
                      Le32(items.size()) + Le32(itemSize) + name;
    for (const std::string& item : items)
        out += item;
    return out;
}

std::string VariableField(type_code type, const std::string& name,
                          const std::vector<std::string>& items)
{
    std::string out =
        Le32(type) + Le16(name.size()) + std::string(2, '\0') + Le32(items.size()) + name;
    for (const std::string& item : items)
        out += Le32(item.size()) + item;
    return out;
}

// An entry_ref item: two 8-byte numbers, then name and path, each behind a 4-byte length. A
// missing string is the length 0xffffffff with no bytes after it, which keeps it apart from an
// empty one of length 0.
std::string Ref(uint64 device, uint64 directory, std::optional<std::string> name,
                std::optional<std::string> path)
{
    std::string out = Le64(device) + Le64(directory);
    for (const std::optional<std::string>& s : {name, path})
        out += s ? Le32(s->size()) + *s : Le32(0xffffffff);
    return out;
}

// Overwrites bytes in its own copy, so the base can serve the next case. The length stays the same
// as long as the new bytes end within the old ones.
std::string Patch(std::string bytes, size_t offset, const std::string& with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}

// A message of the given number of levels, each holding the next.
std::string Nested(int levels)
{
    // The innermost message has what 0 and each wrapper its loop number, so the outermost has
    // levels - 1: Nested(3) is 2 around 1 around 0.
    std::string bytes = Message(0, {});
    for (int i = 1; i < levels; i++)
        bytes = Message(i, {VariableField(B_MESSAGE_TYPE, "m", {bytes})});
    return bytes;
}

// Mixes fixed and variable-size fields, fields of several items, an empty item, nested messages
// and a ref with a path, so that cuts and flipped bytes land in each kind of structure. The
// pointer value may differ between runs, so callers flatten once and compare with that string.
BMessage RichMessage()
{
    BMessage inner('innr');
    inner.AddString("s", "inner");
    inner.AddRect("r", BRect(1, 2, 3, 4));
    entry_ref ref(3, 4, "file");
    ref.set_directory_path("/dir");

    BMessage message('rich');
    message.AddString("strings", "");
    message.AddString("strings", "caf\xc3\xa9");
    message.AddInt8("i8", -8);
    message.AddInt16("i16", -16);
    message.AddInt32("i32", -32);
    message.AddInt64("i64", -64);
    message.AddBool("bool", true);
    message.AddFloat("float", NAN);
    message.AddDouble("double", -0.0);
    message.AddPoint("point", BPoint(1, 2));
    message.AddColor("color", make_color(1, 2, 3, 4));
    message.AddPointer("pointer", &message);
    message.AddRef("ref", &ref);
    message.AddMessage("inner", &inner);
    message.AddMessage("inner", &inner);
    message.AddData("raw", B_RAW_TYPE, "", 0);
    message.AddData("fixed", 'Fix1', "ab", 2);
    message.AddData("fixed", 'Fix1', "cd", 2);
    return message;
}

} // namespace

// Ties the format to literal bytes: a change made to Flatten and Unflatten alike would pass a
// round trip but fails here. The total is 20 for the header, 21 for "n" (16 before the name, 1
// name, 4 value) and 20 for "s" (12 before the name, 1 name, 4 length, 3 text), which makes 61.
// Four-character codes appear backwards because they are integers stored lowest byte first.
TEST(MessageFlattenTest, BytesAreTheDocumentedLayout)
{
    BMessage message('abcd');
    message.AddInt32("n", 7);
    message.AddString("s", "hi");
    const unsigned char expected[] = {
        'P', 'M', 'S', 'G', 1, 0, 0, 0, 61, 0, 0, 0, 'd', 'c', 'b', 'a', 2, 0, 0, 0,
        // "n": int32, fixed size, one item of 4 bytes
        'G', 'N', 'O', 'L', 1, 0, 1, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'n', 7, 0, 0, 0,
        // "s": string, variable size, one item of 3 bytes
        'R', 'T', 'S', 'C', 1, 0, 0, 0, 1, 0, 0, 0, 's', 3, 0, 0, 0, 'h', 'i', 0};
    const std::string bytes(reinterpret_cast<const char*>(expected), sizeof(expected));
    EXPECT_EQ(Flat(message), bytes);
    EXPECT_EQ(message.FlattenedSize(), static_cast<ssize_t>(sizeof(expected)));

    // The builders below write the same layout.
    EXPECT_EQ(Message('abcd', {FixedField(B_INT32_TYPE, "n", 4, {Le32(7)}),
                               VariableField(B_STRING_TYPE, "s", {std::string("hi", 3)})}),
              bytes);
}

// The target starts with another what and another field, so merging would show. A null buffer or a
// negative size gives B_BAD_VALUE, unlike bad content, which gives B_BAD_DATA.
TEST(MessageFlattenTest, UnflattenReplacesTheWholeMessage)
{
    BMessage source(42);
    source.AddInt32("new", 1);
    BMessage target('old ');
    target.AddString("old", "x");
    const std::string flat = Flat(source);
    ASSERT_EQ(target.Unflatten(flat.data(), flat.size()), B_OK);
    EXPECT_EQ(target.what, 42u);
    EXPECT_FALSE(target.HasString("old"));
    EXPECT_TRUE(target.HasInt32("new"));

    // Bytes after the message's own size are not its business.
    const std::string longer = flat + "trailing";
    ASSERT_EQ(UnflattenExact(&target, longer), B_OK);
    EXPECT_EQ(Flat(target), flat);

    EXPECT_EQ(target.Unflatten(NULL, 10), B_BAD_VALUE);
    EXPECT_TRUE(target.IsEmpty());
    // Fills the target again, since the call before has emptied it and the next emptiness check
    // would otherwise prove nothing.
    target.AddInt32("n", 1);
    EXPECT_EQ(target.Unflatten(flat.data(), -1), B_BAD_VALUE);
    EXPECT_TRUE(target.IsEmpty());
}

// Cuts at each length from 0 to one byte short of the whole, so the end falls inside each header,
// length and item in turn. The target is filled first: a failure must also drop its old field and
// set what to 0.
TEST(MessageFlattenTest, EveryPrefixFailsCleanly)
{
    const std::string flat = Flat(RichMessage());
    for (size_t length = 0; length < flat.size(); length++) {
        BMessage message('full');
        message.AddString("x", "y");
        ASSERT_EQ(UnflattenExact(&message, flat.substr(0, length)), B_BAD_DATA)
            << "prefix of " << length << " bytes";
        EXPECT_TRUE(message.IsEmpty());
        EXPECT_EQ(message.what, 0u);
    }
}

TEST(MessageFlattenTest, CorruptedBytesFailOrComeBackExactly)
{
    // Every accepted form is the only form of its message, so flattening what was read
    // gives back the very bytes; everything else is refused.
    const std::string flat = Flat(RichMessage());
    BMessage unchanged;
    ASSERT_EQ(UnflattenExact(&unchanged, flat), B_OK);
    ASSERT_EQ(Flat(unchanged), flat);
    int refused = 0;
    for (size_t offset = 0; offset < flat.size(); offset++) {
        // Flips the lowest bit, the highest bit, then the whole byte: a length of 4 becomes 5,
        // 0x84 and 0xfb, so near misses and far-off values are both tried.
        for (unsigned mask : {0x01u, 0x80u, 0xffu}) {
            std::string bytes = flat;
            bytes[offset] = static_cast<char>(bytes[offset] ^ mask);
            BMessage message;
            status_t status = UnflattenExact(&message, bytes);
            // A changed byte can still be well formed, for example inside an int32 value, so
            // success is allowed as long as the new byte survives the round trip.
            if (status == B_OK) {
                ASSERT_EQ(Flat(message), bytes) << "offset " << offset << " mask " << mask;
            } else {
                ASSERT_EQ(status, B_BAD_DATA);
                ASSERT_TRUE(message.IsEmpty());
                refused++;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(MessageFlattenTest, MalformedBytesAreRefused)
{
    // "s": one string item "hi". Offsets: header 0-19, field type 20, name length 24,
    // flags 26, reserved 27, count 28, name 32, item size 33, item 37.
    const std::string base =
        Message('base', {VariableField(B_STRING_TYPE, "s", {std::string("hi", 3)})});
    const std::string emptyMessage = Message(0, {});
    struct Case {
        const char* label;
        std::string bytes;
    };
    // Nested items follow a stricter rule than the outermost message: a byte after a nested
    // message or a ref is refused, while the outermost message may be followed by others. An int32
    // must have exactly 4 bytes in both field forms. The ref name length 0xfffffffe is one below
    // the mark for a missing string, so it counts as a real length and runs past the end.
    const Case cases[] = {
        {"magic", Patch(base, 0, "PMSH")},
        {"version", Patch(base, 4, Le16(2))},
        {"header flags", Patch(base, 6, Le16(1))},
        {"size past the buffer", Patch(base, 8, Le32(base.size() + 1))},
        {"size under a header", Patch(base, 8, Le32(19))},
        {"size cuts the last item", Patch(base, 8, Le32(base.size() - 1))},
        {"huge field count", Patch(base, 16, Le32(0xffffffff))},
        {"one field too many", Patch(base, 16, Le32(2))},
        {"bytes left after the fields", Patch(base, 16, Le32(0))},
        {"field of any type", Patch(base, 20, Le32(B_ANY_TYPE))},
        {"name length past the end", Patch(base, 24, Le16(0xffff))},
        {"unknown field flag", Patch(base, 26, "\x02")},
        {"reserved byte", Patch(base, 27, "\x01")},
        {"no items", Patch(base, 28, Le32(0))},
        {"item count past int32", Patch(base, 28, Le32(0x80000000))},
        {"huge item count", Patch(base, 28, Le32(0x7fffffff))},
        {"item size past the end", Patch(base, 33, Le32(0xffffffff))},
        {"name with a NUL", Message(0, {VariableField(B_RAW_TYPE, std::string("a\0b", 3), {"x"})})},
        {"two fields of one name", Message(0, {VariableField(B_RAW_TYPE, "a", {"x"}),
                                               FixedField(B_INT32_TYPE, "a", 4, {Le32(1)})})},
        {"fixed items of no size", Message(0, {FixedField(B_RAW_TYPE, "r", 0, {"", ""})})},
        // 0x10000 items of 0x10000 bytes: the product overflows 32 bits to 0.
        {"fixed size overflow", Patch(Message(0, {FixedField(B_RAW_TYPE, "r", 1, {"a"})}), 28,
                                      Le32(0x10000) + Le32(0x10000))},
        {"fixed message field",
         Message(0, {FixedField(B_MESSAGE_TYPE, "m", emptyMessage.size(), {emptyMessage})})},
        {"string without terminator", Message(0, {VariableField(B_STRING_TYPE, "s", {"hi"})})},
        {"empty string item", Message(0, {VariableField(B_STRING_TYPE, "s", {""})})},
        {"int32 of 3 bytes", Message(0, {VariableField(B_INT32_TYPE, "n", {"abc"})})},
        {"fixed int32 of 8 bytes", Message(0, {FixedField(B_INT32_TYPE, "n", 8, {"12345678"})})},
        {"bool of 2 bytes", Message(0, {FixedField(B_BOOL_TYPE, "b", 2, {"\x01\x01"})})},
        {"rect of 15 bytes", Message(0, {FixedField(B_RECT_TYPE, "r", 15, {std::string(15, 0)})})},
        {"pointer of 4 bytes", Message(0, {FixedField(B_POINTER_TYPE, "p", 4, {Le32(1)})})},
        {"nested message, bad magic",
         Message(0, {VariableField(B_MESSAGE_TYPE, "m", {Patch(emptyMessage, 0, "XMSG")})})},
        {"nested message, a byte after it",
         Message(0, {VariableField(B_MESSAGE_TYPE, "m", {emptyMessage + "x"})})},
        {"nested message, cut short",
         Message(0, {VariableField(B_MESSAGE_TYPE, "m", {base.substr(0, base.size() - 1)})})},
        {"ref, NUL in the name",
         Message(0, {VariableField(B_REF_TYPE, "r", {Ref(1, 2, std::string("a\0b", 3), "/d")})})},
        {"ref, a byte after it",
         Message(0, {VariableField(B_REF_TYPE, "r", {Ref(1, 2, "a", "/d") + "x"})})},
        {"ref, cut short",
         Message(0, {VariableField(B_REF_TYPE, "r", {Ref(1, 2, "a", "/d").substr(0, 20)})})},
        {"ref, name length past the end",
         Message(0,
                 {VariableField(B_REF_TYPE, "r", {Le64(1) + Le64(2) + Le32(0xfffffffe) + "a"})})},
        {"one level too deep", Nested(BMessage::kMaxDepth + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BMessage message('full');
        message.AddString("x", "y");
        EXPECT_EQ(UnflattenExact(&message, c.bytes), B_BAD_DATA);
        EXPECT_TRUE(message.IsEmpty());
        EXPECT_EQ(message.what, 0u);
    }
}

// Marks the other edge of the rules: odd input that must be accepted. Each case is flattened again
// and compared, so a reader that tidied a value, say a bool byte 2 into 1, would fail although the
// value found is right.
TEST(MessageFlattenTest, UnusualButWellFormedBytesAreRead)
{
    struct Case {
        const char* label;
        std::string bytes;
        std::function<bool(const BMessage&)> check;
    };
    const Case cases[] = {
        {"no fields", Message(7, {}), [](const BMessage& m) { return m.IsEmpty(); }},
        {"string with a NUL inside",
         Message(0, {VariableField(B_STRING_TYPE, "s", {std::string("a\0b", 4)})}),
         [](const BMessage& m) {
             // The literal has 4 bytes with its final NUL. Read as a C string it ends at "a", but
             // the bytes behind the inner NUL must still be kept for the round trip.
             const char* s = NULL;
             return m.FindString("s", &s) == B_OK && std::string(s) == "a";
         }},
        {"bool byte other than 1", Message(0, {FixedField(B_BOOL_TYPE, "b", 1, {"\x02"})}),
         [](const BMessage& m) {
             bool b = false;
             return m.FindBool("b", &b) == B_OK && b;
         }},
        {"int32 in a variable-size field",
         Message(0, {VariableField(B_INT32_TYPE, "n", {Le32(5), Le32(6)})}),
         [](const BMessage& m) {
             int32 n = 0;
             return m.FindInt32("n", 1, &n) == B_OK && n == 6;
         }},
        {"empty name", Message(0, {VariableField(B_RAW_TYPE, "", {"x"})}),
         [](const BMessage& m) { return m.HasData("", B_RAW_TYPE); }},
        {"ref without name or path",
         Message(0, {VariableField(B_REF_TYPE, "r", {Ref(1, 2, std::nullopt, std::nullopt)})}),
         [](const BMessage& m) {
             // Starts with other numbers and another name, so a find that left them alone would
             // show. The path has its own check because == on entry_ref ignores it.
             entry_ref ref(9, 9, "x");
             return m.FindRef("r", &ref) == B_OK && ref == entry_ref(1, 2, NULL) &&
                    ref.directory_path == NULL;
         }},
        {"the deepest nesting allowed", Nested(BMessage::kMaxDepth),
         [](const BMessage& m) { return m.what == BMessage::kMaxDepth - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BMessage message;
        ASSERT_EQ(UnflattenExact(&message, c.bytes), B_OK);
        EXPECT_TRUE(c.check(message));
        EXPECT_EQ(Flat(message), c.bytes);
    }
}
