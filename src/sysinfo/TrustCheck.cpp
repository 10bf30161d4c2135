/*
 * Gathers signs that a measured run may have been disturbed: processor governors, system load,
 * battery power, stolen processor time and thermal throttling. Start records the state before the
 * run and a first set of counters, End takes a second set, and Warnings turns the state and the
 * counter differences into sentences. End depends on the processor list made by Start, so the
 * order is Start, the run, End, Warnings. Facts are read from text files below a root folder, and
 * one that cannot be read or parsed yields no warning.
 */
#include "sysinfo/TrustCheck.h"

#include "kits/storage/StorageUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>

namespace {

// The load must be above this to warn; exactly 0.5 does not.
const double kLoadLimit = 0.5;
// Stolen time below this share of the run is the hypervisor's ordinary bookkeeping.
const double kStealLimit = 0.1; // per cent

// The kernel's files here are a line or a few; more is not one of them.
const size_t kMaxText = 1 << 16;

bool ReadText(const std::string& path, std::string& text)
{
    // Regular files only, opened without blocking: a FIFO at the name must not hold the run.
    if (!storage::ReadRegularFile(path.c_str(), kMaxText, &text))
        return false;
    // Kernel files usually end in a newline; without this trimming, comparisons such as the one
    // with "performance" would fail.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return true;
}

// The names in a folder that start with prefix followed by digits only ("cpu12").
std::vector<std::string> Numbered(const std::string& folder, const char* prefix)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    const size_t length = strlen(prefix);
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // A name equal to the bare prefix is refused here, since the digit loop below would accept
        // an empty rest. Names such as "cpufreq" fail in that loop.
        if (strncmp(name, prefix, length) != 0 || !name[length])
            continue;
        bool digits = true;
        for (const char* p = name + length; *p; p++)
            digits = digits && *p >= '0' && *p <= '9';
        if (digits)
            names.push_back(name);
    }
    closedir(dir);
    // The order is that of text, so "cpu10" comes before "cpu2". It serves to give a fixed order,
    // which readdir does not promise.
    std::sort(names.begin(), names.end());
    return names;
}

// Lists all names but those starting with a dot, sorted; a folder that cannot be opened gives an
// empty list.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// The whole text must be one decimal number: "12" passes, while "", "-1", "12x" and a number too
// large for the type fail. Use the value only after true, as "12x" has already stored 12 when it
// is refused.
bool ParseCounter(const std::string& text, unsigned long long* value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, *value);
    return begin != end && error == std::errc() && stop == end;
}

// Adds up the first eight numbers of the summary line and takes the eighth as stolen time: "cpu
// 100 0 50 800 10 0 0 40" gives a total of 1000 and a steal of 40. The outputs are written only on
// success.
bool ParseProcStat(const std::string& text, unsigned long long* total, unsigned long long* steal)
{
    // The blank after "cpu" keeps out the line of a single processor, such as "cpu0".
    if (text.compare(0, 4, "cpu ") != 0)
        return false;
    const size_t newline = text.find('\n');
    const char* p = text.data() + 4;
    // Parsing stops at the end of the first line, so a short line cannot borrow numbers from the
    // next.
    const char* end = text.data() + (newline == std::string::npos ? text.size() : newline);
    unsigned long long sum = 0;
    unsigned long long stolen = 0;
    int field = 0;
    // guest and guest_nice (fields 9, 10) are already inside user and nice.
    for (; field < 8; field++) {
        while (p < end && IsBlank(*p))
            p++;
        unsigned long long value = 0;
        auto [stop, error] = std::from_chars(p, end, value);
        // Fails on a missing field, an overflowing number, or a number with other characters
        // attached. A line with fewer than eight fields is thus refused as a whole.
        if (stop == p || error != std::errc() || (stop < end && !IsBlank(*stop)))
            return false;
        // Unsigned addition wraps on overflow, which shows as a sum smaller than before.
        if (sum + value < sum)
            return false;
        sum += value;
        if (field == 7)
            stolen = value;
        p = stop;
    }
    *total = sum;
    *steal = stolen;
    return true;
}

// Takes only the first number and ignores the rest: "0.42 0.30 0.25 1/200 999" gives 0.42. The
// finite test is needed because from_chars also accepts "inf" and "nan".
bool ParseLoadAverage(const std::string& text, double* load)
{
    // The kernel writes "%lu.%02lu" whatever the locale; from_chars reads it the same way.
    const char* begin = text.data();
    const char* end = begin + text.size();
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (stop == begin || error != std::errc() || !std::isfinite(value) || value < 0)
        return false;
    *load = value;
    return true;
}

TrustCheck::TrustCheck(const char* root) : fRoot(root && *root ? root : "/")
{
    // Path joins by plain concatenation, so the root must end in a slash and relative paths must
    // not begin with one. The fallback to "/" in the initializer also keeps back() off an empty
    // string.
    if (fRoot.back() != '/')
        fRoot += '/';
}

std::string TrustCheck::Path(const char* relative) const
{
    return fRoot + relative;
}

TrustCheck::Counters TrustCheck::Read() const
{
    Counters counters;
    std::string text;
    // The first line of /proc/stat sums all processors: user nice system idle iowait irq
    // softirq steal ...
    if (ReadText(Path("proc/stat"), text))
        counters.stat = ParseProcStat(text, &counters.total, &counters.steal);
    const std::string cpus = Path("sys/devices/system/cpu/");
    for (const std::string& cpu : fCpus) {
        for (const char* counter : {"core_throttle_count", "package_throttle_count"}) {
            unsigned long long events = 0;
            if (ReadText(cpus + cpu + "/thermal_throttle/" + counter, text) &&
                ParseCounter(text, &events)) {
                // Set once any counter has been read, which tells a machine with zero events from
                // one that reports none at all.
                counters.throttle = true;
                counters.throttleEvents += events;
            }
        }
    }
    return counters;
}

void TrustCheck::Start()
{
    fGovernors.clear();
    // Listed once: the end of the run reads the same processors' counters.
    const std::string cpus = Path("sys/devices/system/cpu/");
    fCpus = Numbered(cpus, "cpu");
    std::string text;
    for (const std::string& cpu : fCpus) {
        // Each governor other than "performance" is kept once: eight processors on "powersave"
        // give one entry and later one warning.
        if (ReadText(cpus + cpu + "/cpufreq/scaling_governor", text) && !text.empty() &&
            text != "performance" &&
            std::find(fGovernors.begin(), fGovernors.end(), text) == fGovernors.end())
            fGovernors.push_back(text);
    }

    // A negative load stands for unknown and stays below the limit, so Warnings passes over it.
    fLoad = -1.0;
    double load = 0;
    if (ReadText(Path("proc/loadavg"), text) && ParseLoadAverage(text, &load))
        fLoad = load;

    // On battery: a battery discharging, or a mains supply that is present and off line.
    fOnBattery = false;
    const std::string supplies = Path("sys/class/power_supply/");
    for (const std::string& supply : Entries(supplies)) {
        std::string type, status, online;
        if (!ReadText(supplies + supply + "/type", type))
            continue;
        if (type == "Battery" && ReadText(supplies + supply + "/status", status) &&
            status == "Discharging")
            fOnBattery = true;
        if (type == "Mains" && ReadText(supplies + supply + "/online", online) && online == "0")
            fOnBattery = true;
    }

    // Read needs fCpus, so it cannot come before the listing above. Coming last, it also keeps the
    // work of Start largely out of the measured span. Clearing fEnded stops Warnings from pairing
    // these counters with the end of an earlier run.
    fStart = Read();
    fEnded = false;
}

void TrustCheck::End()
{
    fEnd = Read();
    fEnded = true;
}

// Can be called before End as well: it then reports governors, load and battery only. An empty
// list means that no check had anything to report.
std::vector<std::string> TrustCheck::Warnings() const
{
    std::vector<std::string> warnings;
    char line[200];
    for (const std::string& governor : fGovernors)
        warnings.push_back("frequency governor \"" + governor + "\", not performance");
    if (fLoad > kLoadLimit) {
        snprintf(line, sizeof(line), "load average %.2f before the run (above %.1f)", fLoad,
                 kLoadLimit);
        warnings.push_back(line);
    }
    // Both readings must have succeeded, and both counters must have grown: the subtractions below
    // are unsigned and would wrap if a counter went back, and the total's growth is the divisor.
    if (fEnded && fStart.stat && fEnd.stat && fEnd.total > fStart.total &&
        fEnd.steal > fStart.steal) {
        // With 20000 ticks in total, 40 stolen ones make 0.2 per cent and a warning, while 10 make
        // 0.05 and none.
        const double share = 100.0 * static_cast<double>(fEnd.steal - fStart.steal) /
                             static_cast<double>(fEnd.total - fStart.total);
        if (share >= kStealLimit) {
            snprintf(line, sizeof(line),
                     "a hypervisor stole %.1f %% of the processor time during the run", share);
            warnings.push_back(line);
        }
    }
    if (fEnded && fStart.throttle && fEnd.throttle && fEnd.throttleEvents > fStart.throttleEvents) {
        snprintf(line, sizeof(line), "%llu thermal throttling events during the run",
                 fEnd.throttleEvents - fStart.throttleEvents);
        warnings.push_back(line);
    }
    if (fOnBattery)
        warnings.push_back("running on battery");
    return warnings;
}
