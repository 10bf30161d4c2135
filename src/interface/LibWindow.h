// The window every window of the program derives from (the alerts excepted): placement
// by one of nine screen positions, alone or around another window; a place that follows
// resolution changes; Show and Hide that never nest; and Shift+F1 as a help request for
// the view under the pointer.
#pragma once

#include "kits/interface/Window.h"

class BMessage;
class BView;

// The code of the help request posted to the application on Shift+F1.
inline constexpr uint32 kLibHelpRequest = 'help';

class LibWindow : public BWindow {
public:
    enum ScreenPosition {
        kTopLeft = 0,
        kTopCentre,
        kTopRight,
        kMiddleLeft,
        kCentre,
        kMiddleRight,
        kBottomLeft,
        kBottomCentre,
        kBottomRight,
    };

    LibWindow(BRect frame, const char* name, window_look look, window_feel feel, uint32 flags,
              uint32 workspaces = B_CURRENT_WORKSPACE);
    virtual ~LibWindow();

    void MessageReceived(BMessage* message) override;
    void ScreenChanged(BRect newFrame, color_space space) override;
    void Show() override;
    void Hide() override;
    // Windows that add details to a help request answer true and fill inserts.
    virtual bool InsertHelpRequest(BView* view, BMessage& inserts);

    // Moves the window to a position on the screen, or around reference when it is not
    // null; any other value leaves the window where it is.
    void SetPosition(const ScreenPosition& position, BWindow* reference);
    void Pop();

    // The main screen's frame as last seen.
    BRect ScreenFrame() const { return fScreenFrame; }

    // The top-left corner SetPosition chooses for a w x h window on screen: titled tells
    // whether the window has a title bar (titled and document looks); reference is the
    // other window's frame, or null for a place on the screen alone.
    static BPoint PositionFor(int position, float w, float h, bool titled, BRect screen,
                              const BRect* reference);

private:
    BRect fScreenFrame;
};
