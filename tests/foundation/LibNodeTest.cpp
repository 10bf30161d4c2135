/*
 * Exercises LibNode's attribute helpers against a real file: typed values, flattened messages and
 * whole files packed into attributes are written and read back through the same node. Each test
 * gets its own sandbox with one file in it, and that file carries the attributes. Besides the
 * round trips, the tests pin down failure behaviour: a missing or damaged attribute answers false
 * or 0 and leaves the caller's variable as it was.
 */
#include "foundation/LibNode.h"

#include "kits/app/Message.h"
#include "kits/support/TypeConstants.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

namespace {

class LibNodeTest : public ::testing::Test {
protected:
    // A failed assertion or a skip here keeps the test body from running, so the tests may assume
    // that attributes work and that the file exists.
    void SetUp() override
    {
        ASSERT_TRUE(fBox.Ok());
        if (!fBox.HasUserAttributes())
            GTEST_SKIP() << "the file system under the test folder keeps no user attributes";
        fPath = fBox.Path("node");
        StorageSandbox::Write(fPath, "n");
    }

    StorageSandbox fBox;
    std::string fPath;
};

TEST_F(LibNodeTest, ValuesRoundTripAndMissingOnesAnswerFalse)
{
    LibNode node(fPath.c_str());
    ASSERT_TRUE(node.WriteStringAttr("kv:text", "some text"));
    LibString text;
    // The count includes the terminating null: nine characters plus one make 10, so 0 can stand
    // for a missing attribute.
    EXPECT_EQ(node.ReadStringAttr("kv:text", text), 10);
    EXPECT_STREQ(text, "some text");
    LibString kept("kept");
    EXPECT_EQ(node.ReadStringAttr("absent", kept), 0);
    EXPECT_STREQ(kept, "kept");

    ASSERT_TRUE(node.WriteBoolAttr("flag", true));
    bool flag = false;
    EXPECT_TRUE(node.ReadBoolAttr("flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(node.ReadBoolAttr("absent", flag));

    ASSERT_TRUE(node.WriteInt32Attr("count", -123456));
    int32 count = 0;
    EXPECT_TRUE(node.ReadInt32Attr("count", count));
    EXPECT_EQ(count, -123456);
    int32 untouched = 77;
    EXPECT_FALSE(node.ReadInt32Attr("absent", untouched));
    EXPECT_EQ(untouched, 77);
    attr_info info;
    ASSERT_EQ(node.GetAttrInfo("count", &info), B_OK);
    EXPECT_EQ(info.type, static_cast<uint32>(B_INT32_TYPE));
}

TEST_F(LibNodeTest, MessagesRoundTripAndDamageIsNotAMessage)
{
    LibNode node(fPath.c_str());
    BMessage stored(0);
    stored.AddString("results", "first record");
    stored.AddString("results", "second record");
    ASSERT_TRUE(node.WriteMessageAttr("kv:benchmark", stored));
    BMessage back;
    ASSERT_TRUE(node.ReadMessageAttr("kv:benchmark", back));
    const char* second = nullptr;
    EXPECT_EQ(back.FindString("results", 1, &second), B_OK);
    EXPECT_STREQ(second, "second record");

    // The 12 bytes are the text without its terminator. The attribute exists and can be read, so
    // the refusal below has to come from unpacking the content.
    ASSERT_EQ(node.WriteAttr("kv:damaged", B_RAW_TYPE, 0, "PMSG garbage", 12), 12);
    BMessage untouched('keep');
    EXPECT_FALSE(node.ReadMessageAttr("kv:damaged", untouched));
    EXPECT_EQ(untouched.what, static_cast<uint32>('keep'));
    EXPECT_FALSE(node.ReadMessageAttr("absent", untouched));
}

TEST_F(LibNodeTest, PacksAFileIntoAnAttributeAndBack)
{
    std::string source = fBox.Path("home/manual.help");
    const std::string content = "<help>\n  a small help file, packed and unpacked\n</help>\n";
    StorageSandbox::Write(source, content);
    LibNode node(fPath.c_str());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(node.CompressFile("manual.help", source.c_str()));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("zipped to ")) << said;

    std::string unpacked = fBox.Path("home/unpacked.help");
    ASSERT_TRUE(node.UncompressFile(unpacked.c_str(), "manual.help", true));
    EXPECT_EQ(StorageSandbox::Read(unpacked), content);
    std::string archive = fBox.Path("home/archive.zip");
    ASSERT_TRUE(node.UncompressFile(archive.c_str(), "manual.help", false));
    // A false last argument yields the stored archive itself, recognised by the signature that
    // opens a zip file's first entry.
    EXPECT_TRUE(StorageSandbox::Read(archive).starts_with("PK\x03\x04"));

    EXPECT_FALSE(node.UncompressFile(unpacked.c_str(), "absent", true));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(node.CompressFile("x", fBox.Path("no/such").c_str()));
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "LibNode::CompressFile: " + fBox.Path("no/such") + " does not exist\n");
}

TEST_F(LibNodeTest, AFileTooLargeForTheAttributesIsRefusedWhole)
{
    std::string big = fBox.Path("big");
    // Pseudo-random bytes hardly compress, so the archive stays near 262144 bytes. The fixed seed
    // gives the same content on each run.
    std::string noise(256 * 1024, '\0');
    uint32 state = 12345;
    for (char& c : noise) {
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 16);
    }
    StorageSandbox::Write(big, noise);
    LibNode node(fPath.c_str());
    testing::internal::CaptureStderr();
    bool packed = node.CompressFile("big", big.c_str());
    // The capture has to end before the skip below can leave the test.
    testing::internal::GetCapturedStderr();
    if (packed)
        GTEST_SKIP() << "this file system takes attributes of 256 KiB";
    attr_info info;
    EXPECT_EQ(node.GetAttrInfo("big", &info), B_ENTRY_NOT_FOUND) << "a partial archive was left";
}

} // namespace
