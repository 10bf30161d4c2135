// The system fonts and text metrics, found through fontconfig.
#include "kits/interface/Font.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Font, TheSystemFonts)
{
    struct Case {
        const BFont* font;
        const char* family;
        const char* style;
        float size;
    };
    // A size of -1 or a substituted family would show here: each row is compared exactly with what
    // the font itself reports.
    const Case kCases[] = {{be_plain_font, "DejaVu Sans", "Book", 10},
                           {be_bold_font, "DejaVu Sans", "Bold", 12},
                           {be_fixed_font, "DejaVu Sans Mono", "Book", 12}};
    for (const Case& c : kCases) {
        font_family family;
        font_style style;
        c.font->GetFamilyAndStyle(&family, &style);
        EXPECT_STREQ(c.family, family);
        EXPECT_STREQ(c.style, style);
        EXPECT_EQ(c.size, c.font->Size());
        font_height height;
        c.font->GetHeight(&height);
        EXPECT_GT(height.ascent, height.descent);
        EXPECT_GT(height.descent, 0);
        EXPECT_GE(height.leading, 0);
        // Ascent plus descent stays under 1.6 times the size, so the 10 point font must fit in 16
        // pixels. Leading is left out of the sum.
        EXPECT_LT(height.ascent + height.descent, c.size * 1.6f);
    }
    EXPECT_TRUE(be_fixed_font->IsFixed());
    EXPECT_FALSE(be_plain_font->IsFixed());
    BFont defaultFont;
    EXPECT_EQ(*be_plain_font, defaultFont);
}

TEST(Font, StringWidths)
{
    BFont font(be_plain_font);
    EXPECT_EQ(0, font.StringWidth(""));
    // A null string measures as an empty one, so callers need no check of their own.
    EXPECT_EQ(0, font.StringWidth(nullptr));
    float pulsarion = font.StringWidth("Pulsarion");
    EXPECT_GT(pulsarion, 30);
    EXPECT_LT(pulsarion, 70);
    // The second argument limits the measure to the first 9 bytes, which are exactly "Pulsarion";
    // " and more" must add nothing.
    EXPECT_EQ(pulsarion, font.StringWidth("Pulsarion and more", 9));
    // Whole-pixel advances: widths add up.
    EXPECT_EQ(font.StringWidth("Pul") + font.StringWidth("sarion"), pulsarion);
    BFont bigger(font);
    bigger.SetSize(20);
    // Doubling the size from 10 to 20 need not double the width exactly, because each advance is
    // rounded to a whole pixel; 1.8 leaves room for that.
    EXPECT_GT(bigger.StringWidth("Pulsarion"), 1.8f * pulsarion);
    BFont bold(be_bold_font);
    // The bold system font is 12 by default. It is brought to 10 so that only the weight can make
    // it wider than the plain one.
    bold.SetSize(10);
    EXPECT_GT(bold.StringWidth("Pulsarion"), pulsarion);
    EXPECT_EQ(be_fixed_font->StringWidth("iii"), be_fixed_font->StringWidth("WWW"));
}

TEST(Font, SetFromTakesOnlyTheMaskedProperties)
{
    BFont font(be_plain_font);
    BFont other(be_bold_font);
    other.SetSize(18);
    other.SetRotation(90);
    // The other font differs in size, rotation and face; with this mask only the 18 may come
    // across.
    font.SetFrom(other, B_FONT_SIZE);
    EXPECT_EQ(18, font.Size());
    EXPECT_EQ(0, font.Rotation());
    EXPECT_EQ(B_REGULAR_FACE, font.Face());
    font.SetFrom(other, B_FONT_ALL);
    EXPECT_EQ(other, font);
    // The font is bold after the full copy, so going back to the regular face has to change the
    // style name too.
    font.SetFace(B_REGULAR_FACE);
    font_style style;
    font.GetFamilyAndStyle(nullptr, &style);
    EXPECT_STREQ("Book", style);
}

class RotatedText : public BView {
public:
    RotatedText() : BView(BRect(0, 0, 99, 99), "text", B_FOLLOW_NONE, B_WILL_DRAW) {}
    void Draw(BRect) override
    {
        BFont font(be_bold_font);
        font.SetRotation(90);
        SetFont(&font);
        SetHighColor(0, 0, 0);
        DrawString("CPU's", BPoint(18, 70));
        fDrawn = true;
    }
    // Set in the window's thread and polled from the test's, hence atomic.
    std::atomic<bool> fDrawn{false};
};

TEST(Font, RotatedTextRunsUpwards)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "rotated", B_TITLED_WINDOW, 0);
    auto* view = new RotatedText();
    window->AddChild(view);
    test::Shown shown(window);
    test::WaitUntil(window, [&] { return view->fDrawn.load(); });
    BRect extent;
    ASSERT_GT(test::CountOther(window, window->Bounds(), 0xffffff, &extent), 20);
    EXPECT_GT(extent.Height(), 2 * extent.Width()) << "taller than wide";
    // The baseline starts at (18, 70), so one row below it is tolerated. Turned by 90 degrees, the
    // ascent points left; "CPU's" has no descenders, so little may reach past x = 18.
    EXPECT_LE(extent.bottom, 71) << "from the baseline point upwards";
    EXPECT_LE(extent.right, 18 + 4) << "the glyphs stand left of the baseline";
}

} // namespace
