// An open menu, from the moment a menu bar, a menu field or a pop-up menu opens until a
// choice, Escape or a click outside closes it.
//
// The session runs on the thread of its host window: the bar's window, or for a pop-up
// menu the window the pop-up is shown in. It grabs the host's input and has the display
// server bring every press, move and key there, wherever it happens, and it shows each
// open menu in a MenuWindow of its own. It changes the open menus only with their windows
// locked; those windows only draw and never lock anything else, so the host never waits
// for a window that waits for it.
#pragma once

#include "kits/app/Messenger.h"
#include "kits/support/Point.h"
#include "kits/support/Rect.h"
#include "kits/interface/display/InputGrab.h"

#include <memory>
#include <vector>

class BMenu;
class BMenuBar;
class BMenuItem;
class BWindow;
class MenuWindow;

class MenuSession final : public display::InputGrab {
public:
    // What a pop-up menu's caller waits for.
    struct Result;

    // Opens the bar's item index (its menu when it has one), on the bar's window thread.
    // By keyboard the menu's first item is highlighted at once. Nothing happens while a
    // session runs in that window.
    static void OpenFromBar(BMenuBar* bar, int32 index, bool byKeyboard);
    // Shows the menu with its left top at where (screen) and, unless async, waits until it
    // closes: the item chosen, or null. With deliver, the item's message is sent too (to
    // the caller's looper when the item has no target).
    static BMenuItem* Go(BMenu* menu, BPoint where, bool deliver, const BRect* clickToOpen,
                         bool async, bool autoDelete);

    bool GrabbedMessage(BMessage* message) override;
    void Cancel() override;

private:
    struct Level {
        BMenu* menu;
        // Null for the bar, which is in the host window.
        MenuWindow* window;
    };
    struct Hit {
        int32 level = -1;
        int32 index = -1;
    };

    MenuSession(BWindow* host, BMenu* root, MenuWindow* rootWindow);
    ~MenuSession() override;

    bool RootIsBar() const { return fLevels[0].window == nullptr; }
    int32 Deepest() const { return int32(fLevels.size()) - 1; }
    // Runs f with the level's window locked (the host is locked already).
    template <class F>
    void WithLevel(int32 level, F f);
    BRect ScreenFrame(int32 level) const;
    Hit HitAt(BPoint screen) const;
    int32 Selected(int32 level) const;
    // The display server's window is the host or one of the open menus' windows.
    bool OwnsWindow(int32 serverId) const;
    void Select(int32 level, int32 index);

    // Shows the submenu of the item at index of level, above everything; false when it
    // has none or it is disabled.
    bool OpenSubmenu(int32 level, int32 index, bool selectFirst);
    // Closes every level above keep.
    void CloseAbove(int32 keep);
    void SwitchBarItem(int32 index, bool selectFirst);

    // Each returns true when the session ended (and is gone).
    bool MouseMoved(BPoint screen);
    bool MouseDown(BPoint screen);
    bool MouseUp(BPoint screen);
    bool KeyDown(const char* bytes);
    bool Choose(int32 level, int32 index);
    bool End(BMenuItem* chosen, bool hostEnding = false);

    BWindow* fHost;
    std::vector<Level> fLevels;
    // The press that opened the session is still down; it has moved away since.
    bool fOpeningPress = false;
    bool fMovedAway = false;
    BPoint fPressPoint;
    // Where the pointer was last seen.
    bool fHavePointer = false;
    BPoint fPointer;
    BRect fClickToOpen;
    bool fDeliver = true;
    bool fAutoDelete = false;
    BMessenger fFallback;
    std::shared_ptr<Result> fResult;
};
