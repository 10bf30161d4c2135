/*
 * Builds a button's pictures by recording drawing calls off screen, either from raw colour-map
 * bytes or from one bitmap resource from which the pressed and disabled looks are derived. The
 * base class is constructed without pictures, and the constructor bodies set them afterwards.
 * Mouse movement is turned into tip requests posted to the application, using the code and text
 * stored by AddTip; until a text is stored, no request is sent.
 */
#include "interface/LibPictureButton.h"

#include "foundation/kResources.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Bitmap.h"
#include "kits/interface/Picture.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include <cstdio>
#include <memory>

namespace {

// BRect edges are inclusive, hence the -1: x 10 and width 16 give a right edge of 25, which is 16
// pixels.
BRect FrameAt(BPoint where, int width, int height)
{
    return BRect(where.x, where.y, where.x + width - 1, where.y + height - 1);
}

// Records drawing into a picture; the recorder needs no window.
template <typename Drawing>
BPicture Record(int width, int height, Drawing draw)
{
    BView recorder(BRect(0, 0, width - 1, height - 1), "recorder", B_FOLLOW_NONE, 0);
    BPicture picture;
    // Drawing between BeginPicture and EndPicture is recorded instead of painted. The callback
    // runs before Record returns, so it may capture locals by reference.
    recorder.BeginPicture(&picture);
    draw(recorder);
    recorder.EndPicture();
    return picture;
}

// Reads width * height bytes, one per pixel: a 24 by 16 image needs 384.
BPicture PictureFromBits(const void* bits, int width, int height)
{
    BBitmap bitmap(BRect(0, 0, width - 1, height - 1), B_CMAP8);
    bitmap.SetBits(bits, width * height, 0, B_CMAP8);
    return Record(width, height, [&](BView& view) { view.DrawBitmap(&bitmap, BPoint(0, 0)); });
}

} // namespace

// The sides are signed chars, so neither can exceed 127 pixels. The three images must all have the
// size given here.
LibPictureButton::LibPictureButton(BPoint where, const signed char& width,
                                   const signed char& height, const char* name, const void* offBits,
                                   const void* onBits, const uint32& what, const void* disabledBits,
                                   uint32 behavior, uint32 resizing)
    : BPictureButton(FrameAt(where, width, height), name, nullptr, nullptr, new BMessage(what),
                     behavior, resizing, B_WILL_DRAW | B_NAVIGABLE)
{
    BPicture off = PictureFromBits(offBits, width, height);
    BPicture on = PictureFromBits(onBits, width, height);
    SetEnabledOff(&off);
    SetEnabledOn(&on);
    // Optional: with null, no disabled picture is set here.
    if (disabledBits != nullptr) {
        BPicture disabled = PictureFromBits(disabledBits, width, height);
        SetDisabledOff(&disabled);
    }
}

LibPictureButton::LibPictureButton(BPoint where, const signed char& width,
                                   const signed char& height, const char* name,
                                   const char* resourceName, const uint32& what, uint32 behavior,
                                   uint32 resizing)
    : BPictureButton(FrameAt(where, width, height), name, nullptr, nullptr, new BMessage(what),
                     behavior, resizing, B_WILL_DRAW | B_NAVIGABLE)
{
    kResources resources(0);
    // This constructor owns the bitmap, which must live until the three recordings below are done.
    std::unique_ptr<BBitmap> bitmap(resources.GetBitmap(resourceName));
    resources.Close();
    if (bitmap == nullptr) {
        fprintf(stderr, "<%s> bitmap resource not found\n", resourceName ? resourceName : "");
        // The button stays usable as an object, with its frame and message, but has no pictures.
        return;
    }
    const BRect box(0, 0, width - 1, height - 1);
    const rgb_color shine = {255, 255, 255, 255}, shadow = {96, 96, 96, 255};
    BPicture off = Record(width, height, [&](BView& view) {
        view.SetDrawingMode(B_OP_OVER);
        // Drawing into a rectangle scales the bitmap to the button's size, whatever its own is.
        // B_OP_OVER leaves its transparent pixels undrawn.
        view.DrawBitmap(bitmap.get(), box);
    });
    // Down: the image one pixel further in, inside a sunken edge.
    BPicture on = Record(width, height, [&](BView& view) {
        view.SetDrawingMode(B_OP_OVER);
        view.DrawBitmap(bitmap.get(), box.OffsetByCopy(1, 1));
        // Back to plain copying for the edge lines, which are drawn last so that they lie over the
        // image. Dark at the top and left and light at the bottom and right looks sunken.
        view.SetDrawingMode(B_OP_COPY);
        // The number is the most lines the array accepts; raise it when adding a line.
        view.BeginLineArray(4);
        view.AddLine(box.LeftTop(), box.RightTop(), shadow);
        view.AddLine(box.LeftTop(), box.LeftBottom(), shadow);
        view.AddLine(box.LeftBottom(), box.RightBottom(), shine);
        view.AddLine(box.RightTop(), box.RightBottom(), shine);
        view.EndLineArray();
    });
    // Disabled: the image under a veil of the panel colour.
    BPicture disabled = Record(width, height, [&](BView& view) {
        view.SetDrawingMode(B_OP_OVER);
        view.DrawBitmap(bitmap.get(), box);
        view.SetDrawingMode(B_OP_ALPHA);
        rgb_color veil = ui_color(B_PANEL_BACKGROUND_COLOR);
        // Out of 255, so about 63% panel colour over 37% image. The panel colour is read once,
        // when the button is built.
        veil.alpha = 160;
        view.SetHighColor(veil);
        view.FillRect(box);
    });
    SetEnabledOff(&off);
    SetEnabledOn(&on);
    SetDisabledOff(&disabled);
    // Both disabled states share one picture, so a disabled button looks the same whether on or
    // off.
    SetDisabledOn(&disabled);
}

LibPictureButton::~LibPictureButton() {}

void LibPictureButton::AddTip(const uint32& code, const char* tip)
{
    // Just stores the two values for PostTip. The code has to be one the application passes to its
    // tip manager; a null or empty text turns the tip off.
    fTipCode = code;
    fTipText = tip != nullptr ? tip : "";
}

bool LibPictureButton::PostTip(bool show)
{
    // These conditions hold for hide requests as well as show requests.
    if (fTipText.Length() == 0 || Window() == nullptr || !Window()->IsActive() || be_app == nullptr)
        return false;
    BMessage request(fTipCode);
    request.AddBool("show", show);
    if (show) {
        request.AddString("tip", static_cast<const char*>(fTipText));
        // Five pixels right of and one below the lower right corner: for a 20 by 20 button that is
        // (24, 20) in the view, then converted, as the tip window is placed on the screen. No
        // delays are added, so LibTipManager uses its defaults.
        request.AddPoint("loc", ConvertToScreen(BPoint(Bounds().right + 5, Bounds().bottom + 1)));
    }
    be_app->PostMessage(&request);
    return true;
}

void LibPictureButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    if (transit == B_ENTERED_VIEW)
        PostTip(true);
    else if (transit == B_EXITED_VIEW)
        PostTip(false);
}

void LibPictureButton::MouseDown(BPoint where)
{
    // Takes the tip away before the base class starts handling the press.
    PostTip(false);
    BPictureButton::MouseDown(where);
}

void LibPictureButton::MakeFocus(bool focused)
{
    fHasFocus = focused;
    BPictureButton::MakeFocus(focused);
}
