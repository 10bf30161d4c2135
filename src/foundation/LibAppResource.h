// LibAppResource: the application file (or another file) as a resource store, with files
// packed into it as zip archives (type 'RAWT', id and name chosen by the caller; the help
// uses id 2002, "kv:help"). Changes are written when AddEntry or CopyResource ends and
// when the store is destroyed (Resources.h: written beside, renamed over, never in place).
#pragma once

#include "kits/storage/File.h"
#include "kits/storage/Resources.h"

class LibAppResource : public BResources {
public:
    // The running application's file; openMode 0 reads, 2 reads and writes.
    explicit LibAppResource(const unsigned long& openMode);
    // The file at path; nothing is opened for a path that is not a valid entry.
    LibAppResource(const char* path, const unsigned long& openMode);
    ~LibAppResource() override;

    // Zips file at level (its leaf as the member) and stores the archive as ('RAWT', id)
    // named name, replacing one of that id. True when it is written to the file.
    bool AddEntry(const char* file, const long& id, const char* name, const int& level);
    // Writes ('RAWT', id) out to destination; with unzip the archive is unpacked in the
    // temporary folder and the member named like the resource is delivered. False when there
    // is no such resource or the scratch file cannot be made; otherwise true, as the help
    // relies on: it finds its member in the temporary folder whatever the delivery did.
    bool ExtractEntry(const long& id, const char* destination, bool unzip);
    // A copy of the 'CSTR' resource id the caller frees with free(); null when there is
    // none or it is empty.
    char* FindString(const long& id);
    // Copies (type, id), data and name, into target, replacing one there. True unless the
    // target refused it; nothing happens when this store has none.
    bool CopyResource(const long& id, const unsigned long& type, LibAppResource& target);

private:
    BFile fFile;
};
