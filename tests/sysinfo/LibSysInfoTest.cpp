/*
 * Pins down what the system library reports about a machine, how it names the operating system,
 * which shutdown command it picks and how it parks a process's threads. Most snapshot tests take
 * the facts from MachineInfo(), change a field or two and hand them to a constructor, while a
 * default-constructed snapshot reads the machine the test runs on. The version tests go through a
 * temporary file, and the shutdown test through two fake functions that record into vectors of
 * this namespace. The screen provider and the shutdown hooks are set globally, so the tests that
 * install them finish by passing null again.
 */
#include "sysinfo/LibSysInfo.h"

#include "support/FakeMachine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

// The return type picks LibString's conversion to a C string, which EXPECT_STREQ and the
// std::string constructor can take. The callers here use the pointer while the string is still
// alive and unchanged.
const char* Text(const LibString& s)
{
    return s;
}

using fake::kColorSpace32;
using fake::kScreenFrame;
using fake::MachineInfo;

// The colour-space code of an 8-bit palette screen ("8 bit color").
const int32 kColorSpace8 = 0x0004;

// Both clocks go through the same cases, so the processor and the bus cannot come to round
// differently.
TEST(LibSysInfoTest, ClockRoundsUpOnlyAboveOneHalf)
{
    struct Case {
        int64 hertz;
        int32 mhz;
    };
    // Exactly half a megahertz stays down and one hertz more goes up: 66500000 gives 66 and
    // 66500001 gives 67. INT64_MAX hertz would be about 9.2 million million MHz, far past 32 bits,
    // so the result has to stop at INT32_MAX instead of wrapping.
    const Case kCases[] = {
        {499999999, 500}, {66500000, 66}, {66500001, 67},       {66666666, 67},
        {66400000, 66},   {0, 0},         {3999999999LL, 4000}, {INT64_MAX, INT32_MAX},
    };
    for (const Case& c : kCases) {
        system_info info = MachineInfo();
        info.cpu_clock_speed = c.hertz;
        info.bus_clock_speed = c.hertz;
        LibSysInfo snapshot(info, kColorSpace32, kScreenFrame);
        EXPECT_EQ(snapshot.CpuClock(), c.mhz) << c.hertz;
        EXPECT_EQ(snapshot.BusClock(), c.mhz) << c.hertz;
    }
}

TEST(LibSysInfoTest, TablesNameKnownCodesAndUnknownOthers)
{
    struct Case {
        const char* (*lookup)(int32);
        int32 code;
        const char* text;
    };
    // The unknown codes sit close to known ones on purpose. Platform 13 has a name and 14 has
    // none, which pins the end of that table, and -1 checks that a negative code is not used as an
    // index.
    const Case kCases[] = {
        {LibSysInfo::CpuTypeText, 0x0001, "601"},
        {LibSysInfo::CpuTypeText, 0x1058, "Intel Pentium MMX Model 8"},
        {LibSysInfo::CpuTypeText, 0x1100, "AMD x86"},
        {LibSysInfo::CpuTypeText, 0x1450, "Rise mP6"},
        {LibSysInfo::CpuTypeText, 0x0006, "Unknown"},
        {LibSysInfo::CpuTypeText, 0x1062, "Unknown"},
        {LibSysInfo::CpuTypeText, -1, "Unknown"},
        {LibSysInfo::PlatformText, 0, "BeBox"},
        {LibSysInfo::PlatformText, 2, "AT Clone"},
        {LibSysInfo::PlatformText, 13, "Nintendo 64"},
        {LibSysInfo::PlatformText, 14, "Unknown"},
        {LibSysInfo::PlatformText, -1, "Unknown"},
        {LibSysInfo::ColorSpaceText, 0x0000, "No color"},
        {LibSysInfo::ColorSpaceText, 0x0004, "8 bit color"},
        {LibSysInfo::ColorSpaceText, 0x0008, "32 bit color"},
        {LibSysInfo::ColorSpaceText, 0x0010, "15 bit color"},
        {LibSysInfo::ColorSpaceText, 0x0006, "Unknown"},
        {LibSysInfo::ColorSpaceText, 0x0009, "Unknown"},
        {LibSysInfo::ColorSpaceText, 0x0011, "Unknown"},
        // Above 16 with the low bits of 32-bit colour: still no row.
        {LibSysInfo::ColorSpaceText, 0x2008, "Unknown"},
        {LibSysInfo::ColorSpaceText, 0x1008, "Unknown"},
    };
    // The code is printed in hexadecimal on a failure, to match the way most of the table writes
    // it.
    for (const Case& c : kCases)
        EXPECT_STREQ(c.lookup(c.code), c.text) << std::hex << c.code;
}

TEST(LibSysInfoTest, SnapshotOfGivenFacts)
{
    system_info info = MachineInfo();
    LibSysInfo snapshot(info, kColorSpace8, kScreenFrame);
    EXPECT_EQ(snapshot.ColorSpace(), kColorSpace8);
    EXPECT_STREQ(snapshot.ScreenDepthStr(), "8 bit color");
    EXPECT_EQ(snapshot.ScreenWidth(), 1024);
    EXPECT_EQ(snapshot.ScreenHeight(), 768);
    EXPECT_EQ(snapshot.CpuCount(), 2);
    EXPECT_STREQ(snapshot.CpuType(), "Intel Pentium");
    EXPECT_STREQ(snapshot.Platform(), "AT Clone");
    EXPECT_EQ(snapshot.CpuRevision(), 3);
    EXPECT_STREQ(snapshot.KernelBuild(), "Nov  5 2024, 12:00:00");
    EXPECT_EQ(snapshot.Memory(), 64);

    // A fractional frame rounds its extent up.
    LibSysInfo odd(info, kColorSpace32, BRect(0, 0, 799.5f, 599.2f));
    // Frame edges are inclusive, so one is added after rounding: 799.5 goes up to 800 and gives
    // 801 pixels, 599.2 goes up to 600 and gives 601.
    EXPECT_EQ(odd.ScreenWidth(), 801);
    EXPECT_EQ(odd.ScreenHeight(), 601);
}

TEST(LibSysInfoTest, ScreenComesFromTheInstalledProviderOnly)
{
    struct Provider {
        lib_screen_provider_func provider;
        bool hasScreen;
        int32 width;
        const char* depth;
    };
    // The default constructor is the one that asks the provider, so each case installs its
    // function first and builds the snapshot afterwards.
    const Provider kCases[] = {
        {nullptr, false, 0, "No color"},
        {[](int32& colorSpace, BRect& frame) {
             colorSpace = 0x0004;
             frame = BRect(0, 0, 1279, 1023);
             return true;
         },
         true, 1280, "8 bit color"},
        // A provider that finds no screen leaves the snapshot without one.
        {[](int32& colorSpace, BRect& frame) {
             // This provider fills in both results and still returns false. The expected width of
             // 0, not 100, shows that the return value decides and that the written values are
             // dropped.
             colorSpace = 0x0008;
             frame = BRect(0, 0, 99, 99);
             return false;
         },
         false, 0, "No color"},
    };
    for (const Provider& c : kCases) {
        set_screen_provider(c.provider);
        LibSysInfo snapshot;
        EXPECT_EQ(snapshot.HasScreen(), c.hasScreen) << c.width;
        EXPECT_EQ(snapshot.ScreenWidth(), c.width);
        EXPECT_STREQ(snapshot.ScreenDepthStr(), c.depth);
        EXPECT_GE(snapshot.CpuCount(), 1);
    }
    // Taking the provider out matters beyond this test: ThisMachineGivesATrueSummary builds a
    // default snapshot and expects it to have no screen.
    set_screen_provider(nullptr);
    EXPECT_FALSE(LibSysInfo().HasScreen());
}

TEST(LibSysInfoTest, SnapshotWithoutAScreen)
{
    // The constructor without colour space and frame leaves the screen values at zero, while the
    // machine's own facts, such as the memory, are still filled in.
    LibSysInfo snapshot(MachineInfo());
    EXPECT_FALSE(snapshot.HasScreen());
    EXPECT_EQ(snapshot.ScreenWidth(), 0);
    EXPECT_EQ(snapshot.ScreenHeight(), 0);
    EXPECT_EQ(snapshot.ColorSpace(), 0);
    EXPECT_EQ(snapshot.Memory(), 64);
    // The counter-check: the same machine with a colour space and a frame does have a screen.
    EXPECT_TRUE(LibSysInfo(MachineInfo(), kColorSpace32, kScreenFrame).HasScreen());
}

TEST(LibSysInfoTest, MemoryIsWholeMegabytesWithoutOverflow)
{
    // A page is 4096 bytes, so 256 pages make one megabyte and 65536 make 256. A part of a
    // megabyte is cut off, never rounded up: 255 pages give 0.
    struct Case {
        int32 pages;
        int32 megabytes;
    };
    // 2^21 pages are 8 GB, which 32-bit byte arithmetic would wrap.
    const Case kCases[] = {{65536, 256}, {255, 0}, {256, 1}, {2097152, 8192}, {0, 0}};
    for (const Case& c : kCases) {
        system_info info = MachineInfo();
        info.max_pages = c.pages;
        EXPECT_EQ(LibSysInfo(info, kColorSpace32, kScreenFrame).Memory(), c.megabytes) << c.pages;
    }
}

TEST(LibSysInfoTest, KernelBuildJoinsWhatTheKernelTells)
{
    struct Case {
        const char* date;
        const char* time;
        const char* build;
    };
    // The comma and space belong between two parts only. A date without a time stands alone, and
    // with neither the text is empty, not a lone separator.
    const Case kCases[] = {
        {"Nov  5 2024", "12:00:00", "Nov  5 2024, 12:00:00"},
        {"2024-11-01", "", "2024-11-01"},
        {"", "", ""},
    };
    for (const Case& c : kCases) {
        system_info info = MachineInfo();
        // The date and time of a new case have to fit the fields of system_info together with
        // their ending zero, since strcpy does not look at the size.
        strcpy(info.kernel_build_date, c.date);
        strcpy(info.kernel_build_time, c.time);
        EXPECT_STREQ(LibSysInfo(info, kColorSpace32, kScreenFrame).KernelBuild(), c.build);
    }
}

TEST(LibSysInfoTest, DescriptionReplacesTheText)
{
    system_info info = MachineInfo();
    // Neither code has a name, so "Unknown" turns up twice in the summary, once for the platform
    // and once for the processor, while the numbers around it stay.
    info.cpu_type = 0x0006;
    info.platform_type = 20;
    LibSysInfo snapshot(info, kColorSpace32, kScreenFrame);
    LibString text("previous text that must go");
    snapshot.Description(text);
    EXPECT_STREQ(Text(text), "Unknown (2-Unknown@200/67MHz) 64MB RAM");

    LibSysInfo pentium(MachineInfo(), kColorSpace32, kScreenFrame);
    // The text still holds the first summary here, so a second call has to replace it as well and
    // not append.
    pentium.Description(text);
    EXPECT_STREQ(Text(text), "AT Clone (2-Intel Pentium@200/67MHz) 64MB RAM");
}

TEST(LibSysInfoTest, AssignmentCopiesEveryField)
{
    system_info info = MachineInfo();
    LibSysInfo source(info, kColorSpace8, kScreenFrame);
    system_info other = MachineInfo();
    // The target starts out different in processor count, type, platform, memory and screen, so a
    // field the assignment forgot would keep its old value and show up below.
    other.cpu_count = 1;
    other.cpu_type = 0x1100;
    other.platform_type = 0;
    other.max_pages = 0;
    LibSysInfo target(other);
    EXPECT_FALSE(target.HasScreen());
    target = source;
    // Assigning a snapshot to itself must leave it whole; the checks that follow run on the result
    // of both assignments.
    target = target;
    LibString a, b;
    source.Description(a);
    target.Description(b);
    // One comparison covers platform, processor count and type, both clocks and memory. The lines
    // after it check the fields that the description does not mention.
    EXPECT_STREQ(Text(a), Text(b));
    EXPECT_TRUE(target.HasScreen());
    EXPECT_STREQ(target.ScreenDepthStr(), "8 bit color");
    EXPECT_EQ(target.ScreenWidth(), 1024);
    EXPECT_EQ(target.ScreenHeight(), 768);
    EXPECT_EQ(target.CpuRevision(), 3);
    EXPECT_STREQ(target.KernelBuild(), source.KernelBuild());
}

TEST(LibSysInfoTest, ThisMachineGivesATrueSummary)
{
    system_info info;
    // The expected count comes from the same machine at run time, so the test holds on whatever
    // hardware runs it.
    ASSERT_EQ(get_system_info(&info), B_OK);
    LibSysInfo snapshot;
    EXPECT_EQ(snapshot.CpuCount(), info.cpu_count);
    EXPECT_GE(snapshot.CpuCount(), 1);
    EXPECT_GT(snapshot.Memory(), 0);
    // No screen provider is installed here: the snapshot never reaches for a display.
    EXPECT_FALSE(snapshot.HasScreen());
    LibString text;
    snapshot.Description(text);
    std::string summary = Text(text);
    // A reverse search from position 0 can match only at the start, so this says that the summary
    // begins with the platform name.
    EXPECT_EQ(summary.rfind(snapshot.Platform(), 0), 0u) << summary;
    EXPECT_NE(summary.find(std::to_string(snapshot.Memory()) + "MB RAM"), std::string::npos);
    // Puts the summary into the test report, where one can read what this machine was taken for.
    RecordProperty("summary", summary);
}

// The operating-system version

class OsVersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart. The file is only named
        // here, not created, and MissingFileLeavesTheTextUnchanged depends on that.
        fPath = testing::TempDir() + "os-release-" + std::to_string(getpid());
        struct utsname kernel;
        ASSERT_EQ(uname(&kernel), 0);
        // The expected ending is built from uname() itself: a system name "Linux" and a release
        // "6.1.0" would give "Linux 6.1.0".
        fKernel = std::string(kernel.sysname) + " " + kernel.release;
    }
    // The result is ignored, because a test may leave no file behind.
    void TearDown() override { unlink(fPath.c_str()); }

    void Write(const char* contents)
    {
        // Opening for writing empties the file, so each case replaces the one before. A failed
        // assertion here returns from Write() only; the calling test goes on.
        FILE* file = fopen(fPath.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(contents, file);
        fclose(file);
    }

    std::string fPath;
    std::string fKernel;
};

TEST_F(OsVersionTest, ReadsThePrettyNameAndTheKernelRelease)
{
    struct Case {
        const char* file;
        const char* name; // null: the text stays as it was
    };
    // Quotes of either kind come off, blanks after an unquoted value go, and a backslash keeps the
    // next character literally. The last matching line wins. The key must start its line and match
    // in full, and an empty value counts as no name.
    const Case kCases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Arch Linux  \n", "Arch Linux"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\o/\"", "Say \"hi\" \\o/"},
        {"PRETTY_NAME=\"Old\"\nPRETTY_NAME=\"New\"\n", "New"},
        {"NAME=Debian\nPRETTY_NAMES=\"Not this\"\n", nullptr},
        {"# PRETTY_NAME=\"Commented\"\n", nullptr},
        {"PRETTY_NAME=\"\"\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : kCases) {
        Write(c.file);
        LibString version("as it was");
        LibGetOSVersion(version, fPath.c_str());
        // With a name the whole text is replaced, as in "Arch Linux, " followed by the kernel
        // part; without one even the kernel part is left out.
        std::string expected = c.name ? std::string(c.name) + ", " + fKernel : "as it was";
        EXPECT_EQ(std::string(Text(version)), expected) << c.file;
    }
}

TEST_F(OsVersionTest, MissingFileLeavesTheTextUnchanged)
{
    LibString version("as it was");
    LibGetOSVersion(version, fPath.c_str());
    EXPECT_STREQ(Text(version), "as it was");
    // A null path is allowed and behaves like a missing file.
    LibGetOSVersion(version, nullptr);
    EXPECT_STREQ(Text(version), "as it was");
}

// Only a regular file of a release file's size is read: a FIFO must not hold the caller.
TEST_F(OsVersionTest, AFifoOrAHugeFileIsNoReleaseFile)
{
    // Nobody opens the other end, so a plain blocking open for reading would wait for ever: a
    // mistake here shows as a hanging test, not as a failed one.
    ASSERT_EQ(mkfifo(fPath.c_str(), 0600), 0);
    LibString version("as it was");
    LibGetOSVersion(version, fPath.c_str());
    EXPECT_STREQ(Text(version), "as it was");
    // The FIFO has to go first, because opening it for writing in Write() would wait for a reader.
    unlink(fPath.c_str());

    // The file begins with a perfectly good name, so only its size, a little over 70000 bytes, can
    // be the reason for leaving the text alone.
    Write(("PRETTY_NAME=\"Big\"\n" + std::string(70000, '#') + "\n").c_str());
    LibGetOSVersion(version, fPath.c_str());
    EXPECT_STREQ(Text(version), "as it was");
}

TEST(OsReleaseText, OddBytesStayWithinTheirLine)
{
    // The first text is built with an explicit length, since it would otherwise end at the zero
    // byte inside it. The name is cut there, an open quote ends with its line, a final backslash
    // with nothing to escape stays, and a carriage return goes like a trailing blank.
    const struct {
        std::string text;
        const char* name; // null: none
    } kCases[] = {
        {std::string("PRETTY_NAME=\"Zero\0Byte\"\n", 25), "Zero"},
        {"PRETTY_NAME=\"Unclosed\nID=x\n", "Unclosed"},
        {"PRETTY_NAME=\"Ends in a backslash\\", "Ends in a backslash\\"},
        {"PRETTY_NAME=", nullptr},
        {"PRETTY_NAME", nullptr},
        {"PRETTY_NAME=Windows\r\n", "Windows"},
    };
    for (const auto& c : kCases) {
        LibString name("none");
        // The parser reports whether it found a name, and must leave the string at "none" when it
        // did not.
        EXPECT_EQ(ParseOsRelease(c.text, name), c.name != nullptr) << c.text;
        EXPECT_EQ(std::string(Text(name)), c.name ? c.name : "none") << c.text;
    }
}

// The shutdown command

std::vector<std::string> sPrograms; // what the fake machine has
// One entry for each FakeSpawn() call, holding the whole argument vector; nothing is really
// started.
std::vector<std::vector<std::string>> sSpawned;

bool FakeCanRun(const char* path)
{
    for (const std::string& program : sPrograms) {
        if (program == path)
            return true;
    }
    return false;
}

// The vector ends with a null pointer, as for exec, and its first entry must repeat the path.
status_t FakeSpawn(const char* path, char* const argv[])
{
    std::vector<std::string> command;
    EXPECT_STREQ(path, argv[0]);
    for (int i = 0; argv[i]; i++)
        command.push_back(argv[i]);
    sSpawned.push_back(command);
    return B_OK;
}

TEST(LibShutdownTest, RunsTheSystemCommandWithAnArgumentVector)
{
    using Args = std::vector<std::string>;
    struct Case {
        std::vector<std::string> programs;
        bool restart;
        Args command; // empty: nothing is run
    };
    const char* systemctl = "/usr/bin/systemctl";
    const char* shutdown = "/sbin/shutdown";
    // systemctl is taken when both programs exist, shutdown is the fallback, and with neither the
    // call does nothing.
    const Case kCases[] = {
        {{systemctl, shutdown}, false, {systemctl, "poweroff"}},
        {{systemctl, shutdown}, true, {systemctl, "reboot"}},
        {{shutdown}, false, {shutdown, "-h", "now"}},
        {{shutdown}, true, {shutdown, "-r", "now"}},
        {{}, true, {}},
    };
    // The fakes must be in place before the first LibShutdown(), or the call would go past them on
    // the machine that runs the tests.
    _lib_set_shutdown_hooks_for_test_(FakeCanRun, FakeSpawn);
    for (const Case& c : kCases) {
        sPrograms = c.programs;
        sSpawned.clear();
        LibShutdown(c.restart);
        if (c.command.empty()) {
            EXPECT_TRUE(sSpawned.empty());
        } else {
            // Exactly one command may run: starting the fallback after a successful first one
            // would fail here.
            ASSERT_EQ(sSpawned.size(), 1u);
            EXPECT_EQ(sSpawned[0], c.command);
        }
    }
    _lib_set_shutdown_hooks_for_test_(nullptr, nullptr);
}

// The process utilities

std::atomic<bool> sStop{false};
// Raised by the spinner thread and read by the test; a count that stands still is the sign that
// the thread is parked.
std::atomic<long> sSpins{0};

// Waits up to ten seconds for the spinner to have counted past the given value.
bool SpinsPast(long value)
{
    // Times are in microseconds: 10000000 is the ten seconds, and each snooze lasts a millisecond.
    bigtime_t end = system_time() + 10000000;
    while (sSpins.load() <= value && system_time() < end)
        snooze(1000);
    return sSpins.load() > value;
}

int32 Spin(void*)
{
    // No allocation here: a thread parked inside malloc would hold its lock.
    while (!sStop.load())
        sSpins.fetch_add(1);
    return 0;
}

TEST(TeamUtilitiesTest, UnreadableTeamGivesNothing)
{
    // A team that cannot be read is no error to the caller: the time is 0.0, and both calls give
    // the same 0 as they do for this process further down.
    EXPECT_EQ(lib_team_cpu_time(-5), 0.0);
    EXPECT_EQ(lib_suspend_team(-5), 0);
    EXPECT_EQ(lib_resume_team(-5), 0);
}

TEST(TeamUtilitiesTest, CpuTimeCountsThisProcess)
{
    // Burn processor time until the kernel's clock ticks show it (at most ten seconds).
    volatile double sink = 0;
    bigtime_t end = system_time() + 10000000;
    // The time is counted in clock ticks, so a short burst of work may still read as 0.0; hence
    // the loop until it shows. The volatile sink keeps the compiler from dropping the work.
    while (lib_team_cpu_time(getpid()) == 0.0 && system_time() < end) {
        for (int i = 0; i < 1000000; i++)
            sink = sink + i;
    }
    double seconds = lib_team_cpu_time(getpid());
    EXPECT_GT(seconds, 0.0);
    // A wide upper bound, about eleven days, that catches a result in a wildly wrong unit.
    EXPECT_LT(seconds, 1e6);
}

TEST(TeamUtilitiesTest, SuspendsAndResumesTheOtherThreads)
{
    // Reset before the thread exists, so that it cannot see a stop flag or a count left from an
    // earlier run.
    sStop = false;
    sSpins = 0;
    thread_id spinner = spawn_thread(Spin, "spinner", B_NORMAL_PRIORITY, nullptr);
    ASSERT_GT(spinner, 0);
    // However the test ends, the spinner is let go and stopped.
    struct Stopper {
        // The order in the destructor matters. The flag is set first, then the thread is resumed,
        // because a parked thread would never see the flag and the wait would not end.
        thread_id thread;
        ~Stopper()
        {
            sStop = true;
            resume_thread(thread);
            wait_for_thread(thread, nullptr);
        }
    } stopper{spinner};
    // A spawned thread starts out suspended and needs this call before it runs at all.
    ASSERT_EQ(resume_thread(spinner), B_OK);
    ASSERT_TRUE(SpinsPast(0));

    // The caller is left running, or nobody could resume the team.
    EXPECT_EQ(lib_suspend_team(getpid()), 0);
    // Read only after the suspend call has returned. The spinner counts without a pause, so in the
    // 20 milliseconds that follow even a briefly running thread would change the value.
    long parked = sSpins.load();
    snooze(20000);
    EXPECT_EQ(sSpins.load(), parked) << "the spinner went on";
    thread_info info;
    ASSERT_EQ(get_thread_info(spinner, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // Looks up the calling thread itself, which must not be among the suspended ones.
    ASSERT_EQ(get_thread_info(find_thread(nullptr), &info), B_OK);
    EXPECT_NE(info.state, B_THREAD_SUSPENDED);

    EXPECT_EQ(lib_resume_team(getpid()), 0);
    ASSERT_EQ(get_thread_info(spinner, &info), B_OK);
    EXPECT_NE(info.state, B_THREAD_SUSPENDED);
    // The state alone does not prove progress; the count has to move past the value it was parked
    // at.
    EXPECT_TRUE(SpinsPast(parked)) << "the spinner was not resumed";
}

} // namespace
