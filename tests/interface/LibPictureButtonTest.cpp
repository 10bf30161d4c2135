// The tool-tip requests of picture buttons: posted to the application as the mouse enters
// and leaves a button that has a tip, and never for one without.
#include "interface/LibPictureButton.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr uint32 kTip = 'stip';

class TipRecorder : public BApplication {
public:
    TipRecorder() : BApplication("application/x-vnd.Kelvaris-PictureButtonTest") {}
    void ReadyToRun() override {}
    void MessageReceived(BMessage* message) override
    {
        // Any tip request, whatever its code: one without a tip must not post at all.
        if (message->HasBool("show"))
            tips.push_back(*message);
        else
            BApplication::MessageReceived(message);
    }
    std::vector<BMessage> tips;
};

TEST(LibPictureButton, TipsAreAskedForOnEnteringAndLeavingOnly)
{
    TipRecorder app;
    const uint8 bits[24 * 24] = {};
    auto* window = new test::RecordingWindow(BRect(0, 0, 99, 99));
    auto* tipped = new LibPictureButton(BPoint(10, 10), 24, 24, "tipped", bits, bits, 'push');
    auto* plain = new LibPictureButton(BPoint(40, 10), 24, 24, "plain", bits, bits, 'push');
    tipped->AddTip(kTip, "Run the tests");
    window->AddChild(tipped);
    window->AddChild(plain);
    auto shown = std::make_unique<test::Shown>(window);
    window->Activate(true);
    test::WaitUntil(window, [&] { return window->IsActive(); });

    ASSERT_TRUE(window->Lock());
    plain->MouseMoved(BPoint(5, 5), B_ENTERED_VIEW, nullptr);
    plain->MouseMoved(BPoint(5, 5), B_EXITED_VIEW, nullptr);
    tipped->MouseMoved(BPoint(5, 5), B_ENTERED_VIEW, nullptr);
    tipped->MouseMoved(BPoint(6, 5), B_INSIDE_VIEW, nullptr);
    tipped->MouseMoved(BPoint(30, 5), B_EXITED_VIEW, nullptr);
    BPoint expected = tipped->ConvertToScreen(BPoint(23 + 5, 23 + 1));
    window->Unlock();
    // Gone before the application runs: its quitting would take the window with it.
    shown.reset();

    // Messages posted before Run arrive once it runs; the quit comes after them.
    app.PostMessage(B_QUIT_REQUESTED);
    app.Run();
    ASSERT_EQ(app.tips.size(), 2u);
    EXPECT_EQ(app.tips[0].what, kTip);
    bool show = false;
    const char* text = nullptr;
    BPoint where;
    EXPECT_EQ(app.tips[0].FindBool("show", &show), B_OK);
    EXPECT_TRUE(show);
    EXPECT_EQ(app.tips[0].FindString("tip", &text), B_OK);
    EXPECT_STREQ(text, "Run the tests");
    EXPECT_EQ(app.tips[0].FindPoint("loc", &where), B_OK);
    EXPECT_EQ(where, expected) << "5 right of the button and 1 below it";
    EXPECT_EQ(app.tips[1].FindBool("show", &show), B_OK);
    EXPECT_FALSE(show);
}

} // namespace
