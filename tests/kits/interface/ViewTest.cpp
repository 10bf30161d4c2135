// Views in windows on the headless backend: the tree and its hooks, coordinates,
// resizing modes, clipping, the update region, the pixel rules, pictures and bitmaps.
#include "kits/interface/View.h"
#include "kits/interface/Bitmap.h"
#include "kits/interface/Picture.h"
#include "kits/interface/Screen.h"
#include "kits/interface/Window.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using test::CountOther;
using test::Pixel;
using test::Shown;

// Checks the view tree and its hooks, coordinates, resizing, clipping, hiding, pictures and
// off-screen bitmaps, mostly by drawing in a window and counting the pixels that are not white.
// Draw() runs on the window's thread, so these tests poll with WaitUntil() before probing pixels.
// Drawing done directly from the test happens under the lock and ends with Sync(), so that it has
// arrived before it is read. Windows that are not given to a Shown are locked and quit at the end
// of their test.
constexpr uint32 kWhite = 0xffffff;
constexpr uint32 kBlack = 0x000000;

// Shared by the tests that use LoggingView, so each clears it before the step it checks. Comparing
// the whole list checks the order of the hooks as well as which ones ran.
std::vector<std::string> sLog;

class LoggingView : public BView {
public:
    LoggingView(BRect frame, const char* name, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                uint32 flags = B_WILL_DRAW)
        : BView(frame, name, mode, flags)
    {
    }
    void AttachedToWindow() override { sLog.push_back(std::string("attached ") + Name()); }
    void AllAttached() override { sLog.push_back(std::string("all attached ") + Name()); }
    void DetachedFromWindow() override { sLog.push_back(std::string("detached ") + Name()); }
    // A view reports its width as right minus left, so one that covers 60 pixels logs 59.
    void FrameResized(float w, float h) override
    {
        sLog.push_back(std::string("resized ") + Name() + " " + std::to_string(int(w)) + "x" +
                       std::to_string(int(h)));
    }
};

// Fills its bounds in a colour that may change between updates; counts its Draws.
class FillView : public BView {
public:
    FillView(BRect frame, const char* name, rgb_color color,
             uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP)
        : BView(frame, name, mode, B_WILL_DRAW), fColor(color)
    {
    }
    void Draw(BRect) override
    {
        fDraws++;
        // Set again on each Draw(), so that a changed fColor shows at the next update.
        SetHighColor(fColor);
        // Reaches far beyond the view on purpose: what ends up on screen is then decided by the
        // clipping alone.
        FillRect(BRect(-1000, -1000, 1000, 1000));
    }
    // The drawing thread reads this, so a test changes it while holding the window lock.
    rgb_color fColor;
    // Atomic because Draw() raises it on the window's thread while the test polls it without the
    // lock.
    std::atomic<int32> fDraws{0};
};

TEST(View, TreeOperationsAndHooks)
{
    sLog.clear();
    auto* window = new BWindow(BRect(0, 0, 199, 199), "tree", B_TITLED_WINDOW, 0);
    auto* a = new LoggingView(BRect(0, 0, 99, 99), "a");
    auto* b = new LoggingView(BRect(0, 0, 9, 9), "b");
    auto* c = new LoggingView(BRect(20, 0, 29, 9), "c");
    a->AddChild(b);
    a->AddChild(c);
    EXPECT_TRUE(sLog.empty()) << "no hooks before there is a window";
    window->AddChild(a);
    // AttachedToWindow() runs from the parent down, AllAttached() from the children up. A view in
    // AllAttached() can therefore count on its children having finished theirs.
    const std::vector<std::string> kAttached = {"attached a",     "attached b",
                                                "attached c",     "all attached b",
                                                "all attached c", "all attached a"};
    EXPECT_EQ(kAttached, sLog);

    EXPECT_EQ(nullptr, a->Parent()) << "a window's child has no parent view, as on BeOS";
    EXPECT_EQ(a, b->Parent());
    EXPECT_EQ(window, c->Window());
    EXPECT_EQ(c, b->NextSibling());
    EXPECT_EQ(b, c->PreviousSibling());
    EXPECT_EQ(nullptr, c->NextSibling());
    EXPECT_EQ(c, window->FindView("c"));
    EXPECT_EQ(c, a->FindView("c"));
    EXPECT_EQ(a, window->ChildAt(0));
    EXPECT_EQ(1, window->CountChildren());
    // Both a and the window start at the origin, so (25, 5) falls straight into c's frame, 20..29
    // by 0..9.
    EXPECT_EQ(c, window->FindView(BPoint(25, 5)));

    // A view with a parent cannot be added elsewhere.
    window->AddChild(b);
    EXPECT_EQ(a, b->Parent());

    sLog.clear();
    EXPECT_TRUE(a->RemoveChild(c));
    EXPECT_EQ(std::vector<std::string>{"detached c"}, sLog);
    EXPECT_EQ(nullptr, c->Window());
    EXPECT_EQ(nullptr, c->Parent());
    EXPECT_FALSE(a->RemoveChild(c));
    // The second argument names the sibling to go in front of, so c now comes before b.
    a->AddChild(c, b);
    EXPECT_EQ(c, a->ChildAt(0));
    EXPECT_EQ(window, c->Window());

    // Quit() must be called with the lock held and destroys the window together with its views.
    if (window->Lock())
        window->Quit();
}

TEST(View, CoordinatesFollowFramesAndScrolling)
{
    auto* window = new BWindow(BRect(100, 50, 399, 249), "coords", B_TITLED_WINDOW, 0);
    auto* outer = new BView(BRect(10, 20, 109, 119), "outer", B_FOLLOW_NONE, 0);
    auto* inner = new BView(BRect(5, 6, 54, 55), "inner", B_FOLLOW_NONE, 0);
    window->AddChild(outer);
    outer->AddChild(inner);
    // Scrolling moves the origin of the bounds and leaves the frame alone: the bounds become
    // 3..102 by 4..103.
    outer->ScrollTo(3, 4);

    EXPECT_EQ(BRect(3, 4, 102, 103), outer->Bounds());
    EXPECT_EQ(BRect(10, 20, 109, 119), outer->Frame());
    // Each level adds its frame's position and takes off its parent's scrolling: 100 + 10 - 3 + 5
    // = 112 across and 50 + 20 - 4 + 6 = 72 down.
    EXPECT_EQ(BPoint(100 + 10 - 3 + 5, 50 + 20 - 4 + 6), inner->ConvertToScreen(BPoint(0, 0)));
    EXPECT_EQ(BPoint(7, 8), inner->ConvertFromScreen(inner->ConvertToScreen(BPoint(7, 8))));
    EXPECT_EQ(BPoint(5 + 2, 6 + 3), inner->ConvertToParent(BPoint(2, 3)));
    // Converting to the parent undoes the view's own scrolling: (1, 1) lies left of and above the
    // visible part and comes out at (8, 17).
    EXPECT_EQ(BPoint(10 - 3 + 1, 20 - 4 + 1), outer->ConvertToParent(BPoint(1, 1)));
    EXPECT_EQ(BRect(0, 0, 9, 9), inner->ConvertFromParent(BRect(5, 6, 14, 15)));
    EXPECT_EQ(BPoint(100, 50), window->ConvertToScreen(BPoint(0, 0)));
    EXPECT_EQ(BRect(0, 0, 299, 199), window->Bounds());

    if (window->Lock())
        window->Quit();
}

TEST(View, ResizingModesFollowTheParent)
{
    struct Case {
        const char* name;
        uint32 mode;
        BRect after;
    };
    // A 20 x 20 child at (10, 10) of a parent that grows by 40 x 20.
    const Case kCases[] = {
        {"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 29)},
        {"none", B_FOLLOW_NONE, BRect(10, 10, 29, 29)},
        {"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(50, 30, 69, 49)},
        {"all sides", B_FOLLOW_ALL_SIDES, BRect(10, 10, 69, 49)},
        {"left right, top", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 69, 29)},
        {"top bottom, right", B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT, BRect(50, 10, 69, 49)},
        {"centres", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(30, 20, 49, 39)},
    };
    auto* window = new BWindow(BRect(0, 0, 99, 99), "modes", B_TITLED_WINDOW, 0);
    // Follows all sides itself, so that resizing the window passes the same growth on to the
    // children.
    auto* parent = new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_ALL_SIDES, 0);
    window->AddChild(parent);
    std::vector<BView*> children;
    for (const Case& c : kCases) {
        auto* child = new BView(BRect(10, 10, 29, 29), c.name, c.mode, B_FRAME_EVENTS);
        parent->AddChild(child);
        children.push_back(child);
    }
    sLog.clear();
    auto* logger =
        new LoggingView(BRect(10, 10, 29, 29), "logger", B_FOLLOW_ALL_SIDES, B_FRAME_EVENTS);
    parent->AddChild(logger);
    // Drops the lines logged when the logger was attached, leaving those of the resize.
    sLog.clear();
    ASSERT_TRUE(window->Lock());
    window->ResizeBy(40, 20);
    window->Unlock();
    EXPECT_EQ(BRect(0, 0, 139, 119), parent->Frame());
    for (size_t i = 0; i < children.size(); i++)
        EXPECT_EQ(kCases[i].after, children[i]->Frame()) << kCases[i].name;
    // The logger ends at 10..69 by 10..49, hence 59x39. A resize in both directions at once must
    // call the hook once, not once per direction.
    EXPECT_EQ(std::vector<std::string>{"resized logger 59x39"}, sLog);

    if (window->Lock())
        window->Quit();
}

TEST(View, DrawingIsClippedToTheViewAndItsParents)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "clip", B_TITLED_WINDOW, 0);
    auto* parent = new BView(BRect(10, 10, 59, 59), "parent", B_FOLLOW_NONE, 0);
    // The child starts at 40 in a parent that ends at 49 in its own coordinates, so 10 by 10
    // pixels remain visible, at 50..59 in the window.
    auto* child = new FillView(BRect(40, 40, 99, 99), "child", make_color(0, 0, 0));
    window->AddChild(parent);
    parent->AddChild(child);
    Shown shown(window);
    test::WaitUntil(window, [&] { return child->fDraws > 0; });

    BRect extent;
    EXPECT_EQ(10 * 10, CountOther(window, window->Bounds(), kWhite, &extent));
    EXPECT_EQ(BRect(50, 50, 59, 59), extent);

    // Drawing from another thread, outside Draw, is clipped the same way.
    ASSERT_TRUE(window->Lock());
    // Red tells this drawing from the black that Draw() left behind.
    child->SetHighColor(255, 0, 0);
    child->FillRect(BRect(-500, -500, 500, 500));
    // Waits until the drawing has been carried out; without it the pixels might be read too early.
    child->Sync();
    window->Unlock();
    EXPECT_EQ(0xff0000u, Pixel(window, 55, 55));
    EXPECT_EQ(100, CountOther(window, window->Bounds(), kWhite, &extent));
    EXPECT_EQ(BRect(50, 50, 59, 59), extent);
}

TEST(View, DrawIsClippedToTheUpdateRegion)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "update", B_TITLED_WINDOW, 0);
    auto* view = new FillView(BRect(0, 0, 99, 99), "fill", make_color(255, 0, 0));
    window->AddChild(view);
    Shown shown(window);
    test::WaitUntil(window, [&] { return view->fDraws > 0; });
    EXPECT_EQ(0xff0000u, Pixel(window, 50, 50));

    ASSERT_TRUE(window->Lock());
    // Read under the lock, so no Draw() can slip in between this count and the Invalidate() below.
    int32 before = view->fDraws;
    view->fColor = make_color(0, 255, 0);
    // FillView tries to paint everything green, but just the 10 by 10 pixels invalidated here may
    // change; the rest must stay red.
    view->Invalidate(BRect(20, 30, 29, 39));
    window->Unlock();
    test::WaitUntil(window, [&] { return view->fDraws > before; });
    BRect extent;
    EXPECT_EQ(100, CountOther(window, window->Bounds(), 0xff0000, &extent));
    EXPECT_EQ(BRect(20, 30, 29, 39), extent);
    EXPECT_EQ(0x00ff00u, Pixel(window, 25, 35));
}

class PixelRuleView : public BView {
public:
    // Placed at (7, 9) and not at the origin, so that a coordinate left unconverted would show in
    // the extents.
    PixelRuleView() : BView(BRect(7, 9, 96, 98), "rules", B_FOLLOW_NONE, B_WILL_DRAW) {}
    void Draw(BRect) override
    {
        SetHighColor(0, 0, 0);
        FillRect(BRect(0, 0, 9, 9));
        StrokeLine(BPoint(20, 5), BPoint(40, 5));
        StrokeLine(BPoint(60, 0), BPoint(80, 20));
        // Set after the last drawing call, so the waiting test does not go on before all three
        // shapes have been issued.
        fDrawn = true;
    }
    std::atomic<bool> fDrawn{false};
};

TEST(View, PixelRulesHoldInViewCoordinates)
{
    auto* window = new BWindow(BRect(0, 0, 119, 119), "rules", B_TITLED_WINDOW, 0);
    auto* view = new PixelRuleView();
    window->AddChild(view);
    Shown shown(window);
    test::WaitUntil(window, [&] { return view->fDrawn.load(); });

    BRect extent;
    // The three areas probed do not overlap, so each count belongs to one shape. Here 0..9 moves
    // by (7, 9) to 7..16 by 9..18.
    EXPECT_EQ(100, CountOther(window, BRect(0, 0, 19, 25), kWhite, &extent));
    EXPECT_EQ(BRect(7, 9, 16, 18), extent) << "BRect(0, 0, 9, 9) fills 10 x 10 pixels";
    // Both ends of a line are drawn: 20 to 40 gives 21 pixels, at 27..47 in the window.
    EXPECT_EQ(21, CountOther(window, BRect(20, 9, 55, 20), kWhite, &extent));
    EXPECT_EQ(BRect(27, 14, 47, 14), extent) << "a one-pixel line is one pixel high";
    EXPECT_EQ(21, CountOther(window, BRect(60, 0, 119, 40), kWhite, &extent));
    EXPECT_EQ(BRect(67, 9, 87, 29), extent) << "a diagonal takes one pixel per column";
}

TEST(View, HiddenViewsNestAndDrawNothing)
{
    auto* window = new BWindow(BRect(0, 0, 59, 59), "hide", B_TITLED_WINDOW, 0);
    auto* view = new FillView(BRect(10, 10, 19, 19), "fill", make_color(0, 0, 0));
    window->AddChild(view);
    Shown shown(window);
    test::WaitUntil(window, [&] { return view->fDraws > 0; });
    EXPECT_EQ(100, CountOther(window, window->Bounds(), kWhite));

    ASSERT_TRUE(window->Lock());
    view->Hide();
    view->Hide();
    // Hide() and Show() are counted: after two hides, one show still leaves the view hidden, and
    // it takes the second one below to bring it back.
    view->Show();
    EXPECT_TRUE(view->IsHidden());
    window->Unlock();
    // Hiding takes effect with a later update, in which the window paints its white background
    // over the place.
    test::WaitUntil(window, [&] { return CountOther(window, window->Bounds(), kWhite) == 0; });
    EXPECT_EQ(nullptr, window->FindView(BPoint(15, 15))) << "a hidden view takes no clicks";

    ASSERT_TRUE(window->Lock());
    view->Show();
    EXPECT_FALSE(view->IsHidden());
    window->Unlock();
    test::WaitUntil(window, [&] { return CountOther(window, window->Bounds(), kWhite) == 100; });
}

TEST(View, PicturesRecordInsteadOfDrawingAndReplayElsewhere)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "pictures", B_TITLED_WINDOW, 0);
    auto* view = new BView(window->Bounds(), "view", B_FOLLOW_ALL_SIDES, 0);
    window->AddChild(view);
    Shown shown(window);

    BPicture picture;
    ASSERT_TRUE(window->Lock());
    // Up to EndPicture() the calls are stored in the picture and do not reach the window.
    view->BeginPicture(&picture);
    view->SetHighColor(255, 0, 0);
    view->FillRect(BRect(0, 0, 4, 4));
    view->StrokeLine(BPoint(0, 10), BPoint(4, 10));
    EXPECT_EQ(&picture, view->EndPicture());
    view->Sync();
    window->Unlock();
    // Setting the colour counts as an operation along with the two shapes, which lets the picture
    // replay in its own red.
    EXPECT_EQ(3, picture.CountOperations());
    EXPECT_EQ(0, CountOther(window, window->Bounds(), kWhite)) << "recording draws nothing";

    BPicture copy(picture);
    ASSERT_TRUE(window->Lock());
    // Blue is set before the replay, so the red pixels checked below must come from the picture,
    // and the blue must still be set afterwards.
    view->SetHighColor(0, 0, 255);
    view->DrawPicture(&picture, BPoint(20, 30));
    EXPECT_EQ(make_color(0, 0, 255), view->HighColor()) << "the view's state is kept";
    // Recording again changes the picture, not its copy.
    view->BeginPicture(&picture);
    // Ending at once leaves a recording with no operations, which replaces the earlier one.
    view->EndPicture();
    view->DrawPicture(&copy, BPoint(60, 60));
    view->Sync();
    window->Unlock();
    EXPECT_EQ(0, picture.CountOperations());
    BRect extent;
    EXPECT_EQ(25 + 5, CountOther(window, BRect(0, 0, 49, 49), kWhite, &extent));
    EXPECT_EQ(BRect(20, 30, 24, 40), extent);
    EXPECT_EQ(0xff0000u, Pixel(window, 22, 32));
    EXPECT_EQ(0xff0000u, Pixel(window, 64, 64));
}

TEST(View, BitmapsAcceptViewsAndKeepTheirPixels)
{
    struct Case {
        color_space space;
        int32 pixelBytes;
    };
    const Case kCases[] = {{B_RGB32, 4}, {B_CMAP8, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.space);
        BBitmap bitmap(BRect(0, 0, 15, 7), c.space, true);
        ASSERT_TRUE(bitmap.IsValid());
        auto* view = new BView(bitmap.Bounds(), "drawing", B_FOLLOW_ALL_SIDES, 0);
        bitmap.AddChild(view);
        EXPECT_EQ(view, bitmap.FindView("drawing"));
        ASSERT_TRUE(bitmap.Lock());
        view->SetHighColor(255, 255, 255);
        view->FillRect(view->Bounds());
        view->SetHighColor(255, 0, 0);
        view->FillRect(BRect(0, 0, 3, 3));
        // The bytes are read directly afterwards, so the drawing has to be finished first.
        view->Sync();
        bitmap.Unlock();

        const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
        BScreen screen;
        if (c.space == B_RGB32) {
            // B_RGB32 is blue, green, red, alpha in memory.
            EXPECT_EQ(0, bits[0]);
            EXPECT_EQ(0, bits[1]);
            EXPECT_EQ(255, bits[2]);
            // Pixel 4 is the first one right of the red square and starts at byte 4 * 4. Its blue
            // byte being 255 as well tells white from red.
            EXPECT_EQ(255, bits[4 * 4 + 2]);
            EXPECT_EQ(255, bits[4 * 4 + 0]);
        } else {
            // With one byte per pixel the bitmap holds palette indexes, so the expected values are
            // looked up instead of written out.
            EXPECT_EQ(screen.IndexForColor(255, 0, 0), bits[0]);
            EXPECT_EQ(screen.IndexForColor(255, 255, 255), bits[4]);
        }
        // Once removed, the view belongs to the test again, which deletes it.
        EXPECT_TRUE(bitmap.RemoveChild(view));
        delete view;
    }
}

TEST(View, PictureOfABitmapDrawsTheBitmap)
{
    // How picture buttons are made: an 8-bit image drawn into a picture in an off-screen
    // view, the picture drawn in a window.
    BBitmap image(BRect(0, 0, 3, 1), B_CMAP8);
    BScreen screen;
    const uint8 red = screen.IndexForColor(255, 0, 0);
    // Two rows of four pixels. The third pixel of the first row is transparent; the second row is
    // index 0, expected to be black at the end.
    const uint8 kBits[8] = {red, red, B_TRANSPARENT_MAGIC_CMAP8, red, 0, 0, 0, 0};
    image.SetBits(kBits, 8, 0, B_CMAP8);

    BPicture* picture = nullptr;
    {
        // The bitmap and its view are gone when this block ends, so the picture must be able to
        // replay without them.
        BBitmap offscreen(image.Bounds(), B_CMAP8, true);
        auto* view = new BView(offscreen.Bounds(), "offscreen", B_FOLLOW_NONE, 0);
        offscreen.AddChild(view);
        ASSERT_TRUE(offscreen.Lock());
        view->BeginPicture(new BPicture);
        // This mode skips transparent pixels. It is set while recording, so it is stored in the
        // picture and applies at the replay in the window.
        view->SetDrawingMode(B_OP_OVER);
        view->DrawBitmap(&image, BPoint(0, 0));
        picture = view->EndPicture();
        offscreen.Unlock();
    }
    ASSERT_NE(nullptr, picture);

    auto* window = new BWindow(BRect(0, 0, 19, 19), "picture", B_TITLED_WINDOW, 0);
    auto* view = new BView(window->Bounds(), "view", B_FOLLOW_ALL_SIDES, 0);
    window->AddChild(view);
    Shown shown(window);
    ASSERT_TRUE(window->Lock());
    view->DrawPicture(picture, BPoint(5, 5));
    view->Sync();
    window->Unlock();
    // The picture was allocated for the recording and passed back by EndPicture(), so the test
    // deletes it, after Sync() has finished drawing it.
    delete picture;
    EXPECT_EQ(0xff0000u, Pixel(window, 5, 5));
    EXPECT_EQ(kWhite, Pixel(window, 7, 5)) << "the transparent index leaves the background";
    // One row down is the bitmap's second row, which shows that both rows were replayed.
    EXPECT_EQ(kBlack, Pixel(window, 5, 6));
}

} // namespace
