// UTF-8 characters and word kinds, shared by the text view's files.
#pragma once

#include "platform/SupportDefs.h"

#include <cctype>

namespace textview {

inline bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The code point of the UTF-8 character at text (0 for a broken one).
inline uint32 CodePoint(const char* text, int32 length)
{
    auto b = [&](int32 i) { return uint32(static_cast<unsigned char>(text[i])); };
    if (length <= 0)
        return 0;
    uint32 first = b(0);
    if (first < 0x80)
        return first;
    int32 count = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
    if (count == 1 || count > length)
        return 0;
    uint32 value = first & (0x7f >> count);
    for (int32 i = 1; i < count; i++)
        value = (value << 6) | (b(i) & 0x3f);
    return value;
}

// What a broken character shows as.
inline constexpr char kReplacement[] = "\xef\xbf\xbd";

inline int32 NextIn(const char* text, int32 length, int32 offset)
{
    offset++;
    while (offset < length && IsContinuation(text[offset]))
        offset++;
    return offset;
}

inline bool IsWordByte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

// A character's kind for double clicks and word moves.
inline int Kind(char c)
{
    if (c == ' ' || c == '\t')
        return 0;
    if (c == '\n')
        return 1;
    return IsWordByte(c) ? 2 : 3;
}

} // namespace textview
