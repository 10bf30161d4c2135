// An alert: a modal window with an icon, a text and up to three buttons. Go() shows it
// and waits until a button is chosen, returning its index; a window thread that calls
// it goes on drawing meanwhile. Go(invoker) returns at once and, when a button is
// chosen, sends the invoker's message with "which" added; Go(NULL) just shows it.
//
// Each button sends the alert the message 'ALTB' with "which" (int32), which passes
// through MessageReceived, so a subclass sees the choice before the alert closes.
// The last button is the default button (Enter); SetShortcut gives any button a key.
#pragma once

#include "kits/interface/Window.h"

#include <memory>
#include <string>

class BButton;
class BInvoker;
class BTextView;

enum alert_type {
    B_EMPTY_ALERT = 0,
    B_INFO_ALERT,
    B_IDEA_ALERT,
    B_WARNING_ALERT,
    B_STOP_ALERT,
};

enum button_spacing { B_EVEN_SPACING = 0, B_OFFSET_SPACING };

inline constexpr uint32 kAlertButtonMessage = 'ALTB';

class BAlert : public BWindow {
public:
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
           const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
           alert_type type = B_INFO_ALERT);
    BAlert(const char* title, const char* text, const char* button0, const char* button1,
           const char* button2, button_width width, button_spacing spacing,
           alert_type type = B_INFO_ALERT);
    virtual ~BAlert();

    void SetShortcut(int32 index, char key);
    char Shortcut(int32 index) const;

    int32 Go();
    status_t Go(BInvoker* invoker);

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bool QuitRequested() override;

    BButton* ButtonAt(int32 index) const;
    BTextView* TextView() const { return fTextView; }
    alert_type Type() const { return fType; }

private:
    struct Wait;

    void Build(const char* text, const char* const labels[3], button_width width,
               button_spacing spacing);
    void Finish(int32 which);

    alert_type fType;
    BTextView* fTextView = nullptr;
    BButton* fButtons[3] = {nullptr, nullptr, nullptr};
    char fShortcuts[3] = {0, 0, 0};
    int32 fButtonCount = 0;
    std::shared_ptr<Wait> fWait;
    std::unique_ptr<BInvoker> fInvoker;
};
