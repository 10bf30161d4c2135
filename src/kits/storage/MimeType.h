// File types. A type is "supertype/subtype" or a bare supertype, compared without regard
// to case. There is no type database on Linux: which program opens what is the desktop's
// business (xdg-open), so GetPreferredApp finds nothing and callers fall back to the
// platform's own programs, which the roster maps to the desktop's.
//
// A file's type is what it says of itself (its "user.mime_type" attribute, see Node.h),
// else what libmagic recognises in it. Folders, links and ELF executables get the
// platform's own names for them, below.
#pragma once

#include "kits/storage/StorageDefs.h"
#include "platform/SupportDefs.h"

#include <string>

#define B_DIRECTORY_MIME_TYPE "application/x-vnd.Be-directory"
#define B_APP_MIME_TYPE "application/x-vnd.Be-elfexecutable"
#define B_SYMLINK_MIME_TYPE "application/x-vnd.Be-symlink"
#define B_FILE_MIME_TYPE "application/octet-stream"

class BMimeType {
public:
    BMimeType();
    explicit BMimeType(const char* type);
    virtual ~BMimeType();

    // B_BAD_VALUE for a type that is not valid.
    status_t SetTo(const char* type);
    void Unset();
    status_t InitCheck() const;

    const char* Type() const;
    bool IsValid() const;
    bool IsSupertypeOnly() const;
    status_t GetSupertype(BMimeType* supertype) const;
    // This type is type, or type's supertype.
    bool Contains(const BMimeType* type) const;

    bool operator==(const BMimeType& other) const;
    bool operator==(const char* type) const;

    // No database: B_ENTRY_NOT_FOUND, the signature emptied.
    status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;

    // At most B_MIME_TYPE_LENGTH - 1 bytes of printable ASCII, a supertype, at most one
    // slash and a non-empty subtype after it, none of the MIME special characters.
    static bool IsValid(const char* type);
    // What the content of the file at path says it is.
    static status_t GuessMimeType(const char* path, BMimeType* type);

private:
    std::string fType;
    status_t fStatus;
};

// Determines the type of the entry at path and stores it as the entry's type; with force
// even when it has one; with recursive for everything inside a folder too. Entries that
// cannot keep a type (links, file systems without user attributes) are passed over.
// B_ENTRY_NOT_FOUND for a missing path. Always synchronous.
status_t update_mime_info(const char* path, int recursive, bool synchronous, int32 force);

namespace storage {
// The type the content of the entry at cleanPath suggests (a link is not followed).
std::string GuessType(const std::string& cleanPath);
} // namespace storage
