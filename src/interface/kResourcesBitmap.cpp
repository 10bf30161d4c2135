// kResources::GetBitmap lives in the window library: a bitmap needs the interface kit.
#include "foundation/kResources.h"

#include "kits/app/Message.h"
#include "kits/interface/Bitmap.h"

BBitmap* kResources::GetBitmap(const char* name)
{
    size_t size = 0;
    const void* data = LoadResource('BBMP', name, &size);
    if (data == NULL)
        return NULL;
    BMessage archive;
    if (archive.Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(size)) != B_OK)
        return NULL;
    BBitmap* bitmap = new BBitmap(&archive);
    if (!bitmap->IsValid()) {
        delete bitmap;
        return NULL;
    }
    return bitmap;
}
