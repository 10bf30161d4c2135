/*
 * Runs the Lib storage functions against real files in a sandbox and checks both their answers and
 * what they leave on disk. The tests cover unique names, path lookup, copying, moving, archiving,
 * trashing, file types, sizes, dates, entry references and typed resources. Several of them change
 * process-wide state such as environment variables or the working directory, while others compare
 * the working directory before and after a call. Tests that need user attributes or a second
 * volume skip themselves where the system has none.
 */
#include "foundation/LibStorage.h"

#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/Entry.h"
#include "kits/storage/FakeTools.h"
#include "kits/storage/File.h"
#include "kits/storage/Node.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/Path.h"
#include "kits/storage/Resources.h"
#include "kits/storage/StorageSandbox.h"
#include "kits/storage/StorageUtil.h"
#include "kits/support/TypeConstants.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// A folder that can't be opened gives an empty set, the same answer as an empty folder. The dot
// entries are left out so that callers can compare against exact contents.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (struct dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
            names.insert(d->d_name);
    }
    closedir(dir);
    return names;
}

// The framework builds a new fixture for each test, so files made in one sandbox are not carried
// into the next test through fBox.
class LibStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }
    StorageSandbox fBox;
};

// The unique-name counter is process-wide, so its value is read back from the names.
int32 CounterOf(const BPath& path, const std::string& prefix, time_t before)
{
    std::string leaf = path.Leaf();
    // A name is the prefix, the counter, the process id and the time in seconds, with no
    // separators, so the known tail is cut off first. With prefix "zip", process 900 and time
    // 1700000000, "zip429001700000000" leaves "42". The clock may tick between taking the start
    // time and making the name, hence three candidate seconds; a name matching none of them gives
    // -1.
    for (time_t t = before; t <= before + 2; t++) {
        std::string tail = std::to_string(getpid()) + std::to_string(t);
        if (leaf.size() > prefix.size() + tail.size() && leaf.ends_with(tail))
            return std::stoi(leaf.substr(prefix.size(), leaf.size() - prefix.size() - tail.size()));
    }
    return -1;
}

TEST_F(LibStorageTest, UniqueNamesCountUpAndWrapAfter10000)
{
    time_t before = time(nullptr);
    BPath first, second;
    // The path is still unset here, and the name is then expected to land in the common temporary
    // folder.
    LibUniqueName(first, "zip");
    LibUniqueName(second, "zip");
    ASSERT_EQ(first.InitCheck(), B_OK);
    BPath temp;
    ASSERT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, &temp), B_OK);
    BPath folder;
    first.GetParent(&folder);
    EXPECT_EQ(folder, temp);
    int32 a = CounterOf(first, "zip", before), b = CounterOf(second, "zip", before);
    ASSERT_GT(a, 0);
    // The counter runs from 1 to 10000: 41 is followed by 42, while 10000 % 10000 + 1 gives 1.
    EXPECT_EQ(b, a % 10000 + 1);
    EXPECT_NE(std::string(first.Path()), second.Path());

    int32 last = b;
    // At most 9999 steps lead from any counter value to 10000, so the bound only stops a counter
    // that never gets there. The names must also be made within the two seconds after the start
    // time that CounterOf accepts.
    for (int i = 0; i < 10001 && last != 10000; i++) {
        BPath path("/x");
        LibUniqueName(path, "n");
        last = CounterOf(path, "n", before);
        ASSERT_GT(last, 0);
    }
    ASSERT_EQ(last, 10000);
    BPath wrapped("/x");
    LibUniqueName(wrapped, "n");
    EXPECT_EQ(CounterOf(wrapped, "n", before), 1);
}

TEST_F(LibStorageTest, FindEnvFile)
{
    for (const char* folder : {"p1", "p2", "p3"})
        mkdir(fBox.Path(folder).c_str(), 0700);
    StorageSandbox::Write(fBox.Path("p1/tool"), "1");
    StorageSandbox::Write(fBox.Path("p2/tool"), "2");
    StorageSandbox::Write(fBox.Path("p3/only3"), "3");
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // Relative entries such as "p1" are expected to resolve against the working directory, so the
    // test moves into the sandbox root and goes back at the end.
    ASSERT_EQ(chdir(fBox.Root().c_str()), 0);

    struct Case {
        bool set;
        std::string value;
        const char* file;
        std::string found; // empty: not found
    };
    // The order of the entries decides: "tool" exists in both p1 and p2, and the folder listed
    // first wins. The empty entries in "::p3:p1" must not stop the search before p3. An empty
    // variable and an unset one both find nothing.
    const Case kCases[] = {
        {true, "p1", "tool", fBox.Path("p1/tool")},
        {true, "p1:p2", "tool", fBox.Path("p1/tool")},
        {true, "::p3:p1", "only3", fBox.Path("p3/only3")},
        {true, fBox.Path("p2") + ":" + fBox.Path("p1"), "tool", fBox.Path("p2/tool")},
        {true, "p1:p2", "absent", ""},
        {true, "", "tool", ""},
        {false, "", "tool", ""},
    };
    for (const Case& c : kCases) {
        if (c.set)
            setenv("PULSARION_TEST_PATH", c.value.c_str(), 1);
        else
            unsetenv("PULSARION_TEST_PATH");
        BPath found;
        bool ok = LibFindEnvFile("PULSARION_TEST_PATH", c.file, found);
        EXPECT_EQ(ok, !c.found.empty()) << c.value << " " << c.file;
        if (ok) {
            EXPECT_EQ(std::string(found.Path()), c.found) << c.value;
        }
    }
    // The loop uses only non-fatal checks, so a failing case still reaches this cleanup of
    // process-wide state.
    unsetenv("PULSARION_TEST_PATH");
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(LibStorageTest, FilePathFromASavePanelReply)
{
    entry_ref folder;
    ASSERT_EQ(get_ref_for_path(fBox.Path("home").c_str(), &folder), B_OK);
    struct Case {
        const char* name;
        int length;
        std::string path;
    };
    // The return value is the length of the name after trimming: "  report.txt " loses its outer
    // spaces and counts 10, while "my results" keeps the inner one and also counts 10. A name of
    // nothing but spaces counts as no name and gives 0.
    const Case kCases[] = {
        {"  report.txt ", 10, fBox.Path("home/report.txt")},
        {"my results", 10, fBox.Path("home/my results")},
        {"   ", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : kCases) {
        BMessage reply('save');
        reply.AddRef("directory", &folder);
        reply.AddString("name", c.name);
        BPath path;
        EXPECT_EQ(LibGetFilePath(&reply, path), c.length) << '"' << c.name << '"';
        if (c.length > 0) {
            EXPECT_EQ(std::string(path.Path()), c.path);
        }
    }
    // A reply without a folder gives 0 just as a missing message does, so callers need only one
    // check for failure.
    BMessage noFolder('save');
    noFolder.AddString("name", "x");
    BPath path;
    EXPECT_EQ(LibGetFilePath(&noFolder, path), 0);
    EXPECT_EQ(LibGetFilePath(nullptr, path), 0);
}

TEST_F(LibStorageTest, MkdirLeavesAnExistingFolderAlone)
{
    std::string folder = fBox.Path("made");
    ASSERT_TRUE(Libmkdir((folder + "/deep/er").c_str()));
    StorageSandbox::Write(folder + "/deep/er/keep", "k");
    // False also means that the folder was already there, so a caller can't take it as proof that
    // the folder is missing. The kept file shows that the existing folder was not made anew.
    EXPECT_FALSE(Libmkdir((folder + "/deep/er").c_str()));
    EXPECT_EQ(StorageSandbox::Read(folder + "/deep/er/keep"), "k");
    StorageSandbox::Write(fBox.Path("file"), "f");
    EXPECT_FALSE(Libmkdir((fBox.Path("file") + "/sub").c_str())) << "a folder under a file";
    EXPECT_TRUE(LibExists(folder.c_str()));
    EXPECT_FALSE(LibExists(fBox.Path("absent").c_str()));
}

TEST_F(LibStorageTest, StandardFolderNames)
{
    struct Case {
        int32 which;
        const char* name;
    };
    const Case kCases[] = {
        {0, "Desktop"},
        {1, "Trash"},
        {1008, "BeOS Bin"},
        {2009, "Common Documentation"},
        {2014, "Common Temporary"},
        {3006, "User Settings"},
        {4002, "Utilities"},
        {1014, "BeOS Sounds"},
    };
    for (const Case& c : kCases) {
        LibString name;
        ASSERT_TRUE(LibGetStdDirName(static_cast<directory_which>(c.which), name)) << c.which;
        EXPECT_STREQ(name, c.name);
        // The name is looked up in reverse, which must lead back to the same constant.
        directory_which back;
        ASSERT_TRUE(LibGetStdDirName(c.name, back));
        EXPECT_EQ(back, c.which);
    }
    LibString name("unchanged");
    // Values outside the table fail and leave the caller's string alone.
    EXPECT_FALSE(LibGetStdDirName(static_cast<directory_which>(1015), name));
    EXPECT_FALSE(LibGetStdDirName(static_cast<directory_which>(5000), name));
    EXPECT_STREQ(name, "unchanged");
    // The lookup is case-sensitive.
    EXPECT_FALSE(LibStdDirNameExists("user settings"));
    EXPECT_TRUE(LibStdDirNameExists("User Settings"));

    std::set<int32> values;
    std::set<std::string> names;
    int rows = 0;
    // A row with a null name ends the table, so it has to stay last.
    for (const lib_be_dir_name* row = lib_be_dir_names; row->name != nullptr; row++, rows++) {
        values.insert(row->which);
        names.insert(row->name);
    }
    // The table holds 51 rows. The sets drop duplicates, so equal sizes prove that no constant and
    // no name occurs twice; a duplicate would make one of the two lookup directions ambiguous.
    EXPECT_EQ(rows, 2 + 15 + 19 + 12 + 3);
    EXPECT_EQ(values.size(), static_cast<size_t>(rows));
    EXPECT_EQ(names.size(), static_cast<size_t>(rows));
}

TEST_F(LibStorageTest, AwkwardNamesGoThroughTheToolsAsOnePath)
{
    // The leading dash could pass for an option, and the quotes, semicolon, ampersands and spaces
    // would split or end a shell command. The folder name adds a command substitution.
    const std::string awkward = "-a 'b' \"c\"; d && e";
    std::string folder = fBox.Path("work dir; $(x)");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string file = folder + "/" + awkward;
    ASSERT_TRUE(StorageSandbox::Write(file, "payload"));
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);

    std::string copy = folder + "/" + awkward + " copied";
    ASSERT_TRUE(LibCopy(file.c_str(), copy.c_str()));
    EXPECT_EQ(StorageSandbox::Read(copy), "payload");
    std::string moved = folder + "/" + awkward + " moved";
    ASSERT_TRUE(LibMove(copy.c_str(), moved.c_str()));
    EXPECT_FALSE(StorageSandbox::Exists(copy));
    EXPECT_EQ(StorageSandbox::Read(moved), "payload");

    std::string tar = folder + "/-t a;r 'x':y.tar";
    // Only the leaf is passed, and the test never enters the folder itself, so the member has to
    // be found beside the tar file. The archive's own name also starts with a dash.
    ASSERT_TRUE(LibTar(awkward.c_str(), tar.c_str()));
    std::string listing;
    // The archive path contains a colon, which GNU tar would otherwise read as a host name
    // followed by a remote file.
    EXPECT_EQ(fBox.Run("/usr/bin/tar", {"--force-local", "-tf", tar}, &listing), 0);
    // The leading dash made the member "./-a ...", which unpacks to the same file.
    EXPECT_EQ(listing, "./" + awkward + "\n");

    std::string zip = folder + "/-z;ip 'q'.zip";
    ASSERT_TRUE(LibZip(zip.c_str(), BPath(file.c_str()), 9));
    ASSERT_TRUE(StorageSandbox::Exists(zip));
    // Unpacking in a separate folder proves that the payload comes from the archive, since the
    // original still lies beside the first zip file. It also shows that LibUnzip unpacks next to
    // the archive it is given.
    std::string other = fBox.Path("unpacked here");
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    std::string zipCopy = other + "/" + storage::LeafOf(zip);
    ASSERT_TRUE(StorageSandbox::Copy(zip, zipCopy));
    ASSERT_TRUE(LibUnzip(zipCopy.c_str()));
    EXPECT_EQ(StorageSandbox::Read(other + "/" + awkward), "payload");

    char after[PATH_MAX];
    ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
    EXPECT_STREQ(cwd, after) << "the archive tools moved the process";

    // Comparing the whole listing also catches stray files made from a fragment of a name. The
    // copy is absent because it was renamed by the move.
    EXPECT_EQ(Names(folder), (std::set<std::string>{awkward, awkward + " moved",
                                                    storage::LeafOf(tar), storage::LeafOf(zip)}))
        << "a tool took part of a name for something else";
    LibUnlink(file.c_str());
    EXPECT_FALSE(StorageSandbox::Exists(file));
    // The folder still holds the moved file and both archives, so LibUnlink has to remove a folder
    // together with its contents.
    LibUnlink(folder.c_str());
    EXPECT_FALSE(StorageSandbox::Exists(folder));
}

TEST_F(LibStorageTest, ZipAndUnzipAreLookedUpAlongPath)
{
    std::string file = fBox.Path("f");
    StorageSandbox::Write(file, "x");
    // The search path now leads away from the usual tool folders. The source file exists, so it is
    // not the reason why LibZip fails.
    setenv("PATH", fBox.Path("empty").c_str(), 1);
    EXPECT_FALSE(LibZip(fBox.Path("f.zip").c_str(), BPath(file.c_str()), 9));
    EXPECT_FALSE(LibUnzip(fBox.Path("f.zip").c_str()));
    EXPECT_FALSE(StorageSandbox::Exists(fBox.Path("f.zip")));
}

TEST_F(LibStorageTest, MoveAcrossVolumesCopiesTypesAndDeletesOnlyAfterACopy)
{
    struct stat shm, box;
    // Different device numbers mean different file systems. A plain rename can't cross that
    // border, so without a second volume the copy-and-delete path would go untested.
    if (stat("/dev/shm", &shm) != 0 || stat(fBox.Root().c_str(), &box) != 0 ||
        shm.st_dev == box.st_dev)
        GTEST_SKIP() << "no second volume (/dev/shm) beside the test folder";
    test::ScratchDir other("pulsarion-move", "/dev/shm");
    ASSERT_TRUE(other.Ok());
    std::string source = other.Path("notes");
    StorageSandbox::Write(source, "plain words for the type guess\n");

    std::string target = fBox.Path("notes");
    EXPECT_TRUE(LibMove(source.c_str(), target.c_str()));
    EXPECT_FALSE(StorageSandbox::Exists(source));
    EXPECT_EQ(StorageSandbox::Read(target), "plain words for the type guess\n");
    entry_ref ref;
    ASSERT_TRUE(LibGetEntryRef(target.c_str(), ref));
    char type[B_MIME_TYPE_LENGTH];
    // Nothing in the test sets a type, so "text/plain" has to come from the move itself.
    ASSERT_TRUE(LibGetMimeType(ref, type, false));
    EXPECT_STREQ(type, "text/plain");

    // A copy that fails must not cost the source.
    StorageSandbox::Write(source, "keep me");
    // The target's parent folder doesn't exist, so the copy can't succeed and the source must
    // survive with its content.
    EXPECT_FALSE(LibMove(source.c_str(), fBox.Path("no/such/folder/x").c_str()));
    EXPECT_EQ(StorageSandbox::Read(source), "keep me");
    EXPECT_FALSE(LibMove(fBox.Path("absent").c_str(), fBox.Path("absent2").c_str()));
}

TEST_F(LibStorageTest, CopyTypesTheCopyNotTheFolderItLandsIn)
{
    if (!fBox.HasUserAttributes())
        GTEST_SKIP() << "the file system under the test folder keeps no user attributes";
    std::string file = fBox.Path("results");
    StorageSandbox::Write(file, "x");
    ASSERT_TRUE(LibSetMimeType(file.c_str(), "application/x-results"));
    std::string folder = fBox.Path("into");
    ASSERT_TRUE(Libmkdir(folder.c_str()));
    // The target is an existing folder, so the copy lands inside it under its own leaf name. The
    // type belongs on "into/results"; setting it on the path as given would mark the folder
    // instead.
    ASSERT_TRUE(LibCopy(file.c_str(), folder.c_str()));
    entry_ref copied, dir;
    ASSERT_TRUE(LibGetEntryRef((folder + "/results").c_str(), copied));
    ASSERT_TRUE(LibGetEntryRef(folder.c_str(), dir));
    char type[B_MIME_TYPE_LENGTH];
    ASSERT_TRUE(LibGetMimeType(copied, type, false));
    EXPECT_STREQ(type, "application/x-results");
    ASSERT_TRUE(LibGetMimeType(dir, type, true));
    EXPECT_STREQ(type, "Folder");
}

TEST_F(LibStorageTest, TrashTakesTheNextFreeName)
{
    // The last argument has the trash folder created if needed, so the files written below have a
    // place to go. The records about trashed files are kept in a separate info folder.
    BPath files;
    ASSERT_EQ(find_directory(B_TRASH_DIRECTORY, &files, true), B_OK);
    std::string info = fBox.Path("data/Trash/info");
    for (const char* existing : {"notes", "notes copy"})
        StorageSandbox::Write(std::string(files.Path()) + "/" + existing, "old");

    std::string file = fBox.Path("home/notes");
    StorageSandbox::Write(file, "new");
    // With false as the second argument an occupied name is avoided: "notes" and "notes copy" are
    // taken, so the file becomes "notes copy 1", and the next one "notes copy 2". The record takes
    // the name used in the trash but holds the original path.
    ASSERT_TRUE(LibTrash(BPath(file.c_str()), false));
    EXPECT_FALSE(StorageSandbox::Exists(file));
    EXPECT_EQ(StorageSandbox::Read(std::string(files.Path()) + "/notes copy 1"), "new");
    std::string record = StorageSandbox::Read(info + "/notes copy 1.trashinfo");
    EXPECT_TRUE(record.starts_with("[Trash Info]\nPath=" + fBox.Path("home/notes") + "\n"))
        << record;
    // Only the start of the year is compared, because the rest depends on when the test runs.
    EXPECT_NE(record.find("\nDeletionDate=20"), std::string::npos) << record;

    StorageSandbox::Write(file, "newer");
    ASSERT_TRUE(LibTrash(BPath(file.c_str()), false));
    EXPECT_EQ(StorageSandbox::Read(std::string(files.Path()) + "/notes copy 2"), "newer");

    std::string odd = fBox.Path("home/50% done");
    StorageSandbox::Write(odd, "r");
    ASSERT_TRUE(LibTrash(BPath(odd.c_str()), true));
    record = StorageSandbox::Read(info + "/50% done.trashinfo");
    // The path in the record is percent-encoded: the percent sign becomes %25 and the space %20,
    // while the trashed file keeps its plain name.
    EXPECT_NE(record.find("/home/50%25%20done\n"), std::string::npos) << record;

    StorageSandbox::Write(file, "replacing");
    // With true the file takes its own name in the trash even when that is occupied, so the old
    // "notes" is replaced rather than joined by another copy.
    ASSERT_TRUE(LibTrash(BPath(file.c_str()), true));
    EXPECT_EQ(StorageSandbox::Read(std::string(files.Path()) + "/notes"), "replacing");
    EXPECT_FALSE(LibTrash(BPath(fBox.Path("home/absent").c_str()), false));
}

TEST_F(LibStorageTest, DuplicateKeepsTheOriginal)
{
    std::string file = fBox.Path("home/report");
    StorageSandbox::Write(file, "r");
    ASSERT_TRUE(LibDuplicate(file.c_str()));
    // The first call takes "report copy", so the second has to move on to "report copy 1". Both
    // copies stay beside the original.
    ASSERT_TRUE(LibDuplicate(file.c_str()));
    EXPECT_EQ(StorageSandbox::Read(file), "r");
    EXPECT_EQ(StorageSandbox::Read(file + " copy"), "r");
    EXPECT_EQ(StorageSandbox::Read(file + " copy 1"), "r");
    EXPECT_FALSE(LibDuplicate(fBox.Path("home/absent").c_str()));
}

TEST_F(LibStorageTest, TypesDescribedInWords)
{
    std::string text = fBox.Path("text");
    StorageSandbox::Write(text, "hello there\n");
    std::string exe = fBox.Path("exe");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, exe));
    std::string link = fBox.Path("link");
    ASSERT_EQ(symlink(text.c_str(), link.c_str()), 0);
    struct Case {
        std::string path;
        const char* word;
    };
    // The link points to a text file but must be described as a link, so it is not followed. The
    // text file was never given a type, and it is reported as unknown.
    const Case kCases[] = {
        {fBox.Path("home"), "Folder"},
        {exe, "Be Application"},
        {link, "Symbolic Link"},
        {text, "Unknown"},
    };
    for (const Case& c : kCases) {
        entry_ref ref;
        ASSERT_TRUE(LibGetEntryRef(c.path.c_str(), ref));
        char type[B_MIME_TYPE_LENGTH];
        ASSERT_TRUE(LibGetMimeType(ref, type, true));
        EXPECT_STREQ(type, c.word) << c.path;
    }
    entry_ref gone;
    // A reference can be made for an entry that doesn't exist as long as its parent folder does.
    // The type lookup is what fails, and it empties the buffer so that no stale text is left for
    // the caller.
    ASSERT_TRUE(LibGetEntryRef(fBox.Path("gone").c_str(), gone));
    char type[B_MIME_TYPE_LENGTH] = "x";
    EXPECT_FALSE(LibGetMimeType(gone, type, false));
    EXPECT_STREQ(type, "");
}

TEST_F(LibStorageTest, EntrySizeAddsUpAFolder)
{
    std::string folder = fBox.Path("sized");
    ASSERT_TRUE(Libmkdir((folder + "/sub").c_str()));
    StorageSandbox::Write(folder + "/a", std::string(10, 'a'));
    StorageSandbox::Write(folder + "/b", std::string(20, 'b'));
    StorageSandbox::Write(folder + "/sub/c", std::string(5, 'c'));
    // The sum is 10 + 20 + 5 = 35 bytes: subfolders are entered, but the folders themselves add
    // nothing.
    EXPECT_EQ(LibEntrySize(folder.c_str(), false), 35);
    EXPECT_EQ(LibEntrySize((folder + "/b").c_str(), false), 20);
    EXPECT_EQ(LibEntrySize(fBox.Path("absent").c_str(), false), 0);
    if (fBox.HasUserAttributes()) {
        BNode node((folder + "/sub/c").c_str());
        ASSERT_EQ(node.WriteAttr("note", B_RAW_TYPE, 0, "1234567", 7), 7);
        // The seven attribute bytes on the nested file raise the total from 35 to 42.
        EXPECT_EQ(LibEntrySize(folder.c_str(), true), 42);
    }
}

TEST_F(LibStorageTest, DatesOfEntries)
{
    std::string file = fBox.Path("dated");
    StorageSandbox::Write(file, "d");
    // The first entry sets the access time and the second the modification time; both are equal so
    // that one expected value serves for both. A leap day with an offset of 3661 seconds gives
    // each field a known value: one hour, one minute and one second.
    struct timeval times[2] = {{951782400 + 3661, 0}, {951782400 + 3661, 0}}; // 2000-02-29 01:01:01
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    LibDateTime modified = LibLastModifiedDate(file.c_str(), false);
    EXPECT_EQ(modified.GetYear(), 2000);
    EXPECT_EQ(modified.GetMonth(), 2);
    EXPECT_EQ(modified.GetDay(), 29);
    EXPECT_EQ(modified.GetHours(), 1);
    EXPECT_EQ(modified.GetMinutes(), 1);
    EXPECT_EQ(modified.GetSeconds(), 1);
    EXPECT_TRUE(LibAccessedDate(BEntry(file.c_str()), false) == modified);

    LibDateTime created = LibCreationDate(file.c_str(), false);
    // The call to utimes can't set a creation date, so only a loose lower bound is checked.
    EXPECT_GE(created.GetYear(), 2000);

    testing::internal::CaptureStderr();
    // The parent folder is missing too, so the entry can't even be set, and that is reported on
    // stderr. The caller still gets a usable date, the first day of 1970, which is also the answer
    // for an absent file in an existing folder.
    LibDateTime missing = LibCreationDate(fBox.Path("no/such").c_str(), true);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "LibCreationDate: Unable to set entry <" + fBox.Path("no/such") + ">\n");
    EXPECT_TRUE(missing == LibDateTime(1, 1, 1970));
    EXPECT_TRUE(LibLastModifiedDate(fBox.Path("absent").c_str(), true) == LibDateTime(1, 1, 1970));
}

TEST_F(LibStorageTest, EntryRefsAndPaths)
{
    std::string file = fBox.Path("home/child name");
    StorageSandbox::Write(file, "c");
    entry_ref ref;
    ASSERT_TRUE(LibGetEntryRef(file.c_str(), ref));
    LibString full;
    EXPECT_TRUE(LibGetFullPath(ref, full));
    EXPECT_STREQ(full, file.c_str());
    // The parent reference is turned back into a path and then joined with a new leaf. That leaf
    // need not exist: "home/other" is never created.
    entry_ref parent = LibGetParentRef(ref);
    BPath parentPath(&parent);
    EXPECT_EQ(std::string(parentPath.Path()), fBox.Path("home"));
    BPath joined;
    ASSERT_TRUE(LibGetPath(parent, "other", joined));
    EXPECT_EQ(std::string(joined.Path()), fBox.Path("home/other"));
    LibString folder;
    ASSERT_TRUE(LibGetParentPath(file.c_str(), folder));
    EXPECT_STREQ(folder, fBox.Path("home").c_str());
    char leaf[B_FILE_NAME_LENGTH];
    LibGetChildName(file.c_str(), leaf);
    EXPECT_STREQ(leaf, "child name");
    entry_ref bad;
    // An unset reference has no parent, and the answer is again an unset reference, recognised by
    // its null name.
    EXPECT_EQ(LibGetParentRef(bad).name, nullptr);
    EXPECT_FALSE(LibGetEntryRef(fBox.Path("no/such/x").c_str(), ref));

    LibString settings;
    EXPECT_TRUE(LibGetSettingsPath(settings));
    EXPECT_STREQ(settings, fBox.Path("config").c_str());
    // Four bytes can't hold the path, so the buffer variant must report failure instead of passing
    // off a shortened path as the real one.
    char small[4];
    EXPECT_FALSE(LibGetSettingsPath(small, sizeof(small)));
}

TEST_F(LibStorageTest, WorkingDirectoryIsTheApplicationsFolder)
{
    std::string app = fBox.Path("home/the app");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, app));
    // This variable tells the code which file counts as the running application. The expected
    // folder is the one holding that file, not the directory the test was started in.
    setenv("PULSARION_APP_FILE", app.c_str(), 1);
    BPath folder;
    ASSERT_TRUE(LibGetWorkingDirectory(folder));
    EXPECT_EQ(std::string(folder.Path()), fBox.Path("home"));
}

TEST_F(LibStorageTest, FileTypeWithThePreferredApplication)
{
    if (!fBox.HasUserAttributes())
        GTEST_SKIP() << "the file system under the test folder keeps no user attributes";
    std::string app = fBox.Path("app");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, app));
    {
        // The block ends the lifetime of the file and its info object, so the application file is
        // closed again before its signature is looked up.
        BFile file(app.c_str(), B_READ_WRITE);
        BAppFileInfo info(&file);
        ASSERT_EQ(info.SetSignature("application/x-vnd.Kelvaris.Pulsarion"), B_OK);
    }
    setenv("PULSARION_APP_FILE", app.c_str(), 1);
    std::string file = fBox.Path("results");
    StorageSandbox::Write(file, "r");
    struct Case {
        const char* app;
        const char* preferred;
    };
    // Without an application given, the signature of the running application is used. This case
    // comes second, so it must also overwrite the preference left by the first.
    const Case kCases[] = {
        {"application/x-vnd.Other", "application/x-vnd.Other"},
        {nullptr, "application/x-vnd.Kelvaris.Pulsarion"},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(LibSetFileType(file.c_str(), "text/plain", c.app));
        BNode node(file.c_str());
        BNodeInfo info(&node);
        char preferred[B_MIME_TYPE_LENGTH];
        ASSERT_EQ(info.GetPreferredApp(preferred), B_OK);
        EXPECT_STREQ(preferred, c.preferred);
    }
    EXPECT_FALSE(LibSetFileType(file.c_str(), "not a type", nullptr));
}

TEST_F(LibStorageTest, DesktopOpensEntriesAndShowsTheirFolder)
{
    FakeTools tools(fBox);
    std::string file = fBox.Path("home/shown; file");
    StorageSandbox::Write(file, "s");
    ASSERT_TRUE(LibOpenEntry(file.c_str()));
    ASSERT_TRUE(LibInfoEntry(file.c_str()));
    EXPECT_FALSE(LibOpenEntry(fBox.Path("absent").c_str()));
    // The two launches may be recorded in either order, so the calls are sorted before comparing.
    // The folder path is a prefix of the file path and therefore sorts first. Showing an entry
    // opens its parent folder, and the name with a space and a semicolon has to arrive as a single
    // argument.
    auto calls = tools.Calls(2, "xdg-open");
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{fBox.Path("home")}, {file}}));
}

TEST_F(LibStorageTest, TypedResourcesOfExactSizes)
{
    std::string path = fBox.Path("res");
    ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, path));
    BFile file(path.c_str(), B_READ_WRITE);
    BResources resources(&file);
    const uint8 rgb[4] = {1, 2, 3, 4};
    const float sides[4] = {1.5f, 2, 30, 40.25f};
    const int32 number = -7;
    const uint8 yes = 1;
    const int8 small = -3;
    // Identifiers count per type, so 1 can be used again for each type. The entries stored with 3
    // and 2 bytes are deliberately too short for a colour and a 32-bit number.
    resources.AddResource(B_RGB_COLOR_TYPE, 1, rgb, 4);
    resources.AddResource(B_RGB_COLOR_TYPE, 2, rgb, 3);
    resources.AddResource(B_RECT_TYPE, 1, sides, sizeof(sides));
    resources.AddResource(B_INT32_TYPE, 1, &number, 4);
    resources.AddResource(B_INT32_TYPE, 2, &number, 2);
    resources.AddResource(B_BOOL_TYPE, 1, &yes, 1);
    resources.AddResource(B_INT8_TYPE, 1, &small, 1);
    resources.AddResource(B_STRING_TYPE, 1, "hello", 6);
    resources.AddResource(B_STRING_TYPE, 2, "", 1);

    rgb_color color = {9, 9, 9, 9};
    EXPECT_TRUE(LibFindRGBResource(resources, 1, color));
    EXPECT_EQ(color.blue, 3);
    // Filling the variable with 9 beforehand shows that a refused resource is not partly copied
    // into it.
    rgb_color untouched = {9, 9, 9, 9};
    EXPECT_FALSE(LibFindRGBResource(resources, 2, untouched));
    EXPECT_EQ(untouched.red, 9);
    BRect rect;
    EXPECT_TRUE(LibFindRectResource(resources, 1, rect));
    EXPECT_EQ(rect, BRect(1.5f, 2, 30, 40.25f));
    // The resource holds 4 bytes, but long has 8 on 64-bit Linux, so the value must be widened
    // with its sign. Copying just the raw bytes over this 5 would give 4294967289 there instead of
    // -7.
    long value = 5;
    EXPECT_TRUE(LibFindLongResource(resources, 1, value));
    EXPECT_EQ(value, -7);
    value = 5;
    EXPECT_FALSE(LibFindLongResource(resources, 2, value));
    EXPECT_FALSE(LibFindLongResource(resources, 3, value));
    EXPECT_EQ(value, 5);
    bool flag = false;
    EXPECT_TRUE(LibFindBoolResource(resources, 1, flag));
    EXPECT_TRUE(flag);
    signed char byte = 0;
    EXPECT_TRUE(LibFindShortResource(resources, 1, byte));
    EXPECT_EQ(byte, -3);
    char text[8] = "junk";
    EXPECT_TRUE(LibFindStringResource(resources, 1, text, sizeof(text)));
    EXPECT_STREQ(text, "hello");
    // An empty string stored as a lone terminator counts as found, unlike a missing resource.
    EXPECT_TRUE(LibFindStringResource(resources, 2, text, sizeof(text)));
    EXPECT_STREQ(text, "");
    // "hello" needs 6 bytes with its terminator. A buffer of 4 gets an empty string and a false
    // answer, not the cut-off "hel".
    char tiny[4] = "abc";
    EXPECT_FALSE(LibFindStringResource(resources, 1, tiny, sizeof(tiny)));
    EXPECT_STREQ(tiny, "");
}

} // namespace
