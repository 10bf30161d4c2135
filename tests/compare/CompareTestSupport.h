// The comparison window on the headless backend, with its store in a scratch folder of
// the test's own and its messages to the user recorded instead of shown.
#pragma once

#include "compare/CompareResultsView.h"
#include "compare/CompareWin.h"
#include "kits/interface/Window.h"
#include "results/ResultList.h"
#include "results/Results.h"
#include "results/ResultsFixtures.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace compare_test {

// Records what the window would tell the user.
class QuietCompareWin : public CompareWin {
public:
    QuietCompareWin(bool maySave) : CompareWin(nullptr, maySave) {}
    std::vector<std::string> Told()
    {
        std::lock_guard lock(fMutex);
        return fTold;
    }

protected:
    void Tell(const char* text) override
    {
        std::lock_guard lock(fMutex);
        fTold.push_back(text);
    }

private:
    std::mutex fMutex;
    std::vector<std::string> fTold;
};

// One record of a results file: "Box (n-x) 1MB RAM" and one metric per (code, times).
inline std::string Record(const std::string& name, int cpus,
                          const std::vector<std::pair<int, std::vector<float>>>& metrics)
{
    std::string record = name + " (" + std::to_string(cpus) + "-x@1/1MHz) 1MB RAM\t";
    for (const auto& metric : metrics) {
        record += std::to_string(metric.first) + ":1000/";
        for (size_t i = 0; i < metric.second.size(); i++)
            record += (i > 0 ? "," : "") + std::to_string(metric.second[i]);
        record += ";";
    }
    return record;
}

inline std::string Pair(const std::string& record)
{
    return std::to_string(record.size()) + "\n" + record + "\n";
}

inline std::string WriteFile(const test::ScratchDir& dir, const std::string& name,
                             const std::string& bytes)
{
    const std::string path = dir.Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The window's store in scratch (XDG_DATA_HOME), nothing from the machine's data folders.
class StoreFolder {
public:
    StoreFolder() : fScratch("pulsarion-compare")
    {
        Save("XDG_DATA_HOME", fHome);
        Save("XDG_DATA_DIRS", fDirs);
        setenv("XDG_DATA_HOME", fScratch.Path("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", fScratch.Path("none").c_str(), 1);
    }
    ~StoreFolder()
    {
        Restore("XDG_DATA_HOME", fHome);
        Restore("XDG_DATA_DIRS", fDirs);
    }
    const test::ScratchDir& Scratch() const { return fScratch; }

private:
    static void Save(const char* name, std::pair<bool, std::string>& saved)
    {
        const char* value = getenv(name);
        saved = {value != nullptr, value != nullptr ? value : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& saved)
    {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
        else
            unsetenv(name);
    }
    test::ScratchDir fScratch;
    std::pair<bool, std::string> fHome, fDirs;
};

} // namespace compare_test
