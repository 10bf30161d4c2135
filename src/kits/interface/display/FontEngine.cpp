/*
 * Turns a BFont into a cairo scaled font in two cached steps: fontconfig picks a face for family
 * and style, then size, shear and rotation make the scaled font. Measuring uses the same path with
 * rotation left out, so widths and heights are those of upright text. The caches are shared by all
 * threads behind one mutex, and entries are not removed, which lets callers use the returned
 * pointers after the lock is released.
 */
#include "kits/interface/display/FontEngine.h"

#include "kits/interface/display/DrawableText.h"
#include "kits/interface/display/LeakSuppressions.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace display {

namespace {

struct FaceKey {
    std::string family;
    std::string style;
    bool operator<(const FaceKey& k) const
    {
        return std::tie(family, style) < std::tie(k.family, k.style);
    }
};

// Comparing the face by its pointer works because the face cache hands out one pointer per family
// and style and keeps it.
struct ScaledKey {
    cairo_font_face_t* face;
    float size;
    float shear;
    float rotation;
    bool operator<(const ScaledKey& k) const
    {
        return std::tie(face, size, shear, rotation) <
               std::tie(k.face, k.size, k.shear, k.rotation);
    }
};

// On the heap and never freed: windows may still draw while the process ends and
// static objects go away.
struct Caches {
    // Guards the three containers below. It is not recursive, so code that holds it must not call
    // a method that locks it again.
    std::mutex lock;
    std::map<FaceKey, cairo_font_face_t*> faces;
    std::map<ScaledKey, cairo_scaled_font_t*> scaled;
    std::vector<std::string> families;
};

Caches& Cache()
{
    static Caches* caches = new Caches();
    return *caches;
}

} // namespace

FontEngine& FontEngine::Get()
{
    static FontEngine* engine = new FontEngine();
    return *engine;
}

FontEngine::FontEngine() : fOptions(cairo_font_options_create())
{
    KeepLeakSuppressions();
    FcInit();
    cairo_font_options_set_antialias(fOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_subpixel_order(fOptions, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_font_options_set_hint_style(fOptions, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fOptions, CAIRO_HINT_METRICS_ON);
}

// Looks the face up by the requested names, not the matched ones, so two requests that fontconfig
// answers with the same font still get separate entries.
cairo_font_face_t* FontEngine::Face(const char* family, const char* style)
{
    // Called with the cache locked.
    FaceKey key{family, style};
    auto found = Cache().faces.find(key);
    if (found != Cache().faces.end())
        return found->second;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (style[0] != '\0')
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    // FcFontMatch expects both substitutions to have run on the pattern, the configured rules
    // first and then the defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // With no match at all, an empty pattern leaves the choice of font to cairo.
    if (match == nullptr)
        match = FcPatternCreate();
    // The same rendering on every machine: the desktop's font settings do not apply.
    FcPatternDel(match, FC_ANTIALIAS);
    FcPatternAddBool(match, FC_ANTIALIAS, FcTrue);
    FcPatternDel(match, FC_RGBA);
    FcPatternAddInteger(match, FC_RGBA, FC_RGBA_NONE);
    FcPatternDel(match, FC_HINT_STYLE);
    FcPatternAddInteger(match, FC_HINT_STYLE, FC_HINT_SLIGHT);
    FcPatternDel(match, FC_EMBEDDED_BITMAP);
    FcPatternAddBool(match, FC_EMBEDDED_BITMAP, FcFalse);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    Cache().faces.emplace(key, face);
    return face;
}

cairo_scaled_font_t* FontEngine::ScaledFont(const BFont& font, bool rotated)
{
    font_family family;
    font_style style;
    font.GetFamilyAndStyle(&family, &style);
    // A size of 0 would give a matrix that cannot be inverted, which cairo rejects with a font in
    // an error state.
    float size = std::max(font.Size(), 0.1f);
    float rotation = rotated ? font.Rotation() : 0;

    std::lock_guard<std::mutex> lock(Cache().lock);
    cairo_font_face_t* face = Face(family, style);
    ScaledKey key{face, size, font.Shear(), rotation};
    auto found = Cache().scaled.find(key);
    if (found != Cache().scaled.end())
        return found->second;

    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    if (font.Shear() != 90) {
        // Shear is the angle of the vertical strokes; 90 is upright.
        double slant = std::tan((90.0 - font.Shear()) * M_PI / 180.0);
        cairo_matrix_t shear;
        cairo_matrix_init(&shear, 1, 0, -slant, 1, 0, 0);
        // cairo applies the first factor first, so the glyph is sheared at unit size and then
        // scaled. At a shear of 80 the slant is tan 10°, about 0.176, which moves the top of a
        // glyph 10 units high about 1.8 units to the right.
        cairo_matrix_multiply(&fontMatrix, &shear, &fontMatrix);
    }
    if (rotation != 0) {
        // Counter-clockwise on a screen whose y axis points down.
        cairo_matrix_t turn;
        cairo_matrix_init_rotate(&turn, -rotation * M_PI / 180.0);
        cairo_matrix_multiply(&fontMatrix, &fontMatrix, &turn);
    }
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, fOptions);
    Cache().scaled.emplace(key, scaled);
    return scaled;
}

// Returns the advance, not the inked width, so trailing spaces count. Null or empty text has width
// 0.
float FontEngine::StringWidth(const BFont& font, const char* string, int32 length)
{
    if (string == nullptr || length <= 0)
        return 0;
    cairo_scaled_font_t* scaled = Get().ScaledFont(font, false);
    const CairoText text(string, size_t(length));
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled, text.c_str(), &extents);
    return static_cast<float>(extents.x_advance);
}

void FontEngine::GetHeight(const BFont& font, font_height* height)
{
    cairo_scaled_font_t* scaled = Get().ScaledFont(font, false);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    height->ascent = static_cast<float>(extents.ascent);
    height->descent = static_cast<float>(extents.descent);
    // Leading is what the line height adds to ascent and descent. Fonts whose height is less than
    // their sum get 0, not a negative gap.
    height->leading =
        static_cast<float>(std::max(0.0, extents.height - extents.ascent - extents.descent));
}

// Takes a narrow and a wide letter as the test: equal advances for both count as fixed width.
bool FontEngine::IsFixed(const BFont& font)
{
    return StringWidth(font, "i", 1) == StringWidth(font, "W", 1);
}

int32 FontEngine::CountFamilies()
{
    std::lock_guard<std::mutex> lock(Cache().lock);
    // The list is built on first use and then kept. While it is empty, each call asks fontconfig
    // again.
    if (Cache().families.empty()) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        if (set != nullptr) {
            for (int i = 0; i < set->nfont; i++) {
                FcChar8* name = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                    Cache().families.emplace_back(reinterpret_cast<const char*>(name));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        std::sort(Cache().families.begin(), Cache().families.end());
        // std::unique drops only neighbouring duplicates, so the sort has to come first.
        Cache().families.erase(std::unique(Cache().families.begin(), Cache().families.end()),
                               Cache().families.end());
    }
    return static_cast<int32>(Cache().families.size());
}

bool FontEngine::FamilyAt(int32 index, font_family* name)
{
    // CountFamilies fills the list and takes the lock itself, so it must return before this method
    // locks.
    int32 count = CountFamilies();
    if (index < 0 || index >= count)
        return false;
    std::lock_guard<std::mutex> lock(Cache().lock);
    std::strncpy(*name, Cache().families[index].c_str(), sizeof(font_family) - 1);
    (*name)[sizeof(font_family) - 1] = '\0';
    return true;
}

} // namespace display
