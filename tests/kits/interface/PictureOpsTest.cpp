// Every drawing operation recorded into a picture and played back paints the same pixels
// as drawing it directly.
#include "kits/interface/Bitmap.h"
#include "kits/interface/Picture.h"
#include "kits/interface/Polygon.h"
#include "kits/interface/Region.h"
#include "kits/interface/View.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr BRect kBounds(0, 0, 63, 47);

// One group of drawing calls. draw runs once directly and once while recording, so it must do the
// same thing each time and keep no state between runs.
struct OpCase {
    const char* name;
    std::function<void(BView*)> draw;
};

// A red square on blue, for the bitmap case.
std::shared_ptr<BBitmap> SmallImage()
{
    auto image = std::make_shared<BBitmap>(BRect(0, 0, 7, 7), B_RGB32);
    std::vector<uint8> bits(8 * 8 * 4);
    for (size_t i = 0; i < bits.size(); i += 4) {
        // i / 4 is the pixel number; its remainder by 8 is the column and its quotient the row.
        // Byte 72 is pixel 18, at column 2 and row 2, the first red one. Blue is left as a band
        // two pixels wide along the top and left.
        bool inner = (i / 4) % 8 >= 2 && (i / 4) / 8 >= 2;
        // B_RGB32 stores its bytes as blue, green, red, alpha.
        bits[i] = inner ? 0 : 255;
        bits[i + 1] = 0;
        bits[i + 2] = inner ? 255 : 0;
        bits[i + 3] = 255;
    }
    image->SetBits(bits.data(), int32(bits.size()), 0, B_RGB32);
    return image;
}

// The list is built on the first call, which comes from the suite's instantiation during static
// initialisation. Being local to the function, it is ready then whatever the order of the globals.
const std::vector<OpCase>& Cases()
{
    static const std::vector<OpCase> cases = {
        {"HighAndLowColours",
         [](BView* v) {
             v->SetHighColor(200, 0, 0);
             v->SetLowColor(0, 0, 200);
             v->FillRect(BRect(2, 2, 20, 20), B_MIXED_COLORS);
             v->FillRect(BRect(30, 2, 40, 12), B_SOLID_LOW);
         }},
        {"PenSizeAndLine",
         [](BView* v) {
             v->SetPenSize(3);
             v->StrokeLine(BPoint(2, 2), BPoint(50, 30));
             // Starts at the pen, which the line before left at (50, 30), so playback must track
             // the pen position too.
             v->StrokeLine(BPoint(60, 5));
         }},
        {"LineModeCapsAndJoins",
         [](BView* v) {
             v->SetPenSize(6);
             v->SetLineMode(B_ROUND_CAP, B_ROUND_JOIN, 4);
             const BPoint points[] = {BPoint(5, 40), BPoint(30, 5), BPoint(55, 40)};
             v->StrokePolygon(points, 3, false);
         }},
        {"DrawingModeAndBlending",
         [](BView* v) {
             v->FillRect(BRect(0, 0, 30, 30));
             // The later fills overlap the earlier ones and their result depends on what lies
             // below, so an operation lost or out of order changes pixels.
             v->SetDrawingMode(B_OP_INVERT);
             v->FillRect(BRect(10, 10, 40, 40));
             v->SetDrawingMode(B_OP_ALPHA);
             // With constant alpha the 100 in the high colour sets the opacity of the fill.
             v->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
             v->SetHighColor(make_color(0, 200, 0, 100));
             v->FillRect(BRect(20, 5, 60, 25));
         }},
        {"Origin",
         [](BView* v) {
             v->SetOrigin(BPoint(10, 8));
             // With the origin at (10, 8) this square covers (10, 8) to (19, 17).
             v->FillRect(BRect(0, 0, 9, 9));
             v->SetOrigin(BPoint(-5, 20));
             v->StrokeRect(BRect(20, 0, 40, 20));
         }},
        {"LineArray",
         [](BView* v) {
             v->BeginLineArray(3);
             v->AddLine(BPoint(0, 0), BPoint(60, 40), make_color(255, 0, 0));
             v->AddLine(BPoint(0, 40), BPoint(60, 0), make_color(0, 0, 255));
             v->AddLine(BPoint(30, 0), BPoint(30, 45), make_color(0, 128, 0));
             v->EndLineArray();
             // Continues from the pen, so where the line array leaves it shows in the pixels.
             v->StrokeLine(BPoint(0, 45));
         }},
        {"Rectangles",
         [](BView* v) {
             v->StrokeRect(BRect(1, 1, 30, 20));
             v->FillRect(BRect(35, 5, 60, 40), B_MIXED_COLORS);
             // Overlaps both rectangles above, so it has to be played after them.
             v->InvertRect(BRect(20, 10, 45, 30));
         }},
        {"RoundRectangles",
         [](BView* v) {
             v->StrokeRoundRect(BRect(1, 1, 30, 30), 6, 4);
             v->FillRoundRect(BRect(32, 10, 62, 45), 8, 8);
         }},
        {"EllipsesAndArcs",
         [](BView* v) {
             v->StrokeEllipse(BRect(1, 1, 30, 20));
             v->FillEllipse(BPoint(45, 15), 12, 10);
             v->StrokeArc(BRect(1, 22, 30, 46), 30, 200);
             v->FillArc(BPoint(45, 35), 10, 10, 90, 135);
         }},
        {"PolygonsAndTriangles",
         [](BView* v) {
             const BPoint corners[] = {BPoint(2, 2), BPoint(40, 10), BPoint(20, 40)};
             BPolygon polygon(corners, 3);
             v->StrokePolygon(&polygon);
             v->FillPolygon(&polygon, B_MIXED_COLORS);
             v->FillTriangle(BPoint(45, 5), BPoint(62, 20), BPoint(45, 40));
             v->StrokeTriangle(BPoint(30, 44), BPoint(62, 44), BPoint(50, 25));
         }},
        {"Region",
         [](BView* v) {
             BRegion region(BRect(2, 2, 20, 20));
             // The two rectangles share the pixels from (15, 15) to (20, 20); the region is filled
             // as one shape.
             region.Include(BRect(15, 15, 50, 40));
             v->FillRegion(&region);
         }},
        {"FontAndText",
         [](BView* v) {
             v->SetFontSize(18);
             v->DrawString("Ab", BPoint(4, 20));
             v->DrawString("c"); // at the pen the text left
             v->SetFontSize(9);
             v->DrawChar('Z', BPoint(10, 40));
         }},
        {"Bitmap",
         [](BView* v) {
             std::shared_ptr<BBitmap> image = SmallImage(); // gone before the picture plays
             v->DrawBitmap(image.get(), BPoint(3, 3));
             // The target is 32 x 32 pixels, so the 8 x 8 image is scaled by four.
             v->DrawBitmap(image.get(), BRect(20, 10, 51, 41));
         }},
        {"NestedPicture",
         [](BView* v) {
             // A local that is gone when this function returns, so the outer picture must keep
             // what it needs of it for the later playback.
             BPicture inner;
             BPicture* outer = v->EndPicture(); // nested pictures record outside a recording
             v->BeginPicture(&inner);
             v->SetHighColor(0, 0, 255);
             v->FillEllipse(BRect(0, 0, 20, 20));
             v->EndPicture();
             // Takes up the outer recording where it was interrupted. In the direct run there is
             // none to resume, and the drawing below goes straight to the view.
             if (outer != nullptr)
                 v->AppendToPicture(outer);
             v->DrawPicture(&inner, BPoint(10, 10));
             // The inner recording's colour went into the inner picture only.
             v->SetHighColor(0, 128, 0);
             v->FillRect(BRect(40, 5, 50, 15));
         }},
    };
    return cases;
}

// An off-screen view on white, handed to draw; its pixels afterwards.
std::vector<uint8> Pixels(const std::function<void(BView*)>& draw)
{
    BBitmap bitmap(kBounds, B_RGB32, true);
    auto* view = new BView(bitmap.Bounds(), "drawing", B_FOLLOW_ALL_SIDES, 0);
    bitmap.AddChild(view);
    EXPECT_TRUE(bitmap.Lock());
    // The white background is painted in a pushed state, so draw starts with the view's own
    // default colours and not with white.
    view->PushState();
    view->SetHighColor(255, 255, 255);
    view->FillRect(view->Bounds());
    view->PopState();
    draw(view);
    // Drawing may still be pending; it has to reach the bitmap before its bits are read.
    view->Sync();
    bitmap.Unlock();
    // The bits belong to the bitmap, which ends with this function, so they are copied out.
    const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
    std::vector<uint8> pixels(bits, bits + bitmap.BitsLength());
    // Taken out of the bitmap before it is deleted, so the bitmap does not hold a dead view when
    // it is destroyed itself.
    bitmap.RemoveChild(view);
    delete view;
    return pixels;
}

class PictureOpsTest : public testing::TestWithParam<OpCase> {};

// Compares four runs, each in a new view: drawn directly, left blank, drawn while recording, and
// played back from the recording.
TEST_P(PictureOpsTest, PlayedBackPaintsAsDrawingDirectly)
{
    const OpCase& c = GetParam();
    std::vector<uint8> direct = Pixels(c.draw);
    // The blank run guards the comparison at the end: a case that paints nothing would match its
    // playback whatever was recorded.
    std::vector<uint8> blank = Pixels([](BView*) {});
    ASSERT_NE(blank, direct) << "the case draws something";

    BPicture picture;
    // picture is captured by reference because it is filled during this run and used after it,
    // when the view that recorded it has been deleted.
    std::vector<uint8> recorded = Pixels([&](BView* v) {
        v->BeginPicture(&picture);
        c.draw(v);
        v->EndPicture();
    });
    EXPECT_EQ(blank, recorded) << "recording paints nothing";
    EXPECT_GT(picture.CountOperations(), 0);

    // Played back later, in another view, from a copy: what it needs it keeps.
    BPicture copy(picture);
    std::vector<uint8> played = Pixels([&](BView* v) { v->DrawPicture(&copy, BPoint(0, 0)); });
    EXPECT_TRUE(direct == played) << "played back differs from drawing directly";
}

INSTANTIATE_TEST_SUITE_P(Operations, PictureOpsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<OpCase>& info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
