// A rectangle with BeOS conventions: the edges are pixel centres, so BRect(0, 0, 9, 9)
// covers 10 x 10 pixels and Width() is right - left (9). Plain value type.
#pragma once

#include "kits/support/Point.h"

#include <algorithm>
#include <cstdio>

// Nothing here forces the edges into order: a rectangle may hold right < left, and IsValid tells.
// Methods that change the edges leave that check to the caller.
class BRect {
public:
    float left = 0;
    float top = 0;
    // With left 0 and right -1 a default rectangle is invalid and covers no pixels; zeros would
    // cover one.
    float right = -1;
    float bottom = -1;

    constexpr BRect() = default;
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
    {
    }

    constexpr void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    constexpr BPoint LeftTop() const { return BPoint(left, top); }
    constexpr BPoint RightBottom() const { return BPoint(right, bottom); }
    constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }
    constexpr BPoint RightTop() const { return BPoint(right, top); }

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    // The cast cuts towards zero: a width of 9.7 gives 9. Like Width, this is one less than the
    // number of pixels across.
    constexpr int32_t IntegerWidth() const { return static_cast<int32_t>(right - left); }
    constexpr int32_t IntegerHeight() const { return static_cast<int32_t>(bottom - top); }

    // Equal edges are valid: BRect(0, 0, 0, 0) is one pixel.
    constexpr bool IsValid() const { return left <= right && top <= bottom; }

    constexpr bool Contains(BPoint p) const
    {
        // All four edges belong to the rectangle: BRect(0, 0, 9, 9) contains (9, 9) but not (9.5,
        // 9).
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr bool Contains(const BRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    constexpr bool Intersects(const BRect& r) const
    {
        // Sharing an edge counts: 0 to 9 and 9 to 20 intersect, 0 to 9 and 10 to 20 do not.
        // Validity is tested first because an inverted rectangle, such as 5 to 4 within 0 to 9,
        // would pass the edge tests.
        return IsValid() && r.IsValid() && r.left <= right && r.right >= left && r.top <= bottom &&
               r.bottom >= top;
    }

    // Intersection and union. The intersection of disjoint rectangles is invalid.
    constexpr BRect operator&(const BRect& r) const
    {
        // For 0 to 9 and 20 to 29 this gives left 20 and right 9, which IsValid rejects.
        return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                     std::min(bottom, r.bottom));
    }
    constexpr BRect operator|(const BRect& r) const
    {
        // Takes the edges as they are, valid or not: a default rectangle joined with BRect(10, 10,
        // 20, 20) gives BRect(0, 0, 20, 20).
        return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                     std::max(bottom, r.bottom));
    }
    constexpr bool operator==(const BRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    constexpr bool operator!=(const BRect& r) const { return !(*this == r); }

    // Each side moves, so the width shrinks by 2 * dx; negative values grow the rectangle. An
    // inset of 5 turns 0 to 9 into 5 to 4, which is invalid.
    constexpr void InsetBy(float dx, float dy)
    {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
    }
    constexpr void InsetBy(BPoint d) { InsetBy(d.x, d.y); }
    constexpr BRect InsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        r.InsetBy(dx, dy);
        return r;
    }
    constexpr void OffsetBy(float dx, float dy)
    {
        left += dx;
        top += dy;
        right += dx;
        bottom += dy;
    }
    constexpr void OffsetBy(BPoint d) { OffsetBy(d.x, d.y); }
    constexpr BRect OffsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        r.OffsetBy(dx, dy);
        return r;
    }
    constexpr BRect OffsetByCopy(BPoint d) const { return OffsetByCopy(d.x, d.y); }
    constexpr void OffsetTo(float x, float y)
    {
        // The far edges move first, while left and top still hold the old position. With left 2
        // and right 5, moving to 10 gives right 5 + 8 = 13 and keeps the width of 3.
        right += x - left;
        bottom += y - top;
        left = x;
        top = y;
    }
    constexpr void OffsetTo(BPoint p) { OffsetTo(p.x, p.y); }
    constexpr BRect OffsetToCopy(float x, float y) const
    {
        BRect r = *this;
        r.OffsetTo(x, y);
        return r;
    }
    constexpr BRect OffsetToCopy(BPoint p) const { return OffsetToCopy(p.x, p.y); }

    void PrintToStream() const
    {
        std::fprintf(stderr, "BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
    }
};
