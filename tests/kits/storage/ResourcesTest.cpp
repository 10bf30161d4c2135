#include "kits/storage/Resources.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/File.h"
#include "kits/storage/StorageSandbox.h"

#include "kits/app/Message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

// Each test works on its own copy of the probe program. The copy sits in a folder of its own
// because one test locks that folder and counts what is left in it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fBox.Ok());
        // The untouched bytes are kept so that later checks can compare the program part, or the
        // whole file, with them.
        fOriginal = StorageSandbox::Read(STORAGE_PROBE);
        ASSERT_FALSE(fOriginal.empty());
        fApp = fBox.Path("app/probe copy");
        ASSERT_EQ(mkdir(fBox.Path("app").c_str(), 0755), 0);
        ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, fApp));
        // An uncommon mode, so a rewrite that fell back to default permissions would show.
        ASSERT_EQ(chmod(fApp.c_str(), 0751), 0);
    }

    // Stands in for a did-it-rewrite check: a replaced file has another inode number. It gives 0
    // when the file cannot be read.
    ino_t Inode() const
    {
        struct stat st;
        return stat(fApp.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Runs the copy and returns its output, or the exit status as text, so a program broken by a
    // rewrite shows up in the failed comparison.
    std::string Probe() const
    {
        std::string output;
        int status = fBox.Run(fApp, {}, &output);
        return status == 0 ? output : "exit " + std::to_string(status);
    }

    StorageSandbox fBox;
    std::string fOriginal;
    std::string fApp;
};

// Makes repeatable bytes that differ by position and seed: seed 1 starts 7, 138, 13, since 2 * 131
// + 7 is 269 and only the low byte is kept.
std::string Pattern(size_t size, int seed)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; i++)
        data[i] = static_cast<char>((i * 131 + seed * 7) & 0xff);
    return data;
}

TEST_F(ResourcesTest, PackedExecutableStillRunsAndGivesItsBytesBack)
{
    // The attribute check is optional; the rest of the test also runs where the file system keeps
    // none.
    const bool attributes = fBox.HasUserAttributes();
    if (attributes) {
        ASSERT_EQ(setxattr(fApp.c_str(), "user.keep", "me", 2, 0), 0);
    }
    const std::string blob = Pattern(20000, 1);
    {
        // The block closes the file before the program is started, because Linux refuses to
        // execute a file that is open for writing.
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        ASSERT_EQ(resources.InitCheck(), B_OK);
        ASSERT_EQ(resources.AddResource('RAWT', 7, blob.data(), blob.size(), "blob"), B_OK);
        ASSERT_EQ(resources.Sync(), B_OK);
    }
    EXPECT_EQ(Probe(), "storage probe ok\n");
    struct stat st;
    ASSERT_EQ(stat(fApp.c_str(), &st), 0);
    // The file was replaced by a new one, so its mode and, below, its foreign attribute are there
    // only if they were carried over.
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    if (attributes) {
        char kept[8] = {};
        EXPECT_EQ(getxattr(fApp.c_str(), "user.keep", kept, sizeof(kept)), 2);
    }
    std::string bytes = StorageSandbox::Read(fApp);
    EXPECT_EQ(bytes.compare(0, fOriginal.size(), fOriginal), 0) << "the program's bytes stay";

    BFile file(fApp.c_str(), B_READ_ONLY);
    BResources resources(&file);
    size_t size = 0;
    const void* data = resources.LoadResource('RAWT', 7, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), blob);
    int32 id = 0;
    EXPECT_TRUE(resources.GetResourceInfo('RAWT', "blob", &id, &size));
    EXPECT_EQ(id, 7);
    // Opened read-only, the resources can be loaded and looked up but not changed.
    EXPECT_EQ(resources.AddResource('RAWT', 8, "x", 1), B_NOT_ALLOWED);
}

TEST_F(ResourcesTest, UnchangedContentIsNotRewrittenAndRemovingAllRestoresTheFile)
{
    {
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        ASSERT_EQ(resources.AddResource('CSTR', 1, "one", 4, "first"), B_OK);
        ASSERT_EQ(resources.Sync(), B_OK);
    }
    // Taken after the first write. The second block adds the same type, id, name and data, and its
    // Sync must notice that nothing differs and leave the file in place.
    const ino_t written = Inode();
    {
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        ASSERT_EQ(resources.AddResource('CSTR', 1, "one", 4, "first"), B_OK);
        ASSERT_EQ(resources.Sync(), B_OK);
    }
    EXPECT_EQ(Inode(), written) << "the same resources again rewrote the file";

    BFile file(fApp.c_str(), B_READ_WRITE);
    BResources resources(&file);
    // The stored value is 4 bytes, one and its zero. Writing 2 bytes at offset 6 leaves a gap of
    // two zeros and makes it 8 bytes long.
    ASSERT_EQ(resources.WriteResource('CSTR', 1, "ZZ", 6, 2), B_OK);
    char buffer[16] = {};
    EXPECT_EQ(resources.ReadResource('CSTR', 1, buffer, 0, sizeof(buffer)), 8);
    EXPECT_EQ(std::string(buffer, 8), std::string("one\0\0\0ZZ", 8));
    // Writing into a resource that does not exist is an error; it is not created on the way.
    EXPECT_EQ(resources.WriteResource('CSTR', 99, "x", 0, 1), B_BAD_VALUE);
    EXPECT_EQ(resources.RemoveResource('CSTR', 1), B_OK);
    EXPECT_EQ(resources.RemoveResource('CSTR', 1), B_BAD_VALUE);
    ASSERT_EQ(resources.Sync(), B_OK);
    // With the last resource gone the appended part must disappear completely, so the file equals
    // the original byte for byte.
    EXPECT_EQ(StorageSandbox::Read(fApp), fOriginal);
}

TEST_F(ResourcesTest, AFailedWriteLeavesTheOldFile)
{
    // The folder is made unwritable, so the temporary copy cannot be made. Root passes
    // permission checks, so there the folder is made immutable instead.
    std::string folder = fBox.Path("app");
    // The descriptor is opened before the folder is locked and kept until the end, since the flags
    // are read, set and restored through it.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    bool immutable = false;
    if (geteuid() == 0) {
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            close(fd);
            GTEST_SKIP() << "running as root on a file system without the immutable flag";
        }
        // Changed in a copy, so flags still holds the original value for the restore below.
        int locked = flags | FS_IMMUTABLE_FL;
        if (ioctl(fd, FS_IOC_SETFLAGS, &locked) != 0) {
            close(fd);
            GTEST_SKIP() << "running as root without the right to set the immutable flag";
        }
        immutable = true;
    } else {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }

    // Kept here and judged only after the folder has been unlocked, so a wrong Sync result cannot
    // leave it locked for the sandbox cleanup.
    status_t result;
    {
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        // Adding succeeds even now because it only changes memory; the folder matters first at
        // Sync.
        ASSERT_EQ(resources.AddResource('RAWT', 1, "x", 1), B_OK);
        result = resources.Sync();
    }
    if (immutable)
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    else
        chmod(folder.c_str(), 0755);
    close(fd);

    EXPECT_NE(result, B_OK);
    EXPECT_EQ(StorageSandbox::Read(fApp), fOriginal);
    // Counts all names but the two dot entries. The probe copy should be the only one.
    int entries = 0;
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    while (struct dirent* d = readdir(dir))
        entries += strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0;
    closedir(dir);
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(ResourcesTest, WritersAtOnceNeverTearTheFile)
{
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    // Reads the file over and over while it is being replaced. A read is torn if its size differs
    // from the original and it does not parse, or if its program part has the wrong length. The
    // original size is allowed for the time before the first write.
    std::thread reader([&] {
        while (!done) {
            std::string bytes = StorageSandbox::Read(fApp);
            std::vector<storage::ResourceEntry> entries;
            uint64 own = 0;
            bool parsed = storage::ParseResourceFile(reinterpret_cast<const uint8*>(bytes.data()),
                                                     bytes.size(), &entries, &own);
            if (bytes.size() != fOriginal.size() && (!parsed || own != fOriginal.size()))
                torn++;
        }
    });
    std::vector<std::thread> writers;
    // Each writer has its own id and a new size each round, 3000 to 6500 bytes. Results are not
    // checked, and neither is whose resources survive; the test is about the file staying whole.
    for (int w = 0; w < 4; w++) {
        writers.emplace_back([&, w] {
            for (int round = 0; round < 8; round++) {
                BFile file(fApp.c_str(), B_READ_WRITE);
                BResources resources(&file);
                std::string data = Pattern(3000 + 500 * round, w);
                resources.AddResource('RAWT', w, data.data(), data.size());
                resources.Sync();
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    // Set only after all writers have joined, so the reader keeps watching through the last
    // replacement.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(Probe(), "storage probe ok\n");
}

TEST_F(ResourcesTest, ARunningExecutableCanStillBeChanged)
{
    // Linux will not open a running program for writing; the test binary itself shows it.
    BFile self("/proc/self/exe", B_READ_WRITE);
    // Asking for writing must not fail the open. The file falls back to reading, while OpenMode
    // still reports the mode that was asked for.
    ASSERT_EQ(self.InitCheck(), B_OK);
    EXPECT_FALSE(self.IsWritable());
    EXPECT_TRUE(self.IsReadable());
    EXPECT_EQ(self.OpenMode(), static_cast<uint32>(B_READ_WRITE));

    std::string release = fBox.Path("release");
    pid_t pid;
    // posix_spawn takes non-const pointers, hence the casts. The null at the end marks where the
    // arguments stop.
    std::vector<char*> argv = {const_cast<char*>(fApp.c_str()), const_cast<char*>("--wait"),
                               const_cast<char*>(release.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid, fApp.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // The program is running once its file refuses to be opened for writing.
    int busy = -1;
    // Tries for up to about five seconds, 500 rounds of 10 ms.
    for (int i = 0; i < 500; i++) {
        int fd = open(fApp.c_str(), O_WRONLY);
        if (fd < 0 && errno == ETXTBSY) {
            busy = 1;
            break;
        }
        // Closed at once, because a descriptor left open for writing would itself keep the program
        // from being executed.
        if (fd >= 0)
            close(fd);
        usleep(10000);
    }
    // Started as errors, so a skipped block cannot pass for success.
    status_t added = B_ERROR, synced = B_ERROR;
    if (busy == 1) {
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        added = resources.AddResource('CSTR', 1, "while running", 14);
        synced = resources.Sync();
    }
    // Creating this file lets the waiting program finish. It has to come before waitpid, or the
    // test would wait for a child that is still waiting for it.
    StorageSandbox::Write(release, "go");
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The skip and the checks come after the child has been collected, so none of them leaves a
    // process behind.
    if (busy != 1)
        GTEST_SKIP() << "the copy never showed as a running program";
    EXPECT_EQ(added, B_OK);
    EXPECT_EQ(synced, B_OK);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Probe(), "storage probe ok\n");
    // Opened again by path, to see the file that replaced the running one.
    BFile file(fApp.c_str(), B_READ_ONLY);
    BResources resources(&file);
    EXPECT_TRUE(resources.HasResource('CSTR', 1));
}

TEST_F(ResourcesTest, AppFileInfoKeepsVersionSignatureAndTypes)
{
    BFile file(fApp.c_str(), B_READ_WRITE);
    BAppFileInfo info(&file);
    ASSERT_EQ(info.InitCheck(), B_OK);
    version_info version;
    EXPECT_EQ(info.GetVersionInfo(&version, B_APP_VERSION_KIND), B_ENTRY_NOT_FOUND);

    // long_info is an array left empty by the initialiser and filled by the copy on the next line.
    version_info set = {1, 2, 6, B_FINAL_VERSION, 0, "BeOS benchmark", ""};
    strcpy(set.long_info, "1.2.6 long text");
    ASSERT_EQ(info.SetVersionInfo(&set, B_APP_VERSION_KIND), B_OK);
    ASSERT_EQ(info.SetSignature("application/x-vnd.Kelvaris.Pulsarion"), B_OK);
    // The refused value must not disturb the signature set just before, which is read back below.
    EXPECT_EQ(info.SetSignature("not a type"), B_BAD_VALUE);
    BMessage types;
    types.AddString("types", "text/plain");
    types.AddString("types", "application/zip");
    ASSERT_EQ(info.SetSupportedTypes(&types), B_OK);
    // Taken after the version, signature and types have all been written, so only the repeated
    // SetVersionInfo could change it.
    const ino_t written = Inode();
    ASSERT_EQ(info.SetVersionInfo(&set, B_APP_VERSION_KIND), B_OK);
    EXPECT_EQ(Inode(), written) << "an unchanged version record rewrote the file";

    // Everything is read back through a new read-only file, so the values come from disk and not
    // from the object that set them.
    BFile again(fApp.c_str(), B_READ_ONLY);
    BAppFileInfo read(&again);
    ASSERT_EQ(read.GetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
    EXPECT_EQ(version.major, 1u);
    EXPECT_EQ(version.middle, 2u);
    EXPECT_EQ(version.minor, 6u);
    EXPECT_EQ(version.variety, static_cast<uint32>(B_FINAL_VERSION));
    EXPECT_STREQ(version.short_info, "BeOS benchmark");
    EXPECT_STREQ(version.long_info, "1.2.6 long text");
    // The two version kinds are separate records: setting the application's does not make a system
    // one appear.
    EXPECT_EQ(read.GetVersionInfo(&version, B_SYSTEM_VERSION_KIND), B_ENTRY_NOT_FOUND);
    char signature[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(read.GetSignature(signature), B_OK);
    EXPECT_STREQ(signature, "application/x-vnd.Kelvaris.Pulsarion");
    BMessage back;
    ASSERT_EQ(read.GetSupportedTypes(&back), B_OK);
    const char* type = nullptr;
    // Index 1 is the second string added, so this also shows that more than one type is kept, and
    // in order.
    EXPECT_EQ(back.FindString("types", 1, &type), B_OK);
    EXPECT_STREQ(type, "application/zip");
    EXPECT_EQ(Probe(), "storage probe ok\n");
}

// A version record that another writer left without its zero bytes, or of another size.
TEST(VersionRecord, TextsComeOutTerminatedAndOtherSizesAreBadData)
{
    std::vector<uint8> record(storage::kVersionRecordSize, 'x');
    for (int i = 0; i < 20; i++)
        record[i] = static_cast<uint8>(i);
    version_info info;
    ASSERT_EQ(storage::DecodeVersionRecord(record.data(), record.size(), &info), B_OK);
    EXPECT_EQ(info.major, 0x03020100u);
    EXPECT_EQ(info.internal, 0x13121110u);
    EXPECT_EQ(std::string(info.short_info), std::string(63, 'x'));
    EXPECT_EQ(std::string(info.long_info), std::string(255, 'x'));

    uint8 again[storage::kVersionRecordSize];
    storage::EncodeVersionRecord(info, again);
    EXPECT_EQ(again[20 + 63], 0);
    EXPECT_EQ(again[84 + 255], 0);
    EXPECT_EQ(storage::DecodeVersionRecord(record.data(), record.size() - 1, &info), B_BAD_DATA);
    EXPECT_EQ(storage::DecodeVersionRecord(record.data(), 0, &info), B_BAD_DATA);

    char signature[B_MIME_TYPE_LENGTH];
    EXPECT_EQ(storage::DecodeSignature("application/x-vnd.a\0rest", 24, signature), B_OK);
    EXPECT_STREQ(signature, "application/x-vnd.a");
    EXPECT_EQ(storage::DecodeSignature("not a type", 10, signature), B_BAD_DATA);
    const std::string longest = "application/" + std::string(B_MIME_TYPE_LENGTH, 'a');
    EXPECT_EQ(storage::DecodeSignature(longest.data(), longest.size(), signature), B_BAD_DATA);
}

} // namespace
