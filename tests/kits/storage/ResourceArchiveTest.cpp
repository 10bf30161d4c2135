/*
 * Builds resource archives in memory, parses them back and then damages them one field at a time.
 * An archive is appended to a file's own bytes and closed by a fixed-size trailer, so
 * ParseResourceFile works from the end, while ParseResourceArchive takes the archive without its
 * trailer. Each damaged input must be refused as a whole, with no partly filled list.
 */
#include "kits/storage/ResourceArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using storage::ResourceEntry;

// Takes the data as a string with its own length, so zero bytes inside it are kept.
ResourceEntry Entry(type_code type, int32 id, const char* name, const std::string& data)
{
    ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.name = name;
    entry.data.assign(data.begin(), data.end());
    return entry;
}

// Borrows the string's memory: the pointer is good only as long as the string lives and is not
// changed.
const uint8* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8*>(s.data());
}

// Overwrites four bytes in place, lowest byte first, so 29 becomes 1d 00 00 00. The string keeps
// its size, and at + 4 must not go past its end.
void Put32(std::string& s, size_t at, uint32 v)
{
    for (int i = 0; i < 4; i++)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(ResourceArchiveTest, RoundTripBehindAFilesOwnBytes)
{
    // Awkward values on purpose: zero bytes in the data, a negative id, an empty name and empty
    // data. The lengths 15 and 5 include the closing zero, which a plain literal would lose.
    const std::vector<ResourceEntry> entries = {
        Entry('RAWT', 2002, "kv:help", std::string("PK\x03\x04 zip bytes", 15)),
        Entry('CSTR', -5, "", std::string("text\0", 5)),
        Entry('CSTR', 0, "empty", ""),
    };
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    const std::string own = "\x7f"
                            "ELF and the rest of a program";
    std::string file = own + storage::BuildResourceArchive(entries);

    std::vector<ResourceEntry> back;
    uint64 ownSize = 0;
    ASSERT_TRUE(storage::ParseResourceFile(Bytes(file), file.size(), &back, &ownSize));
    EXPECT_EQ(ownSize, own.size());
    ASSERT_EQ(back.size(), entries.size());
    // Compared by index, so the order of the entries must survive too.
    for (size_t i = 0; i < entries.size(); i++) {
        EXPECT_EQ(back[i].type, entries[i].type);
        EXPECT_EQ(back[i].id, entries[i].id);
        EXPECT_EQ(back[i].name, entries[i].name);
        EXPECT_EQ(back[i].data, entries[i].data);
    }
    // With no entries nothing is appended, not even a trailer.
    EXPECT_TRUE(storage::BuildResourceArchive({}).empty());
    // The published check value for CRC-32 over the digits 1 to 9.
    EXPECT_EQ(storage::Crc32(Bytes("123456789"), 9), 0xcbf43926u);
}

TEST(ResourceArchiveTest, DamagedOrForeignTrailersMeanNoResources)
{
    const std::string own = "program bytes";
    const std::string archive = storage::BuildResourceArchive(
        {Entry('RAWT', 1, "a", "data one"), Entry('LONG', 2, "", "4444")});
    const std::string good = own + archive;
    // The trailer is the last 24 bytes, so the cases below address its fields by counting back
    // from the end: the archive size at 24 and the version at 12.
    const size_t end = good.size();

    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    const Case kCases[] = {
        {"magic changed",
         [&] {
             std::string f = good;
             f[end - 1] ^= 1;
             return f;
         }},
        {"data byte changed",
         [&] {
             std::string f = good;
             f[own.size() + 60] ^= 1;
             return f;
         }},
        {"truncated by one byte", [&] { return good.substr(0, end - 1); }},
        {"archive size beyond the file",
         [&] {
             std::string f = good;
             Put32(f, end - 24, 0x7fffffff);
             return f;
         }},
        {"archive size too small for a header",
         [&] {
             std::string f = good;
             // An archive size of 3 cannot hold the 16-byte header, so the parser must check it
             // before reading any header field.
             Put32(f, end - 24, 3);
             return f;
         }},
        {"version changed",
         [&] {
             std::string f = good;
             f[end - 12] = 9;
             return f;
         }},
        {"only a trailer", [&] { return good.substr(end - 24); }},
        {"foreign bytes", [&] { return std::string(100, 'x'); }},
        {"empty", [&] { return std::string(); }},
    };
    for (const Case& c : kCases) {
        std::string file = c.make();
        // Both outputs start with wrong values, so the checks below fail if a refusal merely
        // leaves them alone.
        std::vector<ResourceEntry> entries = {Entry('X', 1, "stale", "")};
        uint64 ownSize = 12345;
        EXPECT_FALSE(storage::ParseResourceFile(Bytes(file), file.size(), &entries, &ownSize))
            << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
        EXPECT_EQ(ownSize, file.size()) << c.what << ": all bytes are the file's own";
    }
}

TEST(ResourceArchiveTest, TableChecks)
{
    // Header 16 bytes; the first entry's fields at 16 (type), 20 (id), 24 (offset), 32 (size),
    // 40 (name length), 42 (name).
    std::string built = storage::BuildResourceArchive({Entry('RAWT', 1, "ab", "payload")});
    // The trailer is cut off because ParseResourceArchive expects the archive by itself.
    const std::string archive = built.substr(0, built.size() - storage::kResourceTrailerSize);

    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // The one entry takes 26 bytes of fixed fields and 2 of name, so its table is 28 bytes long
    // and a table size of 29 leaves one byte unaccounted for. Setting the high word adds
    // 4294967296 to the offset, which a reader that kept only the low half would miss.
    const Case kCases[] = {
        {"count larger than the table", [](std::string& a) { Put32(a, 8, 2); }},
        {"count absurd", [](std::string& a) { Put32(a, 8, 0xffffffff); }},
        {"table beyond the archive", [](std::string& a) { Put32(a, 12, 0xffff); }},
        {"table larger than its entries", [](std::string& a) { Put32(a, 12, 29); }},
        {"name beyond the table", [](std::string& a) { a[40] = 50; }},
        {"name with a zero byte", [](std::string& a) { a[43] = '\0'; }},
        {"data inside the table", [](std::string& a) { Put32(a, 24, 20); }},
        {"data beyond the archive", [](std::string& a) { Put32(a, 32, 1000); }},
        {"offset past the end", [](std::string& a) { Put32(a, 24, 0xfffffff0); }},
        {"offset high word", [](std::string& a) { Put32(a, 28, 1); }},
        {"bad magic", [](std::string& a) { a[0] = 'X'; }},
    };
    std::vector<ResourceEntry> entries;
    // The undamaged archive must parse first; otherwise each case below could fail for some other
    // reason. It also leaves an entry in the list for the first case to clear.
    ASSERT_TRUE(storage::ParseResourceArchive(Bytes(archive), archive.size(), &entries));
    for (const Case& c : kCases) {
        std::string damaged = archive;
        c.damage(damaged);
        EXPECT_FALSE(storage::ParseResourceArchive(Bytes(damaged), damaged.size(), &entries))
            << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
    }

    // The builder accepts two entries with the same type and id, so refusing the pair is up to the
    // parser.
    std::string twice =
        storage::BuildResourceArchive({Entry('RAWT', 1, "", "a"), Entry('RAWT', 1, "", "b")});
    twice.resize(twice.size() - storage::kResourceTrailerSize);
    EXPECT_FALSE(storage::ParseResourceArchive(Bytes(twice), twice.size(), &entries))
        << "a (type, id) pair given twice";
}

} // namespace
