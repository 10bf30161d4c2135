/*
 * Asks find_directory and open_temp_directory for folders and compares the answers with paths
 * built by hand inside a fresh sandbox. The first tests cover the mapping from constants to paths
 * and the environment values behind it. The middle ones cover the per-user temporary folder, which
 * the lookup must create, narrow or refuse depending on what it finds at that path. The last one
 * covers the form that fills a caller's buffer. A refused temporary folder is put in place with
 * ordinary system calls first, then looked up.
 */
#include "kits/storage/FindDirectory.h"

#include "kits/storage/Path.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include "platform/OS.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// gtest builds a new fixture for each test, so the folders one test creates, widens or replaces
// are not seen by the next.
class FindDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }

    // Works out the expected temporary folder from the effective user id without asking the code
    // under test; user 1000 gets tmp/pulsarion-1000 in the sandbox.
    std::string TempFolder() const
    {
        return fBox.Path("tmp/pulsarion-" + std::to_string(geteuid()));
    }

    StorageSandbox fBox;
};

TEST_F(FindDirectoryTest, MapsTheFoldersTheSystemUses)
{
    struct Case {
        directory_which which;
        std::string expected;
    };
    const Case kCases[] = {
        {B_TRASH_DIRECTORY, fBox.Path("data/Trash/files")},
        {B_BEOS_BIN_DIRECTORY, "/usr/bin"},
        {B_USER_SETTINGS_DIRECTORY, fBox.Path("config")},
        {B_USER_DIRECTORY, fBox.Path("home")},
        {B_DESKTOP_DIRECTORY, fBox.Path("home/Desktop")},
        {B_USER_FONTS_DIRECTORY, fBox.Path("data/fonts")},
        {B_COMMON_TEMP_DIRECTORY, TempFolder()},
    };
    for (const Case& c : kCases) {
        BPath path;
        ASSERT_EQ(find_directory(c.which, &path), B_OK) << c.which;
        EXPECT_EQ(std::string(path.Path()), c.expected) << c.which;
    }

    // Only the end of this path is checked, so the prefix in front of /share/doc may differ
    // between systems.
    BPath doc;
    ASSERT_EQ(find_directory(B_COMMON_DOCUMENTATION_DIRECTORY, &doc), B_OK);
    EXPECT_TRUE(std::string(doc.Path()).ends_with("/share/doc")) << doc.Path();

    // A value that is refused must also leave the BPath unset, not holding some default folder.
    BPath none;
    EXPECT_EQ(find_directory(static_cast<directory_which>(1015), &none), B_BAD_VALUE);
    EXPECT_EQ(none.InitCheck(), B_NO_INIT);
}

TEST_F(FindDirectoryTest, IgnoresRelativeXdgValuesAndCreatesOnRequest)
{
    // The XDG base directory rules say a relative value is to be ignored, so the lookup falls back
    // to .config under the home folder.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    BPath path;
    ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
    EXPECT_EQ(std::string(path.Path()), fBox.Path("home/.config"));
    // This must come before the call with true below: it shows that a plain lookup only names the
    // folder and does not make it.
    EXPECT_FALSE(StorageSandbox::Exists(path.Path()));

    ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
    struct stat st;
    ASSERT_EQ(stat(path.Path(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FindDirectoryTest, TemporaryFolderIsPrivate)
{
    std::string folder = TempFolder();
    BPath path;
    // No create flag is passed, yet the folder must exist afterwards: for the temporary folder the
    // lookup itself makes it.
    ASSERT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, &path), B_OK);
    struct stat st;
    // lstat, so that a symbolic link in this place would show as a link and fail the directory
    // check.
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // One of ours that someone widened is narrowed again.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, &path), B_OK);
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // A link planted in its place is refused, not followed.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    mkdir(fBox.Path("elsewhere").c_str(), 0700);
    ASSERT_EQ(symlink(fBox.Path("elsewhere").c_str(), folder.c_str()), 0);
    EXPECT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, &path), B_PERMISSION_DENIED);
    // The buffer starts uninitialised, so the empty string below proves the failing call wrote a
    // terminator into it.
    char buffer[B_PATH_NAME_LENGTH];
    EXPECT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, -1, false, buffer, sizeof(buffer)),
              B_PERMISSION_DENIED);
    EXPECT_STREQ(buffer, "");
}

// The open form: the descriptor is the folder checked, and stays that folder when its path
// is renamed away and something else put in its place; a planted link is refused.
TEST_F(FindDirectoryTest, OpenTemporaryFolderStaysTheFolderItChecked)
{
    std::string folder = TempFolder();
    char path[B_PATH_NAME_LENGTH];
    int fd = open_temp_directory(path, sizeof(path));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(path, folder);
    // The folder is moved away and a new one takes its name while fd stays open. openat works from
    // the descriptor, so scratch has to land in moved and not in the new folder.
    ASSERT_EQ(rename(folder.c_str(), fBox.Path("moved").c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    int file = openat(fd, "scratch", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    close(file);
    close(fd);
    struct stat st;
    EXPECT_EQ(lstat(fBox.Path("moved/scratch").c_str(), &st), 0);
    EXPECT_NE(lstat((folder + "/scratch").c_str(), &st), 0);

    // rmdir succeeds only on an empty folder, which the replacement still is because scratch went
    // elsewhere.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    ASSERT_EQ(symlink(fBox.Path("moved").c_str(), folder.c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_temp_directory(path, sizeof(path)), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(errno, EACCES);
    // On refusal the path is still filled in, unlike the buffer form of find_directory, which
    // leaves an empty string.
    EXPECT_EQ(path, folder);
}

TEST_F(FindDirectoryTest, TemporaryFolderOfAnotherOwnerIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a folder owned by someone else needs root";
    std::string folder = TempFolder();
    // The mode is already the wanted 0700, so the owner is the one thing left that can cause the
    // refusal.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(folder.c_str(), 12345, 12345), 0);
    BPath path;
    EXPECT_EQ(find_directory(B_COMMON_TEMP_DIRECTORY, &path), B_PERMISSION_DENIED);
}

TEST_F(FindDirectoryTest, BufferFormReportsWhatDoesNotFit)
{
    char buffer[B_PATH_NAME_LENGTH];
    ASSERT_EQ(find_directory(B_BEOS_BIN_DIRECTORY, -1, false, buffer, sizeof(buffer)), B_OK);
    EXPECT_STREQ(buffer, "/usr/bin");
    char small[9]; // "/usr/bin" and its zero byte, exactly
    EXPECT_EQ(find_directory(B_BEOS_BIN_DIRECTORY, -1, false, small, sizeof(small)), B_OK);
    // The sandbox path is longer than the eight characters that fit. The buffer still holds
    // /usr/bin from the call before, so the empty string shows it was cleared and not left stale
    // or cut short.
    EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, -1, false, small, sizeof(small)),
              B_NAME_TOO_LONG);
    EXPECT_STREQ(small, "");
}

} // namespace
