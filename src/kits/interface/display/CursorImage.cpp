#include "kits/interface/display/CursorImage.h"

#include <cstring>

namespace display {

bool CursorImage::operator==(const CursorImage& other) const
{
    return std::memcmp(data, other.data, 32) == 0 && std::memcmp(mask, other.mask, 32) == 0 &&
           hotX == other.hotX && hotY == other.hotY && systemDefault == other.systemDefault;
}

std::shared_ptr<CursorImage> CursorFromBeData(const void* data)
{
    if (data == nullptr)
        return nullptr;
    const uint8* bytes = static_cast<const uint8*>(data);
    if (bytes[0] != 16 || bytes[1] != 1 || bytes[2] > 15 || bytes[3] > 15)
        return nullptr;
    auto cursor = std::make_shared<CursorImage>();
    cursor->hotY = bytes[2];
    cursor->hotX = bytes[3];
    for (int i = 0; i < 32; i++) {
        // An image bit outside the mask is transparent in BeOS; SDL would invert the
        // screen there, so it goes.
        cursor->mask[i] = bytes[36 + i];
        cursor->data[i] = bytes[4 + i] & bytes[36 + i];
    }
    return cursor;
}

} // namespace display
