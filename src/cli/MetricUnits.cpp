/*
 * Picks the unit text for a metric. MetricUnitsOf prefers the text the metric carries and
 * otherwise searches kUnits for its code. The result is never null, so it can be printed without a
 * check.
 */
#include "cli/MetricUnits.h"

#include "results/MetricTypes.h"

namespace {

struct UnitsRow {
    int32 code;
    const char* units;
};

// Searched from the top and the first match wins, so a code should have one row; the order of rows
// doesn't matter otherwise.
const UnitsRow kUnits[] = {
    {kMetricStringsCopy, "MegaChars/sec"},
    {kMetricStringsCompare, "MegaChars/sec"},
    {kMetricMemory, "MB/sec"},
    {kMetricSavage, "KIPS"},
    {kMetricAckerman, "IPS"},
    {kMetricDhrystone, "IPS"},
    {kMetricFourier, "FLOPS"},
    {kMetricWhetstone, "MWIPS"},
    {kMetricSequentialWhetstones, "seconds"},
    {kMetricThreadedWhetstones, "seconds"},
    {kMetricSieve, "IPS"},
    {kMetricDiskOutput, "KB/sec"},
    {kMetricDiskInput, "KB/sec"},
    {kMetricDiskCreation, "files/second"},
    {kMetricDiskDeletion, "files/second"},
    {kMetricLinesFlushed, "vectors/sec"},
    {kMetricLinesUnflushed, "vectors/sec"},
    {kMetricEllipsesFlushed, "ellipses/sec"},
    {kMetricEllipsesUnflushed, "ellipses/sec"},
    {kMetricEllipsesUnflushedFilled, "ellipses/sec"},
    {kMetricRectanglesFlushed, "rectangles/sec"},
    {kMetricRectanglesUnflushed, "rectangles/sec"},
    {kMetricRectanglesUnflushedFilled, "rectangles/sec"},
    {kMetricPolygonsFlushed, "polygons/sec"},
    {kMetricPolygonsUnflushed, "polygons/sec"},
    {kMetricPolygonsUnflushedFilled, "polygons/sec"},
    {kMetricStringsFlushed, "KiloChars/sec"},
    {kMetricStringsUnflushed, "KiloChars/sec"},
};

} // namespace

const char* MetricUnitsOf(const Metric& metric)
{
    const char* own = metric.Units();
    // Null and empty both count as no unit. A metric with code kMetricSavage and no text of its
    // own gets "KIPS".
    if (own && own[0])
        return own;
    for (const UnitsRow& row : kUnits) {
        if (row.code == metric.Index())
            return row.units;
    }
    // Reached for a code without a row.
    return "";
}
