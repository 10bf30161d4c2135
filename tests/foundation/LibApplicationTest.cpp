/*
 * Checks the functions that read and write an application's version, signature and supported
 * types, on the application file the fixture provides. Values written by one function are read
 * back by its counterpart or through BAppFileInfo, which shows that they reached the file itself.
 * Missing, foreign and unchanged files are covered as well.
 */
#include "foundation/LibApplication.h"

#include "foundation/LibStringList.h"
#include "kits/storage/AppFileFixture.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/Entry.h"
#include "kits/storage/File.h"

namespace {

using LibApplicationTest = AppFileFixture;

TEST_F(LibApplicationTest, VersionTextWithVarietySuffixes)
{
    EXPECT_STREQ(LibGetAppVersion(nullptr), "") << "no version record yet";
    // The variety picks the suffix and the internal number follows it unless it is 0, so 2 with 3
    // gives "Beta 3" and 3 with 0 plain "Gamma". Variety 5 and the unknown 9 add nothing.
    struct Case {
        uint32 variety;
        uint32 internal;
        const char* text;
    };
    const Case kCases[] = {
        {5, 0, "1.2.6"},           {2, 3, "1.2.6 Beta 3"}, {0, 0, "1.2.6 Dev"},
        {1, 12, "1.2.6 Alpha 12"}, {3, 0, "1.2.6 Gamma"},  {4, 1, "1.2.6 Gold 1"},
        {9, 0, "1.2.6"},
    };
    for (const Case& c : kCases) {
        // Each round overwrites the version of the round before, so a suffix left over from a
        // longer text would show up in the next comparison.
        ASSERT_TRUE(LibSetAppVersion(1, 2, 6, "BeOS benchmark", nullptr, c.variety, c.internal));
        EXPECT_STREQ(LibGetAppVersion(nullptr), c.text);
        EXPECT_STREQ(LibGetAppVersion(fApp.c_str()), c.text);
    }
    EXPECT_TRUE(StillRuns());

    BFile file(fApp.c_str(), B_READ_ONLY);
    BAppFileInfo info(&file);
    version_info version;
    ASSERT_EQ(info.GetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
    EXPECT_STREQ(version.short_info, "BeOS benchmark");
    // The null long text passed above is stored as an empty string.
    EXPECT_STREQ(version.long_info, "");
    EXPECT_STREQ(LibGetAppVersion(fBox.Path("no/such").c_str()), "");
}

TEST_F(LibApplicationTest, WritingTheSameVersionAtEveryStartLeavesTheFileAlone)
{
    ASSERT_TRUE(LibSetAppVersion(1, 2, 6, "BeOS benchmark", "long", 5, 0));
    // The inode would change if the file were replaced, and the modification time if it were
    // written in place. Both must stay the same when the version is already there.
    ino_t written = Inode();
    struct stat before;
    ASSERT_EQ(stat(fApp.c_str(), &before), 0);
    ASSERT_TRUE(LibSetAppVersion(1, 2, 6, "BeOS benchmark", "long", 5, 0));
    struct stat after;
    ASSERT_EQ(stat(fApp.c_str(), &after), 0);
    EXPECT_EQ(Inode(), written);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mode, before.st_mode);

    // Without any write permission on the file the new version must still get in, and the mode
    // must come out as it was.
    ASSERT_EQ(chmod(fApp.c_str(), 0555), 0);
    ASSERT_TRUE(LibSetAppVersion(1, 2, 7, "", "", 5, 0));
    ASSERT_EQ(stat(fApp.c_str(), &after), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(after.st_mode & 07777, 0555u) << "the rewrite kept the file's mode";
}

TEST_F(LibApplicationTest, SignatureOnlyOfApplications)
{
    {
        // The block closes the file before the signature is read through its path.
        BFile file(fApp.c_str(), B_READ_WRITE);
        BAppFileInfo info(&file);
        ASSERT_EQ(info.SetSignature("application/x-vnd.Kelvaris.Pulsarion"), B_OK);
    }
    std::string text = fBox.Path("home/notes");
    StorageSandbox::Write(text, "words\n");
    struct Case {
        std::string path;
        bool ok;
        const char* signature;
    };
    const Case kCases[] = {
        {fApp, true, "application/x-vnd.Kelvaris.Pulsarion"},
        {text, false, ""},
        {fBox.Path("home/absent"), false, ""},
    };
    for (const Case& c : kCases) {
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(c.path.c_str(), &ref), B_OK);
        // Filled beforehand, so the empty string expected on failure proves that the function
        // cleared the buffer and didn't just leave it alone.
        char signature[B_MIME_TYPE_LENGTH] = "junk";
        EXPECT_EQ(LibGetAppSignature(ref, signature), c.ok) << c.path;
        EXPECT_STREQ(signature, c.signature);
    }
}

TEST_F(LibApplicationTest, SupportedTypesKeepTheirOrder)
{
    LibStringList none;
    EXPECT_EQ(LibGetAppSupportedTypes(none), 0);
    LibStringList types;
    types.Add("text/plain");
    types.Add("application/zip");
    types.Add("application/x-tar");
    ASSERT_TRUE(LibSetAppSupportedTypes(types));
    LibStringList back;
    back.Add("already here");
    // Reading appends to the list, and the result counts the whole list: one entry already there
    // plus three types make 4.
    EXPECT_EQ(LibGetAppSupportedTypes(back), 4);
    std::vector<std::string> texts;
    // First and Next keep their position inside the list, so a second walk over the same list
    // can't be nested in this one.
    for (LibString* s = back.First(); s; s = back.Next())
        texts.push_back(static_cast<const char*>(*s));
    EXPECT_EQ(texts, (std::vector<std::string>{"already here", "text/plain", "application/zip",
                                               "application/x-tar"}));
}

} // namespace
