// TrustCheck: what makes a run's numbers unfair, noted at its start and end from the
// kernel's files under a root folder ("/" for this machine; tests give a folder of sample
// files): a frequency governor other than performance, a load average above 0.5 before
// the run, time stolen by a hypervisor during it, thermal throttling events during it, and
// running on battery. A file that is missing says nothing, so a machine without frequency
// scaling or a battery gets no warning about them.
#pragma once

#include <string>
#include <vector>

// The kernel's texts that TrustCheck reads, parsed apart from the files so that tests and
// the fuzzer feed them anything.
//
// The first line of a /proc/stat text, "cpu  user nice system idle iowait irq softirq steal
// ...": the sum of its first eight counters and the steal counter. False when the text does
// not begin with that line or it has fewer than eight counters, or they do not add up in
// 64 bits.
bool ParseProcStat(const std::string& text, unsigned long long* total, unsigned long long* steal);
// The one-minute figure of a /proc/loadavg text, "0.10 0.20 0.30 1/123 4567"; false when
// the text does not begin with a number that is finite and not negative.
bool ParseLoadAverage(const std::string& text, double* load);
// A counter file's text, "12"; false for anything but a decimal number below 2^64.
bool ParseCounter(const std::string& text, unsigned long long* value);

class TrustCheck {
public:
    explicit TrustCheck(const char* root = "/");

    // Before the run: governors, load average, battery, and the counters' first readings.
    void Start();
    // After the run: the counters' second readings.
    void End();

    // One line per finding, for people: e.g. "load average 2.15 before the run (above 0.5)".
    std::vector<std::string> Warnings() const;

private:
    struct Counters {
        bool stat = false;
        unsigned long long steal = 0;
        unsigned long long total = 0;
        bool throttle = false;
        unsigned long long throttleEvents = 0;
    };

    std::string Path(const char* relative) const;
    Counters Read() const;

    std::string fRoot;
    std::vector<std::string> fCpus;      // "cpu0", ... as Start found them
    std::vector<std::string> fGovernors; // the distinct ones other than performance
    double fLoad = -1.0;
    bool fOnBattery = false;
    Counters fStart;
    Counters fEnd;
    bool fEnded = false;
};
