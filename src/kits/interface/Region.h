// A set of pixels made of non-overlapping rectangles, in BRect's pixel convention:
// BRect(0, 0, 9, 9) is 10 x 10 pixels. Coordinates are whole pixels; fractional
// rectangles are widened to the pixels they touch.
#pragma once

#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <vector>

class BRegion {
public:
    BRegion() = default;
    explicit BRegion(BRect rect) { Set(rect); }

    BRect Frame() const;
    BRect RectAt(int32 index) const;
    int32 CountRects() const { return static_cast<int32>(fRects.size()); }

    void Set(BRect rect);
    void MakeEmpty() { fRects.clear(); }
    bool IsEmpty() const { return fRects.empty(); }

    bool Intersects(BRect rect) const;
    bool Contains(BPoint point) const;

    void Include(BRect rect);
    void Include(const BRegion* region);
    void Exclude(BRect rect);
    void Exclude(const BRegion* region);
    void IntersectWith(const BRegion* region);
    void IntersectWith(BRect rect);
    void OffsetBy(float dx, float dy);
    void OffsetBy(BPoint delta) { OffsetBy(delta.x, delta.y); }

    // Number of pixels covered; for tests and damage statistics.
    int64 Area() const;

    bool operator==(const BRegion& other) const;

    void PrintToStream() const;

private:
    struct Box {
        int32 left, top, right, bottom; // inclusive
    };
    static bool ToBox(BRect rect, Box* box);
    static void Subtract(const Box& from, const Box& cut, std::vector<Box>& out);

    std::vector<Box> fRects;
};
