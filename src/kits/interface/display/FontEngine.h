// Fonts through fontconfig and cairo: faces by family and style, scaled fonts by size,
// shear and rotation. Shared by every thread; everything it hands out lives until exit.
#pragma once

#include "kits/interface/Font.h"

#include <cairo.h>

namespace display {

class FontEngine {
public:
    static FontEngine& Get();

    // The scaled font for drawing the BFont (with its rotation) or for measuring it
    // (upright). Never null: a missing family falls back to fontconfig's choice.
    cairo_scaled_font_t* ScaledFont(const BFont& font, bool rotated);

    // The options every scaled font uses: grey antialiasing, slight hinting, whole-pixel
    // advances (so that string widths are what BeOS code expects).
    const cairo_font_options_t* Options() const { return fOptions; }

    static float StringWidth(const BFont& font, const char* string, int32 length);
    static void GetHeight(const BFont& font, font_height* height);
    static bool IsFixed(const BFont& font);

    int32 CountFamilies();
    bool FamilyAt(int32 index, font_family* name);

private:
    FontEngine();
    cairo_font_face_t* Face(const char* family, const char* style);

    cairo_font_options_t* fOptions;
};

} // namespace display
