/*
 * Exercises ComparisonStore against real files inside a sandbox folder. Each test writes through
 * the store, or plants files, folders or a FIFO where the store looks, then reads back and
 * compares the "results" strings in order. The later tests add threads and killed child processes
 * to show that a reader meets one whole version at a time, and that temporary files are cleared
 * away by the next write unless a live writer holds them.
 */
#include "foundation/ComparisonStore.h"

#include "kits/app/Message.h"
#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include "kits/storage/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own sandbox and no
// store file.
class ComparisonStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fBox.Ok()); }

    // Builds a message in the form the store keeps: one "results" string per record, in the given
    // order, duplicates included.
    static BMessage Records(std::initializer_list<const char*> records)
    {
        BMessage message(0);
        for (const char* r : records)
            message.AddString("results", r);
        return message;
    }

    // Reads up to the first index that FindString refuses. The strings are copied, so the result
    // outlives the message.
    static std::vector<std::string> RecordsOf(const BMessage& message)
    {
        std::vector<std::string> records;
        const char* r = nullptr;
        for (int32 i = 0; message.FindString("results", i, &r) == B_OK; i++)
            records.push_back(r);
        return records;
    }

    // The names in the store's folder other than "." and "..", sorted.
    std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        DIR* dir = opendir(fBox.Path("data/pulsarion").c_str());
        // A folder that cannot be opened gives the same empty list as an empty folder.
        if (dir == nullptr)
            return names;
        while (struct dirent* d = readdir(dir)) {
            std::string name = d->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
        // readdir promises no order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    StorageSandbox fBox;
};

TEST_F(ComparisonStoreTest, WritesTheUsersFileAndReadsItBack)
{
    ComparisonStore store;
    BMessage message('x');
    // A failed Read must also clear what the caller's message held before, or old records would
    // pass for stored ones.
    message.AddString("results", "stale");
    EXPECT_FALSE(store.Read(message));
    EXPECT_TRUE(message.IsEmpty());

    ASSERT_TRUE(store.Write(Records({"one", "two", "two"})));
    EXPECT_STREQ(store.WritePath(), fBox.Path("data/pulsarion/kv:benchmark").c_str());
    struct stat st;
    ASSERT_EQ(stat(fBox.Path("data/pulsarion").c_str(), &st), 0);
    // No permission bits for group or others: the store's folder belongs to the user alone.
    EXPECT_EQ(st.st_mode & 077, 0u);
    BMessage back;
    ASSERT_TRUE(store.Read(back));
    EXPECT_EQ(RecordsOf(back), (std::vector<std::string>{"one", "two", "two"}));
}

TEST_F(ComparisonStoreTest, ReadsShippedDataUntilTheUserHasOwn)
{
    std::string flat;
    ASSERT_EQ(Records({"shipped"}).Flatten(&flat), B_OK);
    // The shipped file is planted by hand in a shared data folder, while the user's folder has no
    // store yet.
    mkdir(fBox.Path("share2/pulsarion").c_str(), 0700);
    StorageSandbox::Write(fBox.Path("share2/pulsarion/kv:benchmark"), flat);

    ComparisonStore store;
    BMessage back;
    ASSERT_TRUE(store.Read(back));
    EXPECT_EQ(RecordsOf(back), std::vector<std::string>{"shipped"});
    EXPECT_STREQ(store.ReadPath(), fBox.Path("share2/pulsarion/kv:benchmark").c_str());

    // From this write on the user's own file wins, and the shipped one must keep its bytes, as the
    // last check shows.
    ASSERT_TRUE(store.Write(Records({"shipped", "dropped"})));
    ASSERT_TRUE(store.Read(back));
    EXPECT_EQ(RecordsOf(back), (std::vector<std::string>{"shipped", "dropped"}));
    EXPECT_EQ(StorageSandbox::Read(fBox.Path("share2/pulsarion/kv:benchmark")), flat);
}

TEST_F(ComparisonStoreTest, DamagedFilesReadAsEmpty)
{
    std::string flat;
    ASSERT_EQ(Records({"a record of some length", "another"}).Flatten(&flat), B_OK);
    std::string flipped = flat;
    // Flips a single bit and keeps the length, so the damage cannot be noticed by size alone.
    flipped[10] ^= 0x40;
    // Empty, not a message, cut in half, cut to four bytes, one bit wrong, and a long run of 0xff
    // bytes. Each must fail without leaving part of a message behind.
    const std::string kCases[] = {
        "",      "garbage that is no message", flat.substr(0, flat.size() / 2), flat.substr(0, 4),
        flipped, std::string(100000, '\xff'),
    };
    ComparisonStore store;
    // Nothing has called Write here, so the folder has to be made before files can be planted in
    // it.
    mkdir(fBox.Path("data/pulsarion").c_str(), 0700);
    for (const std::string& bytes : kCases) {
        StorageSandbox::Write(fBox.Path("data/pulsarion/kv:benchmark"), bytes);
        BMessage back('x');
        back.AddString("results", "stale");
        EXPECT_FALSE(store.Read(back)) << bytes.size() << " bytes";
        EXPECT_TRUE(back.IsEmpty());
    }
    mkdir(fBox.Path("data/pulsarion/kv:benchmark.d").c_str(), 0700);
    ComparisonStore folder("kv:benchmark.d");
    BMessage back;
    EXPECT_FALSE(folder.Read(back)) << "a folder in the store's place";
}

TEST_F(ComparisonStoreTest, TwoWritersAtOnceLeaveOneWholeStore)
{
    ComparisonStore store;
    std::vector<BMessage> versions;
    for (int w = 0; w < 2; w++) {
        BMessage message(0);
        // The two versions differ in every record, so a file mixed from both would equal neither.
        for (int i = 0; i < 200; i++)
            message.AddString("results", (std::string(100, 'a' + w) + std::to_string(i)).c_str());
        versions.push_back(message);
    }
    // The store exists before the reader starts, so a Read that fails later counts as an error and
    // not as a missing file.
    ASSERT_TRUE(store.Write(versions[0]));

    // Keeps the reader going until both writers have been joined, so that it overlaps all of their
    // 100 writes.
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!done) {
            BMessage back;
            // Bad is a failed read as well as a message that equals neither version whole.
            if (!store.Read(back) || (RecordsOf(back) != RecordsOf(versions[0]) &&
                                      RecordsOf(back) != RecordsOf(versions[1])))
                bad++;
        }
    });
    std::vector<std::thread> writers;
    std::atomic<int> failed{0};
    for (int w = 0; w < 2; w++) {
        writers.emplace_back([&, w] {
            for (int round = 0; round < 50; round++)
                failed += !store.Write(versions[w]);
        });
    }
    for (std::thread& t : writers)
        t.join();
    done = true;
    reader.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(bad.load(), 0);

    int leftovers = 0;
    DIR* dir = opendir(fBox.Path("data/pulsarion").c_str());
    ASSERT_NE(dir, nullptr);
    while (struct dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        leftovers += name != "." && name != ".." && name != "kv:benchmark";
    }
    closedir(dir);
    EXPECT_EQ(leftovers, 0) << "temporary files were left behind";
}

TEST_F(ComparisonStoreTest, AFifoAtThePathReadsAsEmptyWithoutWaiting)
{
    ComparisonStore store;
    ASSERT_EQ(mkdir(fBox.Path("data/pulsarion").c_str(), 0700), 0);
    const std::string path = static_cast<const char*>(store.WritePath());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // A plain open of a FIFO for reading blocks until a writer comes, so Read runs on another
    // thread where the test can time it.
    auto reading = std::async(std::launch::async, [&store] {
        BMessage message;
        return store.Read(message);
    });
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "Read waits on a FIFO";
        // Lets the stuck read go, so that the test can end.
        int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK this open fails instead of waiting when no reader is there. When it
        // succeeds, closing it again gives the stuck reader its end of file.
        if (writer >= 0)
            close(writer);
    }
    EXPECT_FALSE(reading.get());
}

TEST_F(ComparisonStoreTest, AWriteRemovesWhatDeadWritersLeftAndNothingElse)
{
    ComparisonStore store;
    ASSERT_TRUE(store.Write(Records({"old"})));
    const std::string folder = fBox.Path("data/pulsarion");
    // Creates an empty file and returns its descriptor, which the caller must close. It uses
    // EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns an
    // int.
    auto make = [&](const std::string& name) {
        int fd = open((folder + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << name;
        return fd;
    };
    // A dead writer's temporary file (no lock), a live writer's (locked), and names that
    // are not temporary files of the store.
    close(make(".kv:benchmark.dead01"));
    int live = make(".kv:benchmark.live01");
    // An flock lock belongs to the open file, not to the process, so the store's own attempt on
    // this name is refused even though it comes from the same process.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    // The ending is longer than the six characters of the others, so the name does not count as a
    // temporary file; the next name belongs to another store.
    close(make(".kv:benchmark.longer-name"));
    close(make(".other.dead01"));

    ASSERT_TRUE(store.Write(Records({"new"})));
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{".kv:benchmark.live01", ".kv:benchmark.longer-name",
                                        ".other.dead01", "kv:benchmark"}));
    // The descriptor stays open until after the check, because closing it would release the lock
    // and make the file look abandoned.
    close(live);
    BMessage back;
    ASSERT_TRUE(store.Read(back));
    EXPECT_EQ(RecordsOf(back), std::vector<std::string>{"new"});
}

// Writers killed at random moments, through an unnamed temporary file and through a named
// one: the store always reads whole, old or new, and the next write leaves nothing behind.
TEST_F(ComparisonStoreTest, KilledWritersLeaveTheOldStoreOrTheNewAndNoLitter)
{
    ComparisonStore store;
    std::vector<BMessage> versions;
    // Both versions are flattened before any fork, so the child has only bytes to write.
    std::vector<std::string> flat(2);
    for (int v = 0; v < 2; v++) {
        BMessage message(0);
        for (int i = 0; i < 300; i++)
            message.AddString("results", (std::string(100, 'a' + v) + std::to_string(i)).c_str());
        ASSERT_EQ(message.Flatten(&flat[v]), B_OK);
        versions.push_back(message);
    }
    ASSERT_TRUE(store.Write(versions[0]));
    const std::string path = static_cast<const char*>(store.WritePath());

    // The fixed seed gives the same sequence of delays in every run.
    std::mt19937 random(12345);
    const int kKills = 20;
    // The loop variable hides the system call of the same name, hence the leading :: where the
    // signal is sent.
    for (int kill = 0; kill < kKills; kill++) {
        // Kills 0 to 9 hit the unnamed way of writing, 10 to 19 the named one.
        const bool named = kill >= kKills / 2;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes the two versions in turn until it is killed, so it does not fall
            // through into the parent's checks.
            for (int round = 0;; round++) {
                const std::string& bytes = flat[round % 2];
                auto fill = [&bytes](int fd) {
                    return storage::WriteAll(fd, bytes.data(), bytes.size());
                };
                if (named)
                    storage::ReplaceFileThroughNamedTemp(path, fill);
                else
                    storage::ReplaceFile(path, fill);
            }
        }
        // Waits from 0 to just under 20 milliseconds, so the kill can land before, within or
        // between writes.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once waitpid returns the child is gone, so the read below sees a file that nobody is
        // changing.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        BMessage back;
        ASSERT_TRUE(store.Read(back)) << "after kill " << kill;
        std::vector<std::string> records = RecordsOf(back);
        EXPECT_TRUE(records == RecordsOf(versions[0]) || records == RecordsOf(versions[1]))
            << "after kill " << kill;
    }
    // A killed writer holds no lock any more, so this write may remove what it left; only the
    // store itself may remain.
    ASSERT_TRUE(store.Write(versions[1]));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kv:benchmark"});
}

} // namespace
