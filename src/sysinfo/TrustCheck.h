// TrustCheck: what makes a run's numbers unfair, noted at its start and end from the
// kernel's files under a root folder ("/" for this machine; tests give a folder of sample
// files): a frequency governor other than performance, a load average above 0.5 before
// the run, time stolen by a hypervisor during it, thermal throttling events during it, and
// running on battery. A file that is missing says nothing, so a machine without frequency
// scaling or a battery gets no warning about them.
#pragma once

#include <string>
#include <vector>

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
