// What a backend reports, in backend-neutral form: the display server turns these into
// BeOS messages for the windows. Tests inject the same events at the same place.
#pragma once

#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <string>
#include <vector>

namespace display {

enum class EventType {
    kMouseDown,
    kMouseUp,
    kMouseMoved,
    kMouseWheel,
    kMouseLeft, // the pointer left the window
    kKeyDown,
    kKeyUp,
    kModifiersChanged,
    kCloseRequested, // the close box
    kActivated,      // "active" says which way
    kMoved,          // frame: the new content frame, screen coordinates
    kResized,        // frame likewise
    kScreenChanged,
    kFilesDropped, // paths; where: the drop point
};

struct InputEvent {
    EventType type = EventType::kMouseMoved;
    // The server's window id; 0 for "the window that has the keyboard" (key events).
    int32 window = 0;
    // Window coordinates: (0, 0) is the top-left pixel of the content.
    BPoint where;
    // Buttons held after the event (B_PRIMARY_MOUSE_BUTTON, ...); for a press or release
    // also the button that changed.
    uint32 buttons = 0;
    uint32 button = 0;
    uint32 modifiers = 0;
    // BeOS key code and the UTF-8 bytes of the key.
    int32 key = 0;
    std::string bytes;
    bool repeat = false;
    float wheelX = 0;
    float wheelY = 0;
    bool active = false;
    BRect frame;
    // kScreenChanged: the colour space, a color_space value.
    int32 mode = 0;
    std::vector<std::string> paths;
    bigtime_t when = 0;

    // Filled in by the display server before delivery.
    BPoint screenWhere;
    // kMoved, kResized: how many frames the program had set when this one was read, so
    // the window can tell a report that one of its own later frames has overtaken.
    uint64 frameSerial = 0;
    int32 clicks = 0;
};

} // namespace display
