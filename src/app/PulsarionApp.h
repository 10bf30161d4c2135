// PulsarionApp: the program's application. Its identity and version record, the "-scmp"
// option, the main window, the help document and quitting.
#pragma once

#include "app/LibApp.h"

class PulsarionWin;

inline constexpr const char* kPulsarionSignature = "application/x-vnd.Kelvaris.Pulsarion";

class PulsarionApp : public LibApp {
public:
    PulsarionApp();
    virtual ~PulsarionApp();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;
    void ArgvReceived(int32 argc, char** argv) override;
    BWindow* Window() override;

    // "Help...": the manual. The help manager's document viewer joins here.
    void ShowHelpDocument();

    PulsarionWin* MainWindow() const { return fMainWindow; }
    bool MaySaveComparisons() const { return fAllowSavingComparisons; }

private:
    PulsarionWin* fMainWindow;
    bool fAllowSavingComparisons;
};
