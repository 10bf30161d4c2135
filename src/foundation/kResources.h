// kResources: the running application's file as a store of named strings ('CSTR') and
// bitmaps ('BBMP', a flattened BBitmap archive).
#pragma once

#include "foundation/LibString.h"
#include "kits/storage/Resources.h"

class BBitmap;

class kResources : public BResources {
public:
    // openMode 0 reads, 2 reads and writes.
    explicit kResources(const unsigned long& openMode);
    ~kResources() override;

    // Empty when there is none.
    LibString GetString(const char* name);
    bool HasString(const char* name);
    // Stores text and its zero byte under name: a string of that name is replaced in
    // place (keeping its id), otherwise a new one takes GetNextId('CSTR'). True when written.
    bool SetString(const char* name, const char* text);
    // The smallest id, from 0, that no resource of type uses.
    int32 GetNextId(const unsigned long& type);
    // A new bitmap from the 'BBMP' resource name, owned by the caller; null when there is
    // none or it is damaged. Defined by the window library (src/interface), which has the
    // bitmaps: only what links it may call this.
    BBitmap* GetBitmap(const char* name);
    // Writes any changes and releases the file.
    void Close();
};
