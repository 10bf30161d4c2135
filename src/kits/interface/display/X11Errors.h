// What the SDL backend does about the X server's error replies.
#pragma once

namespace display {

// Replaces Xlib's default handler, which ends the process on any error reply. A window
// that a wake-up from another thread was sent to can be gone by the time the server
// reads it: that error is expected and dropped. Any other is reported on standard error
// and the program goes on, so that a run in progress is not lost to it.
void KeepGoingOnX11Errors();

} // namespace display
