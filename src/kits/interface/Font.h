// Fonts: family, style, size, rotation and the metrics of text in them.
#pragma once

#include "kits/interface/InterfaceDefs.h"
#include "platform/SupportDefs.h"

// Which properties BView::SetFont takes from the font it is given.
enum : uint32 {
    B_FONT_FAMILY_AND_STYLE = 0x00000001,
    B_FONT_SIZE = 0x00000002,
    B_FONT_SHEAR = 0x00000004,
    B_FONT_ROTATION = 0x00000008,
    B_FONT_SPACING = 0x00000010,
    B_FONT_ENCODING = 0x00000020,
    B_FONT_FACE = 0x00000040,
    B_FONT_FLAGS = 0x00000080,
    B_FONT_ALL = 0x000000ff,
};

// Faces.
enum : uint16 {
    B_ITALIC_FACE = 0x0001,
    B_UNDERSCORE_FACE = 0x0002,
    B_NEGATIVE_FACE = 0x0004,
    B_OUTLINED_FACE = 0x0008,
    B_STRIKEOUT_FACE = 0x0010,
    B_BOLD_FACE = 0x0020,
    B_REGULAR_FACE = 0x0040,
};

enum : uint8 {
    B_CHAR_SPACING = 0,
    B_STRING_SPACING = 1,
    B_BITMAP_SPACING = 2,
    B_FIXED_SPACING = 3,
};

enum : uint8 { B_UNICODE_UTF8 = 0 };

enum font_direction { B_FONT_LEFT_TO_RIGHT = 0, B_FONT_RIGHT_TO_LEFT = 1 };

struct font_height {
    float ascent;
    float descent;
    float leading;
};

class BFont {
public:
    // A copy of be_plain_font.
    BFont();
    BFont(const BFont& font) = default;
    explicit BFont(const BFont* font);
    BFont& operator=(const BFont& font) = default;

    // The system fonts are built from fixed values, before anything else runs.
    constexpr BFont(const char* family, const char* style, float size, uint16 face)
        : fSize(size), fFace(face)
    {
        CopyName(fFamily, family);
        CopyName(fStyle, style);
    }

    status_t SetFamilyAndStyle(const font_family family, const font_style style);
    void SetFamilyAndFace(const font_family family, uint16 face);
    void GetFamilyAndStyle(font_family* family, font_style* style) const;

    void SetSize(float size);
    float Size() const { return fSize; }
    void SetShear(float shear);
    float Shear() const { return fShear; }
    // Degrees, counter-clockwise.
    void SetRotation(float rotation) { fRotation = rotation; }
    float Rotation() const { return fRotation; }
    void SetSpacing(uint8 spacing) { fSpacing = spacing; }
    uint8 Spacing() const { return fSpacing; }
    void SetEncoding(uint8 encoding) { fEncoding = encoding; }
    uint8 Encoding() const { return fEncoding; }
    // Bold or regular picks the style; the other face bits are kept but not drawn.
    void SetFace(uint16 face);
    uint16 Face() const { return fFace; }
    void SetFlags(uint32 flags) { fFlags = flags; }
    uint32 Flags() const { return fFlags; }
    font_direction Direction() const { return B_FONT_LEFT_TO_RIGHT; }
    bool IsFixed() const;

    // The advance of the text in this font, ignoring rotation.
    float StringWidth(const char* string) const;
    float StringWidth(const char* string, int32 length) const;
    void GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
                         float widthArray[]) const;
    void GetHeight(font_height* height) const;

    // Copies the properties named by mask from another font.
    void SetFrom(const BFont& font, uint32 mask);

    bool operator==(const BFont& font) const;
    bool operator!=(const BFont& font) const { return !(*this == font); }

    void PrintToStream() const;

private:
    static constexpr void CopyName(char* to, const char* from)
    {
        int i = 0;
        for (; from != nullptr && from[i] != '\0' && i < 63; i++)
            to[i] = from[i];
        for (; i < 64; i++)
            to[i] = '\0';
    }

    font_family fFamily{};
    font_style fStyle{};
    float fSize = 10;
    float fShear = 90;
    float fRotation = 0;
    uint32 fFlags = 0;
    uint16 fFace = B_REGULAR_FACE;
    uint8 fSpacing = B_BITMAP_SPACING;
    uint8 fEncoding = B_UNICODE_UTF8;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

int32 count_font_families();
status_t get_font_family(int32 index, font_family* name, uint32* flags = nullptr);
