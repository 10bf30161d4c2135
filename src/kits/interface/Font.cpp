/*
 * Keeps a font description in step with itself and passes measuring on to display::FontEngine,
 * with the font as an argument. A face and a style name describe the same thing, so setting one
 * rewrites the other. Default construction copies the font be_plain_font points to at that moment.
 * The family functions at the end ask the engine's shared instance instead of a font.
 */
#include "kits/interface/Font.h"

#include "kits/interface/display/FontEngine.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Constant-initialised, so that they are there before any other static constructor runs.
constinit const BFont sPlainFont("DejaVu Sans", "Book", 10, B_REGULAR_FACE);
constinit const BFont sBoldFont("DejaVu Sans", "Bold", 12, B_BOLD_FACE);
constinit const BFont sFixedFont("DejaVu Sans Mono", "Book", 12, B_REGULAR_FACE);

} // namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;

BFont::BFont() : BFont(*be_plain_font) {}

// A null pointer stands for the plain font, so a caller can hand on an optional font unchecked.
BFont::BFont(const BFont* font) : BFont(font != nullptr ? *font : *be_plain_font) {}

// A null or empty name leaves that part as it was. The names are not looked up, so an unknown one
// also gives B_OK.
status_t BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
    if (family != nullptr && family[0] != '\0')
        CopyName(fFamily, family);
    if (style != nullptr && style[0] != '\0') {
        CopyName(fStyle, style);
        // The face is rebuilt from the style name, with case mattering: "Bold Oblique" gives 0x21,
        // "Oblique" 0x41 and "Book" 0x40.
        fFace = std::strstr(fStyle, "Bold") != nullptr ? B_BOLD_FACE : B_REGULAR_FACE;
        if (std::strstr(fStyle, "Oblique") != nullptr || std::strstr(fStyle, "Italic") != nullptr)
            fFace |= B_ITALIC_FACE;
    }
    return B_OK;
}

void BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
    if (family != nullptr && family[0] != '\0')
        CopyName(fFamily, family);
    SetFace(face);
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
    if (family != nullptr)
        std::memcpy(*family, fFamily, sizeof(font_family));
    if (style != nullptr)
        std::memcpy(*style, fStyle, sizeof(font_style));
}

// The negated test is also true for NaN, which becomes 0.1 just as zero and negative sizes do.
void BFont::SetSize(float size)
{
    // BeOS clamps sizes to what its font server accepts.
    if (!(size > 0))
        size = 0.1f;
    fSize = std::fmin(size, 10000.0f);
}

void BFont::SetShear(float shear)
{
    // 90 is upright. fmax returns the other operand for NaN, so NaN ends up as 45.
    fShear = std::fmin(std::fmax(shear, 45.0f), 135.0f);
}

void BFont::SetFace(uint16 face)
{
    fFace = face;
    bool bold = (face & B_BOLD_FACE) != 0;
    bool italic = (face & B_ITALIC_FACE) != 0;
    const char* style = bold ? (italic ? "Bold Oblique" : "Bold") : (italic ? "Oblique" : "Book");
    CopyName(fStyle, style);
}

bool BFont::IsFixed() const
{
    return display::FontEngine::IsFixed(*this);
}

float BFont::StringWidth(const char* string) const
{
    if (string == nullptr)
        return 0;
    return display::FontEngine::StringWidth(*this, string, static_cast<int32>(std::strlen(string)));
}

float BFont::StringWidth(const char* string, int32 length) const
{
    if (string == nullptr || length <= 0)
        return 0;
    // The length counts bytes and may run past the terminator: "abc" with length 10 is measured as
    // 3 bytes.
    int32 real = static_cast<int32>(strnlen(string, length));
    return display::FontEngine::StringWidth(*this, string, real);
}

void BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
                            float widthArray[]) const
{
    for (int32 i = 0; i < numStrings; i++)
        widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

void BFont::GetHeight(font_height* height) const
{
    if (height != nullptr)
        display::FontEngine::GetHeight(*this, height);
}

void BFont::SetFrom(const BFont& font, uint32 mask)
{
    // The face travels with the style name, since the two must agree.
    if (mask & B_FONT_FAMILY_AND_STYLE) {
        std::memcpy(fFamily, font.fFamily, sizeof(fFamily));
        std::memcpy(fStyle, font.fStyle, sizeof(fStyle));
        fFace = font.fFace;
    }
    if (mask & B_FONT_SIZE)
        fSize = font.fSize;
    if (mask & B_FONT_SHEAR)
        fShear = font.fShear;
    if (mask & B_FONT_ROTATION)
        fRotation = font.fRotation;
    if (mask & B_FONT_SPACING)
        fSpacing = font.fSpacing;
    if (mask & B_FONT_ENCODING)
        fEncoding = font.fEncoding;
    // With B_FONT_ALL the face is already copied above; calling SetFace then would replace a style
    // such as "Condensed Bold" with plain "Bold".
    if ((mask & B_FONT_FACE) && !(mask & B_FONT_FAMILY_AND_STYLE))
        SetFace(font.fFace);
    if (mask & B_FONT_FLAGS)
        fFlags = font.fFlags;
}

bool BFont::operator==(const BFont& font) const
{
    // Values are compared exactly, so rotations of 0 and 360 degrees make two fonts differ.
    return std::strcmp(fFamily, font.fFamily) == 0 && std::strcmp(fStyle, font.fStyle) == 0 &&
           fSize == font.fSize && fShear == font.fShear && fRotation == font.fRotation &&
           fFlags == font.fFlags && fFace == font.fFace && fSpacing == font.fSpacing &&
           fEncoding == font.fEncoding;
}

void BFont::PrintToStream() const
{
    std::fprintf(stderr, "BFont(family:\"%s\", style:\"%s\", size:%.1f, rotation:%.1f)\n", fFamily,
                 fStyle, fSize, fRotation);
}

int32 count_font_families()
{
    return display::FontEngine::Get().CountFamilies();
}

status_t get_font_family(int32 index, font_family* name, uint32* flags)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    if (!display::FontEngine::Get().FamilyAt(index, name))
        return B_BAD_INDEX;
    if (flags != nullptr)
        *flags = 0;
    return B_OK;
}
