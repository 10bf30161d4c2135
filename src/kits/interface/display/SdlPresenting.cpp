// The SDL2 backend: presenting pixels, the pointer, the clipboard and the pointer grab.
#include "kits/interface/display/SdlBackend.h"

#include <algorithm>
#include <cstring>

namespace display {

// -- Presenting ----------------------------------------------------------------------

void SdlBackend::Copy(int32 id, const PixelSource& source, const BRegion& area)
{
    SDL_Window* window = Find(id);
    if (window == nullptr || source.data == nullptr)
        return;
    // Fetched each time: a resize replaces the surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    int width = std::min(source.width, surface->w);
    int height = std::min(source.height, surface->h);
    Uint32 format = surface->format->format;
    // Cairo's RGB24 is 32-bit xRGB in native order, SDL's RGB888 (ARGB8888 with the
    // alpha ignored); anything else is converted.
    bool same = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    int bytesPerPixel = surface->format->BytesPerPixel;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    uint8* target = static_cast<uint8*>(surface->pixels);
    for (int32 i = 0; i < area.CountRects(); i++) {
        BRect r = area.RectAt(i) & BRect(0, 0, width - 1, height - 1);
        if (!r.IsValid())
            continue;
        int x = int(r.left);
        int y = int(r.top);
        int w = int(r.right) - x + 1;
        int h = int(r.bottom) - y + 1;
        const uint8* from = source.data + y * source.stride + x * 4;
        uint8* to = target + y * surface->pitch + x * bytesPerPixel;
        if (same) {
            for (int row = 0; row < h; row++)
                std::memcpy(to + row * surface->pitch, from + row * source.stride, size_t(w) * 4);
        } else {
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, source.stride, format, to,
                              surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

void SdlBackend::Show(int32 id, const BRegion& area)
{
    SDL_Window* window = Find(id);
    if (window == nullptr)
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    std::vector<SDL_Rect> rects;
    BRect bounds(0, 0, surface->w - 1, surface->h - 1);
    for (int32 i = 0; i < area.CountRects(); i++) {
        BRect r = area.RectAt(i) & bounds;
        if (r.IsValid())
            rects.push_back(SDL_Rect{int(r.left), int(r.top), int(r.right - r.left) + 1,
                                     int(r.bottom - r.top) + 1});
    }
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

// -- The pointer ---------------------------------------------------------------------

void SdlBackend::SetCursor(const std::shared_ptr<CursorImage>& image)
{
    if (image == fCursorImage || (image && fCursorImage && *image == *fCursorImage))
        return;
    SDL_Cursor* cursor = nullptr;
    if (image != nullptr && !image->systemDefault)
        cursor = SDL_CreateCursor(image->data, image->mask, 16, 16, image->hotX, image->hotY);
    SDL_SetCursor(cursor != nullptr ? cursor : SDL_GetDefaultCursor());
    if (fCursor != nullptr)
        SDL_FreeCursor(fCursor);
    fCursor = cursor;
    fCursorImage = image;
}

void SdlBackend::SetCursorVisible(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// -- The clipboard and the pointer grab ----------------------------------------------

void SdlBackend::SetClipboardText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

std::string SdlBackend::ClipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

// SDL grabs through the window that has the keyboard; without one (nothing of ours is
// active) the grab is refused and only our own windows report the pointer.
void SdlBackend::CaptureMouse(bool capture)
{
    fCaptureWanted = capture;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

} // namespace display
