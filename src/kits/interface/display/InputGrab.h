// An input grab: while one is set on a window, the window's mouse, wheel and key messages
// go to it before anything else (an open menu tracks them this way). Used together with
// the display server's capture, which brings every such event to that window.
#pragma once

class BMessage;
class BWindow;

namespace display {

class InputGrab {
public:
    virtual ~InputGrab() = default;
    // On the window's thread, with the window locked; true when the grab took it.
    virtual bool GrabbedMessage(BMessage* message) = 0;
    // The window is going away (on its thread, locked): the grab ends without a choice.
    virtual void Cancel() = 0;
};

// Null ends the grab. The window must be locked.
void SetInputGrab(BWindow* window, InputGrab* grab);
InputGrab* CurrentInputGrab(BWindow* window);

} // namespace display
