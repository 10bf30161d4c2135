#include "results/MetricTypes.h"

#include <cstring>

const MetricType kMetricTypes[] = {
    {kMetricStringsCopy, "Strings Copy"},
    {kMetricStringsCompare, "Strings Compare"},
    {kMetricMemory, "Memory"},
    {kMetricSavage, "Savage"},
    {kMetricAckerman, "Ackerman"},
    {kMetricDhrystone, "Dhrystone"},
    {kMetricFourier, "Fourier"},
    {kMetricWhetstone, "Whetstone"},
    {kMetricSequentialWhetstones, "Ten Sequential Whetstones"},
    {kMetricThreadedWhetstones, "Ten Threaded Whetstones"},
    {kMetricSieve, "Sieve"},
    {kMetricDiskOutput, "Disk File Output"},
    {kMetricDiskInput, "Disk File Input"},
    {kMetricDiskCreation, "Disk File Creation"},
    {kMetricDiskDeletion, "Disk File Deletion"},
    {kMetricDiskThreadCreation, "Disk File/Thread Creation"},
    {kMetricDiskThreadDeletion, "Disk File/Thread Deletion"},
    {kMetricLinesFlushed, "Graphics Lines Flushed"},
    {kMetricLinesUnflushed, "Graphics Lines Unflushed"},
    {kMetricEllipsesFlushed, "Graphics Ellipses Flushed"},
    {kMetricEllipsesUnflushed, "Graphics Ellipses Unflushed"},
    {kMetricEllipsesUnflushedFilled, "Graphics Ellipses Unflushed Filled"},
    {kMetricRectanglesFlushed, "Graphics Rectangles Flushed"},
    {kMetricRectanglesUnflushed, "Graphics Rectangles Unflushed"},
    {kMetricRectanglesUnflushedFilled, "Graphics Rectangles Unflushed Filled"},
    {kMetricPolygonsFlushed, "Graphics Polygons Flushed"},
    {kMetricPolygonsUnflushed, "Graphics Polygons Unflushed"},
    {kMetricPolygonsUnflushedFilled, "Graphics Polygons Unflushed Filled"},
    {kMetricStringsFlushed, "Graphics Strings Flushed"},
    {kMetricStringsUnflushed, "Graphics Strings Unflushed"},
};

const int32 kMetricTypeCount = sizeof(kMetricTypes) / sizeof(kMetricTypes[0]);

const char* MetricTypeDescription(int32 code)
{
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        if (kMetricTypes[i].code == code)
            return kMetricTypes[i].description;
    }
    return nullptr;
}

int32 MetricTypeCode(const char* description)
{
    if (!description)
        return -1;
    for (int32 i = 0; i < kMetricTypeCount; i++) {
        if (strcmp(kMetricTypes[i].description, description) == 0)
            return kMetricTypes[i].code;
    }
    return -1;
}
