// The utilities that need the interface kit: bitmaps as pictures and the secondary mouse
// button. The rest of the utilities are in foundation/LibUtilities.h.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"

class BBitmap;
class BPicture;
class BView;

// A new picture, owned by the caller, that draws bitmap at the origin (recorded in a view
// of an off-screen bitmap of the same bounds and colour space); null for no bitmap.
BPicture* LibBitmapToPicture(BBitmap* bitmap);
// The same for raw pixels: bits must hold a whole bitmap of bounds and space, that is
// BitsLength() bytes, rows padded as BBitmap pads them. Null when the bitmap cannot be made.
BPicture* LibBitmapToPicture(BRect bounds, const void* bits, const color_space& space);
// True when the view's mouse buttons are now exactly the secondary one.
bool LibIsMouseButton3(BView* view);
