// TableWriter: result sets as the results window lists them: the machine, then one row per
// metric with its name, units and one rate per processor configuration, under the
// headings "n CPU" down to "1 CPU". There are as many rate columns as the set holds
// times; an entry without a rate shows "\u2014". Metrics without a code or a name are left out.
#pragma once

#include "results/Results.h"

class RunSummary;

#include <cstdio>
#include <string>
#include <vector>

void WriteTable(FILE* out, const std::vector<Results*>& sets);
// The median set of repeated runs, each rate followed by the spread of the runs' times at
// that entry ("8023 \u00b10.4 %"), where two runs or more measured it.
void WriteRepeatedTable(FILE* out, RunSummary& summary);
// A rate with four significant digits, without exponent below 1e9; "\u2014" when it is
// not a rate (negative or not finite).
std::string FormatTableRate(double rate);
