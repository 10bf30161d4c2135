#include "kits/support/TypeConstants.h"
#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/File.h"
#include "kits/storage/Node.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Attributes are kept as user extended attributes, so these tests are skipped where the file
// system has none. A skip in SetUp also keeps the test body from running.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fBox.Ok());
        if (!fBox.HasUserAttributes())
            GTEST_SKIP() << "the file system under the test folder keeps no user attributes";
        fFile = fBox.Path("node");
        StorageSandbox::Write(fFile, "content");
    }

    StorageSandbox fBox;
    std::string fFile;
};

TEST_F(NodeTest, TypedValuesRoundTripAndCarryTheirType)
{
    BNode node(fFile.c_str());
    ASSERT_EQ(node.InitCheck(), B_OK);
    // Four different bytes, so a changed byte order would not go unnoticed.
    const int32 number = 0x01020304;
    ASSERT_EQ(node.WriteAttr("kv:number", B_INT32_TYPE, 0, &number, sizeof(number)), 4);
    int32 back = 0;
    EXPECT_EQ(node.ReadAttr("kv:number", B_INT32_TYPE, 0, &back, sizeof(back)), 4);
    EXPECT_EQ(back, number);
    attr_info info;
    ASSERT_EQ(node.GetAttrInfo("kv:number", &info), B_OK);
    EXPECT_EQ(info.type, static_cast<uint32>(B_INT32_TYPE));
    EXPECT_EQ(info.size, 4);

    // On disk: the type code's four characters, then the data.
    char raw[16];
    // Eight bytes are four of type code and four of data. GetAttrInfo above reports 4 because the
    // prefix is not counted as part of the value.
    ASSERT_EQ(getxattr(fFile.c_str(), "user.kv:number", raw, sizeof(raw)), 8);
    EXPECT_EQ(std::string(raw, 4), "LONG");

    EXPECT_EQ(node.ReadAttr("missing", B_INT32_TYPE, 0, &back, sizeof(back)), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(node.RemoveAttr("missing"), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(node.WriteAttr("", B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
}

TEST_F(NodeTest, OffsetWritesGrowTheValueAndOffsetZeroReplacesIt)
{
    BNode node(fFile.c_str());
    ASSERT_EQ(node.WriteAttr("blob", B_RAW_TYPE, 0, "abcdef", 6), 6);
    // The value is 6 bytes long and the write starts at 8, so bytes 6 and 7 must be filled with
    // zeros and the size becomes 10.
    ASSERT_EQ(node.WriteAttr("blob", B_RAW_TYPE, 8, "XY", 2), 2);
    char buffer[16] = {};
    ASSERT_EQ(node.ReadAttr("blob", B_RAW_TYPE, 0, buffer, sizeof(buffer)), 10);
    EXPECT_EQ(std::string(buffer, 10), std::string("abcdef\0\0XY", 10));
    EXPECT_EQ(node.ReadAttr("blob", B_RAW_TYPE, 4, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), std::string("ef\0", 3));
    // Reading exactly at the end gives 0 bytes, not an error.
    EXPECT_EQ(node.ReadAttr("blob", B_RAW_TYPE, 10, buffer, 3), 0);

    // A write at offset zero starts the value over: one byte remains of the ten, not a patched
    // first byte.
    ASSERT_EQ(node.WriteAttr("blob", B_RAW_TYPE, 0, "z", 1), 1);
    attr_info info;
    ASSERT_EQ(node.GetAttrInfo("blob", &info), B_OK);
    EXPECT_EQ(info.size, 1);
}

TEST_F(NodeTest, TypeAttributeIsTheFreedesktopOne)
{
    BNode node(fFile.c_str());
    // The caller passes 11 bytes with the closing zero and is told 11 were written, but the stored
    // value is the 10 characters alone, with no type code in front, as other desktop programs
    // expect.
    ASSERT_EQ(node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, "text/plain", 11), 11);
    char raw[32] = {};
    ASSERT_EQ(getxattr(fFile.c_str(), "user.mime_type", raw, sizeof(raw)), 10);
    EXPECT_STREQ(raw, "text/plain");

    // Now the other way round: a value set from outside, 9 bytes with no zero, is read as 10
    // because ReadAttr adds the terminator back.
    ASSERT_EQ(setxattr(fFile.c_str(), "user.mime_type", "image/png", 9, 0), 0);
    char type[32] = {};
    EXPECT_EQ(node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type, sizeof(type)), 10);
    EXPECT_STREQ(type, "image/png");
    attr_info info;
    ASSERT_EQ(node.GetAttrInfo("BEOS:TYPE", &info), B_OK);
    EXPECT_EQ(info.type, static_cast<uint32>(B_MIME_STRING_TYPE));

    ASSERT_EQ(node.WriteAttr("other", B_STRING_TYPE, 0, "x", 2), 2);
    std::set<std::string> names;
    char name[B_ATTR_NAME_LENGTH];
    // The listing must give the BEOS:TYPE name and not the user.mime_type it is stored under. A
    // set is used because the order of names is not part of the check.
    while (node.GetNextAttrName(name) == B_OK)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"BEOS:TYPE", "other"}));
    // The loop above ran to the end, so without a rewind the next call would find nothing.
    EXPECT_EQ(node.RewindAttrs(), B_OK);
    EXPECT_EQ(node.GetNextAttrName(name), B_OK);
}

TEST_F(NodeTest, LinksAreNodesOfTheirOwn)
{
    std::string link = fBox.Path("link");
    ASSERT_EQ(symlink(fFile.c_str(), link.c_str()), 0);
    BNode node(link.c_str());
    ASSERT_EQ(node.InitCheck(), B_OK);
    EXPECT_TRUE(node.IsSymLink());
    // BNode opens the link itself, and Linux does not allow user attributes on symbolic links.
    EXPECT_EQ(node.WriteAttr("a", B_RAW_TYPE, 0, "x", 1), B_UNSUPPORTED);

    // A file opened through the link reaches the file's attributes.
    BFile file(link.c_str(), B_READ_ONLY);
    ASSERT_EQ(file.InitCheck(), B_OK);
    // The file was opened read-only, yet the attribute write must work: Linux checks the file's
    // permissions for this, not the mode of the descriptor.
    ASSERT_EQ(file.WriteAttr("a", B_RAW_TYPE, 0, "x", 1), 1);
    char back = 0;
    EXPECT_EQ(BNode(fFile.c_str()).ReadAttr("a", B_RAW_TYPE, 0, &back, 1), 1);
    EXPECT_EQ(BNode(fBox.Path("absent").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
}

// Needs no extended attributes, so unlike NodeTest it runs on any file system that can hold the
// sandbox.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    StorageSandbox fBox;
};

TEST_F(FileTest, OpenModes)
{
    std::string existing = fBox.Path("existing");
    StorageSandbox::Write(existing, "old");
    struct Case {
        const char* name;
        uint32 mode;
        status_t status;
        std::string contentAfter;
    };
    // The rows run in order on the same files. The row that erases existing must stay behind the
    // two that expect its old content.
    const Case kCases[] = {
        {"existing", B_READ_ONLY, B_OK, "old"},
        {"missing", B_READ_ONLY, B_ENTRY_NOT_FOUND, ""},
        {"created", B_WRITE_ONLY | B_CREATE_FILE, B_OK, ""},
        {"existing", B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, "old"},
        {"existing", B_READ_WRITE | B_ERASE_FILE, B_OK, ""},
        {"", B_READ_ONLY, B_IS_A_DIRECTORY, ""},
        {"existing", 3, B_BAD_VALUE, ""},
    };
    for (const Case& c : kCases) {
        std::string path = fBox.Path(c.name);
        BFile file(path.c_str(), c.mode);
        EXPECT_EQ(file.InitCheck(), c.status) << c.name << " " << c.mode;
        // Content is compared only where the expected status means there is a file to read.
        if (c.status == B_OK || c.status == B_FILE_EXISTS) {
            EXPECT_EQ(StorageSandbox::Read(path), c.contentAfter) << c.name;
        }
    }
}

TEST_F(FileTest, ExclusiveCreateDoesNotFollowAPlantedLink)
{
    std::string victim = fBox.Path("victim");
    StorageSandbox::Write(victim, "precious");
    std::string scratch = fBox.Path("scratch");
    ASSERT_EQ(symlink(victim.c_str(), scratch.c_str()), 0);
    BFile file(scratch.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
    // Exclusive creation counts the link itself as an existing entry, so the open fails before the
    // target is touched.
    EXPECT_EQ(file.InitCheck(), B_FILE_EXISTS);
    EXPECT_EQ(StorageSandbox::Read(victim), "precious");
}

TEST_F(FileTest, ReadsWritesAndSizes)
{
    BFile file(fBox.Path("bytes").c_str(), B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_TRUE(file.IsReadable());
    EXPECT_TRUE(file.IsWritable());
    EXPECT_EQ(file.Write("hello world", 11), 11);
    EXPECT_EQ(file.Position(), 11);
    // Only byte 6 is replaced, turning hello world into hello World, which the read at offset 0
    // then confirms.
    EXPECT_EQ(file.WriteAt(6, "W", 1), 1);
    char buffer[16] = {};
    EXPECT_EQ(file.ReadAt(0, buffer, sizeof(buffer)), 11);
    EXPECT_STREQ(buffer, "hello World");
    // Eleven bytes less five gives position 6, the start of World.
    EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
    EXPECT_EQ(file.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "World");
    EXPECT_EQ(file.SetSize(5), B_OK);
    off_t size = 0;
    EXPECT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 5);

    BFile readOnly(fBox.Path("bytes").c_str(), B_READ_ONLY);
    EXPECT_FALSE(readOnly.IsWritable());
    // Any negative result will do; the test does not tie itself to one error code.
    EXPECT_LT(readOnly.Write("x", 1), 0);
}

TEST_F(FileTest, DirectoryListsCreatesAndContains)
{
    BDirectory dir(fBox.Root().c_str());
    ASSERT_EQ(dir.InitCheck(), B_OK);
    BFile made;
    ASSERT_EQ(dir.CreateFile("f1", &made), B_OK);
    // The third argument asks for failure when the file exists, and f1 was made just above.
    EXPECT_EQ(dir.CreateFile("f1", NULL, true), B_FILE_EXISTS);
    BDirectory sub;
    ASSERT_EQ(dir.CreateDirectory("sub", &sub), B_OK);
    ASSERT_EQ(sub.CreateFile("inner", NULL), B_OK);

    std::set<std::string> names;
    BEntry entry;
    while (dir.GetNextEntry(&entry) == B_OK) {
        char name[B_FILE_NAME_LENGTH];
        entry.GetName(name);
        names.insert(name);
    }
    EXPECT_TRUE(names.count("f1") && names.count("sub") && names.count("home"));
    EXPECT_FALSE(names.count(".") || names.count(".."));
    // The count must leave out the dot entries too, and must be complete even though the listing
    // has already run to its end.
    EXPECT_EQ(dir.CountEntries(), static_cast<int32>(names.size()));

    EXPECT_TRUE(dir.Contains("sub/inner", B_FILE_NODE));
    EXPECT_FALSE(dir.Contains("sub", B_FILE_NODE));
    EXPECT_TRUE(dir.Contains("sub", B_DIRECTORY_NODE));
    EXPECT_FALSE(dir.Contains("absent"));
    // An absolute path to an existing file that lies outside sub, so existence alone must not
    // count as containment.
    EXPECT_FALSE(sub.Contains(fBox.Path("f1").c_str()));

    EXPECT_EQ(BDirectory(fBox.Path("f1").c_str()).InitCheck(), B_NOT_A_DIRECTORY);
    // Creates the missing parents as well. The second, identical call shows an existing folder is
    // success, while a plain file in the way is an error.
    EXPECT_EQ(create_directory(fBox.Path("x/y/z").c_str(), 0700), B_OK);
    EXPECT_EQ(create_directory(fBox.Path("x/y/z").c_str(), 0700), B_OK);
    EXPECT_EQ(create_directory(fBox.Path("f1/z").c_str(), 0700), B_NOT_A_DIRECTORY);
}

// The stored forms apart from any file system: what another program may have left there.
TEST(AttrEncoding, ForeignValuesAndListsReadAsWhatTheyAre)
{
    const std::string typed = storage::AttrXattrName("kv:benchmark");
    const std::string type = storage::AttrXattrName("BEOS:TYPE");
    EXPECT_EQ(typed, "user.kv:benchmark");
    EXPECT_EQ(type, "user.mime_type");
    EXPECT_EQ(storage::AttrXattrName(""), "");
    EXPECT_EQ(storage::AttrXattrName(std::string(251, 'n').c_str()), "");

    struct Case {
        const std::string* xattr;
        std::string value;
        type_code type;
        std::string data;
    };
    const Case kCases[] = {
        {&typed,
         std::string("TSTR"
                     "abc",
                     7),
         'TSTR', "abc"},
        {&typed, "ab", B_RAW_TYPE, "ab"}, // shorter than a type code: raw
        {&typed, "", B_RAW_TYPE, ""},
        {&type, std::string("text/plain\0junk", 15), B_MIME_STRING_TYPE,
         std::string("text/plain\0", 11)},
        {&type, "", B_MIME_STRING_TYPE, std::string(1, '\0')},
    };
    for (const Case& c : kCases) {
        type_code found = 0;
        std::string data;
        storage::DecodeAttrValue(*c.xattr, c.value, &found, &data);
        EXPECT_EQ(found, c.type) << c.value;
        EXPECT_EQ(data, c.data) << c.value;
        type_code again = 0;
        std::string dataAgain;
        storage::DecodeAttrValue(*c.xattr, storage::EncodeAttrValue(*c.xattr, found, data), &again,
                                 &dataAgain);
        EXPECT_EQ(again, found) << c.value;
        EXPECT_EQ(dataAgain, data) << c.value;
    }

    // A list without its last zero byte, with names of other namespaces and an empty one.
    const std::string list("user.mime_type\0security.selinux\0\0user.a\0user.last", 50);
    EXPECT_EQ(storage::AttrNamesOfXattrList(list),
              (std::vector<std::string>{"BEOS:TYPE", "a", "last"}));
}

} // namespace
