/*
 * Checks get_system_info against the same facts fetched directly from the system: the affinity
 * mask, sysconf, uname and /proc/cpuinfo. Facts that only x86 machines report are checked last,
 * after other machines have returned.
 */
#include "platform/OS.h"

#include "platform/CpuDescription.h"
#include "platform/KernelBuild.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Returns the value of the first line that begins with the key, without leading blanks: "stepping
// : 7" gives "7". The key is matched as a prefix, so a short key may hit a longer name. A missing
// key or a blank value gives an empty string.
std::string CpuinfoValue(const char* key)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.compare(0, std::strlen(key), key) == 0 && line.find(':') != std::string::npos) {
            std::string value = line.substr(line.find(':') + 1);
            return value.substr(value.find_first_not_of(" \t") == std::string::npos
                                    ? value.size()
                                    : value.find_first_not_of(" \t"));
        }
    }
    return "";
}

} // namespace

TEST(SystemInfo, SummarisesThisMachine)
{
    system_info info;
    ASSERT_EQ(get_system_info(&info), B_OK);
    EXPECT_EQ(get_system_info(nullptr), B_BAD_VALUE);

    // Nothing in this process has switched a processor yet: what it may use now is what it
    // could use at start.
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_EQ(info.cpu_count, CPU_COUNT(&set));

    // Pages are counted in units of 4096 bytes whatever the system's page size: 1000 pages of
    // 16384 bytes count as 4000. The product is formed in 64 bits, as memory sizes exceed 32.
    int64 memory = int64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_EQ(info.max_pages, memory / 4096);
    EXPECT_GT(info.max_pages, 0);
    EXPECT_LE(info.used_pages, info.max_pages);

    utsname names;
    ASSERT_EQ(uname(&names), 0);
    KernelBuild build = ParseKernelVersion(names.version);
    EXPECT_STREQ(info.kernel_build_date, build.date);
    EXPECT_STREQ(info.kernel_build_time, build.time);
    EXPECT_NE(std::string(info.kernel_name).find(names.release), std::string::npos);

    std::string vendor = CpuinfoValue("vendor_id");
    // Matches x86_64 as well as i686.
    const bool x86 = std::string(names.machine).find("86") != std::string::npos;
    if (!x86) {
        EXPECT_NE(info.platform_type, B_AT_CLONE_PLATFORM);
        return;
    }
    EXPECT_EQ(info.platform_type, B_AT_CLONE_PLATFORM);
    const struct {
        const char* vendor;
        int32 base;
    } kVendors[] = {{"GenuineIntel", 0x1000}, {"AuthenticAMD", 0x1100}};
    for (const auto& v : kVendors) {
        if (vendor == v.vendor) {
            // The mask keeps the byte that tells the vendor's range and leaves the lowest byte
            // free to vary. A vendor outside the table is not checked.
            EXPECT_EQ(info.cpu_type & 0xFF00, v.base) << std::hex << info.cpu_type;
            EXPECT_NE(cpu_type_name(info.cpu_type), nullptr);
        }
    }
    EXPECT_EQ(info.cpu_revision, std::atoi(CpuinfoValue("stepping").c_str()));
    // x86 always tells a clock, through cpufreq or "cpu MHz".
    EXPECT_GT(info.cpu_clock_speed, 1000000);
}
