/*
 * Records button faces as pictures and makes three picture buttons from them: a plain one, a
 * two-state one and a disabled one. One function draws each face into a scratch view from a glyph
 * and two flags. On attaching, the buttons are aimed at the page, whose MessageReceived logs the
 * presses.
 */
#include "PicturesPage.h"

#include "DemoLog.h"

#include "kits/app/Message.h"
#include "kits/interface/Picture.h"
#include "kits/interface/PictureButton.h"

namespace {

enum : uint32 {
    kPlay = 'play',
    kToggle = 'togl',
};

enum class Glyph { kPlay, kCheck, kLock };

// A 24 x 24 tool picture: a raised face (sunken when on) with a glyph.
BPicture Tool(BView* recorder, Glyph glyph, bool on, bool disabled)
{
    BPicture picture;
    // From here to EndPicture() the drawing calls go into the picture and not to the screen.
    recorder->BeginPicture(&picture);
    recorder->SetHighColor(on ? make_color(190, 190, 190) : make_color(232, 232, 232));
    recorder->FillRect(BRect(0, 0, 23, 23));
    // Left and top edges are white and the other two dark, as if lit from the top left; when on,
    // the two colours swap and the face looks pressed in.
    recorder->SetHighColor(on ? make_color(120, 120, 120) : make_color(255, 255, 255));
    recorder->StrokeLine(BPoint(0, 23), BPoint(0, 0));
    recorder->StrokeLine(BPoint(0, 0), BPoint(23, 0));
    recorder->SetHighColor(on ? make_color(255, 255, 255) : make_color(120, 120, 120));
    recorder->StrokeLine(BPoint(23, 0), BPoint(23, 23));
    recorder->StrokeLine(BPoint(23, 23), BPoint(0, 23));
    rgb_color ink = disabled ? make_color(160, 160, 160) : make_color(0, 0, 0);
    recorder->SetHighColor(ink);
    switch (glyph) {
    case Glyph::kPlay:
        recorder->FillTriangle(BPoint(8, 6), BPoint(17, 12), BPoint(8, 18));
        break;
    // The box is drawn in both states and the tick only when on, so the two pictures show the
    // button's value.
    case Glyph::kCheck:
        recorder->StrokeRect(BRect(6, 6, 17, 17));
        if (on) {
            recorder->StrokeLine(BPoint(8, 12), BPoint(11, 15));
            recorder->StrokeLine(BPoint(11, 15), BPoint(16, 8));
        }
        break;
    case Glyph::kLock:
        // From 0 through 180 degrees is the upper half of the ellipse, the bow above the filled
        // body.
        recorder->StrokeArc(BRect(8, 4, 15, 13), 0, 180);
        recorder->FillRect(BRect(6, 10, 17, 19));
        break;
    }
    recorder->EndPicture();
    return picture;
}

} // namespace

PicturesPage::PicturesPage(BRect frame) : DemoPage(frame, "Pictures")
{
    // Used only for recording and never added to the page. Both edges count in a BRect, so 0 to 23
    // is 24 pixels, the same size as the buttons' frames, such as 12 to 35.
    BView recorder(BRect(0, 0, 23, 23), "recorder", B_FOLLOW_NONE, 0);
    BPicture playOff = Tool(&recorder, Glyph::kPlay, false, false);
    BPicture playOn = Tool(&recorder, Glyph::kPlay, true, false);
    AddChild(
        new BPictureButton(BRect(12, 12, 35, 35), "play", &playOff, &playOn, new BMessage(kPlay)));
    BPicture checkOff = Tool(&recorder, Glyph::kCheck, false, false);
    BPicture checkOn = Tool(&recorder, Glyph::kCheck, true, false);
    // A two-state button stays on after a press and goes off at the next one, which is why it
    // needs an on picture that differs.
    AddChild(new BPictureButton(BRect(46, 12, 69, 35), "toggle", &checkOff, &checkOn,
                                new BMessage(kToggle), B_TWO_STATE_BUTTON));
    BPicture lock = Tool(&recorder, Glyph::kLock, false, false);
    BPicture lockDisabled = Tool(&recorder, Glyph::kLock, false, true);
    // The on picture can be the same as the off one, since a disabled button cannot be pressed;
    // for the same reason its kPlay message is not sent while it stays disabled.
    auto* locked =
        new BPictureButton(BRect(80, 12, 103, 35), "locked", &lock, &lock, new BMessage(kPlay));
    // The picture shown while disabled has the same face with a grey glyph, 160 instead of black.
    locked->SetDisabledOff(&lockDisabled);
    locked->SetEnabled(false);
    AddChild(locked);
    Reports("play");
    Reports("toggle");
    Reports("locked");
}

void PicturesPage::AttachedToWindow()
{
    for (const char* name : {"play", "toggle", "locked"})
        static_cast<BPictureButton*>(FindView(name))->SetTarget(this);
}

void PicturesPage::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kPlay:
        Log("picture play");
        return;
    case kToggle: {
        int32 value = -1;
        // The control adds its new value to the message: 1 when the press turned it on, 0 when it
        // turned it off.
        message->FindInt32("be:value", &value);
        Log("picture toggle %d", int(value));
        return;
    }
    default:
        DemoPage::MessageReceived(message);
    }
}
