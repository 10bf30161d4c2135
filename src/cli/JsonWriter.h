// JsonWriter: result sets as JSON, for other tools. The shape:
//
//   {"format": "pulsarion-results", "version": 1,
//    "results": [
//      {"machine": "<description>", "processors": 15,
//       "configurations": [15, 14, ..., 1],          enabled processors of entry 0, 1, ...
//       "devices": [{"id": -1, "description": "..."}, ...],
//       "metrics": [
//         {"code": 100, "test": "Strings Copy", "units": "MegaChars/sec", "cycles": 135,
//          "seconds": [0.01, ...], "rates": [1234.5, ...]}, ...]}]}
//
// Entry k of "seconds" and "rates" was measured with configurations[k] processors
// enabled. A rate is cycles / seconds, the seconds themselves when cycles are 0; a
// configuration without a result is null. Metrics without a code or a name are left out.
//
// Repeated runs: "results" holds their median set, with "run_count" and, per metric,
// "run_spread" (per entry, (slowest - fastest) / median of the runs' times, null where
// fewer than two runs measured it); "runs" after it holds every run's set whole.
#pragma once

#include "results/Results.h"

#include <cstdio>
#include <vector>

class RunSummary;

void WriteJson(FILE* out, const std::vector<Results*>& sets);
void WriteRepeatedJson(FILE* out, RunSummary& summary);
// A JSON string; bytes that do not start a well-formed UTF-8 character are taken as
// Latin-1.
void WriteJsonString(FILE* out, const char* text);
// The length of the well-formed UTF-8 sequence at p, or 0 when it is not one.
int Utf8Length(const unsigned char* p);
