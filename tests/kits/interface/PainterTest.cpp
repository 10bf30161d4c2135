// The pixel rules of the drawing layer, checked on an off-screen surface.
#include "kits/interface/display/Painter.h"

#include "kits/interface/display/DrawableText.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using display::DrawState;
using display::Painter;
using test::Extent;
using test::PixelAt;

// Colours are compared as 0xRRGGBB. White plays two parts: Clear() fills the surface with it, and
// Drawn() treats it as untouched, so white paint does not show up in an extent or a count.
constexpr uint32_t kWhite = 0xffffff;
constexpr uint32_t kBlack = 0x000000;

// GoogleTest builds a new fixture object for each TEST_F, so changes to fState last to the end of
// a test but do not reach the next one.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
        Clear();
        // BRect corners are inclusive, so 0 to 63 spans all 64 columns and rows and the default
        // clip cuts nothing off the surface.
        fPainter.Attach(fSurface, BPoint(0, 0), BRegion(BRect(0, 0, 63, 63)));
    }
    void TearDown() override
    {
        // The painter lets go of the surface while it still exists; destroying it first would
        // leave the painter attached to a released surface.
        fPainter.Detach();
        cairo_surface_destroy(fSurface);
    }
    // Uses a cairo context of its own, so neither the painter's clip nor its drawing mode limits
    // the wipe. Only pixels are reset: fState keeps whatever colours, mode and origin the test has
    // set so far.
    void Clear()
    {
        cairo_t* c = cairo_create(fSurface);
        cairo_set_source_rgb(c, 1, 1, 1);
        cairo_paint(c);
        cairo_destroy(c);
    }
    BRect Drawn(int* count = nullptr) { return Extent(fSurface, kWhite, count); }

    cairo_surface_t* fSurface = nullptr;
    Painter fPainter;
    // Used with its defaults until a test changes it; the tests rely on those painting solid black
    // through B_SOLID_HIGH.
    DrawState fState;
};

TEST_F(PainterTest, FilledShapesCoverTheirRectangleExactly)
{
    struct Case {
        const char* name;
        BRect rect;
        bool ellipse;
        BRect extent;
        int pixels; // 0: not checked
    };
    // Corners are inclusive and may come in either order: 19,10 to 10,14 spans columns 10 to 19
    // and rows 10 to 14, so 10 x 5 = 50 pixels. Fractions round to the nearest pixel: 2.4, 2.6,
    // 6.5 and 7.4 become 2, 3, 7 and 7, giving 6 x 5 = 30.
    const Case kCases[] = {
        {"rect 0-9", BRect(0, 0, 9, 9), false, BRect(0, 0, 9, 9), 100},
        {"rect single pixel", BRect(5, 5, 5, 5), false, BRect(5, 5, 5, 5), 1},
        {"rect right of left", BRect(19, 10, 10, 14), false, BRect(10, 10, 19, 14), 50},
        {"rect below and right", BRect(19, 14, 10, 10), false, BRect(10, 10, 19, 14), 50},
        {"rect fractional rounds", BRect(2.4f, 2.6f, 6.5f, 7.4f), false, BRect(2, 3, 7, 7), 30},
        {"ellipse 0-9", BRect(0, 0, 9, 9), true, BRect(0, 0, 9, 9), 0},
        {"ellipse flipped", BRect(40, 30, 20, 10), true, BRect(20, 10, 40, 30), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Clear();
        if (c.ellipse)
            fPainter.FillEllipse(fState, c.rect, B_SOLID_HIGH);
        else
            fPainter.FillRect(fState, c.rect, B_SOLID_HIGH);
        int count = 0;
        EXPECT_EQ(c.extent, Drawn(&count));
        if (c.pixels != 0) {
            EXPECT_EQ(c.pixels, count);
        }
    }
}

TEST_F(PainterTest, OnePixelLinesAreOnePixelWide)
{
    struct Case {
        BPoint a, b;
        BRect extent;
        int pixels;
    };
    // Both end points are painted, so a count is the longer side plus one: 0,0 to 40,13 gives 41
    // and 3,50 to 9,2 gives 49. Equal end points still give one pixel. The 0 means the total is
    // not compared, but the loop below still checks that line column by column.
    const Case kCases[] = {
        {BPoint(3, 5), BPoint(12, 5), BRect(3, 5, 12, 5), 10},
        {BPoint(12, 5), BPoint(3, 5), BRect(3, 5, 12, 5), 10},
        {BPoint(7, 2), BPoint(7, 20), BRect(7, 2, 7, 20), 19},
        {BPoint(9, 9), BPoint(9, 9), BRect(9, 9, 9, 9), 1},
        {BPoint(0, 0), BPoint(30, 30), BRect(0, 0, 30, 30), 0},
        {BPoint(0, 0), BPoint(40, 13), BRect(0, 0, 40, 13), 41},
        {BPoint(40, 0), BPoint(0, 40), BRect(0, 0, 40, 40), 41},
        {BPoint(3, 50), BPoint(9, 2), BRect(3, 2, 9, 50), 49},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        Clear();
        fPainter.StrokeLine(fState, c.a, c.b, B_SOLID_HIGH);
        int count = 0;
        EXPECT_EQ(c.extent, Drawn(&count));
        if (c.pixels != 0) {
            EXPECT_EQ(c.pixels, count);
        }
        // One pixel wide: each column of a shallow line (each row of a steep one) holds
        // exactly one pixel.
        bool shallow = c.extent.Width() >= c.extent.Height();
        // Width() is right minus left, one less than the number of pixel columns, hence the added
        // 1. An exact diagonal has equal sides and is walked by columns.
        int lines = int(shallow ? c.extent.Width() : c.extent.Height()) + 1;
        for (int i = 0; i < lines; i++) {
            int inLine = 0;
            int across = int(shallow ? c.extent.Height() : c.extent.Width()) + 1;
            for (int j = 0; j < across; j++) {
                // i steps along the line and j across it, so the two trade places between x and y
                // when the line is steep.
                int x = int(c.extent.left) + (shallow ? i : j);
                int y = int(c.extent.top) + (shallow ? j : i);
                inLine += PixelAt(fSurface, x, y) != kWhite;
            }
            EXPECT_EQ(1, inLine) << "at " << i;
        }
    }
}

TEST_F(PainterTest, StrokedRectangleIsItsOutline)
{
    fPainter.StrokeRect(fState, BRect(10, 10, 19, 14), B_SOLID_HIGH);
    int count = 0;
    EXPECT_EQ(BRect(10, 10, 19, 14), Drawn(&count));
    // The two horizontal sides take 10 pixels each and the vertical ones only the 3 rows between
    // them, so corners count once: 26 in all.
    EXPECT_EQ(2 * 10 + 2 * 3, count);
    EXPECT_EQ(kBlack, PixelAt(fSurface, 10, 10));
    EXPECT_EQ(kBlack, PixelAt(fSurface, 19, 14));
    EXPECT_EQ(kWhite, PixelAt(fSurface, 11, 11));

    // Three pixels wide or high, the outline still leaves the inside column or row alone.
    struct Narrow {
        BRect rect;
        BPoint inside;
        int pixels;
    };
    // The same sum on thin shapes: 10,10 to 12,20 is 3 wide and 11 high, giving 2 * 3 + 2 * 9 =
    // 24. The third row repeats the second with its corners swapped and must give the same 44.
    const Narrow kNarrow[] = {
        {BRect(10, 10, 12, 20), BPoint(11, 15), 2 * 3 + 2 * 9},
        {BRect(10, 10, 30, 12), BPoint(20, 11), 2 * 21 + 2 * 1},
        {BRect(30, 12, 10, 10), BPoint(20, 11), 2 * 21 + 2 * 1},
        {BRect(10, 10, 12, 12), BPoint(11, 11), 8},
    };
    for (const Narrow& n : kNarrow) {
        Clear();
        fPainter.StrokeRect(fState, n.rect, B_SOLID_HIGH);
        int pixels = 0;
        Drawn(&pixels);
        EXPECT_EQ(n.pixels, pixels) << n.rect.left << "," << n.rect.top;
        EXPECT_EQ(kWhite, PixelAt(fSurface, int(n.inside.x), int(n.inside.y)));
    }

    Clear();
    fPainter.StrokeEllipse(fState, BRect(10, 10, 30, 20), B_SOLID_HIGH);
    EXPECT_EQ(BRect(10, 10, 30, 20), Drawn());
    EXPECT_EQ(kWhite, PixelAt(fSurface, 20, 15));
}

TEST_F(PainterTest, TrianglesFilledCoverTheirOutline)
{
    const BPoint kTriangle[] = {BPoint(5, 5), BPoint(40, 12), BPoint(12, 50)};
    fPainter.StrokePolygon(fState, kTriangle, 3, true, B_SOLID_HIGH);
    int outline = 0;
    BRect stroked = Drawn(&outline);
    EXPECT_EQ(BRect(5, 5, 40, 50), stroked);
    Clear();
    fPainter.FillPolygon(fState, kTriangle, 3, B_SOLID_HIGH);
    int filled = 0;
    EXPECT_EQ(stroked, Drawn(&filled));
    // Tells a real fill from a mere outline. The triangle's area is about 763 pixels, while its
    // edges take roughly 35 + 38 + 45 = 118, so three times the outline leaves ample room.
    EXPECT_GT(filled, outline * 3);
    for (const BPoint& p : kTriangle)
        EXPECT_EQ(kBlack, PixelAt(fSurface, int(p.x), int(p.y)));
    // Every pixel of the outline is in the filled shape: filling in red over the black
    // outline leaves no black.
    Clear();
    fPainter.StrokePolygon(fState, kTriangle, 3, true, B_SOLID_HIGH);
    // The high colour stays red for the rest of the test. The reversed fill is still comparable
    // with the earlier black one because Drawn() counts whatever is not white.
    fState.high = make_color(255, 0, 0);
    fPainter.FillPolygon(fState, kTriangle, 3, B_SOLID_HIGH);
    int left = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            left += PixelAt(fSurface, x, y) == kBlack;
    EXPECT_EQ(0, left);
    // Winding does not matter.
    const BPoint kReversed[] = {kTriangle[2], kTriangle[1], kTriangle[0]};
    Clear();
    fPainter.FillPolygon(fState, kReversed, 3, B_SOLID_HIGH);
    int reversed = 0;
    Drawn(&reversed);
    EXPECT_EQ(filled, reversed);
}

TEST_F(PainterTest, DrawingModesAndPatterns)
{
    fState.high = make_color(200, 100, 50);
    fState.low = make_color(0, 0, 255);
    fPainter.FillRect(fState, BRect(0, 0, 7, 0), B_MIXED_COLORS);
    // Copy draws both colours of the pattern, alternating.
    EXPECT_EQ(0xc86432u, PixelAt(fSurface, 0, 0));
    EXPECT_EQ(0x0000ffu, PixelAt(fSurface, 1, 0));

    Clear();
    // Over mode paints only the high-colour pixels of the pattern; the low-colour ones leave the
    // surface as it was, so x = 1 stays white instead of turning blue.
    fState.mode = B_OP_OVER;
    fPainter.FillRect(fState, BRect(0, 0, 7, 0), B_MIXED_COLORS);
    EXPECT_EQ(0xc86432u, PixelAt(fSurface, 0, 0));
    EXPECT_EQ(kWhite, PixelAt(fSurface, 1, 0));
    fPainter.FillRect(fState, BRect(0, 2, 3, 2), B_SOLID_LOW); // nothing in over mode
    EXPECT_EQ(kWhite, PixelAt(fSurface, 0, 2));

    // Rows 4, 6 and 8 have not been painted since the last Clear(), so each of the following
    // checks starts from white.
    fState.mode = B_OP_INVERT;
    fPainter.FillRect(fState, BRect(0, 4, 3, 4), B_SOLID_HIGH);
    // The high colour is still 200, 100, 50 here, so pure black shows that inverting works on the
    // surface's own colour alone.
    EXPECT_EQ(kBlack, PixelAt(fSurface, 0, 4));
    // A second inversion of the same pixel brings back the white it started from.
    fPainter.InvertRect(fState, BRect(0, 4, 1, 4));
    EXPECT_EQ(kWhite, PixelAt(fSurface, 0, 4));

    fState.mode = B_OP_ALPHA;
    fState.high = make_color(0, 0, 0, 128);
    fPainter.FillRect(fState, BRect(0, 6, 0, 6), B_SOLID_HIGH);
    // One channel is enough for a grey. Black at alpha 128 over white leaves 255 * (1 - 128 / 255)
    // = 127, with a tolerance of 2 for rounding.
    uint32_t grey = PixelAt(fSurface, 0, 6) & 0xff;
    EXPECT_NEAR(127, int(grey), 2);

    // Copy ignores the colour's alpha: an alpha of 0 still paints.
    fState.mode = B_OP_COPY;
    fState.high = make_color(10, 20, 30, 0);
    fPainter.FillRect(fState, BRect(0, 8, 0, 8), B_SOLID_HIGH);
    EXPECT_EQ(0x0a141eu, PixelAt(fSurface, 0, 8));
}

TEST_F(PainterTest, ClipAndOffset)
{
    // The offset moves drawing coordinates, but the clip is already in surface coordinates. The
    // fill below lands on 5,15 to 110,120 and is cut to exactly 10,20 to 29,29.
    fPainter.Attach(fSurface, BPoint(10, 20), BRegion(BRect(10, 20, 29, 29)));
    fPainter.FillRect(fState, BRect(-5, -5, 100, 100), B_SOLID_HIGH);
    EXPECT_EQ(BRect(10, 20, 29, 29), Drawn());
    // The painter's own record of the touched area is in surface coordinates too, already clipped.
    // Taking it also empties it, so a second call returns an invalid rectangle.
    EXPECT_EQ(BRect(10, 20, 29, 29), fPainter.TakeDrawn());
    EXPECT_FALSE(fPainter.TakeDrawn().IsValid());

    Clear();
    // The state's origin adds to the attach offset: 0 + 3 + 10 = 13 across and 0 + 4 + 20 = 24
    // down.
    fState.origin = BPoint(3, 4);
    fPainter.FillRect(fState, BRect(0, 0, 0, 0), B_SOLID_HIGH);
    EXPECT_EQ(BRect(13, 24, 13, 24), Drawn());
}

TEST_F(PainterTest, TextIsDrawnAboveTheBaselineAndAdvancesThePen)
{
    BPoint end = fPainter.DrawString(fState, "Hxg", 3, BPoint(5, 30));
    BRect drawn = Drawn();
    ASSERT_TRUE(drawn.IsValid());
    EXPECT_GE(drawn.left, 5);
    // The baseline is at y = 30, so the tall H has to rise more than 5 pixels above it.
    EXPECT_LT(drawn.top, 30 - 5);
    EXPECT_GT(drawn.bottom, 30); // the descender of g
    EXPECT_FLOAT_EQ(5 + be_plain_font->StringWidth("Hxg"), end.x);
    EXPECT_FLOAT_EQ(30, end.y);

    // The pen ends where the text's width says, however long the text, whatever its bytes,
    // and only the given length counts.
    const std::string kLong(100, 'w');
    struct Case {
        const char* what;
        std::string bytes;
        int32 length;
    } cases[] = {
        {"more glyphs than a short text has", kLong, 100},
        {"a stray byte", std::string("a\x80") + "b", 3},
        {"bytes after the length", "Hxg and more", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        end = fPainter.DrawString(fState, c.bytes.data(), c.length, BPoint(2, 40));
        EXPECT_FLOAT_EQ(2 + be_plain_font->StringWidth(c.bytes.data(), c.length), end.x);
        EXPECT_FLOAT_EQ(40, end.y);
    }
}

// Bytes cairo refuses would leave the shared font measuring and drawing nothing more, in
// every view: each is shown as U+FFFD instead, and the font goes on working.
TEST_F(PainterTest, BrokenTextShowsReplacementsAndLeavesTheFontWorking)
{
    const std::string kFFFD = "\xef\xbf\xbd";
    struct Case {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"plain and accented text", "a\u00e9b", "a\u00e9b"},
        {"a stray continuation byte", std::string("a\x80") + "b", "a" + kFFFD + "b"},
        {"a character cut short", "a\xe2\x82", "a" + kFFFD + kFFFD},
        {"an overlong slash", "\xc0\xaf", kFFFD + kFFFD},
        {"a surrogate", "\xed\xa0\x80", kFFFD + kFFFD + kFFFD},
        {"a noncharacter", "\xef\xbf\xbe", kFFFD + kFFFD + kFFFD},
        {"past the last code point", "\xf4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
        {"a five-byte lead", "\xf8\x88\x80\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD + kFFFD},
        {"the last drawable code point", "\xf4\x8f\xbf\xbd", "\xf4\x8f\xbf\xbd"},
    };
    float before = be_plain_font->StringWidth("Hxg");
    // A font already measuring zero would pass the before and after comparison, so the test stops
    // here in that case.
    ASSERT_GT(before, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, display::DrawableText(c.bytes.data(), c.bytes.size()));
        // Text counts as drawable exactly when the replacement step leaves it unchanged.
        EXPECT_EQ(c.shown == c.bytes, display::IsDrawableText(c.bytes.data(), c.bytes.size()));
        // Measuring the raw bytes must make the same replacements as drawing, or the pen position
        // and the visible text would drift apart.
        EXPECT_EQ(be_plain_font->StringWidth(c.shown.c_str()),
                  be_plain_font->StringWidth(c.bytes.data(), int32(c.bytes.size())));
        fPainter.DrawString(fState, c.bytes.data(), int32(c.bytes.size()), BPoint(5, 30));
    }
    EXPECT_EQ(before, be_plain_font->StringWidth("Hxg"));
    // The loop drew at this same position, so without wiping, old glyphs could make the last check
    // pass.
    Clear();
    fPainter.DrawString(fState, "Hxg", 3, BPoint(5, 30));
    EXPECT_TRUE(Drawn().IsValid()) << "text still draws";
}

TEST_F(PainterTest, BitmapsDrawWithTheirTransparency)
{
    BBitmap bitmap(BRect(0, 0, 3, 0), B_CMAP8);
    const uint8 kRow[4] = {0, B_TRANSPARENT_MAGIC_CMAP8, 215, 0};
    bitmap.SetBits(kRow, 4, 0, B_CMAP8);
    fPainter.DrawBitmap(fState, &bitmap, bitmap.Bounds(), BRect(0, 0, 3, 0));
    EXPECT_EQ(kBlack, PixelAt(fSurface, 0, 0));
    EXPECT_EQ(0x777477u, PixelAt(fSurface, 1, 0)); // copy mode shows the magic colour
    EXPECT_EQ(kWhite, PixelAt(fSurface, 2, 0));

    fState.mode = B_OP_OVER;
    // Four source pixels by one stretch to eight by two, so column x shows source pixel x / 2: 0
    // and 1 are black, 2 and 3 transparent, 6 and 7 black. Exact black at 1 beside exact white at
    // 2 also shows that scaling does not blend neighbours.
    fPainter.DrawBitmap(fState, &bitmap, bitmap.Bounds(), BRect(0, 2, 7, 3)); // scaled x2
    EXPECT_EQ(kBlack, PixelAt(fSurface, 1, 3));
    EXPECT_EQ(kWhite, PixelAt(fSurface, 2, 2));
    EXPECT_EQ(kWhite, PixelAt(fSurface, 3, 3));
    EXPECT_EQ(kBlack, PixelAt(fSurface, 7, 3));
    // Column 8 lies just past the inclusive right edge of 7 and must stay untouched.
    EXPECT_EQ(kWhite, PixelAt(fSurface, 8, 3));
}

} // namespace
