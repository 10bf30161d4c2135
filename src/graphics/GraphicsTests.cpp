/*
 * Holds the fixed parameters of the graphics tests: what DrawGraphicsTest draws and how often, and
 * the metric and count that RunTest records.
 */
#include "graphics/GraphicsTests.h"

#include "results/MetricTypes.h"

// GraphicsWin's methods address the rows by position, 0 to 12, so moving a row changes what a
// method draws. The level matches the coordinates DrawOne takes: 2 for a string, 4 for two points,
// 6 for a triangle. Filled rows are unflushed, since DrawGraphicsTest checks flushed first and
// would only stroke a shape that is both.
const GraphicsTest kGraphicsTests[kGraphicsTestCount] = {
    {"Flushed Lines", kMetricLinesFlushed, 10000, 10000, 4, kShapeLine, true, false},
    {"Unflushed Lines", kMetricLinesUnflushed, 20000, 20000, 4, kShapeLine, false, false},
    {"Flushed Strings", kMetricStringsFlushed, 10000, 90, 2, kShapeString, true, false},
    {"Unflushed Strings", kMetricStringsUnflushed, 20000, 180, 2, kShapeString, false, false},
    {"Flushed Ellipses", kMetricEllipsesFlushed, 10000, 10000, 4, kShapeEllipse, true, false},
    {"Unflushed Ellipses", kMetricEllipsesUnflushed, 10000, 10000, 4, kShapeEllipse, false, false},
    {"Unflushed Filled Ellipses", kMetricEllipsesUnflushedFilled, 10000, 10000, 4, kShapeEllipse,
     false, true},
    {"Flushed Rectangles", kMetricRectanglesFlushed, 10000, 10000, 4, kShapeRectangle, true, false},
    {"Unflushed Rectangles", kMetricRectanglesUnflushed, 50000, 50000, 4, kShapeRectangle, false,
     false},
    {"Unflushed Filled Rectangles", kMetricRectanglesUnflushedFilled, 10000, 10000, 4,
     kShapeRectangle, false, true},
    {"Flushed Polygons", kMetricPolygonsFlushed, 10000, 10000, 6, kShapePolygon, true, false},
    {"Unflushed Polygons", kMetricPolygonsUnflushed, 10000, 10000, 6, kShapePolygon, false, false},
    {"Unflushed Filled Polygons", kMetricPolygonsUnflushedFilled, 10000, 10000, 6, kShapePolygon,
     false, true},
};
