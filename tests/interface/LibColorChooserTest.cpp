// The colour chooser's swatch and close box, and the about box's layout.
#include "interface/LibColorChooser.h"

#include "interface/LibAboutWindow.h"
#include "interface/WebLinkStringView.h"
#include "kits/app/Handler.h"
#include "kits/app/Message.h"
#include "kits/interface/ColorControl.h"
#include "kits/interface/StringView.h"
#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Counts the notices and does nothing else with them, so whatever becomes of the chooser is its
// own doing.
class CloseTarget : public BHandler {
public:
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kLibColorChooserClosed)
            fClosed++;
    }
    std::atomic<int> fClosed{0};
};

// Alpha is left out, so two colours that differ only in opacity count as the same.
bool SameRgb(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(LibColorChooser, SwatchRestoresTheOldColourAndTheCloseBoxOnlyTells)
{
    CloseTarget target;
    auto* chooser = new LibColorChooser(&target);
    test::Shown shown(chooser);
    const rgb_color red = {255, 0, 0, 255};
    // SetColor has to fill the old half of the swatch as well, or the click further down could not
    // bring red back.
    chooser->SetColor(red);
    EXPECT_TRUE(SameRgb(chooser->Color(), red));

    ASSERT_TRUE(chooser->Lock());
    LibChooserView* view = chooser->ChooserView();
    // The two halves are stacked and lie one pixel apart, the old one ending at 38.5 and the new
    // one starting at 39.5. The click at (350, 20) falls in the old one.
    EXPECT_EQ(view->OldColorArea(), BRect(344, 5, 374, 38.5));
    EXPECT_EQ(view->NewColorArea(), BRect(344, 39.5, 374, 72));
    // A new colour from the palette, then a click on the old half.
    view->Palette()->SetValue(rgb_color{0, 0, 255, 255});
    chooser->Unlock();
    EXPECT_FALSE(SameRgb(chooser->Color(), red));
    ASSERT_TRUE(chooser->Lock());
    view->MouseDown(BPoint(350, 20));
    chooser->Unlock();
    EXPECT_TRUE(SameRgb(chooser->Color(), red));

    ASSERT_TRUE(chooser->Lock());
    // Refusing to quit keeps the window open and leaves the closing to the target. The count is
    // read without a wait, so the notice must have arrived by the time the call returns.
    EXPECT_FALSE(chooser->QuitRequested());
    chooser->Unlock();
    EXPECT_EQ(target.fClosed, 1);
    EXPECT_FALSE(chooser->IsHidden());
}

TEST(LibAboutWindow, SizesItselfToTheWidestLineAndLinksTheMaker)
{
    // The address is set only while the window is being built. The link still holds it at the end,
    // so it is read during construction and not when the link is used.
    setenv("PULSARION_WEB_ADDRESS", "https://maker.example/", 1);
    auto* about = new LibAboutWindow(nullptr, "Pulsarion", "Dec 2026");
    unsetenv("PULSARION_WEB_ADDRESS");
    ASSERT_TRUE(about->Lock());
    EXPECT_STREQ(about->Title(), "About Pulsarion");
    LibAboutView* view = about->AboutView();
    // The short name leaves the link line the widest: the box grows so it is not cut.
    EXPECT_EQ(about->Bounds().Width(), view->NeededWidth());
    EXPECT_GT(view->NeededWidth(), view->WidestString() + 20);
    EXPECT_EQ(about->Bounds().Height(), 175);
    auto* name = dynamic_cast<BStringView*>(about->FindView("app_name"));
    auto* date = dynamic_cast<BStringView*>(about->FindView("rel_date"));
    auto* link = dynamic_cast<WebLinkStringView*>(about->FindView("url"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(name->Text(), "Pulsarion");
    EXPECT_STREQ(date->Text(), "Released: Dec 2026");
    EXPECT_STREQ(link->Link(), "https://maker.example/");
    EXPECT_EQ(link->Kind(), kWebLinkKind);
    EXPECT_LE(link->Frame().right, about->Bounds().right - 20);
    // Quit deletes the window and the views in it and has to be called with the lock held, so it
    // comes last and no Unlock follows.
    about->Quit();
}

TEST(LibAboutWindow, AWideNameSetsTheWidthAlone)
{
    auto* about = new LibAboutWindow(nullptr, "Pulsarion Benchmark Suite", "Dec 2026");
    ASSERT_TRUE(about->Lock());
    // Here the name needs more room than the link line, so the width is the widest string plus 20
    // and nothing more.
    EXPECT_EQ(about->Bounds().Width(), about->AboutView()->WidestString() + 20);
    EXPECT_GT(about->Bounds().Width(), 330);
    about->Quit();
}

} // namespace
