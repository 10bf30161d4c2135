// Regions: sets of whole pixels kept as disjoint rectangles.
#include "kits/interface/Region.h"

#include <gtest/gtest.h>

namespace {

TEST(Region, SetOperationsCountPixelsOnce)
{
    struct Case {
        const char* name;
        BRect a, b;
        int64 unionArea, withoutB, intersection;
    };
    // Overlapping: the squares share 5 x 5 = 25 pixels, so the union is 100 + 100 - 25 = 175 and
    // 75 remain without b. The invalid rectangle has its right edge left of its left one and
    // counts as empty.
    const Case kCases[] = {
        {"disjoint", BRect(0, 0, 9, 9), BRect(20, 0, 29, 9), 200, 100, 0},
        {"overlapping", BRect(0, 0, 9, 9), BRect(5, 5, 14, 14), 175, 75, 25},
        {"inside", BRect(0, 0, 9, 9), BRect(3, 3, 4, 4), 100, 96, 4},
        {"touching", BRect(0, 0, 9, 9), BRect(10, 0, 19, 9), 200, 100, 0},
        {"invalid", BRect(0, 0, 9, 9), BRect(5, 5, 4, 4), 100, 100, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BRegion u(c.a);
        u.Include(c.b);
        EXPECT_EQ(c.unionArea, u.Area());
        BRegion d(c.a);
        d.Exclude(c.b);
        EXPECT_EQ(c.withoutB, d.Area());
        BRegion i(c.a);
        i.IntersectWith(c.b);
        EXPECT_EQ(c.intersection, i.Area());
        // The parts put back together are the union.
        BRegion both(d);
        BRegion b(c.b);
        both.Include(&b);
        // The two were built from different pieces, so equality must depend on the pixels and not
        // on how they are split into rectangles.
        EXPECT_EQ(u, both);
    }
}

TEST(Region, FrameContainsAndOffset)
{
    BRegion r(BRect(0, 0, 9, 9));
    r.Include(BRect(20, 30, 24, 34));
    EXPECT_EQ(BRect(0, 0, 24, 34), r.Frame());
    EXPECT_TRUE(r.Contains(BPoint(9, 9)));
    EXPECT_FALSE(r.Contains(BPoint(10, 10)));
    EXPECT_TRUE(r.Intersects(BRect(22, 0, 40, 31)));
    // Lies inside the frame but in the gap between the two rectangles.
    EXPECT_FALSE(r.Intersects(BRect(11, 11, 19, 29)));
    r.OffsetBy(5, -5);
    EXPECT_EQ(BRect(5, -5, 29, 29), r.Frame());
    // Fractional rectangles widen to the pixels they touch.
    BRegion f(BRect(0.5f, 0.5f, 1.5f, 1.5f));
    // Both axes widen from 0.5-1.5 to 0-2, giving 3 x 3 pixels.
    EXPECT_EQ(9, f.Area());
    EXPECT_FALSE(BRegion(BRect()).CountRects());
}

} // namespace
