// pulsarion-bench --compare: the comparison window's chart in a terminal. For each test
// (or the one --test names), one line per result set and processor configuration with its
// rate and, with --percent, its percentage of the first set's greatest rate of that test,
// as the chart's percent mode shows it with the first set selected. The sets come from
// the results files given, or from the user's comparison store when none is.
//
//   pulsarion-bench --compare [FILE...] [--test NAME] [--percent]
#pragma once

#include "cli/BenchOptions.h"

#include <cstdio>
#include <string>

class ResultList;

// Takes --compare (with the files after it), --test and --percent into options; false
// for any other argument. A problem leaves its message in error.
bool TakeCompareOption(const std::string& argument, const std::string& name, int argc,
                       const char* const* argv, int& i, BenchOptions& options, std::string& error);
// Whether the options of a --compare go together; false with the reason in error.
bool CheckCompareOptions(const BenchOptions& options, std::string& error);

// The lines of the comparison for the test of that description (case aside; empty: every
// test, in the order the sets first hold them). False, writing nothing, when no set holds
// the test.
bool WriteComparison(FILE* out, ResultList& sets, const std::string& test, bool percent);

// Reads the files (or the store) and writes the comparison to out, problems to err; the
// exit code.
int RunCompare(const BenchOptions& options, FILE* out, FILE* err);
