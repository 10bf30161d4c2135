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
// enabled. A rate is cycles / seconds, the seconds themselves when cycles are 0, and 0 for
// a configuration without a result.
#pragma once

#include "results/Results.h"

#include <cstdio>
#include <vector>

void WriteJson(FILE* out, const std::vector<Results*>& sets);
