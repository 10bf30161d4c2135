/*
 * Decodes UTF-8 by hand to decide which bytes cairo may be given. DrawableCharacterLength judges
 * one character, and the checking and repairing functions step through a text by its result.
 * CairoText checks first and repairs only when that fails.
 */
#include "kits/interface/display/DrawableText.h"

#include <cstdint>
#include <cstring>

namespace display {

size_t DrawableCharacterLength(const char* text, size_t length)
{
    auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(text[i])); };
    if (length == 0)
        return 0;
    uint32_t first = byte(0);
    if (first < 0x80)
        return 1;
    size_t count = first >= 0xf8   ? 0
                   : first >= 0xf0 ? 4
                   : first >= 0xe0 ? 3
                   : first >= 0xc0 ? 2
                                   : 0;
    if (count == 0 || count > length)
        return 0;
    // Masks off the length marker: for three bytes the mask is 0x0f, so e2 82 ac gives 0x2, then
    // 0x82, then 0x20ac.
    uint32_t value = first & (0x7f >> count);
    for (size_t i = 1; i < count; i++) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3f);
    }
    // The smallest value that needs each length, indexed by count: c0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = value >= kLeast[count] && value < 0x110000 && (value & 0xfffff800) != 0xd800 &&
                 (value < 0xfdd0 || value > 0xfdef) && (value & 0xfffe) != 0xfffe;
    return valid ? count : 0;
}

bool IsDrawableText(const char* text, size_t length)
{
    for (size_t i = 0; i < length;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i++;
            continue;
        }
        size_t n = DrawableCharacterLength(text + i, length - i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string DrawableText(const char* text, size_t length)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length;) {
        size_t n = DrawableCharacterLength(text + i, length - i);
        if (n == 0) {
            out += "\xef\xbf\xbd";
            // Moving on by one byte only keeps a good character that directly follows a bad byte.
            i++;
        } else {
            out.append(text + i, n);
            i += n;
        }
    }
    return out;
}

CairoText::CairoText(const char* text, size_t length)
{
    if (!IsDrawableText(text, length)) {
        fBig = DrawableText(text, length);
        fText = fBig.c_str();
    } else if (length < sizeof(fSmall)) {
        // One byte is left for the terminator, so 255 bytes still fit here and 256 go to fBig.
        std::memcpy(fSmall, text, length);
        fSmall[length] = '\0';
        fText = fSmall;
    } else {
        fBig.assign(text, length);
        fText = fBig.c_str();
    }
}

} // namespace display
