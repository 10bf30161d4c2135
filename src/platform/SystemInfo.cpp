// get_system_info: what the machine is, from uname, /proc and /sys.
#include "platform/OS.h"

#include "platform/CpuDescription.h"
#include "platform/CpuSet.h"
#include "platform/KernelBuild.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// The unit of max_pages and used_pages, whatever page size the running system uses.
const int64 kPageSize = 4096;

// Returns an empty string when the file can't be opened, and whatever was read so far when a read
// fails. The limit is tested before each read, not applied to it, so the text can pass it by up to
// one buffer less a byte: with a limit of 64, a 5000-byte file still yields 4096 bytes.
std::string ReadFile(const char* path, size_t limit)
{
    std::string text;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    ssize_t length;
    while (text.size() < limit && (length = read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, size_t(length));
    close(fd);
    return text;
}

// cpufreq's maximum for the given CPU, in hertz; 0 where the machine has no cpufreq.
int64 CpufreqMaximum(int cpu)
{
    char path[96];
    std::snprintf(path, sizeof(path), "/sys/devices/system/cpu/cpu%d/cpufreq/cpuinfo_max_freq",
                  cpu);
    return ParseCpufreqHz(ReadFile(path, 64));
}

// The device tree tells the bus clock on some machines (PowerPC, some ARM boards): a
// big-endian cell of 32 or 64 bits.
int64 DeviceTreeBusClock(int cpu)
{
    const char* const kPaths[] = {"/proc/device-tree/cpus/cpu@%d/bus-frequency",
                                  "/proc/device-tree/cpus/PowerPC,%d/bus-frequency"};
    // The first path that gives a positive clock wins; a missing file reads as empty text and the
    // next one is tried.
    for (const char* format : kPaths) {
        char path[96];
        std::snprintf(path, sizeof(path), format, cpu);
        const int64 hz = ParseDeviceTreeClock(ReadFile(path, 16));
        if (hz > 0)
            return hz;
    }
    return 0;
}

int32 PlatformFor(const char* machine)
{
    // The second test skips the digit after the i, so i386 and i686 both match; the prefix test
    // takes x86_64.
    if (std::strncmp(machine, "x86", 3) == 0 ||
        (machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0))
        return B_AT_CLONE_PLATFORM;
    if (std::strncmp(machine, "ppc", 3) == 0 || std::strncmp(machine, "powerpc", 7) == 0)
        return B_MAC_PLATFORM;
    return B_UNKNOWN_PLATFORM;
}

// Rounds down to whole pages and caps the count at INT32_MAX, which is reached at 8 TiB.
int32 Pages(int64 bytes)
{
    int64 pages = bytes / kPageSize;
    return pages > INT32_MAX ? INT32_MAX : int32(pages);
}

} // namespace

status_t get_system_info(system_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    *info = system_info{};
    const CpuSet& cpus = CpuSet::Shared();
    info->cpu_count = cpus.Count();

    // Zeroed first, so that the names are empty strings should uname fail.
    utsname names = {};
    uname(&names);
    int firstCpu = cpus.CpuOf(0);
    std::string cpuinfo = ReadFile("/proc/cpuinfo", 1 << 22);
    CpuDescription cpu = DescribeCpu(names.machine, cpuinfo.c_str(), firstCpu);
    info->cpu_type = cpu.type;
    info->cpu_revision = cpu.revision;
    int64 maximum = CpufreqMaximum(firstCpu);
    info->cpu_clock_speed = maximum > 0 ? maximum : cpu.clockHz;
    info->bus_clock_speed = DeviceTreeBusClock(firstCpu);
    info->platform_type = PlatformFor(names.machine);

    long pages = sysconf(_SC_PHYS_PAGES);
    long freePages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // Converted through bytes: 1000 system pages of 16 KiB become 4000 here.
        info->max_pages = Pages(int64(pages) * pageSize);
        // Without a plausible free count used_pages keeps the zero set at the top.
        if (freePages >= 0 && freePages <= pages)
            info->used_pages = Pages(int64(pages - freePages) * pageSize);
    }

    // The real time at boot, in microseconds.
    timespec now, sinceBoot;
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    // The nanosecond difference may be negative and then borrows from the seconds: 100.2 s less
    // 40.7 s is 60000000 - 500000 = 59500000.
    info->boot_time = (bigtime_t(now.tv_sec) - sinceBoot.tv_sec) * 1000000 +
                      (now.tv_nsec - sinceBoot.tv_nsec) / 1000;

    std::snprintf(info->kernel_name, sizeof(info->kernel_name), "%s %s", names.sysname,
                  names.release);
    KernelBuild build = ParseKernelVersion(names.version);
    std::memcpy(info->kernel_build_date, build.date, sizeof(info->kernel_build_date));
    std::memcpy(info->kernel_build_time, build.time, sizeof(info->kernel_build_time));
    return B_OK;
}
