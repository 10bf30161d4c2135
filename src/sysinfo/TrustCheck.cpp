/*
 * Judges how fair a run's conditions were by reading kernel text files under a root folder. Start
 * lists the processors, notes governors, load and battery, and finishes with a first reading of
 * the running counters. End repeats that reading over the processor list Start stored, so Start
 * has to come first. Warnings then compares the two readings and words the findings; a value that
 * could not be read keeps a default that produces no line.
 */
#include "sysinfo/TrustCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace {

const double kLoadLimit = 0.5;
// Stolen time below this share of the run is the hypervisor's ordinary bookkeeping.
const double kStealLimit = 0.1; // per cent

// False means the file could not be opened; an empty file gives true and empty text. Trailing
// blanks and newlines go because callers compare the whole text with words such as "performance"
// or "0".
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::ostringstream buffer;
    // Copies until end of file, since the size a /proc file reports is not its real length.
    buffer << file.rdbuf();
    text = buffer.str();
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
        // A bare prefix is dropped here, because the digit loop below would run zero times and
        // accept it.
        if (strncmp(name, prefix, length) != 0 || !name[length])
            continue;
        bool digits = true;
        // Rejects neighbours such as "cpufreq" and "cpuidle", which share the prefix but have no
        // processor number.
        for (const char* p = name + length; *p; p++)
            digits = digits && *p >= '0' && *p <= '9';
        if (digits)
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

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

} // namespace

TrustCheck::TrustCheck(const char* root) : fRoot(root && *root ? root : "/")
{
    // Path joins by plain concatenation, so the root must end in a slash: "/tmp/x" becomes
    // "/tmp/x/".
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
    if (ReadText(Path("proc/stat"), text) && text.compare(0, 4, "cpu ") == 0) {
        // With a single line, find returns npos; npos - 4 is still a huge count, which substr cuts
        // to the text's end.
        std::istringstream line(text.substr(4, text.find('\n') - 4));
        unsigned long long value = 0;
        int field = 0;
        while (line >> value) {
            // guest and guest_nice (fields 9, 10) are already inside user and nice.
            if (field < 8)
                counters.total += value;
            if (field == 7)
                counters.steal = value;
            field++;
        }
        // A line with fewer than eight fields has no steal value, so the reading stays invalid.
        // For "cpu 10 0 5 80 1 0 0 4 0 0" the total is 100 and steal is 4.
        counters.stat = field >= 8;
    }
    const std::string cpus = Path("sys/devices/system/cpu/");
    for (const std::string& cpu : fCpus) {
        for (const char* counter : {"core_throttle_count", "package_throttle_count"}) {
            if (ReadText(cpus + cpu + "/thermal_throttle/" + counter, text)) {
                counters.throttle = true;
                counters.throttleEvents += strtoull(text.c_str(), nullptr, 10);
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
        if (ReadText(cpus + cpu + "/cpufreq/scaling_governor", text) && !text.empty() &&
            text != "performance" &&
            std::find(fGovernors.begin(), fGovernors.end(), text) == fGovernors.end())
            fGovernors.push_back(text);
    }

    // The negative value marks a load that could not be read; it lies below the limit, so it never
    // warns.
    fLoad = -1.0;
    if (ReadText(Path("proc/loadavg"), text)) {
        char* end = nullptr;
        const double load = strtod(text.c_str(), &end);
        // strtod leaves end at the start when it finds no number. Only the first figure, the
        // one-minute average, is used.
        if (end != text.c_str())
            fLoad = load;
    }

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

    // Taken last, so the file reads above fall before the measured interval.
    fStart = Read();
    // Makes Warnings ignore an earlier run's second reading until End is called again.
    fEnded = false;
}

void TrustCheck::End()
{
    fEnd = Read();
    fEnded = true;
}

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
    // Requiring growth keeps the unsigned subtractions from wrapping and the divisor above zero.
    if (fEnded && fStart.stat && fEnd.stat && fEnd.total > fStart.total &&
        fEnd.steal > fStart.steal) {
        // Total going from 1000 to 3000 and steal from 10 to 14 gives 100 * 4 / 2000 = 0.2 per
        // cent, which is reported; a steal growth of 1 gives 0.05 and is not.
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
