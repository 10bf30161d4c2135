/*
 * Writes the point count, then each point's coordinates, to stderr.
 */
#include "kits/interface/Polygon.h"

#include <cstdio>

void BPolygon::PrintToStream() const
{
    std::fprintf(stderr, "BPolygon(%d points)\n", CountPoints());
    for (const BPoint& p : fPoints)
        std::fprintf(stderr, "  (%.1f, %.1f)\n", p.x, p.y);
}
