// The menu bar of the program's main windows: an optional application-icon menu first, an
// optional toolbar under it, a builder that fills menus in reading order, and lookups by
// message code to enable, disable and mark items, radio groups included.
#pragma once

#include "kits/interface/MenuBar.h"

class BHandler;
class BWindow;
class LibString;
class ToolbarView;

class MainMenuBar : public BMenuBar {
public:
    MainMenuBar(BWindow* window, bool iconMenu, bool toolbar);
    virtual ~MainMenuBar();

    // Builder: menus are filled item by item in reading order.
    void AddMenu(const char* name, bool radio = false);
    void AddCascadeMenu(const char* name, bool radio = false);
    void MakeAppIconMenuCurrent();
    void AddMenuItem(const char* label, const uint32& what, char shortcut = 0, uint32 modifiers = 0,
                     const BHandler* target = nullptr);
    void AddCascadeMenuItem(const char* label, const uint32& what, char shortcut = 0,
                            uint32 modifiers = 0, const BHandler* target = nullptr);
    BMenuItem* AddChildItem(BMenu* menu, const char* label, const uint32& what, char shortcut = 0,
                            uint32 modifiers = 0, const BHandler* target = nullptr);
    void AddSeparator();
    void AddCascadeSeparator();

    // The first item of the bar with the code; a missing item does nothing.
    void SetMarked(const uint32& what, const bool& marked);
    bool IsMarked(const uint32& what);
    void ToggleMarked(const uint32& what);
    // Radio groups: the menu of the item with the code, its items told apart by label.
    void SetGroupMarked(const uint32& what, const char* label, bool notify);
    void GetGroupMarked(const uint32& what, LibString& label);

    void Enable(const char* label);
    void Disable(const char* label);
    void Enable(const uint32& what, const bool& all = false);
    void Disable(const uint32& what, const bool& all = false);

    void AddToolButton(const char* name, const void* upBits, const void* downBits,
                       const uint32& what, bool gap = false, const void* disabledBits = nullptr);
    void SetToolTip(const char* name, const uint32& what, const char* tip);

    float MenuHeight() const;
    // The first y coordinate free below the menus and the toolbar.
    float yHi() const;

    BMenu* AppIconMenu() const { return fAppIconMenu; }
    ToolbarView* Toolbar() const { return fToolbar; }
    BMenu* CurrentMenu() const { return fCurrentMenu; }
    BMenu* CurrentCascadeMenu() const { return fCascadeMenu; }

private:
    void SetEnabledByCode(const uint32& what, bool all, bool enabled);

    BMenu* fAppIconMenu = nullptr;
    ToolbarView* fToolbar = nullptr;
    BMenu* fCurrentMenu = nullptr;
    BMenu* fCascadeMenu = nullptr;
};

// The menu bar's height for a menu font size, as the platform lays its menus out.
float LibMenuHeightFor(float fontSize);
