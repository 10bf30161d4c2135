/*
 * Reaches through a window's host to its backing store and passes input to the display server.
 * Input goes through the server's own path, and the Sync calls turn that asynchronous delivery
 * into something a caller can wait for.
 */
#include "kits/interface/display/WindowAccess.h"

#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/WindowHost.h"

namespace display {

int32 ServerWindowId(BWindow* window)
{
    return window->fHost->Id();
}

uint32 BackingPixel(BWindow* window, int32 x, int32 y)
{
    cairo_surface_t* surface = window->fHost->Surface();
    cairo_surface_flush(surface);
    // A point outside the surface reads as 0, which is also what black gives.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    const uint8* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row is found before the cast to pixels; the mask drops the
    // unused top byte.
    return reinterpret_cast<const uint32*>(data + y * stride)[x] & 0xffffff;
}

bool WriteWindowPng(BWindow* window, const char* path)
{
    if (!window->Lock())
        return false;
    bool ok = window->fHost->WritePng(path);
    window->Unlock();
    return ok;
}

void InjectEvent(BWindow* window, InputEvent event)
{
    event.window = ServerWindowId(window);
    DisplayServer& server = DisplayServer::Get();
    server.InjectEvent(event);
    server.Sync();
}

void Settle(BWindow* window)
{
    DisplayServer::Get().Sync();
    // The window answers after what was queued before, once it has drawn it.
    BMessage reply;
    // Asking for a reply makes this send wait for the window's answer.
    BMessenger(window).SendMessage(kMsgSettle, &reply);
}

const char* BackendName()
{
    return DisplayServer::Get().BackendName();
}

} // namespace display
