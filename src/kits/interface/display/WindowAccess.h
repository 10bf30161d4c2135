// For tests and tools: looking into a window's backing store and feeding input to the
// display server as a backend would. Not part of the BeOS interface.
#pragma once

#include "kits/interface/display/InputEvent.h"
#include "platform/SupportDefs.h"

class BWindow;

namespace display {

// The display server's id of the window's OS window.
int32 ServerWindowId(BWindow* window);
// A pixel of the backing store as 0xRRGGBB; the window must be locked by the caller.
uint32 BackingPixel(BWindow* window, int32 x, int32 y);
// Writes the backing store as PNG; locks the window itself.
bool WriteWindowPng(BWindow* window, const char* path);
// Injects an event for the window (its id is filled in) and waits until the server
// has delivered it.
void InjectEvent(BWindow* window, InputEvent event);
// Returns once the server has delivered what it had and the window has handled its
// queue, drawn its damage and presented it.
void Settle(BWindow* window);
// The name of the backend in use: "headless", "sdl2-x11", "sdl2-wayland".
const char* BackendName();

} // namespace display
