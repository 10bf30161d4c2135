// TableWriter: result sets as the results window lists them: the machine, then one row per
// metric with its name, units and one rate per processor configuration, under the
// headings "n CPU" down to "1 CPU".
#pragma once

#include "results/Results.h"

#include <cstdio>
#include <vector>

void WriteTable(FILE* out, const std::vector<Results*>& sets);
