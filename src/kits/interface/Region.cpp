/*
 * Does set arithmetic on pixels held as a list of boxes with inclusive edges. Rectangles enter
 * through ToBox, which widens them to whole pixels, and Subtract does the cutting for both Include
 * and Exclude. The boxes never overlap: Area adds them up without counting a pixel twice, and
 * equality relies on Area. The order of the boxes and the way an area is split carry no meaning,
 * so two equal regions may hold different lists.
 */
#include "kits/interface/Region.h"

#include <cmath>
#include <cstdio>

// Leaves box unset and returns false for an invalid rectangle, so callers must test the result
// first. A rectangle from 0.5 to 9.2 becomes 0 to 10.
bool BRegion::ToBox(BRect rect, Box* box)
{
    if (!rect.IsValid())
        return false;
    box->left = static_cast<int32>(std::floor(rect.left));
    box->top = static_cast<int32>(std::floor(rect.top));
    box->right = static_cast<int32>(std::ceil(rect.right));
    box->bottom = static_cast<int32>(std::ceil(rect.bottom));
    return true;
}

// The parts of "from" outside "cut", as up to four boxes: full-width bands above and
// below, then the pieces left and right of the cut within its rows.
void BRegion::Subtract(const Box& from, const Box& cut, std::vector<Box>& out)
{
    // Edges are inclusive, so boxes sharing one row or column of pixels do overlap. Without
    // overlap the box is kept whole.
    if (cut.left > from.right || cut.right < from.left || cut.top > from.bottom ||
        cut.bottom < from.top) {
        out.push_back(from);
        return;
    }
    int32 top = from.top;
    int32 bottom = from.bottom;
    // Cutting (3, 3, 5, 5) out of (0, 0, 9, 9) gives the bands (0, 0, 9, 2) and (0, 6, 9, 9), then
    // the sides (0, 3, 2, 5) and (6, 3, 9, 5): 91 pixels, which is 100 less 9.
    if (cut.top > from.top) {
        out.push_back({from.left, from.top, from.right, cut.top - 1});
        top = cut.top;
    }
    if (cut.bottom < from.bottom) {
        out.push_back({from.left, cut.bottom + 1, from.right, from.bottom});
        bottom = cut.bottom;
    }
    // The side pieces use the narrowed top and bottom, otherwise they would overlap the bands.
    if (cut.left > from.left)
        out.push_back({from.left, top, cut.left - 1, bottom});
    if (cut.right < from.right)
        out.push_back({cut.right + 1, top, from.right, bottom});
}

BRect BRegion::Frame() const
{
    if (fRects.empty())
        return BRect();
    Box f = fRects[0];
    for (const Box& b : fRects) {
        f.left = std::min(f.left, b.left);
        f.top = std::min(f.top, b.top);
        f.right = std::max(f.right, b.right);
        f.bottom = std::max(f.bottom, b.bottom);
    }
    return BRect(f.left, f.top, f.right, f.bottom);
}

BRect BRegion::RectAt(int32 index) const
{
    if (index < 0 || index >= CountRects())
        return BRect();
    const Box& b = fRects[index];
    return BRect(b.left, b.top, b.right, b.bottom);
}

// An invalid rectangle leaves the region empty.
void BRegion::Set(BRect rect)
{
    fRects.clear();
    Box b;
    if (ToBox(rect, &b))
        fRects.push_back(b);
}

bool BRegion::Intersects(BRect rect) const
{
    Box c;
    if (!ToBox(rect, &c))
        return false;
    for (const Box& b : fRects) {
        if (b.left <= c.right && b.right >= c.left && b.top <= c.bottom && b.bottom >= c.top)
            return true;
    }
    return false;
}

bool BRegion::Contains(BPoint point) const
{
    // Floor rather than a plain cast, so that -0.5 falls in pixel -1 and not in pixel 0.
    int32 x = static_cast<int32>(std::floor(point.x));
    int32 y = static_cast<int32>(std::floor(point.y));
    for (const Box& b : fRects) {
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
            return true;
    }
    return false;
}

void BRegion::Include(BRect rect)
{
    Box add;
    if (!ToBox(rect, &add))
        return;
    // Keep the boxes disjoint: what is already there is cut out of the new box.
    std::vector<Box> pieces{add};
    std::vector<Box> next;
    // With (0, 0, 9, 9) present, including (5, 0, 14, 9) adds just (10, 0, 14, 9).
    for (const Box& b : fRects) {
        next.clear();
        for (const Box& p : pieces)
            Subtract(p, b, next);
        pieces.swap(next);
        // Existing boxes already cover the whole rectangle, so there is nothing to add.
        if (pieces.empty())
            return;
    }
    fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}

void BRegion::Include(const BRegion* region)
{
    // Including a region in itself changes nothing, and the loop below would insert into the list
    // it is walking.
    if (region == nullptr || region == this)
        return;
    for (const Box& b : region->fRects)
        Include(BRect(b.left, b.top, b.right, b.bottom));
}

void BRegion::Exclude(BRect rect)
{
    Box cut;
    if (!ToBox(rect, &cut))
        return;
    std::vector<Box> next;
    // One box can split into four pieces, hence the spare room.
    next.reserve(fRects.size() + 4);
    for (const Box& b : fRects)
        Subtract(b, cut, next);
    fRects.swap(next);
}

void BRegion::Exclude(const BRegion* region)
{
    if (region == nullptr)
        return;
    // Handled apart because Exclude(BRect) replaces the very list the loop below would walk.
    if (region == this) {
        fRects.clear();
        return;
    }
    for (const Box& b : region->fRects)
        Exclude(BRect(b.left, b.top, b.right, b.bottom));
}

void BRegion::IntersectWith(BRect rect)
{
    Box c;
    // Nothing intersects an invalid rectangle, so the result is empty; a null region below is
    // treated the same way.
    if (!ToBox(rect, &c)) {
        fRects.clear();
        return;
    }
    std::vector<Box> next;
    for (const Box& b : fRects) {
        Box i{std::max(b.left, c.left), std::max(b.top, c.top), std::min(b.right, c.right),
              std::min(b.bottom, c.bottom)};
        if (i.left <= i.right && i.top <= i.bottom)
            next.push_back(i);
    }
    fRects.swap(next);
}

void BRegion::IntersectWith(const BRegion* region)
{
    if (region == nullptr) {
        fRects.clear();
        return;
    }
    if (region == this)
        return;
    // Pairwise overlaps of two disjoint lists are disjoint themselves, so they need no further
    // cutting.
    std::vector<Box> next;
    for (const Box& b : fRects) {
        for (const Box& c : region->fRects) {
            Box i{std::max(b.left, c.left), std::max(b.top, c.top), std::min(b.right, c.right),
                  std::min(b.bottom, c.bottom)};
            if (i.left <= i.right && i.top <= i.bottom)
                next.push_back(i);
        }
    }
    fRects.swap(next);
}

void BRegion::OffsetBy(float dx, float dy)
{
    // Rounds to whole pixels, halves away from zero: 2.5 moves by 3 and -2.5 by -3.
    int32 x = static_cast<int32>(std::lround(dx));
    int32 y = static_cast<int32>(std::lround(dy));
    for (Box& b : fRects) {
        b.left += x;
        b.right += x;
        b.top += y;
        b.bottom += y;
    }
}

int64 BRegion::Area() const
{
    int64 area = 0;
    // The edges are inclusive, hence the + 1, and the first factor is widened so that the product
    // is computed in 64 bits.
    for (const Box& b : fRects)
        area += int64(b.right - b.left + 1) * (b.bottom - b.top + 1);
    return area;
}

bool BRegion::operator==(const BRegion& other) const
{
    // With equal areas, nothing left after the exclusion means the same pixels, however each
    // region is split.
    if (Area() != other.Area())
        return false;
    BRegion rest(*this);
    rest.Exclude(&other);
    return rest.IsEmpty();
}

void BRegion::PrintToStream() const
{
    BRect f = Frame();
    std::fprintf(stderr, "BRegion(frame l:%.0f t:%.0f r:%.0f b:%.0f, %d rects)\n", f.left, f.top,
                 f.right, f.bottom, CountRects());
    for (const Box& b : fRects)
        std::fprintf(stderr, "  (%d, %d, %d, %d)\n", b.left, b.top, b.right, b.bottom);
}
