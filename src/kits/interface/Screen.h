// The screen: its frame, colour space and the system palette.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

struct screen_id {
    int32 id;
};

inline constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BWindow;

class BScreen {
public:
    explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
    // The screen the window is on; there is one screen.
    explicit BScreen(BWindow* window);
    ~BScreen() = default;

    bool IsValid() const { return fValid; }
    status_t SetToNext() { return B_ERROR; }
    screen_id ID() const { return fId; }

    // The frame runs from 0 to width - 1 and 0 to height - 1, as BRect does.
    BRect Frame() const;
    color_space ColorSpace() const;

    // The system palette: the index of the nearest entry, and the entry of an index.
    uint8 IndexForColor(rgb_color color) const;
    uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255) const;
    rgb_color ColorForIndex(uint8 index) const;
    uint8 InvertIndex(uint8 index) const;
    const color_map* ColorMap() const;

    rgb_color DesktopColor() const;
    status_t WaitForRetrace() const;

private:
    screen_id fId;
    bool fValid;
};
