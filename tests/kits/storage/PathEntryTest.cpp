#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageSandbox.h"
#include "kits/storage/StorageUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(PathTest, KeepsPathsAbsoluteAndClean)
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    std::string here = cwd;

    struct Case {
        const char* dir;
        const char* leaf;
        status_t status;
        std::string path;
        const char* leafName;
    };
    // Cleaning works on the text: in the first row the doubled slash and the dot vanish and c/..
    // cancels out, leaving /a/b/d. Climbing above the root stays at the root, a relative folder is
    // taken from the current one, and an absolute leaf is refused.
    const Case kCases[] = {
        {"/a//b/./c/../d/", nullptr, B_OK, "/a/b/d", "d"},
        {"/a", "b c/d", B_OK, "/a/b c/d", "d"},
        {"/", nullptr, B_OK, "/", ""},
        {"/..", "x", B_OK, "/x", "x"},
        {"rel", "leaf", B_OK, here + "/rel/leaf", "leaf"},
        {"/a", "/b", B_BAD_VALUE, "", nullptr},
        {"", nullptr, B_BAD_VALUE, "", nullptr},
        {nullptr, nullptr, B_BAD_VALUE, "", nullptr},
    };
    for (const Case& c : kCases) {
        BPath path(c.dir, c.leaf);
        ASSERT_EQ(path.InitCheck(), c.status) << (c.dir ? c.dir : "(null)");
        if (c.status != B_OK) {
            // A path that failed to set returns null, so the comparisons below must be skipped for
            // it.
            EXPECT_EQ(path.Path(), nullptr);
            continue;
        }
        EXPECT_EQ(std::string(path.Path()), c.path);
        EXPECT_STREQ(path.Leaf(), c.leafName);
    }
}

TEST(PathTest, ParentAppendAndSelfAssignment)
{
    BPath path("/one/two");
    BPath parent;
    ASSERT_EQ(path.GetParent(&parent), B_OK);
    EXPECT_STREQ(parent.Path(), "/one");
    BPath root("/");
    EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);

    EXPECT_EQ(path.Append("three/../four"), B_OK);
    EXPECT_STREQ(path.Path(), "/one/two/four");
    // A refused append must leave the old path in place, as the next line checks.
    EXPECT_EQ(path.Append("/abs"), B_BAD_VALUE);
    EXPECT_STREQ(path.Path(), "/one/two/four");

    // Setting a path from its own text must not read freed memory.
    path = path.Path();
    EXPECT_STREQ(path.Path(), "/one/two/four");
    // Both arguments point into the object's own text, so they have to be used before that text is
    // replaced. The leaf four is added once more to the full path.
    path.SetTo(path.Path(), path.Leaf());
    EXPECT_STREQ(path.Path(), "/one/two/four/four");
    EXPECT_TRUE(BPath("/x/y") == "/x/y");
    // Two unset paths count as equal.
    EXPECT_TRUE(BPath() == BPath());
}

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    StorageSandbox fBox;
};

TEST_F(EntryTest, ValidWhenItsFolderExists)
{
    std::string file = fBox.Path("file");
    StorageSandbox::Write(file, "12345");

    BEntry existing(file.c_str());
    EXPECT_EQ(existing.InitCheck(), B_OK);
    EXPECT_TRUE(existing.Exists());
    EXPECT_TRUE(existing.IsFile());
    off_t size = 0;
    EXPECT_EQ(existing.GetSize(&size), B_OK);
    EXPECT_EQ(size, 5);

    // The name does not exist but its folder does, so the entry is valid and could be used to
    // create it. Below, the folder itself is absent and the entry fails.
    BEntry missing(fBox.Path("nothing").c_str());
    EXPECT_EQ(missing.InitCheck(), B_OK);
    EXPECT_FALSE(missing.Exists());

    BEntry orphan(fBox.Path("no/such/folder").c_str());
    EXPECT_EQ(orphan.InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST_F(EntryTest, RefsRoundTripAndGoStaleWithTheirFolder)
{
    std::string folder = fBox.Path("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string file = folder + "/a name";
    StorageSandbox::Write(file, "x");

    entry_ref ref;
    ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);
    EXPECT_STREQ(ref.name, "a name");
    EXPECT_STREQ(ref.directory_path, folder.c_str());
    BPath path(&ref);
    ASSERT_EQ(path.InitCheck(), B_OK);
    EXPECT_EQ(std::string(path.Path()), file);

    // The folder replaced by another of the same name: the ref no longer names it.
    ASSERT_EQ(rename(folder.c_str(), fBox.Path("moved").c_str()), 0);
    // The first folder still exists under moved and so keeps its inode number. The new one must
    // therefore have a different number, which is how the stale ref can be told apart although its
    // path exists again.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    EXPECT_EQ(BEntry(&ref).InitCheck(), B_ENTRY_NOT_FOUND);

    // A ref made by hand without a node trusts its path; one that climbs out is refused.
    entry_ref manual;
    manual.set_name("a name");
    manual.set_directory_path(fBox.Path("moved").c_str());
    EXPECT_EQ(BEntry(&manual).InitCheck(), B_OK);
    manual.set_name("..");
    EXPECT_EQ(BEntry(&manual).InitCheck(), B_BAD_VALUE);
}

TEST_F(EntryTest, RenameRespectsClobberAndTraverseFollowsLinks)
{
    std::string a = fBox.Path("a"), b = fBox.Path("b");
    StorageSandbox::Write(a, "A");
    StorageSandbox::Write(b, "B");
    BEntry entry(a.c_str());
    // Without the clobber argument an existing target stops the rename, and neither file changes.
    EXPECT_EQ(entry.Rename("b"), B_FILE_EXISTS);
    EXPECT_EQ(StorageSandbox::Read(b), "B");
    EXPECT_EQ(entry.Rename("b", true), B_OK);
    EXPECT_EQ(StorageSandbox::Read(b), "A");
    // The entry follows its file: after the rename it names b, so the later MoveTo and Remove act
    // on the moved file.
    EXPECT_EQ(entry.AbsolutePath(), b);

    // link1 holds a relative target and link2 an absolute one, so following both must resolve b
    // against the folder that holds link1.
    ASSERT_EQ(symlink("b", fBox.Path("link1").c_str()), 0);
    ASSERT_EQ(symlink(fBox.Path("link1").c_str(), fBox.Path("link2").c_str()), 0);
    BEntry link(fBox.Path("link2").c_str());
    EXPECT_TRUE(link.IsSymLink());
    BEntry target(fBox.Path("link2").c_str(), true);
    EXPECT_EQ(target.AbsolutePath(), b);

    BDirectory dir(fBox.Root().c_str());
    EXPECT_EQ(entry.MoveTo(&dir, "c"), B_OK);
    EXPECT_TRUE(StorageSandbox::Exists(fBox.Path("c")));
    EXPECT_EQ(entry.Remove(), B_OK);
    EXPECT_FALSE(entry.Exists());
}

// Small files read whole; what is not a regular file of that size is never waited for.
TEST(ReadRegularFile, ReadsWholeSmallFilesAndRefusesTheRest)
{
    StorageSandbox box;
    ASSERT_TRUE(box.Ok());
    StorageSandbox::Write(box.Path("small"), "twelve bytes");
    ASSERT_EQ(mkfifo(box.Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(box.Path("folder").c_str(), 0700), 0);
    const struct {
        std::string path;
        size_t limit;
        bool ok;
    } kCases[] = {
        {box.Path("small"), 12, true}, {box.Path("small"), 11, false},
        {box.Path("fifo"), 100, false}, {box.Path("folder"), 100, false},
        {box.Path("missing"), 100, false},
    };
    for (const auto& c : kCases) {
        std::string bytes = "old";
        EXPECT_EQ(storage::ReadRegularFile(c.path.c_str(), c.limit, &bytes), c.ok) << c.path;
        EXPECT_EQ(bytes, c.ok ? "twelve bytes" : "") << c.path;
    }
}

} // namespace
