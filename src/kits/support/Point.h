// A point in view or screen coordinates. Plain value type.
#pragma once

#include <cstdio>

class BPoint {
public:
    float x = 0;
    float y = 0;

    constexpr BPoint() = default;
    // In x(x) the outer name is the member and the inner one the parameter.
    constexpr BPoint(float x, float y) : x(x), y(y) {}

    constexpr void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }

    constexpr BPoint operator+(const BPoint& p) const { return BPoint(x + p.x, y + p.y); }
    constexpr BPoint operator-(const BPoint& p) const { return BPoint(x - p.x, y - p.y); }
    constexpr BPoint& operator+=(const BPoint& p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    constexpr BPoint& operator-=(const BPoint& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so results of float arithmetic that differ in the last
    // bit are unequal.
    constexpr bool operator==(const BPoint& p) const { return x == p.x && y == p.y; }
    constexpr bool operator!=(const BPoint& p) const { return !(*this == p); }

    // Rounds to whole numbers: 0.4 prints as 0.
    void PrintToStream() const { std::fprintf(stderr, "BPoint(x:%.0f, y:%.0f)\n", x, y); }
};

// inline gives all the sources that include this header one shared object.
inline constexpr BPoint B_ORIGIN(0, 0);
