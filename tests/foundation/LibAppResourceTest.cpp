/*
 * Packs files and raw data into the resources of an application file, then reads them back through
 * a freshly opened LibAppResource. The tests that write do so inside an inner block, so the
 * writing object is gone before another one opens the file or StillRuns checks that the program
 * still starts. Binary supplies reproducible content, and TempEntries lets a test compare the
 * temporary folder before and after a call.
 */
#include "foundation/LibAppResource.h"

#include "kits/support/TypeConstants.h"
#include "kits/storage/AppFileFixture.h"

#include <cstdlib>
#include <dirent.h>
#include <set>

namespace {

class LibAppResourceTest : public AppFileFixture {
protected:
    // Names in the temporary folder, without those that start with a dot, which also drops "." and
    // "..". A folder that can't be opened gives an empty set, not a failure.
    std::set<std::string> TempEntries() const
    {
        std::set<std::string> names;
        DIR* dir = opendir(TempFolder().c_str());
        if (dir == nullptr)
            return names;
        while (struct dirent* d = readdir(dir)) {
            if (d->d_name[0] != '.')
                names.insert(d->d_name);
        }
        closedir(dir);
        return names;
    }
};

// Repeatable pseudo-random bytes: the unsigned state wraps at 32 bits and its top byte is taken at
// each step. Seed 1 gives state 1015568748 first, and shifting that right by 24 gives 60, the
// character '<'.
std::string Binary(size_t size, int seed)
{
    std::string data(size, '\0');
    uint32 state = static_cast<uint32>(seed);
    for (char& c : data) {
        state = state * 1664525 + 1013904223;
        c = static_cast<char>(state >> 24);
    }
    return data;
}

TEST_F(LibAppResourceTest, PackedFileComesBackAndTheProgramStillRuns)
{
    const std::string content = Binary(50000, 1);
    std::string packed = fBox.Path("home/Pulsarion.help");
    StorageSandbox::Write(packed, content);
    {
        LibAppResource resources(2);
        ASSERT_EQ(resources.InitCheck(), B_OK);
        ASSERT_TRUE(resources.AddEntry(packed.c_str(), 2002, "Pulsarion.help", 9));
    }
    EXPECT_TRUE(StillRuns());

    // Opened with 0, which reads only; 2 above allowed writing. The last test shows that a copy
    // into such an object fails.
    LibAppResource resources(0ul);
    std::string out = fBox.Path("home/extracted.help");
    ASSERT_TRUE(resources.ExtractEntry(2002, out.c_str(), true));
    EXPECT_EQ(StorageSandbox::Read(out), content);
    std::string zip = fBox.Path("home/extracted.zip");
    // The last argument chooses the form: true delivers the unpacked file, false the archive
    // itself, recognised by the "PK" signature that starts a ZIP file.
    ASSERT_TRUE(resources.ExtractEntry(2002, zip.c_str(), false));
    EXPECT_TRUE(StorageSandbox::Read(zip).starts_with("PK\x03\x04"));
    EXPECT_FALSE(TempEntries().count("zip_resource_file.zip")) << "the scratch archive stayed";
}

TEST_F(LibAppResourceTest, PackingTwiceWithOneIdKeepsOneResourceWithTheSecondFile)
{
    std::string first = fBox.Path("home/first"), second = fBox.Path("home/second");
    StorageSandbox::Write(first, "the first file");
    StorageSandbox::Write(second, "the second file, somewhat longer");
    {
        LibAppResource resources(2);
        ASSERT_TRUE(resources.AddEntry(first.c_str(), 7, "first", 9));
        ASSERT_TRUE(resources.AddEntry(second.c_str(), 7, "second", 9));
    }
    LibAppResource resources(0ul);
    int count = 0;
    type_code type;
    int32 id;
    // Goes by index until GetResourceInfo returns false. Both type and id must match, so other
    // resources of the program don't disturb the count.
    for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, nullptr, nullptr); i++)
        count += type == B_RAW_TYPE && id == 7;
    EXPECT_EQ(count, 1);
    std::string out = fBox.Path("home/out");
    ASSERT_TRUE(resources.ExtractEntry(7, out.c_str(), true));
    EXPECT_EQ(StorageSandbox::Read(out), "the second file, somewhat longer");
    EXPECT_TRUE(StillRuns());
}

TEST_F(LibAppResourceTest, ExtractingAMissingIdCreatesNothing)
{
    // Taken before the call, so files already lying in the folder don't matter; only a change made
    // by the extraction does.
    std::set<std::string> before = TempEntries();
    LibAppResource resources(0ul);
    std::string out = fBox.Path("home/never");
    EXPECT_FALSE(resources.ExtractEntry(404, out.c_str(), true));
    EXPECT_FALSE(StorageSandbox::Exists(out));
    EXPECT_EQ(TempEntries(), before);
}

// With the entry name "kv:help" the call succeeds, but the content is looked for in the temporary
// folder, under the name of the packed file and not under the path passed in.
TEST_F(LibAppResourceTest, TheHelpsNameLeavesItsMemberInTheTemporaryFolder)
{
    std::string help = fBox.Path("home/Pulsarion.help");
    StorageSandbox::Write(help, "<help/>\n");
    {
        LibAppResource resources(2);
        ASSERT_TRUE(resources.AddEntry(help.c_str(), 2002, "kv:help", 9));
    }
    LibAppResource resources(0ul);
    std::string out = fBox.Path("home/not delivered");
    EXPECT_TRUE(resources.ExtractEntry(2002, out.c_str(), true));
    EXPECT_EQ(StorageSandbox::Read(TempFolder() + "/Pulsarion.help"), "<help/>\n");
}

TEST_F(LibAppResourceTest, StringsAndCopies)
{
    {
        LibAppResource resources(2);
        // The length includes the terminating zero here: four letters and the zero make 5.
        // Resource 2 is a lone zero, and resource 3 is stored with no zero at all.
        ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 1, "text", 5, "one"), B_OK);
        ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 2, "", 1), B_OK);
        ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 3, "no zero", 7), B_OK);
    }
    LibAppResource resources(0ul);
    char* text = resources.FindString(1);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "text");
    // FindString hands over a buffer that the caller must release with free.
    free(text);
    // An empty string gives null just as an absent id does, so callers can't tell the two apart.
    EXPECT_EQ(resources.FindString(2), nullptr);
    EXPECT_EQ(resources.FindString(9), nullptr);
    text = resources.FindString(3);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "no zero");
    free(text);

    std::string other = fBox.Path("home/other app");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, other));
    {
        LibAppResource target(other.c_str(), 2);
        EXPECT_TRUE(resources.CopyResource(1, B_STRING_TYPE, target));
        // Copying an id that doesn't exist reports success and adds nothing, so true doesn't prove
        // that the target has the resource.
        EXPECT_TRUE(resources.CopyResource(99, B_STRING_TYPE, target));
        EXPECT_FALSE(target.HasResource(B_STRING_TYPE, 99));
    }
    // Reads the other file again after the writer has gone, and finds the copy under its old name
    // and id.
    LibAppResource copied(other.c_str(), 0);
    int32 id = 0;
    size_t size = 0;
    EXPECT_TRUE(copied.GetResourceInfo(B_STRING_TYPE, "one", &id, &size));
    EXPECT_EQ(id, 1);

    LibAppResource readOnly(0ul);
    EXPECT_FALSE(readOnly.CopyResource(1, B_STRING_TYPE, readOnly)) << "a read-only target";
    LibAppResource nowhere(fBox.Path("no/such/file").c_str(), 0);
    EXPECT_NE(nowhere.InitCheck(), B_OK);
}

} // namespace
