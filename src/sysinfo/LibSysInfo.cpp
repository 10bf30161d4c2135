// The system snapshot and the module's other services.
//
// [SECTION] The snapshot
// [SECTION] The operating-system version
// [SECTION] The shutdown command
// [SECTION] The process utilities
#include "sysinfo/LibSysInfo.h"

#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageUtil.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

extern char** environ;

namespace {

const char kUnknown[] = "Unknown";

struct CodeText {
    int32 code;
    const char* text;
};

const char* const kPlatforms[] = {
    "BeBox",          "Mac",    "AT Clone", "Eniac",  "Apple II", "Cray",        "Lisa", "TI 994A",
    "Timex Sinclair", "Orac 1", "Hal",      "Besm 6", "MK 61",    "Nintendo 64",
};

const CodeText kColorSpaces[] = {
    {0x0000, "No color"},     {0x0001, "1 bit gray"},   {0x0002, "8 bit gray"},
    {0x0003, "24 bit color"}, {0x0004, "8 bit color"},  {0x0005, "16 bit color"},
    {0x0008, "32 bit color"}, {0x0010, "15 bit color"},
};

// ceil(right - left) + 1: a frame from 0 to 1023 is 1024 pixels wide.
int32 Extent(float low, float high)
{
    return static_cast<int32>(std::ceil(high - low)) + 1;
}

} // namespace

// [SECTION] The snapshot

namespace {

// Installed by the desktop application; the snapshot never opens the display itself.
std::atomic<lib_screen_provider_func> sScreenProvider{nullptr};

} // namespace

void set_screen_provider(lib_screen_provider_func provider)
{
    sScreenProvider.store(provider);
}

LibSysInfo::LibSysInfo()
    : fHasScreen(false), fColorSpace(0), fCpuCount(0), fScreenWidth(0), fScreenHeight(0),
      fCpuRevision(0), fCpuClock(0), fBusClock(0), fMemory(0)
{
    system_info info;
    if (get_system_info(&info) != B_OK) {
        // The snapshot never fails: what could not be read is zero or "Unknown".
        memset(&info, 0, sizeof(info));
        info.cpu_type = -1;
        info.platform_type = -1;
    }
    Take(info);
    lib_screen_provider_func provider = sScreenProvider.load();
    int32 colorSpace = 0;
    BRect frame;
    if (provider != nullptr && provider(colorSpace, frame))
        TakeScreen(colorSpace, frame);
}

LibSysInfo::LibSysInfo(const system_info& info, int32 colorSpace, const BRect& screenFrame)
    : fHasScreen(false), fColorSpace(0), fCpuCount(0), fScreenWidth(0), fScreenHeight(0),
      fCpuRevision(0), fCpuClock(0), fBusClock(0), fMemory(0)
{
    Take(info);
    TakeScreen(colorSpace, screenFrame);
}

LibSysInfo::LibSysInfo(const system_info& info)
    : fHasScreen(false), fColorSpace(0), fCpuCount(0), fScreenWidth(0), fScreenHeight(0),
      fCpuRevision(0), fCpuClock(0), fBusClock(0), fMemory(0)
{
    Take(info);
}

LibSysInfo::LibSysInfo(const LibSysInfo& other)
    : fHasScreen(other.fHasScreen), fColorSpace(other.fColorSpace), fCpuCount(other.fCpuCount),
      fCpuType(other.fCpuType), fPlatform(other.fPlatform), fScreenWidth(other.fScreenWidth),
      fScreenHeight(other.fScreenHeight), fCpuRevision(other.fCpuRevision),
      fCpuClock(other.fCpuClock), fBusClock(other.fBusClock), fKernelBuild(other.fKernelBuild),
      fMemory(other.fMemory)
{
}

LibSysInfo::~LibSysInfo() {}

LibSysInfo& LibSysInfo::operator=(const LibSysInfo& other)
{
    if (&other == this)
        return *this;
    fHasScreen = other.fHasScreen;
    fColorSpace = other.fColorSpace;
    fCpuCount = other.fCpuCount;
    fCpuType = other.fCpuType;
    fPlatform = other.fPlatform;
    fScreenWidth = other.fScreenWidth;
    fScreenHeight = other.fScreenHeight;
    fCpuRevision = other.fCpuRevision;
    fCpuClock = other.fCpuClock;
    fBusClock = other.fBusClock;
    fKernelBuild = other.fKernelBuild;
    fMemory = other.fMemory;
    return *this;
}

void LibSysInfo::TakeScreen(int32 colorSpace, const BRect& screenFrame)
{
    fHasScreen = true;
    fColorSpace = colorSpace;
    fScreenWidth = Extent(screenFrame.left, screenFrame.right);
    fScreenHeight = Extent(screenFrame.top, screenFrame.bottom);
}

void LibSysInfo::Take(const system_info& info)
{
    fCpuCount = info.cpu_count;
    fCpuType = CpuTypeText(info.cpu_type);
    fPlatform = PlatformText(info.platform_type);
    fCpuRevision = info.cpu_revision;
    fCpuClock = ClockMHz(info.cpu_clock_speed);
    fBusClock = ClockMHz(info.bus_clock_speed);

    // The texts may fill their arrays without a terminator.
    char date[sizeof(info.kernel_build_date) + 1] = {};
    char time[sizeof(info.kernel_build_time) + 1] = {};
    memcpy(date, info.kernel_build_date, sizeof(info.kernel_build_date));
    memcpy(time, info.kernel_build_time, sizeof(info.kernel_build_time));
    // Linux kernels often tell the build date only: no dangling separator then.
    if (date[0] && time[0])
        fKernelBuild.Formatted("%s, %s", date, time);
    else
        fKernelBuild = date[0] ? date : time;

    // 64-bit arithmetic: 4096-byte pages overflow 32 bits from 2 GB on.
    int64 bytes = static_cast<int64>(info.max_pages) * 4096;
    fMemory = static_cast<int32>(bytes / 1048576);
}

const char* LibSysInfo::CpuTypeText(int32 code)
{
    // The platform keeps the processor-type table: its codes and texts are one table.
    const char* text = cpu_type_name(code);
    return text ? text : kUnknown;
}

const char* LibSysInfo::PlatformText(int32 code)
{
    const int32 rows = sizeof(kPlatforms) / sizeof(kPlatforms[0]);
    return code >= 0 && code < rows ? kPlatforms[code] : kUnknown;
}

const char* LibSysInfo::ColorSpaceText(int32 code)
{
    for (const CodeText& row : kColorSpaces) {
        if (row.code == code)
            return row.text;
    }
    return kUnknown;
}

int32 LibSysInfo::ClockMHz(int64 hertz)
{
    double mhz = static_cast<double>(hertz) / 1000000.0;
    double whole = std::trunc(mhz);
    if (mhz - whole > 0.5)
        whole += 1;
    // A clock beyond what the field holds reads as the most it can hold, never as garbage.
    if (whole >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (whole <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32>(whole);
}

const char* LibSysInfo::ScreenDepthStr() const
{
    return ColorSpaceText(fColorSpace);
}

void LibSysInfo::Description(LibString& text) const
{
    text.Formatted("%s (%d-%s@%d/%dMHz) %dMB RAM", Platform(), fCpuCount, CpuType(), fCpuClock,
                   fBusClock, fMemory);
}

void LibSysInfo::PrintToStream() const
{
    LibString summary;
    Description(summary);
    fprintf(stderr, "%s\n", static_cast<const char*>(summary));
    if (fHasScreen)
        fprintf(stderr, "%s, %dx%d\n", ScreenDepthStr(), fScreenWidth, fScreenHeight);
}

// [SECTION] The operating-system version

namespace {

// The value of a KEY=value line of the release file, unquoted as the shell would.
bool ReleaseValue(const std::string& line, const char* key, LibString& value)
{
    const size_t keyLength = strlen(key);
    if (line.compare(0, keyLength, key) != 0 || line.size() <= keyLength || line[keyLength] != '=')
        return false;
    std::string text;
    size_t p = keyLength + 1;
    const bool quoted = p < line.size() && (line[p] == '"' || line[p] == '\'');
    if (quoted) {
        const char quote = line[p++];
        for (; p < line.size() && line[p] != quote; p++) {
            if (quote == '"' && line[p] == '\\' && p + 1 < line.size() && line[p + 1] != '\0' &&
                strchr("\\\"$`", line[p + 1]))
                p++;
            text += line[p];
        }
    } else {
        text = line.substr(p);
    }
    // A zero byte ends the text, as it would any C string made of it.
    value = text.c_str();
    if (!quoted)
        value.StripTrailingSpaces();
    return true;
}

// A release file is a few hundred bytes; anything much larger is not one.
const size_t kMaxOsRelease = 1 << 16;

} // namespace

bool ParseOsRelease(const std::string& text, LibString& prettyName)
{
    LibString name;
    bool found = false;
    for (size_t at = 0; at < text.size();) {
        size_t newline = text.find('\n', at);
        if (newline == std::string::npos)
            newline = text.size();
        // The last assignment wins, as when the shell reads the file.
        if (ReleaseValue(text.substr(at, newline - at), "PRETTY_NAME", name))
            found = true;
        at = newline + 1;
    }
    if (!found || name.Length() == 0)
        return false;
    prettyName = name;
    return true;
}

void LibGetOSVersion(LibString& version, const char* osReleasePath)
{
    if (!osReleasePath)
        return;
    // Regular files only, opened without blocking: a FIFO at the name must not hang the
    // caller.
    std::string text;
    if (!storage::ReadRegularFile(osReleasePath, kMaxOsRelease, &text))
        return;
    LibString name;
    if (!ParseOsRelease(text, name))
        return;

    struct utsname kernel;
    if (uname(&kernel) == 0) {
        name.Concat(", ");
        name.Concat(kernel.sysname);
        name.Concat(" ");
        name.Concat(kernel.release);
    }
    version = name;
}

// [SECTION] The shutdown command

namespace {

bool CanRun(const char* path)
{
    return access(path, X_OK) == 0;
}

status_t Spawn(const char* path, char* const argv[])
{
    // In a session of its own, and not waited for: the command runs on while the
    // machine goes down.
    storage::SpawnOptions options;
    options.ownSession = true;
    return storage::Spawn(path, argv, options) > 0 ? B_OK : B_ERROR;
}

lib_can_run_func sCanRun = CanRun;
lib_spawn_func sSpawn = Spawn;

} // namespace

void _lib_set_shutdown_hooks_for_test_(lib_can_run_func canRun, lib_spawn_func spawn)
{
    sCanRun = canRun ? canRun : CanRun;
    sSpawn = spawn ? spawn : Spawn;
}

void LibShutdown(bool restart)
{
    // systemd's own command first; the classic one where systemd is not there.
    static const char kSystemctl[] = "/usr/bin/systemctl";
    static const char kShutdown[] = "/sbin/shutdown";
    if (sCanRun(kSystemctl)) {
        const char* argv[] = {kSystemctl, restart ? "reboot" : "poweroff", nullptr};
        sSpawn(kSystemctl, const_cast<char* const*>(argv));
    } else if (sCanRun(kShutdown)) {
        const char* argv[] = {kShutdown, restart ? "-r" : "-h", "now", nullptr};
        sSpawn(kShutdown, const_cast<char* const*>(argv));
    }
}

// [SECTION] The process utilities

namespace {

// Calls visit for each thread the team's walk yields.
template <typename Visit>
bool ForEachThread(team_id team, Visit visit)
{
    team_info teamInfo;
    if (get_team_info(team, &teamInfo) != B_OK)
        return false;
    int32 cookie = 0;
    for (int32 step = 0; step < teamInfo.thread_count; step++) {
        thread_info info;
        if (get_next_thread_info(team, &cookie, &info) != B_OK)
            continue;
        visit(info);
    }
    return true;
}

} // namespace

double lib_team_cpu_time(team_id team)
{
    double microseconds = 0.0;
    ForEachThread(team, [&](const thread_info& info) {
        microseconds += static_cast<double>(info.user_time);
    });
    return microseconds / 1000000.0;
}

int32 lib_suspend_team(team_id team)
{
    // Suspending the caller too would leave no one to resume the team.
    thread_id self = find_thread(nullptr);
    ForEachThread(team, [&](const thread_info& info) {
        if (info.thread == self)
            return;
        switch (info.state) {
        case B_THREAD_RUNNING:
        case B_THREAD_READY:
        case B_THREAD_ASLEEP:
        case B_THREAD_WAITING:
            suspend_thread(info.thread);
            break;
        default:
            break;
        }
    });
    return 0;
}

int32 lib_resume_team(team_id team)
{
    ForEachThread(team, [&](const thread_info& info) {
        if (info.state == B_THREAD_SUSPENDED)
            resume_thread(info.thread);
    });
    return 0;
}
