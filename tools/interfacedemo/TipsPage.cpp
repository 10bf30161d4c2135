// The tips page: buttons that ask for a tip when the pointer comes onto them and take it
// back when it leaves, as the toolbar's picture buttons do.
#include "DemoPages.h"

#include "interface/LibGeometry.h"
#include "interface/LibTipManager.h"
#include "interface/LibWindow.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/StringView.h"
#include "platform/OS.h"

#include <thread>

namespace {

// The button draws no tip itself. It posts a request to the application, whose MessageReceived
// passes it to the tip manager.
class TipButton : public BButton {
public:
    // The tip text is kept as a pointer, not copied, so it must outlive the button; the callers
    // here pass literals. A width of 0 leaves the field out of the request.
    TipButton(BRect frame, const char* name, const char* label, const char* tip, int32 width)
        : BButton(frame, name, label, nullptr), fTip(tip), fWidth(width)
    {
    }
    void MouseMoved(BPoint where, uint32 transit, const BMessage* drag) override
    {
        // Moves within the button post nothing, so a visit makes one request with show true on the
        // way in and one with show false on the way out.
        if (transit == B_ENTERED_VIEW || transit == B_EXITED_VIEW) {
            BMessage request(kLibShowTip);
            request.AddBool("show", transit == B_ENTERED_VIEW);
            request.AddString("tip", fTip);
            if (fWidth > 0)
                request.AddInt32("width", fWidth);
            // Given in screen coordinates, since the receiver knows nothing of this view: 8 right
            // of the button's left edge and 6 below its bottom.
            request.AddPoint("loc",
                             ConvertToScreen(BPoint(Bounds().left + 8, Bounds().bottom + 6)));
            request.AddInt16("sdelay", 1);
            request.AddInt16("edelay", 3);
            // Posting copies the message, so the local request may go out of scope at once.
            be_app->PostMessage(&request);
        }
        // Passed on for each transit, so that the button's own tracking still works.
        BButton::MouseMoved(where, transit, drag);
    }

private:
    const char* fTip;
    int32 fWidth;
};

} // namespace

void ShowTipsPage()
{
    auto* window = new LibWindow(LibRect(0, 0, 360, 160), "tipsdemo", B_TITLED_WINDOW_LOOK,
                                 B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE);
    window->SetTitle("Rest the pointer on a button");
    auto* back = new BView(window->Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    window->AddChild(back);
    back->AddChild(new BStringView(LibRect(20, 16, 320, 16), "hint",
                                   "A tip comes up after a second and goes after three."));
    auto* save = new TipButton(LibRect(20, 50, 90, 24), "save", "Save", "Save the results", 0);
    auto* compare =
        new TipButton(LibRect(130, 50, 90, 24), "compare", "Compare",
                      "Compare this run with the stored results of other machines", 150);
    back->AddChild(save);
    back->AddChild(compare);
    window->SetPosition(LibWindow::kTopLeft, nullptr);
    // This is a relative move, so it must follow SetPosition.
    window->MoveBy(40, 40);
    window->Show();
    if (window->Lock()) {
        DemoLogFrame("save", save);
        DemoLogFrame("compare", compare);
        window->Unlock();
    }
    // The application reports the tip window's comings and goings.
    std::thread([] {
        // Asks 50 times a second (20000 microseconds apart) until a send fails, which ends the
        // thread. PollTip logs only when the tip's visibility has changed, so the polling does not
        // fill the log.
        while (be_app_messenger.SendMessage(kDemoPollTip) == B_OK)
            snooze(20000);
    }).detach();
}
