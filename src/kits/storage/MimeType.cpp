/*
 * Holds the type name class, which checks, splits and compares MIME strings, and the code that
 * finds out and stores a file's type. GuessType settles missing entries, links and folders by
 * lstat and asks the shared libmagic handle about the rest. update_mime_info walks a tree through
 * UpdateTree, and StoreType writes each guess to the entry's BEOS:TYPE attribute by way of BNode.
 * GuessMimeType only reports a guess and stores nothing.
 */
#include "kits/storage/MimeType.h"

#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/Node.h"
#include "kits/storage/StorageUtil.h"

#include <cctype>
#include <cstring>
#include <magic.h>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>

namespace {

// libmagic's handle is not thread-safe: one handle, used under a lock, closed at exit.
class Magic {
public:
    // Runs at exit, when the static in SharedMagic is destroyed.
    ~Magic()
    {
        if (fCookie != NULL)
            magic_close(fCookie);
    }

    // Answers an empty string when libmagic cannot be set up or cannot tell; GuessType turns that
    // into the generic file type.
    std::string TypeOf(const std::string& path)
    {
        std::lock_guard<std::mutex> hold(fLock);
        // The database is loaded on first use, and only one attempt is made: after a failure
        // fCookie stays NULL and each later call gives up at once.
        if (!fTried) {
            fTried = true;
            // MAGIC_ERROR makes a file that cannot be read come back as NULL; without it the error
            // text would be returned as if it were a type.
            fCookie = magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR);
            if (fCookie != NULL && magic_load(fCookie, NULL) != 0) {
                magic_close(fCookie);
                fCookie = NULL;
            }
        }
        if (fCookie == NULL)
            return std::string();
        // The text belongs to the handle and is overwritten by the next query, so it is copied
        // while the lock is still held.
        const char* type = magic_file(fCookie, path.c_str());
        return type != NULL ? std::string(type) : std::string();
    }

private:
    std::mutex fLock;
    magic_t fCookie = NULL;
    bool fTried = false;
};

Magic& SharedMagic()
{
    // Built on the first call, which the language makes thread-safe.
    static Magic magic;
    return magic;
}

bool IsSpecial(char c)
{
    return strchr("()<>@,;:\\\"[]?=", c) != NULL;
}

void StoreType(const std::string& path, bool force)
{
    BNode node(path.c_str());
    if (node.InitCheck() != B_OK || node.IsSymLink())
        return;
    if (!force) {
        attr_info info;
        // BNode counts a terminating zero in this attribute's size, so a stored but empty type has
        // size 1 and is replaced, while "text/plain" has size 11 and is kept.
        if (node.GetAttrInfo("BEOS:TYPE", &info) == B_OK && info.size > 1)
            return;
    }
    std::string type = storage::GuessType(path);
    // The result is dropped on purpose of the walk: an entry that cannot hold the attribute must
    // not stop the others.
    node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type.c_str(), type.size() + 1);
}

void UpdateTree(const std::string& path, bool recursive, bool force, int depth)
{
    StoreType(path, force);
    struct stat st;
    // lstat does not follow links, so a link to a folder is not entered and cannot lead the walk
    // in a circle. The entry at path has depth 0; one at depth 65 still gets its type but is not
    // descended into.
    if (!recursive || depth > 64 || lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    BDirectory dir(path.c_str());
    BEntry entry;
    while (dir.GetNextEntry(&entry) == B_OK)
        UpdateTree(entry.AbsolutePath(), true, force, depth + 1);
}

} // namespace

namespace storage {

std::string GuessType(const std::string& cleanPath)
{
    struct stat st;
    if (lstat(cleanPath.c_str(), &st) != 0)
        return B_FILE_MIME_TYPE;
    if (S_ISLNK(st.st_mode))
        return B_SYMLINK_MIME_TYPE;
    if (S_ISDIR(st.st_mode))
        return B_DIRECTORY_MIME_TYPE;
    std::string type = SharedMagic().TypeOf(cleanPath);
    if (!BMimeType::IsValid(type.c_str()))
        return B_FILE_MIME_TYPE;
    // libmagic can report a position-independent program as a shared library, so the execute bits
    // decide: mode 0755 makes it an application, 0644 leaves it application/x-sharedlib.
    bool executable = (st.st_mode & 0111) != 0;
    if (type == "application/x-executable" || type == "application/x-pie-executable" ||
        (type == "application/x-sharedlib" && executable))
        return B_APP_MIME_TYPE;
    return type;
}

} // namespace storage

BMimeType::BMimeType() : fStatus(B_NO_INIT) {}

BMimeType::BMimeType(const char* type) : fStatus(B_NO_INIT)
{
    SetTo(type);
}

BMimeType::~BMimeType() {}

status_t BMimeType::SetTo(const char* type)
{
    if (!IsValid(type)) {
        Unset();
        // Set after Unset, which would otherwise leave B_NO_INIT in its place.
        return fStatus = B_BAD_VALUE;
    }
    fType = type;
    return fStatus = B_OK;
}

void BMimeType::Unset()
{
    fType.clear();
    fStatus = B_NO_INIT;
}

status_t BMimeType::InitCheck() const
{
    return fStatus;
}

const char* BMimeType::Type() const
{
    return fStatus == B_OK ? fType.c_str() : NULL;
}

bool BMimeType::IsValid() const
{
    return fStatus == B_OK;
}

bool BMimeType::IsSupertypeOnly() const
{
    return fStatus == B_OK && fType.find('/') == std::string::npos;
}

status_t BMimeType::GetSupertype(BMimeType* supertype) const
{
    if (supertype == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    size_t slash = fType.find('/');
    if (slash == std::string::npos)
        return B_BAD_VALUE;
    // "text/plain" gives "text". A bare supertype has none above it and is answered with
    // B_BAD_VALUE, leaving *supertype as it was.
    return supertype->SetTo(fType.substr(0, slash).c_str());
}

bool BMimeType::Contains(const BMimeType* type) const
{
    if (type == NULL || fStatus != B_OK || type->fStatus != B_OK)
        return false;
    if (*this == *type)
        return true;
    BMimeType super;
    // Works in one direction: "text" contains "text/plain", but "text/plain" does not contain
    // "text".
    return IsSupertypeOnly() && type->GetSupertype(&super) == B_OK && *this == super;
}

bool BMimeType::operator==(const BMimeType& other) const
{
    // An unset type equals nothing, not even another unset one.
    if (fStatus != B_OK || other.fStatus != B_OK)
        return false;
    return strcasecmp(fType.c_str(), other.fType.c_str()) == 0;
}

bool BMimeType::operator==(const char* type) const
{
    return fStatus == B_OK && type != NULL && strcasecmp(fType.c_str(), type) == 0;
}

status_t BMimeType::GetPreferredApp(char* signature, app_verb verb) const
{
    if (signature == NULL)
        return B_BAD_VALUE;
    signature[0] = '\0';
    return fStatus == B_OK ? B_ENTRY_NOT_FOUND : B_NO_INIT;
}

bool BMimeType::IsValid(const char* type)
{
    if (type == NULL || type[0] == '\0' || type[0] == '/')
        return false;
    size_t length = strlen(type);
    if (length >= B_MIME_TYPE_LENGTH)
        return false;
    int slashes = 0;
    for (size_t i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(type[i]);
        if (c == '/') {
            // Refuses a second slash, as in "a/b/c", and one at the end, as in "text/". A leading
            // slash was refused above.
            if (++slashes > 1 || i + 1 == length)
                return false;
            continue;
        }
        // Rules out control characters, the space, DEL and all bytes beyond ASCII.
        if (c <= ' ' || c >= 0x7f || IsSpecial(static_cast<char>(c)))
            return false;
    }
    return true;
}

status_t BMimeType::GuessMimeType(const char* path, BMimeType* type)
{
    if (path == NULL || type == NULL)
        return B_BAD_VALUE;
    BEntry entry(path);
    if (entry.InitCheck() != B_OK || !entry.Exists())
        return B_ENTRY_NOT_FOUND;
    // Goes by content alone; a type already stored on the file is not looked at.
    return type->SetTo(storage::GuessType(entry.AbsolutePath()).c_str());
}

status_t update_mime_info(const char* path, int recursive, bool synchronous, int32 force)
{
    BEntry entry(path);
    if (entry.InitCheck() != B_OK)
        return entry.InitCheck();
    if (!entry.Exists())
        return B_ENTRY_NOT_FOUND;
    // Failures inside the walk are not reported: B_OK means that the entry existed when the walk
    // began.
    UpdateTree(entry.AbsolutePath(), recursive != 0, force != 0, 0);
    return B_OK;
}
