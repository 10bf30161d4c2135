// The timed loop of the graphics tests on a recording surface: what it draws, in which
// order the random values go, and where it flushes.
#include "graphics/GraphicsTests.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// What the loop asked for: the calls in order and the values they carried.
struct Surface {
    struct Call {
        char kind; // c colour, l line, s string, e/E ellipse, r/R rectangle, t/T triangle, f flush
        float v[6];
    };
    std::vector<Call> calls;

    void Add(char kind, std::initializer_list<float> values)
    {
        Call call{kind, {}};
        int i = 0;
        for (float value : values)
            call.v[i++] = value;
        calls.push_back(call);
    }
    void SetHighColor(rgb_color c) { Add('c', {float(c.red), float(c.green), float(c.blue)}); }
    void StrokeLine(BPoint a, BPoint b, const pattern&) { Add('l', {a.x, a.y, b.x, b.y}); }
    void DrawString(const char* text, BPoint p)
    {
        EXPECT_STREQ(text, "Pulsarion");
        Add('s', {p.x, p.y});
    }
    void Rect(char kind, BRect r) { Add(kind, {r.left, r.top, r.right, r.bottom}); }
    void StrokeEllipse(BRect r, const pattern&) { Rect('e', r); }
    void FillEllipse(BRect r, const pattern&) { Rect('E', r); }
    void StrokeRect(BRect r, const pattern&) { Rect('r', r); }
    void FillRect(BRect r, const pattern&) { Rect('R', r); }
    void Triangle(char kind, BPoint a, BPoint b, BPoint c)
    {
        Add(kind, {a.x, a.y, b.x, b.y, c.x, c.y});
    }
    void StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern&) { Triangle('t', a, b, c); }
    void FillTriangle(BPoint a, BPoint b, BPoint c, const pattern&) { Triangle('T', a, b, c); }
    void Flush() { Add('f', {}); }
};

char KindOf(const GraphicsTest& test)
{
    switch (test.shape) {
    case kShapeLine:
        return 'l';
    case kShapeString:
        return 's';
    case kShapeEllipse:
        return test.filled ? 'E' : 'e';
    case kShapeRectangle:
        return test.filled ? 'R' : 'r';
    case kShapePolygon:
        return test.filled ? 'T' : 't';
    }
    return '?';
}

} // namespace

TEST(GraphicsTests, RandomValuesConvertAtBothEnds)
{
    EXPECT_EQ(GraphicsCoordinate(0), 0.0f);
    EXPECT_EQ(GraphicsColorComponent(0), 0);
    const float last = GraphicsCoordinate(INT_MAX);
    EXPECT_LT(last, 500.0f);
    EXPECT_GT(last, 499.99f);
    EXPECT_EQ(GraphicsColorComponent(INT_MAX), 254);
    // Half way: 2^30 is exactly 250 and 127 (127.5 truncated).
    EXPECT_EQ(GraphicsCoordinate(1 << 30), 250.0f);
    EXPECT_EQ(GraphicsColorComponent(1 << 30), 127);
}

// Every test: one colour and one shape per iteration, one flush after each shape in a
// flushed test and none in the others, each value the next of the generator.
TEST(GraphicsTests, EachLoopDrawsItsShapeAndFlushesOnlyWhenFlushed)
{
    const int32 kIterations = 25;
    for (const GraphicsTest& test : kGraphicsTests) {
        SCOPED_TRACE(test.title);
        srand(7);
        Surface surface;
        DrawGraphicsTest(surface, test, kIterations);

        srand(7);
        const size_t perIteration = test.flushed ? 3 : 2;
        ASSERT_EQ(surface.calls.size(), kIterations * perIteration);
        int flushes = 0;
        for (size_t i = 0; i < surface.calls.size(); i += perIteration) {
            const Surface::Call& colour = surface.calls[i];
            ASSERT_EQ(colour.kind, 'c');
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(colour.v[k], GraphicsColorComponent(rand()));
            const Surface::Call& shape = surface.calls[i + 1];
            ASSERT_EQ(shape.kind, KindOf(test));
            for (int k = 0; k < test.level; k++)
                EXPECT_EQ(shape.v[k], GraphicsCoordinate(rand()));
            if (test.flushed) {
                EXPECT_EQ(surface.calls[i + 2].kind, 'f');
                flushes++;
            }
        }
        EXPECT_EQ(flushes, test.flushed ? kIterations : 0);
    }
}

// The coordinates go to the drawing call as drawn: a right edge left of the left edge
// stays so.
TEST(GraphicsTests, ReversedRectanglesArePassedUnchanged)
{
    for (const GraphicsTest* test : {&kGraphicsTests[5], &kGraphicsTests[8]}) {
        srand(11);
        Surface surface;
        DrawGraphicsTest(surface, *test, 200);
        int reversed = 0;
        for (const Surface::Call& call : surface.calls) {
            if (call.kind != 'c' && call.v[2] < call.v[0])
                reversed++;
        }
        EXPECT_GT(reversed, 0) << test->title;
    }
}

TEST(GraphicsTests, TheTableHoldsTheThirteenTestsInRunOrder)
{
    const char* kTitles[] = {"Flushed Lines",
                             "Unflushed Lines",
                             "Flushed Strings",
                             "Unflushed Strings",
                             "Flushed Ellipses",
                             "Unflushed Ellipses",
                             "Unflushed Filled Ellipses",
                             "Flushed Rectangles",
                             "Unflushed Rectangles",
                             "Unflushed Filled Rectangles",
                             "Flushed Polygons",
                             "Unflushed Polygons",
                             "Unflushed Filled Polygons"};
    const int32 kCodes[] = {1010, 1011, 1050, 1051, 1020, 1021, 1022,
                            1030, 1031, 1032, 1040, 1041, 1042};
    for (int i = 0; i < kGraphicsTestCount; i++) {
        EXPECT_STREQ(kGraphicsTests[i].title, kTitles[i]);
        EXPECT_EQ(kGraphicsTests[i].code, kCodes[i]);
    }
    EXPECT_EQ(kGraphicsTests[2].count, 90);
    EXPECT_EQ(kGraphicsTests[3].count, 180);
    EXPECT_EQ(kGraphicsTests[8].iterations, 50000);
}
