// LibString::Truncate lives in the window library, apart from the rest of the string: it is
// the one operation that needs the interface kit's fonts.
#include "foundation/LibString.h"

#include "kits/interface/Font.h"
#include "kits/support/Rect.h"

#include <string>

namespace {

int WholeWidth(const BFont& font, const char* text)
{
    return static_cast<int>(font.StringWidth(text));
}

// Steps k back to the start of a UTF-8 character, so that a cut keeps whole characters.
long CharacterStart(const std::string& text, long k)
{
    while (k > 0 && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80)
        k--;
    return k;
}

} // namespace

long LibString::Truncate(const BFont& font, const int& maxWidth, BRect& rect)
{
    const long length = Length();
    if (length == 0 || WholeWidth(font, fText) < maxWidth)
        return length;

    const std::string original(fText, length);
    long k = CharacterStart(original, length - 1);
    for (;;) {
        // The text still starts with the first k bytes of the original: cut there and
        // append, so that the storage grows only as Concat grows it.
        CutAt(k);
        Concat("...");
        if (WholeWidth(font, fText) < maxWidth || k <= 1)
            break;
        k = CharacterStart(original, k - 1);
    }
    rect.left = 0;
    rect.right = k > 0 ? font.StringWidth(original.c_str(), static_cast<int32>(k)) : 0;
    return length - k;
}
