/*
 * Answers lookups between metric codes, test names and units from one constant table.
 * FindMetricType scans the rows by code, and the description and units lookups go through it,
 * while MetricTypeCode scans the same rows by name. Nothing is allocated or changed, so returned
 * pointers stay valid for the life of the program.
 */
#include "results/MetricTypes.h"

#include <cstring>

// No test of this program measures the file/thread codes; a set read back with them counts
// files, as the disk life cycle does.
const MetricType kMetricTypes[] = {
    {kMetricStringsCopy, "Strings Copy", "MegaChars/sec"},
    {kMetricStringsCompare, "Strings Compare", "MegaChars/sec"},
    {kMetricMemory, "Memory", "MB/sec"},
    {kMetricSavage, "Savage", "KIPS"},
    {kMetricAckerman, "Ackerman", "IPS"},
    {kMetricDhrystone, "Dhrystone", "IPS"},
    {kMetricFourier, "Fourier", "FLOPS"},
    {kMetricWhetstone, "Whetstone", "MWIPS"},
    {kMetricSequentialWhetstones, "Ten Sequential Whetstones", "seconds"},
    {kMetricThreadedWhetstones, "Ten Threaded Whetstones", "seconds"},
    {kMetricSieve, "Sieve", "IPS"},
    {kMetricDiskOutput, "Disk File Output", "KB/sec"},
    {kMetricDiskInput, "Disk File Input", "KB/sec"},
    {kMetricDiskCreation, "Disk File Creation", "files/second"},
    {kMetricDiskDeletion, "Disk File Deletion", "files/second"},
    {kMetricDiskThreadCreation, "Disk File/Thread Creation", "files/second"},
    {kMetricDiskThreadDeletion, "Disk File/Thread Deletion", "files/second"},
    {kMetricLinesFlushed, "Graphics Lines Flushed", "vectors/sec"},
    {kMetricLinesUnflushed, "Graphics Lines Unflushed", "vectors/sec"},
    {kMetricEllipsesFlushed, "Graphics Ellipses Flushed", "ellipses/sec"},
    {kMetricEllipsesUnflushed, "Graphics Ellipses Unflushed", "ellipses/sec"},
    {kMetricEllipsesUnflushedFilled, "Graphics Ellipses Unflushed Filled", "ellipses/sec"},
    {kMetricRectanglesFlushed, "Graphics Rectangles Flushed", "rectangles/sec"},
    {kMetricRectanglesUnflushed, "Graphics Rectangles Unflushed", "rectangles/sec"},
    {kMetricRectanglesUnflushedFilled, "Graphics Rectangles Unflushed Filled", "rectangles/sec"},
    {kMetricPolygonsFlushed, "Graphics Polygons Flushed", "polygons/sec"},
    {kMetricPolygonsUnflushed, "Graphics Polygons Unflushed", "polygons/sec"},
    {kMetricPolygonsUnflushedFilled, "Graphics Polygons Unflushed Filled", "polygons/sec"},
    {kMetricStringsFlushed, "Graphics Strings Flushed", "KiloChars/sec"},
    {kMetricStringsUnflushed, "Graphics Strings Unflushed", "KiloChars/sec"},
};

// Taken from the array itself, so a new row is counted without further edits. It has to stand
// here, since the header declares the array without the size that sizeof needs.
const int32 kMetricTypeCount = sizeof(kMetricTypes) / sizeof(kMetricTypes[0]);

const MetricType* FindMetricType(int32 code)
{
    // The first match wins: a code given to two rows would find only the earlier one.
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        if (kMetricTypes[i].code == code)
            return &kMetricTypes[i];
    }
    return nullptr;
}

const char* MetricTypeDescription(int32 code)
{
    const MetricType* type = FindMetricType(code);
    // Code 700 gives Sieve; an unknown one such as 5 gives null, which callers must check before
    // printing.
    return type ? type->description : nullptr;
}

const char* MetricTypeUnits(int32 code)
{
    const MetricType* type = FindMetricType(code);
    // Unlike a missing description, missing units are empty text, so the result can be printed
    // unchecked.
    return type ? type->units : "";
}

int32 MetricTypeCode(const char* description)
{
    if (!description)
        return -1;
    // Compares the characters, not the pointers, so text from elsewhere matches too: Memory gives
    // 200, memory gives -1.
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        if (strcmp(kMetricTypes[i].description, description) == 0)
            return kMetricTypes[i].code;
    }
    return -1;
}
