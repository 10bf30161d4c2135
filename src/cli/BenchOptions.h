// BenchOptions: the command line of pulsarion-bench.
//
//   pulsarion-bench [--tests NAME,NAME...|--all] [--results FILE] [--json FILE] [--csv FILE]
//                   [--min-time SECONDS] [--repeat N] [--verbose] [--list] [--show FILE...]
//                   [--help] [--version]
//
// Test names are the main window's check-box labels, without regard to case, plus
// "dhrystone". PULSARION_BENCH_COUNTS (for the test suite only) replaces the amounts of
// work: "tiny", or "key=value,..." with the keys of BenchmarkCounts, e.g.
// "tiny,sieve_us=10000,pause_us=0".
#pragma once

#include "engine/BenchmarkCounts.h"
#include "engine/BenchmarkTests.h"

#include <string>
#include <vector>

struct BenchOptions {
    bool help = false;
    bool version = false;
    bool verbose = false;
    bool list = false;
    bool all = false;
    std::vector<BenchmarkTest> tests; // in the order given, each once
    std::string results;
    std::string json;
    std::string csv;
    std::vector<std::string> show;
    bigtime_t minTime = -1; // microseconds; -1: the counts' own
    int32 repeat = 1;       // whole runs
    // --compare [FILE...] [--test NAME] [--percent] (CompareCommand.h)
    bool compare = false;
    std::vector<std::string> compareFiles;
    std::string compareTest;
    bool comparePercent = false;

    bool Runs() const { return all || !tests.empty(); }
};

// False with a message for the user in error.
bool ParseBenchOptions(int argc, const char* const* argv, bool graphicsAvailable,
                       BenchOptions& options, std::string& error);
bool ParseBenchCounts(const char* text, BenchmarkCounts& counts, std::string& error);
// The value of an option at argv[i]: the rest of "--name=value", or the next argument
// (i then moves on to it); false with "NAME needs a value" in error when there is none.
bool TakeValue(const std::string& argument, const char* name, int argc, const char* const* argv,
               int& i, std::string& value, std::string& error);
// Whether a file could be written at path, without creating or changing anything; false
// with the reason in error.
bool CanWriteFile(const std::string& path, std::string& error);

extern const char kBenchUsage[];

// The exit codes a script can rely on.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSomeFailed = 3;
inline constexpr int kExitInterrupted = 130;
