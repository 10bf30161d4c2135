/*
 * Shows a modal window with a text and up to three buttons and reports the index of the one
 * chosen. The constructors leave all layout to Build, which measures the buttons first, then wraps
 * the text to the resulting width, and sizes and places the window last. A click, or a shortcut
 * key turned into one, arrives in MessageReceived, which notifies the invoker if there is one,
 * calls Finish and quits. The blocking Go shares a wait record with the window's thread, and
 * Finish fills it in; the other Go returns at once.
 */
#include "kits/interface/Alert.h"

#include "kits/app/Invoker.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/Screen.h"
#include "kits/interface/TextView.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

// Held by both the waiting thread and the alert, so it survives whichever lets go first. The mutex
// guards finished and which; -1 means that no button was chosen.
struct BAlert::Wait {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    int32 which = -1;
};

namespace {

constexpr float kMinWidth = 310;
constexpr float kStripe = 30;
constexpr float kTextLeft = 55;
constexpr float kMargin = 10;
constexpr float kButtonGap = 9;
constexpr float kUsualButtonWidth = 75;

// The background: the grey panel, with a darker stripe and the icon at the left.
class AlertBackground : public BView {
public:
    AlertBackground(BRect frame, alert_type type)
        : BView(frame, "alert background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fType(type)
    {
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    }

    void Draw(BRect) override
    {
        // An empty alert has neither stripe nor icon, and Build moves its text left to match.
        if (fType == B_EMPTY_ALERT)
            return;
        SetHighColor(tint_color(ViewColor(), B_DARKEN_1_TINT));
        FillRect(BRect(0, 0, kStripe - 1, Bounds().bottom));
        look::DrawAlertIcon(this, BPoint(18, 6), fType);
    }

private:
    alert_type fType;
};

} // namespace

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : BAlert(title, text, button0, button1, button2, width, B_EVEN_SPACING, type)
{
}

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, button_spacing spacing, alert_type type)
    : BWindow(BRect(0, 0, kMinWidth, 100), title, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
      fType(type)
{
    // The window's first size is only provisional; Build replaces it. Build reads fType, which is
    // already initialized here.
    const char* labels[3] = {button0, button1, button2};
    Build(text, labels, width, spacing);
}

BAlert::~BAlert()
{
    // Closed without a choice (the application quitting): Go() returns -1.
    Finish(-1);
}

void BAlert::Build(const char* text, const char* const labels[3], button_width width,
                   button_spacing spacing)
{
    // Button sizes first: they fix the alert's width.
    BFont font(be_plain_font);
    font_height fh;
    font.GetHeight(&fh);
    float buttonHeight = std::ceil(fh.ascent + fh.descent + fh.leading) + 12;
    float widths[3] = {0, 0, 0};
    float widest = 0;
    // Stops at the first null label, so a third label after a missing second one is ignored.
    for (int32 i = 0; i < 3 && labels[i] != nullptr; i++) {
        fButtonCount = i + 1;
        widths[i] = std::ceil(font.StringWidth(labels[i])) + 20;
        widest = std::max(widest, widths[i]);
    }
    for (int32 i = 0; i < fButtonCount; i++) {
        // For natural widths of 50 and 90, B_WIDTH_AS_USUAL gives 75 and 90, and
        // B_WIDTH_FROM_WIDEST gives 90 and 90. Any other value keeps them as measured.
        if (width == B_WIDTH_AS_USUAL)
            widths[i] = std::max(widths[i], kUsualButtonWidth);
        else if (width == B_WIDTH_FROM_WIDEST)
            widths[i] = widest;
    }
    float row = 0;
    for (int32 i = 0; i < fButtonCount; i++)
        row += widths[i] + (i > 0 ? kButtonGap : 0);
    // Room for the extra gap that the placement loop leaves beside button 1; the two amounts must
    // stay equal.
    if (spacing == B_OFFSET_SPACING && fButtonCount > 1)
        row += 20;
    float left = fType == B_EMPTY_ALERT ? kMargin : kTextLeft;
    float alertWidth = std::max(kMinWidth, left + row + 2 * look::kDefaultRing + kMargin);

    // The text, wrapped to the room right of the icon.
    BRect textFrame(left, kMargin, alertWidth - kMargin, kMargin + 20);
    // The text rectangle is in the view's own coordinates, hence the same frame moved to 0, 0.
    fTextView = new BTextView(textFrame, "_tv_", textFrame.OffsetToCopy(0, 0),
                              B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    fTextView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    fTextView->MakeEditable(false);
    fTextView->MakeSelectable(false);
    fTextView->SetWordWrap(true);
    fTextView->SetText(text);
    // Measured only after width, wrapping and text are set, as these decide the number of lines.
    // An empty text still gets one line's height.
    float textHeight =
        std::max(fTextView->TextHeight(0, fTextView->CountLines() - 1), fTextView->LineHeight());
    fTextView->ResizeTo(textFrame.Width(), textHeight);
    fTextView->SetTextRect(fTextView->Bounds());

    // With an icon the content reaches down to at least 40, so a text 20 high does not pull the
    // buttons up to 30.
    float contentBottom = std::max(kMargin + textHeight, fType == B_EMPTY_ALERT ? 0.0f : 40.0f);
    float buttonTop = contentBottom + kMargin + look::kDefaultRing;
    float alertHeight = buttonTop + buttonHeight + look::kDefaultRing + kMargin;

    BScreen screen;
    BRect s = screen.Frame();
    ResizeTo(alertWidth, alertHeight);
    // Centred across, but with a third of the spare height above: 600 to spare puts the top at
    // 200.
    MoveTo(std::floor((s.Width() - alertWidth) / 2), std::floor((s.Height() - alertHeight) / 3));

    // Created after ResizeTo because it takes the window's final bounds.
    auto* background = new AlertBackground(Bounds(), fType);
    AddChild(background);
    background->AddChild(fTextView);

    // Right to left: the last button is rightmost and the default.
    float x = alertWidth - kMargin - look::kDefaultRing;
    for (int32 i = fButtonCount - 1; i >= 0; i--) {
        BRect frame(x - widths[i], buttonTop, x, buttonTop + buttonHeight);
        // The index travels in the message; MessageReceived reads it back to learn which button
        // was pressed.
        auto* message = new BMessage(kAlertButtonMessage);
        message->AddInt32("which", i);
        fButtons[i] =
            new BButton(frame, labels[i], labels[i], message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
        fButtons[i]->SetTarget(this);
        background->AddChild(fButtons[i]);
        x -= widths[i] + kButtonGap;
        // Button 1 has just been placed, so the extra space falls between it and button 0.
        if (i == 1 && spacing == B_OFFSET_SPACING)
            x -= 20;
    }
    if (fButtonCount > 0)
        fButtons[fButtonCount - 1]->MakeDefault(true);
}

void BAlert::SetShortcut(int32 index, char key)
{
    if (index >= 0 && index < fButtonCount)
        fShortcuts[index] = key;
}

char BAlert::Shortcut(int32 index) const
{
    return (index >= 0 && index < fButtonCount) ? fShortcuts[index] : 0;
}

BButton* BAlert::ButtonAt(int32 index) const
{
    return (index >= 0 && index < fButtonCount) ? fButtons[index] : nullptr;
}

int32 BAlert::Go()
{
    // The local reference keeps the record alive once the alert is gone. fWait has to be set
    // before Show, as a button may be pressed immediately afterwards.
    auto wait = std::make_shared<Wait>();
    fWait = wait;
    // A window that waits here goes on drawing its updates.
    BWindow* caller = dynamic_cast<BWindow*>(BLooper::LooperForThread(find_thread(nullptr)));
    Show();
    // From here on the alert may vanish at any moment: only the wait record is used.
    std::unique_lock<std::mutex> lock(wait->lock);
    // A condition variable can wake up without a notification, so the flag decides, not the
    // wake-up.
    while (!wait->finished) {
        if (caller == nullptr) {
            wait->done.wait(lock);
            continue;
        }
        // Wakes every 50 ms at the latest, to let the calling window redraw.
        wait->done.wait_for(lock, std::chrono::milliseconds(50));
        if (wait->finished)
            break;
        // Released while drawing, or Finish would have to wait for it in the alert's thread.
        lock.unlock();
        caller->UpdateIfNeeded();
        lock.lock();
    }
    return wait->which;
}

status_t BAlert::Go(BInvoker* invoker)
{
    // The alert owns the invoker from here on, so the caller must not delete it. fWait stays
    // empty, which makes Finish do nothing.
    fInvoker.reset(invoker);
    Show();
    return B_OK;
}

void BAlert::Finish(int32 which)
{
    // Taking the record out lets the first result win: the later Finish(-1) from the destructor
    // finds nothing to overwrite.
    std::shared_ptr<Wait> wait = std::move(fWait);
    if (wait == nullptr)
        return;
    std::lock_guard<std::mutex> lock(wait->lock);
    wait->which = which;
    wait->finished = true;
    wait->done.notify_all();
}

void BAlert::MessageReceived(BMessage* message)
{
    if (message->what != kAlertButtonMessage) {
        BWindow::MessageReceived(message);
        return;
    }
    int32 which = -1;
    message->FindInt32("which", &which);
    if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
        // The index is added to a copy, so that the invoker's own message stays as its owner set
        // it up.
        BMessage copy(*fInvoker->Message());
        copy.AddInt32("which", which);
        fInvoker->Invoke(&copy);
    }
    // Must come before Quit, which destroys the window: the destructor would otherwise report -1
    // in place of the choice.
    Finish(which);
    Quit();
}

void BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Only keys addressed to the window itself count as shortcuts; those for a view take the
    // normal way.
    if (message->what == B_KEY_DOWN && handler == this) {
        const char* bytes = nullptr;
        int32 mods = 0;
        message->FindString("bytes", &bytes);
        message->FindInt32("modifiers", &mods);
        // Exactly one byte, so a character of several UTF-8 bytes never matches. Command and
        // Control combinations are left to the window.
        if (bytes != nullptr && bytes[0] != '\0' && bytes[1] == '\0' &&
            !(mods & (B_COMMAND_KEY | B_CONTROL_KEY))) {
            // Case is ignored. The cast matters because tolower is undefined for negative values
            // other than EOF.
            int key = std::tolower(static_cast<unsigned char>(bytes[0]));
            for (int32 i = 0; i < fButtonCount; i++) {
                if (fShortcuts[i] != 0 &&
                    std::tolower(static_cast<unsigned char>(fShortcuts[i])) == key) {
                    // The key of a disabled button is still swallowed, not passed on.
                    if (fButtons[i]->IsEnabled())
                        fButtons[i]->Invoke();
                    return;
                }
            }
        }
    }
    BWindow::DispatchMessage(message, handler);
}

bool BAlert::QuitRequested()
{
    // Wakes a waiting Go with -1 before the window is allowed to close.
    Finish(-1);
    return true;
}
