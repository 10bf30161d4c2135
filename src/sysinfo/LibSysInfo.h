// LibSysInfo: a snapshot of what the machine is (processors, clocks, memory, kernel build,
// main screen) and its one-line summary. Each consumer takes its own snapshot on the stack;
// nothing caches one.
//
// The screen comes from the screen provider the desktop application installs
// (InstallScreenProvider in the window library): the machine snapshot itself never opens
// the display, so that the engine and the command line run without one. Without a
// provider a snapshot has no screen.
//
// The module also holds the operating-system version reader, the shutdown command and the
// process ("team") utilities.
#pragma once

#include "foundation/LibString.h"
#include "kits/support/Rect.h"
#include "platform/OS.h"
#include "platform/SupportDefs.h"

#include <string>

// Reads the main screen: its colour-space code and frame. False when there is no screen.
typedef bool (*lib_screen_provider_func)(int32& colorSpace, BRect& frame);
// Installs the provider every later snapshot of this machine asks for its screen; null
// removes it. May be called from any thread.
void set_screen_provider(lib_screen_provider_func provider);

class LibSysInfo {
public:
    // Takes the snapshot of this machine, and of its main screen when a screen provider is
    // installed and reports one. Cannot fail.
    LibSysInfo();
    // A snapshot of the given facts: what the machine, the colour-space code and the
    // screen frame would report.
    LibSysInfo(const system_info& info, int32 colorSpace, const BRect& screenFrame);
    // The same for a machine without a screen.
    explicit LibSysInfo(const system_info& info);
    LibSysInfo(const LibSysInfo& other);
    virtual ~LibSysInfo();

    LibSysInfo& operator=(const LibSysInfo& other);

    // False when the snapshot has no screen: its width, height and colour space are 0.
    bool HasScreen() const { return fHasScreen; }
    // The colour-space text of the screen; static storage, valid for the whole program.
    const char* ScreenDepthStr() const;
    // Replaces the text with "%s (%d-%s@%d/%dMHz) %dMB RAM": platform, processor count,
    // processor type, processor clock, bus clock, memory.
    void Description(LibString& text) const;
    virtual void PrintToStream() const;

    int32 ColorSpace() const { return fColorSpace; }
    int32 CpuCount() const { return fCpuCount; }
    const char* CpuType() const { return fCpuType; }
    const char* Platform() const { return fPlatform; }
    int32 ScreenWidth() const { return fScreenWidth; }
    int32 ScreenHeight() const { return fScreenHeight; }
    int32 CpuRevision() const { return fCpuRevision; }
    int32 CpuClock() const { return fCpuClock; } // MHz
    int32 BusClock() const { return fBusClock; } // MHz
    const char* KernelBuild() const { return fKernelBuild; }
    int32 Memory() const { return fMemory; } // whole megabytes

    // The table texts of the codes; "Unknown" for a code without a row.
    static const char* CpuTypeText(int32 code);
    static const char* PlatformText(int32 code);
    static const char* ColorSpaceText(int32 code);
    // Hertz to whole MHz: a fraction above one half rounds up, exactly one half down.
    static int32 ClockMHz(int64 hertz);

private:
    void Take(const system_info& info);
    void TakeScreen(int32 colorSpace, const BRect& screenFrame);

    bool fHasScreen;
    int32 fColorSpace;
    int32 fCpuCount;
    LibString fCpuType;
    LibString fPlatform;
    int32 fScreenWidth;
    int32 fScreenHeight;
    int32 fCpuRevision;
    int32 fCpuClock;
    int32 fBusClock;
    LibString fKernelBuild;
    int32 fMemory;
};

// The system's release file; tests point LibGetOSVersion at their own.
inline constexpr const char* kOsReleasePath = "/etc/os-release";

// Sets the text to the operating system's version: the PRETTY_NAME of the release file and
// the kernel release, "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-28-amd64". Leaves the text
// unchanged when the release file or its PRETTY_NAME cannot be read.
void LibGetOSVersion(LibString& version, const char* osReleasePath = kOsReleasePath);
// The PRETTY_NAME of a release file's text, unquoted as the shell would; the last one wins.
// False when the text has none or an empty one.
bool ParseOsRelease(const std::string& text, LibString& prettyName);

// Powers the machine off, or restarts it, through the system's shutdown command run in the
// background without a shell. Whether the command ran is not reported.
void LibShutdown(bool restart);

// Test seam: replaces the check for an executable program and the spawn that LibShutdown
// uses; null restores the real one.
typedef bool (*lib_can_run_func)(const char* path);
typedef status_t (*lib_spawn_func)(const char* path, char* const argv[]);
void _lib_set_shutdown_hooks_for_test_(lib_can_run_func canRun, lib_spawn_func spawn);

// The process utilities walk the team's threads (at most its thread count of steps; a step
// that fails is skipped) and do nothing when the team cannot be read.
// Total user CPU time of the team's threads, in seconds; 0.0 when it cannot be read.
double lib_team_cpu_time(team_id team);
// Suspends the team's running, ready, asleep and waiting threads, except the calling
// thread; returns 0.
int32 lib_suspend_team(team_id team);
// Resumes the team's suspended threads; returns 0.
int32 lib_resume_team(team_id team);
