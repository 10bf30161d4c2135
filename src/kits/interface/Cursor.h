// Cursors: the 68-byte BeOS layout (16 x 16 pixels, 1 bit: byte 0 = 16, byte 1 = 1,
// bytes 2 and 3 the hot spot as row and column, then 32 bytes of image bits and 32 of
// mask bits, two bytes a row, the leftmost pixel in the high bit). The application
// shows one with BApplication::SetCursor.
#pragma once

#include "platform/SupportDefs.h"

#include <memory>

namespace display {
class Desktop;
struct CursorImage;
}

// The hand: on Linux the desktop's own default pointer is shown for it.
extern const unsigned char B_HAND_CURSOR[68];
extern const unsigned char B_I_BEAM_CURSOR[68];

class BCursor {
public:
    explicit BCursor(const void* cursorData);
    BCursor(const BCursor& other) = default;
    BCursor& operator=(const BCursor& other) = default;
    virtual ~BCursor();

    // B_BAD_VALUE for data that is not a 16 x 16, 1-bit cursor.
    status_t InitCheck() const { return fImage != nullptr ? B_OK : B_BAD_VALUE; }

private:
    // The desktop behind BApplication::SetCursor shows the image.
    friend class display::Desktop;

    std::shared_ptr<display::CursorImage> fImage;
};
