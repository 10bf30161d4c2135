// Small utilities: the login name, byte counts as text and back, bitmaps as pictures and
// the secondary mouse button.
#pragma once

#include "foundation/LibString.h"
#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"

class BBitmap;
class BPicture;
class BView;

// getlogin(), else the user entry of the real user id, else empty.
LibString LibGetLogin();
// "%.*f %s" with digits decimals: MB above 1048576 bytes, KB above 1024, else bytes.
void LibBytesToString(const unsigned long& bytes, LibString& text, int digits);
// The number before the first space times 1024 for "KB", 1048576 for "MB", 1 for "bytes"
// (units compared exactly), truncated; 0 for any other unit, and for a negative number.
// A number that cannot be read gives 0 and a line on standard error.
unsigned long LibStringToBytes(const char* text);
// A new picture, owned by the caller, that draws bitmap at the origin (recorded in a view
// of an off-screen bitmap of the same bounds and colour space); null for no bitmap.
BPicture* LibBitmapToPicture(BBitmap* bitmap);
// The same for raw pixels: bits must hold a whole bitmap of bounds and space, that is
// BitsLength() bytes, rows padded as BBitmap pads them. Null when the bitmap cannot be made.
BPicture* LibBitmapToPicture(BRect bounds, const void* bits, const color_space& space);
// True when the view's mouse buttons are now exactly the secondary one.
bool LibIsMouseButton3(BView* view);
