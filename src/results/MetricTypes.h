// The metric types: for each fixed code, the test name and the units of its rate. This is
// the one place that knows them. Tests create their metrics by code (Results::NewTest); a
// record carries the code only, and whoever shows a set read back from a record (which has
// the names but no units) asks this table for the units.
#pragma once

#include "platform/SupportDefs.h"

enum metric_type_code : int32 {
    kMetricStringsCopy = 100,
    kMetricStringsCompare = 101,
    kMetricMemory = 200,
    kMetricSavage = 300,
    kMetricAckerman = 400,
    kMetricDhrystone = 500,
    kMetricFourier = 550,
    kMetricWhetstone = 600,
    kMetricSequentialWhetstones = 601,
    kMetricThreadedWhetstones = 602,
    kMetricSieve = 700,
    kMetricDiskOutput = 800,
    kMetricDiskInput = 801,
    kMetricDiskCreation = 900,
    kMetricDiskDeletion = 901,
    kMetricDiskThreadCreation = 902,
    kMetricDiskThreadDeletion = 903,
    kMetricLinesFlushed = 1010,
    kMetricLinesUnflushed = 1011,
    kMetricEllipsesFlushed = 1020,
    kMetricEllipsesUnflushed = 1021,
    kMetricEllipsesUnflushedFilled = 1022,
    kMetricRectanglesFlushed = 1030,
    kMetricRectanglesUnflushed = 1031,
    kMetricRectanglesUnflushedFilled = 1032,
    kMetricPolygonsFlushed = 1040,
    kMetricPolygonsUnflushed = 1041,
    kMetricPolygonsUnflushedFilled = 1042,
    kMetricStringsFlushed = 1050,
    kMetricStringsUnflushed = 1051,
};

struct MetricType {
    int32 code;
    const char* description;
    const char* units;
};

// The 30 rows, in code order.
extern const MetricType kMetricTypes[];
extern const int32 kMetricTypeCount;

// The row of a code; null for a code the table lacks.
const MetricType* FindMetricType(int32 code);
// The test name of a code; null for a code the table lacks.
const char* MetricTypeDescription(int32 code);
// The units of a code; "" for a code the table lacks.
const char* MetricTypeUnits(int32 code);
// The code of a test name (exact, case-sensitive); -1 for a name the table lacks.
int32 MetricTypeCode(const char* description);
