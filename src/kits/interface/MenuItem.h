// A menu item: a label with a message, a keyboard shortcut and a mark, or a label that
// opens a submenu (which the item owns). Choosing it sends its message to its target:
// the window of the menu bar or menu field it belongs to unless set otherwise, with
// "when", "source" (the item) and "index" (its place in its menu) added.
//
// Shortcuts: the key with B_COMMAND_KEY (Ctrl on the desktop) and the given modifiers
// chooses the item from anywhere in the window of its menu bar; the menu shows it as the
// desktop writes it ("Ctrl+Q").
#pragma once

#include "kits/app/Invoker.h"
#include "kits/support/Rect.h"

#include <string>

class BMenu;
class BMessage;

class BMenuItem : public BInvoker {
public:
    BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    // An item that opens the menu; its label is the menu's name.
    explicit BMenuItem(BMenu* menu, BMessage* message = nullptr);
    virtual ~BMenuItem();

    virtual void SetLabel(const char* label);
    virtual void SetEnabled(bool enabled);
    virtual void SetMarked(bool marked);
    virtual void SetTrigger(char trigger);
    virtual void SetShortcut(char shortcut, uint32 modifiers);

    const char* Label() const { return fLabel.c_str(); }
    // False also when the menu it is in, or the submenu it opens, is disabled.
    bool IsEnabled() const;
    bool IsMarked() const { return fMarked; }
    char Trigger() const { return fTrigger; }
    char Shortcut(uint32* modifiers = nullptr) const;
    BMenu* Submenu() const { return fSubmenu; }
    // The menu the item is in.
    BMenu* Menu() const { return fSuper; }
    // In the coordinates of its menu.
    BRect Frame() const { return fFrame; }

    status_t Invoke(BMessage* message = nullptr) override;

protected:
    // The size of what DrawContent draws.
    virtual void GetContentSize(float* width, float* height);
    // newLabel holds at least strlen(Label()) + 4 bytes.
    virtual void TruncateLabel(float maxWidth, char* newLabel);
    // Draws the label at ContentLocation(), in the menu's high colour.
    virtual void DrawContent();
    // The whole item: background, mark, content, shortcut, submenu arrow.
    virtual void Draw();
    virtual void Highlight(bool on);
    bool IsSelected() const { return fSelected; }
    // Where DrawContent starts, in the menu's coordinates: the top left of the content.
    BPoint ContentLocation() const;

private:
    friend class BMenu;
    friend class BMenuBar;
    friend class MenuSession;

    BMenuItem(const BMenuItem&) = delete;
    BMenuItem& operator=(const BMenuItem&) = delete;

    void SetSuper(BMenu* menu);
    bool IsSeparator() const;
    // Sends the message (the item's own when null) to the target, or without one to
    // fallback, or without that to the window of the item's menu bar.
    status_t Deliver(BMessage* message, const BMessenger* fallback);
    // The letter that picks the item from the keyboard, lower case: its trigger, else
    // the first of its label.
    int TriggerKey() const;
    // The shortcut as the desktop writes it, "" for none.
    std::string ShortcutText() const;
    // A BSeparatorItem.
    virtual bool Separates() const { return false; }

    std::string fLabel;
    BMenu* fSubmenu = nullptr;
    BMenu* fSuper = nullptr;
    BRect fFrame;
    char fShortcut = 0;
    uint32 fModifiers = 0;
    char fTrigger = 0;
    bool fEnabled = true;
    bool fMarked = false;
    bool fSelected = false;
};
