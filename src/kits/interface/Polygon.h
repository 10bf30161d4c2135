// An ordered list of points, for StrokePolygon and FillPolygon.
#pragma once

#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <vector>

class BPolygon {
public:
    BPolygon() = default;
    BPolygon(const BPoint* points, int32 count) { AddPoints(points, count); }
    BPolygon(const BPolygon& polygon) = default;
    explicit BPolygon(const BPolygon* polygon) : BPolygon(*polygon) {}
    BPolygon& operator=(const BPolygon& polygon) = default;

    void AddPoints(const BPoint* points, int32 count)
    {
        // A null array or a count of zero or less adds nothing.
        if (points == nullptr || count <= 0)
            return;
        fPoints.insert(fPoints.end(), points, points + count);
    }
    int32 CountPoints() const { return static_cast<int32>(fPoints.size()); }
    // Points into the vector's own storage, so adding points may invalidate it.
    const BPoint* Points() const { return fPoints.data(); }

    BRect Frame() const
    {
        if (fPoints.empty())
            return BRect();
        // Starts at the first point, so the frame spans the polygon's points and nothing else.
        BRect frame(fPoints[0], fPoints[0]);
        for (const BPoint& p : fPoints)
            frame = frame | BRect(p, p);
        return frame;
    }

    // Maps the polygon from one rectangle's space to another's, as BeOS does.
    void MapTo(BRect from, BRect to)
    {
        // A source without width or height would divide by zero; that axis is then only shifted,
        // with scale 1.
        float sx = from.Width() != 0 ? to.Width() / from.Width() : 1;
        float sy = from.Height() != 0 ? to.Height() / from.Height() : 1;
        for (BPoint& p : fPoints) {
            // With from running 0 to 10 and to running 100 to 120, sx is 2 and x = 5 becomes 110.
            p.x = to.left + (p.x - from.left) * sx;
            p.y = to.top + (p.y - from.top) * sy;
        }
    }

    void PrintToStream() const;

private:
    std::vector<BPoint> fPoints;
};
