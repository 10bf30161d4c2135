// CsvWriter: result sets as comma-separated values, one row per metric and processor
// configuration, for spreadsheets and scripts:
//
//   machine,test,code,units,cpus,seconds,rate
//   "Linux (15-...) 31906MB RAM",Strings Copy,100,MegaChars/sec,15,0.012345,1093.6
//
// "cpus" is the number of processors enabled for that measurement. Fields that hold a
// comma, a quote or a line break are quoted, quotes doubled (RFC 4180).
#pragma once

#include "results/Results.h"

#include <cstdio>
#include <vector>

void WriteCsv(FILE* out, const std::vector<Results*>& sets);
