// ComparisonStore: the stored result sets of other machines, "kv:benchmark", as one
// flattened message in a per-user data file. The executable's own attributes cannot hold
// it: ext4 keeps all of a file's attributes within one 4 KiB block.
//
// Reading takes the first of these files that exists: $XDG_DATA_HOME/pulsarion/<name>
// (default ~/.local/share), then <dir>/pulsarion/<name> for each dir of $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share), where a package may ship comparison data. A file
// that is damaged, truncated or not a message reads as an empty store; it never crashes.
// Writing always goes to $XDG_DATA_HOME, atomically: a temporary file in the same folder,
// synced, then renamed over the old one, so a reader or a second writer at the same time
// sees one whole store or the other, never a mix.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

class BMessage;

class ComparisonStore {
public:
    static constexpr const char* kDefaultName = "kv:benchmark";
    // Larger files are taken for damage.
    static constexpr off_t kMaxSize = 64 << 20;

    explicit ComparisonStore(const char* name = kDefaultName);
    virtual ~ComparisonStore();

    // The stored message; false (message emptied) when nothing readable is stored.
    bool Read(BMessage& message) const;
    // What Read does once the store is open: the message of a regular file of at most
    // kMaxSize bytes; false (message emptied) for anything else.
    static bool ReadFrom(int fd, BMessage& message);
    bool Write(const BMessage& message) const;

    // Where Read found the store (empty when nowhere) and where Write puts it.
    LibString ReadPath() const;
    LibString WritePath() const;

private:
    LibString fName;
};
