// The demo window: a menu bar and a page for each part of the kit (the basic controls and
// the drawing primitives, menus, lists, text, tabs, colours, picture buttons, the save
// panel), with a log on standard output of what reaches it, for looking and for driving
// by hand or from a test.
#pragma once

#include "kits/interface/Window.h"

#include <memory>

class BFilePanel;
class BMenu;
class BMenuBar;
class BStringView;
class BTabView;
class DemoPage;
class FilesPage;

class KitDemoWindow : public BWindow {
public:
    enum : uint32 { kShowSavePanel = 'shsv' };

    KitDemoWindow();
    ~KitDemoWindow() override;

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bool QuitRequested() override;

    // The pages' tab view tells the window which page it shows.
    void PageShown(int32 index);

private:
    void BuildMenus();
    void BuildControls(DemoPage* page);
    void Report();
    void Command(const char* line);
    void ReportMenus(BMenu* menu);
    void ReportPanel();
    void Saved(BMessage* reply);

    BMenuBar* fBar = nullptr;
    BMenu* fPageMenu = nullptr;
    BTabView* fPages = nullptr;
    FilesPage* fFiles = nullptr;
    std::unique_ptr<BFilePanel> fPanel;
    BStringView* fStatus = nullptr;
    BView* fLastFocus = nullptr;
    int32 fPresses = 0;
    bool fReady = false;
};
