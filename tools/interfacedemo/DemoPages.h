// interfacedemo's pages: each shows some of the program's window library in windows of
// its own. main.cpp holds the table of page names; each page file defines its function.
#pragma once

#include "kits/support/Rect.h"

class BView;
class BWindow;
class LibTipManager;

struct DemoPage {
    const char* name;
    const char* description;
    void (*show)();
};

// One line on standard output, whole even when several threads log.
void DemoLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "frame NAME left top right bottom": a view's frame on the screen, for the tests.
void DemoLogFrame(const char* name, BView* view);
void DemoLogWindow(const char* name, BWindow* window);
// Asks the application to log "tip shown X Y W H" and "tip hidden" as the tip changes.
inline constexpr unsigned kDemoPollTip = 'tpol';
// The application's tip manager, which 'stip' requests reach.
LibTipManager* DemoTipManager();

// Windows, dialogs and alerts; tool tips; labelled controls and menu fields.
void ShowDialogPage();
void ShowAlertsPage();
void ShowPositionsPage();
void ShowHelpPage();
void ShowTipsPage();
void ShowLabelsPage();

// Menus, toolbar, entry fields, text, tab, colour and about views.
void ShowMenusPage();
void ShowToolbarPage();
void ShowEntryPage();
void ShowColourPage();
void ShowTextPage();
void ShowAboutPage();
// Records the program's version and icon in its own file, as the application does; once
// however many pages ask.
void DemoPackIdentity();
