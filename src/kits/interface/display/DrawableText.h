// Text as the font engine takes it. Cairo refuses a string that is not well-formed UTF-8
// (a stray byte, a cut character, an overlong form, a surrogate, a noncharacter) and then
// stays refused: the scaled font, shared by every view that uses it, measures and draws
// nothing more. So every string reaches it through here.
#pragma once

#include <cstddef>
#include <string>

namespace display {

// Whether every character of the bytes is one cairo takes.
bool IsDrawableText(const char* text, size_t length);

// The length of the well-formed character at text (1 to 4), or 0 where there is none.
size_t DrawableCharacterLength(const char* text, size_t length);

// The bytes with each byte that starts no drawable character shown as U+FFFD; drawable
// text comes back unchanged.
std::string DrawableText(const char* text, size_t length);

// The first length bytes of text as cairo takes them: drawable and terminated. The caller's
// bytes need not be terminated at length (a DrawChar's single char is not), so they are
// copied; short texts into a buffer of the object's own, without allocating.
class CairoText {
public:
    CairoText(const char* text, size_t length);
    CairoText(const CairoText&) = delete;
    CairoText& operator=(const CairoText&) = delete;

    const char* c_str() const { return fText; }

private:
    char fSmall[256];
    std::string fBig;
    const char* fText;
};

} // namespace display
