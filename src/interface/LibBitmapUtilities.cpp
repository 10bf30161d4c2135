// The foundation's utilities that draw: bitmaps as pictures and the secondary mouse button.
#include "interface/LibBitmapUtilities.h"

#include "kits/interface/Bitmap.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Picture.h"
#include "kits/interface/View.h"

#include <cstring>

BPicture* LibBitmapToPicture(BBitmap* bitmap)
{
    if (bitmap == NULL || !bitmap->IsValid())
        return NULL;
    BRect bounds = bitmap->Bounds();
    // The view belongs to the off-screen bitmap and goes with it.
    BBitmap offscreen(bounds, bitmap->ColorSpace(), true);
    if (!offscreen.IsValid())
        return NULL;
    BView* view = new BView(bounds, "LibBitmapToPicture", B_FOLLOW_NONE, 0);
    offscreen.AddChild(view);
    // Drawing into the bitmap's view needs the bitmap locked, and the lock covers the whole
    // recording.
    offscreen.Lock();
    // From here the view records its drawing calls into the new picture; EndPicture ends the
    // recording and hands that picture back, which then passes to the caller.
    view->BeginPicture(new BPicture);
    view->DrawBitmap(bitmap, BPoint(0, 0));
    BPicture* picture = view->EndPicture();
    offscreen.Unlock();
    return picture;
}

BPicture* LibBitmapToPicture(BRect bounds, const void* bits, const color_space& space)
{
    if (bits == NULL)
        return NULL;
    BBitmap bitmap(bounds, space);
    if (!bitmap.IsValid())
        return NULL;
    // The length comes from the new bitmap, not from the caller, so a shorter buffer at bits would
    // be read past its end.
    memcpy(bitmap.Bits(), bits, static_cast<size_t>(bitmap.BitsLength()));
    return LibBitmapToPicture(&bitmap);
}

bool LibIsMouseButton3(BView* view)
{
    if (view == NULL)
        return false;
    BPoint where;
    uint32 buttons = 0;
    view->GetMouse(&where, &buttons, false);
    // An exact comparison rather than a bit test: secondary and primary held together give false.
    return buttons == B_SECONDARY_MOUSE_BUTTON;
}
