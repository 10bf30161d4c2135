/*
 * Checks how type strings are judged and compared, and which type a file reports. A node's type
 * comes from its content while nothing is stored, from the stored attribute once SetType has run,
 * and from the content again after a forced update_mime_info. The node tests read each result back
 * through a new BNode, so they see what reached the disk.
 */
#include "kits/storage/MimeType.h"

#include "kits/storage/Node.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(MimeTypeTest, Validity)
{
    struct Case {
        const char* type;
        bool valid;
    };
    // A supertype alone is valid. With a slash there must be text on both sides and no second
    // slash, and neither a space nor a parameter after a semicolon is accepted.
    const Case kCases[] = {
        {"text/plain", true},
        {"application/x-vnd.Kelvaris.Pulsarion", true},
        {"text", true},
        {"text/", false},
        {"/plain", false},
        {"text/plain/x", false},
        {"text/pl ain", false},
        {"text/plain;x", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(BMimeType::IsValid(c.type), c.valid) << (c.type ? c.type : "(null)");
    // This many characters would leave no room for the zero byte in a buffer of
    // B_MIME_TYPE_LENGTH.
    EXPECT_FALSE(BMimeType::IsValid(std::string(B_MIME_TYPE_LENGTH, 'a').c_str()));

    // Comparison ignores case but the text is kept as given, which is why the supertype comes back
    // as Text.
    BMimeType type("Text/Plain");
    EXPECT_TRUE(type == "text/plain");
    BMimeType super;
    ASSERT_EQ(type.GetSupertype(&super), B_OK);
    EXPECT_STREQ(super.Type(), "Text");
    EXPECT_TRUE(super.Contains(&type));
    char app[B_MIME_TYPE_LENGTH];
    EXPECT_EQ(type.GetPreferredApp(app), B_ENTRY_NOT_FOUND);
}

class NodeInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }

    // Opens the path afresh on each call. Failure gives a marker string, so a mismatch prints
    // readably, and the local array is copied into the returned string before it goes away.
    std::string TypeOf(const std::string& path)
    {
        BNode node(path.c_str());
        BNodeInfo info(&node);
        char type[B_MIME_TYPE_LENGTH];
        return info.GetType(type) == B_OK ? type : "(error)";
    }

    StorageSandbox fBox;
};

TEST_F(NodeInfoTest, TypesFromContentWhenNoneIsStored)
{
    std::string text = fBox.Path("notes");
    StorageSandbox::Write(text, "just some words\nand a second line\n");
    std::string link = fBox.Path("link");
    ASSERT_EQ(symlink(text.c_str(), link.c_str()), 0);
    // None of these names has an extension, so the answer has to come from the content or the kind
    // of node. The link must report its own type and not the text/plain of its target.
    std::string exe = fBox.Path("exe");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, exe));

    struct Case {
        std::string path;
        const char* type;
    };
    const Case kCases[] = {
        {text, "text/plain"},
        {fBox.Path("home"), B_DIRECTORY_MIME_TYPE},
        {link, B_SYMLINK_MIME_TYPE},
        {exe, B_APP_MIME_TYPE},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TypeOf(c.path), c.type) << c.path;
}

TEST_F(NodeInfoTest, StoredTypeWinsAndMimeInfoUpdatesIt)
{
    if (!fBox.HasUserAttributes())
        GTEST_SKIP() << "the file system under the test folder keeps no user attributes";
    std::string text = fBox.Path("notes");
    StorageSandbox::Write(text, "plain words\n");
    {
        BNode node(text.c_str());
        BNodeInfo info(&node);
        // The malformed type is refused before anything valid is stored; the value read back later
        // is the one set on the next line.
        EXPECT_EQ(info.SetType("bad type"), B_BAD_VALUE);
        ASSERT_EQ(info.SetType("application/x-results"), B_OK);
        ASSERT_EQ(info.SetPreferredApp("application/x-vnd.Kelvaris.Pulsarion"), B_OK);
        char app[B_MIME_TYPE_LENGTH];
        ASSERT_EQ(info.GetPreferredApp(app), B_OK);
        EXPECT_STREQ(app, "application/x-vnd.Kelvaris.Pulsarion");
    }
    EXPECT_EQ(TypeOf(text), "application/x-results");

    // The last argument decides: false keeps the stored type, true replaces it with the one found
    // from the content.
    EXPECT_EQ(update_mime_info(text.c_str(), false, true, false), B_OK);
    EXPECT_EQ(TypeOf(text), "application/x-results");
    EXPECT_EQ(update_mime_info(text.c_str(), false, true, true), B_OK);
    EXPECT_EQ(TypeOf(text), "text/plain");

    BNode node(text.c_str());
    BNodeInfo info(&node);
    // A null type removes the attribute altogether instead of storing an empty one.
    ASSERT_EQ(info.SetType(nullptr), B_OK);
    attr_info attr;
    EXPECT_EQ(node.GetAttrInfo("BEOS:TYPE", &attr), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(update_mime_info(fBox.Path("absent").c_str(), false, true, true), B_ENTRY_NOT_FOUND);
}

} // namespace
