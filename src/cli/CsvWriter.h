// CsvWriter: result sets as comma-separated values, one row per metric and processor
// configuration, for spreadsheets and scripts:
//
//   machine,test,code,units,cpus,seconds,rate
//   "Linux (15-...) 31906MB RAM",Strings Copy,100,MegaChars/sec,15,0.012345,1093.6
//
// "cpus" is the number of processors enabled for that measurement. Fields that hold a
// comma, a quote or a line break are quoted, quotes doubled (RFC 4180). Text starting
// with "=", "+", "-" or "@" gets a leading apostrophe so that no spreadsheet runs it as a
// formula; bytes that are not UTF-8 are taken as Latin-1. A configuration without a result
// has empty seconds and rate; metrics without a code or a name are left out.
//
// Repeated runs add two columns, "run" and "run_spread": the median set's rows first, run
// "median" with the spread of the runs' times ((slowest - fastest) / median; empty where
// fewer than two runs measured it), then every run's rows, run 1 to n, spread empty.
#pragma once

#include "results/Results.h"

#include <cstdio>
#include <vector>

class RunSummary;

void WriteCsv(FILE* out, const std::vector<Results*>& sets);
void WriteRepeatedCsv(FILE* out, RunSummary& summary);
