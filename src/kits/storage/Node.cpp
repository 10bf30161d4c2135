// [SECTION] Attribute names and values on disk (user.<name>, type code in front)
// [SECTION] Setting up and stat
// [SECTION] Attributes: values, reading, writing, listing
#include "kits/storage/Node.h"

#include "kits/support/TypeConstants.h"
#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/StorageDefs.h"
#include "kits/storage/StorageUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Keeps a node's typed attributes in extended attributes and tracks which file, folder or link
// they belong to. The SetTo calls turn their argument into a clean absolute path and end in
// SetToPath, which records the path, an optional descriptor and whether the node is a link. The
// attribute calls map the name to its extended attribute, fetch or store the bytes through
// GetValue, SetValue and DropValue, and convert them with DecodeAttrValue and EncodeAttrValue.
// System calls go through the descriptor when there is one, else through the path without
// following a link. Name listing works on a snapshot held until RewindAttrs, Unset or a new SetTo.
const char kUserPrefix[] = "user.";
const char kTypeAttr[] = "BEOS:TYPE";
const char kTypeXattr[] = "user.mime_type";
// What the kernel allows for a name, "user." included.
const size_t kMaxXattrName = 255;

status_t XattrError(int error)
{
    // ENOTSUP: the file system has no user attributes; E2BIG: the value is larger than
    // the file system takes.
    if (error == E2BIG)
        return B_DEVICE_FULL;
    return storage::StatusFromErrno(error);
}

bool IsTypeXattr(const std::string& xattr)
{
    return xattr == kTypeXattr;
}

} // namespace

namespace storage {

// An empty result means the name cannot be used, and callers turn it into B_BAD_VALUE. With the
// five bytes of "user." in front, a name may have up to 250 bytes. The name "mime_type" leads to
// the same extended attribute as "BEOS:TYPE".
std::string AttrXattrName(const char* name)
{
    if (name == NULL || name[0] == '\0')
        return std::string();
    if (strcmp(name, kTypeAttr) == 0)
        return kTypeXattr;
    std::string xattr = std::string(kUserPrefix) + name;
    return xattr.size() <= kMaxXattrName ? xattr : std::string();
}

void DecodeAttrValue(const std::string& xattr, const std::string& value, type_code* type,
                     std::string* data)
{
    // The file type is stored as bare text, so the type code is supplied here and a zero byte is
    // added: a stored "text/plain" of 10 bytes reads as 11. Text after an embedded zero is
    // dropped.
    if (IsTypeXattr(xattr)) {
        *type = B_MIME_STRING_TYPE;
        *data = value.substr(0, value.find('\0'));
        data->push_back('\0');
        return;
    }
    // Fewer than four bytes cannot hold a type code. Exactly four bytes are a typed attribute with
    // empty data.
    if (value.size() < 4) {
        *type = B_RAW_TYPE;
        *data = value;
        return;
    }
    // The bytes must be unsigned: a plain char of 0x80 or more may be negative and would spread
    // ones over the higher bits. Bytes 4D 49 4D 53 give 0x4D494D53, which is 'MIMS'.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(value.data());
    *type = (type_code(b[0]) << 24) | (type_code(b[1]) << 16) | (type_code(b[2]) << 8) | b[3];
    *data = value.substr(4);
}

std::string EncodeAttrValue(const std::string& xattr, type_code type, const std::string& data)
{
    // The type argument is not stored for the file type, and the text ends at its first zero byte,
    // which takes off the terminator that DecodeAttrValue adds.
    if (IsTypeXattr(xattr))
        return data.substr(0, data.find('\0'));
    std::string value(4, '\0');
    value[0] = static_cast<char>(type >> 24);
    value[1] = static_cast<char>(type >> 16);
    value[2] = static_cast<char>(type >> 8);
    value[3] = static_cast<char>(type);
    return value + data;
}

std::vector<std::string> AttrNamesOfXattrList(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find('\0', at);
        // A last name without its zero byte runs to the end of the list; at then passes the size
        // and the loop stops.
        if (end == std::string::npos)
            end = list.size();
        const std::string xattr = list.substr(at, end - at);
        at = end + 1;
        // This test must come before the prefix test, since the file type's attribute also starts
        // with "user." and would otherwise be listed as "mime_type". A list of "user.a",
        // "security.b" and "user.mime_type" gives "a" and "BEOS:TYPE".
        if (IsTypeXattr(xattr))
            names.push_back(kTypeAttr);
        else if (xattr.compare(0, strlen(kUserPrefix), kUserPrefix) == 0)
            names.push_back(xattr.substr(strlen(kUserPrefix)));
    }
    return names;
}

} // namespace storage

using storage::AttrXattrName;
using storage::DecodeAttrValue;
using storage::EncodeAttrValue;

BNode::BNode() : fFd(-1), fStatus(B_NO_INIT), fIsLink(false), fNextAttr(0), fAttrsRead(false) {}

// The descriptor is not shared, because its owner may close it; the copy reaches the node by path.
// Its attribute listing starts afresh.
BNode::BNode(const BNode& other)
    : fFd(-1), fPath(other.fPath), fStatus(other.fStatus), fIsLink(other.fIsLink), fNextAttr(0),
      fAttrsRead(false)
{
}

// The result of SetTo is kept in fStatus, so callers learn of a failure from InitCheck. The
// members are initialised first because SetTo calls Unset, which here is BNode's own, not a
// subclass's.
BNode::BNode(const entry_ref* ref) : BNode()
{
    SetTo(ref);
}

BNode::BNode(const BEntry* entry) : BNode()
{
    SetTo(entry);
}

BNode::BNode(const char* path) : BNode()
{
    SetTo(path);
}

BNode::BNode(const BDirectory* dir, const char* path) : BNode()
{
    SetTo(dir, path);
}

// Does not close fFd: the subclass that opened the descriptor owns it.
BNode::~BNode() {}

status_t BNode::InitCheck() const
{
    return fStatus;
}

status_t BNode::SetTo(const entry_ref* ref)
{
    BEntry entry(ref);
    return SetTo(&entry);
}

status_t BNode::SetTo(const BEntry* entry)
{
    if (entry == NULL || entry->InitCheck() != B_OK) {
        Unset();
        return fStatus = entry == NULL ? B_BAD_VALUE : entry->InitCheck();
    }
    std::string path = entry->AbsolutePath();
    return SetTo(path.c_str());
}

status_t BNode::SetTo(const char* path)
{
    // The path is cleaned into a copy before Unset, because the caller may pass a pointer into
    // this node's own fPath, which Unset clears.
    std::string clean = path != NULL && path[0] != '\0' ? storage::CleanPath(path) : "";
    Unset();
    if (clean.empty())
        return fStatus = B_BAD_VALUE;
    return SetToPath(clean, -1);
}

status_t BNode::SetTo(const BDirectory* dir, const char* path)
{
    // Resolved before Unset, since dir may be this very object and its path would be gone
    // afterwards.
    std::string resolved = Resolve(dir, path);
    Unset();
    if (resolved.empty())
        return fStatus = B_BAD_VALUE;
    return SetToPath(resolved, -1);
}

// An empty string signals failure. An absolute path does not look at dir, which may then be null
// or unset; a relative one needs a valid dir, whose own error code is not passed on.
std::string BNode::Resolve(const BDirectory* dir, const char* path)
{
    if (path == NULL || path[0] == '\0')
        return std::string();
    if (path[0] == '/')
        return storage::CleanPath(path);
    if (dir == NULL || dir->InitCheck() != B_OK)
        return std::string();
    return storage::CleanPath(storage::Join(dir->AbsolutePath(), path));
}

status_t BNode::SetToPath(const std::string& cleanPath, int fd)
{
    struct stat st;
    // On failure fd is not taken over, so it stays with the caller. The path is not stored either,
    // which leaves it empty after the Unset done by the SetTo calls.
    if (lstat(cleanPath.c_str(), &st) != 0)
        return fStatus = storage::StatusFromErrno(errno);
    fPath = cleanPath;
    fFd = fd;
    // With a descriptor the attributes are those of the opened file, even if the path names a
    // link, so the node does not count as a link.
    fIsLink = S_ISLNK(st.st_mode) && fd < 0;
    fAttrNames.clear();
    fNextAttr = 0;
    fAttrsRead = false;
    return fStatus = B_OK;
}

// Forgets the descriptor without closing it. A subclass override has to close its descriptor
// before calling this, or the number is lost.
void BNode::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
    fIsLink = false;
    fFd = -1;
    fAttrNames.clear();
    fNextAttr = 0;
    fAttrsRead = false;
}

status_t BNode::GetStat(struct stat* st) const
{
    if (st == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    // The descriptor keeps describing the opened file after its path is renamed or removed; lstat
    // describes whatever is at the path now.
    int done = fFd >= 0 ? fstat(fFd, st) : lstat(fPath.c_str(), st);
    return done == 0 ? B_OK : storage::StatusFromErrno(errno);
}

status_t BNode::GetModificationTime(time_t* mtime) const
{
    struct stat st;
    status_t result = mtime != NULL ? GetStat(&st) : B_BAD_VALUE;
    if (result == B_OK)
        *mtime = st.st_mtime;
    return result;
}

status_t BNode::GetCreationTime(time_t* ctime) const
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    // Looked up by path even when a descriptor is open, and without following a link.
    BEntry entry(fPath.c_str());
    return entry.GetCreationTime(ctime);
}

bool BNode::IsFile() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISREG(st.st_mode);
}

bool BNode::IsDirectory() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISDIR(st.st_mode);
}

bool BNode::IsSymLink() const
{
    return fStatus == B_OK && fIsLink;
}

status_t BNode::Sync()
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    // Without a descriptor there is nothing to flush here, and the call succeeds.
    if (fFd >= 0 && fsync(fFd) != 0)
        return storage::StatusFromErrno(errno);
    return B_OK;
}

status_t BNode::GetValue(const std::string& xattr, std::string* value) const
{
    if (fIsLink)
        return B_UNSUPPORTED;
    // The first call asks for the size and the second fetches the value. Another process may
    // change it in between: a shorter value is trimmed to what was read, a longer one starts
    // another round, and after eight rounds the answer is B_IO_ERROR.
    for (int attempt = 0; attempt < 8; attempt++) {
        ssize_t size = fFd >= 0 ? fgetxattr(fFd, xattr.c_str(), NULL, 0)
                                : lgetxattr(fPath.c_str(), xattr.c_str(), NULL, 0);
        if (size < 0)
            return XattrError(errno);
        value->assign(static_cast<size_t>(size), '\0');
        ssize_t got = fFd >= 0
                          ? fgetxattr(fFd, xattr.c_str(), value->data(), value->size())
                          : lgetxattr(fPath.c_str(), xattr.c_str(), value->data(), value->size());
        if (got >= 0) {
            value->resize(static_cast<size_t>(got));
            return B_OK;
        }
        // ERANGE: the value grew between the two calls.
        if (errno != ERANGE)
            return XattrError(errno);
    }
    return B_IO_ERROR;
}

status_t BNode::SetValue(const std::string& xattr, const std::string& value)
{
    if (fIsLink)
        return B_UNSUPPORTED;
    // Flags of 0 create the attribute or replace an existing one.
    int done = fFd >= 0 ? fsetxattr(fFd, xattr.c_str(), value.data(), value.size(), 0)
                        : lsetxattr(fPath.c_str(), xattr.c_str(), value.data(), value.size(), 0);
    return done == 0 ? B_OK : XattrError(errno);
}

status_t BNode::DropValue(const std::string& xattr)
{
    if (fIsLink)
        return B_UNSUPPORTED;
    int done =
        fFd >= 0 ? fremovexattr(fFd, xattr.c_str()) : lremovexattr(fPath.c_str(), xattr.c_str());
    return done == 0 ? B_OK : XattrError(errno);
}

ssize_t BNode::WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
                         size_t length)
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    std::string xattr = AttrXattrName(name);
    if (xattr.empty() || offset < 0 || (buffer == NULL && length > 0))
        return B_BAD_VALUE;

    std::string data;
    // The old value is needed only for a later offset; at offset 0 data starts empty, so nothing
    // of it survives. A missing attribute counts as empty, while other errors stop the write
    // before anything is stored.
    if (offset > 0) {
        std::string old;
        status_t found = GetValue(xattr, &old);
        if (found == B_OK) {
            type_code oldType;
            DecodeAttrValue(xattr, old, &oldType, &data);
        } else if (found != B_ENTRY_NOT_FOUND) {
            return found;
        }
    }
    size_t at = static_cast<size_t>(offset);
    // Only grows the data, so bytes behind the written range stay. Writing "XY" at 2 into "abcdef"
    // gives "abXYef"; writing "xy" at 5 into "abc" gives seven bytes with two zeros in the gap.
    if (data.size() < at + length)
        data.resize(at + length, '\0');
    if (length > 0)
        memcpy(data.data() + at, buffer, length);
    status_t result = SetValue(xattr, EncodeAttrValue(xattr, type, data));
    return result == B_OK ? static_cast<ssize_t>(length) : result;
}

ssize_t BNode::ReadAttr(const char* name, type_code type, off_t offset, void* buffer,
                        size_t length) const
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    std::string xattr = AttrXattrName(name);
    if (xattr.empty() || offset < 0 || (buffer == NULL && length > 0))
        return B_BAD_VALUE;
    std::string value;
    status_t result = GetValue(xattr, &value);
    if (result != B_OK)
        return result;
    type_code found;
    std::string data;
    DecodeAttrValue(xattr, value, &found, &data);
    // Offsets count from the start of the data, behind the type code. With 10 bytes of data,
    // offset 8 and length 4, two bytes are copied.
    size_t at = static_cast<size_t>(offset);
    if (at >= data.size())
        return 0;
    size_t count = std::min(length, data.size() - at);
    memcpy(buffer, data.data() + at, count);
    return static_cast<ssize_t>(count);
}

status_t BNode::RemoveAttr(const char* name)
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    std::string xattr = AttrXattrName(name);
    if (xattr.empty())
        return B_BAD_VALUE;
    return DropValue(xattr);
}

status_t BNode::RenameAttr(const char* oldName, const char* newName)
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    std::string from = AttrXattrName(oldName);
    std::string to = AttrXattrName(newName);
    if (from.empty() || to.empty())
        return B_BAD_VALUE;
    std::string value;
    status_t result = GetValue(from, &value);
    // Renaming to the same attribute must stop here, as the final DropValue would delete it. A
    // missing attribute is still reported.
    if (result != B_OK || from == to)
        return result;
    type_code type;
    std::string data;
    // Decoded and encoded again because the file type is stored without a type code and other
    // attributes with one. The new attribute, which replaces one of that name, is written before
    // the old is dropped, so a failed write loses nothing of the old.
    DecodeAttrValue(from, value, &type, &data);
    result = SetValue(to, EncodeAttrValue(to, type, data));
    return result == B_OK ? DropValue(from) : result;
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const
{
    if (info == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    std::string xattr = AttrXattrName(name);
    if (xattr.empty())
        return B_BAD_VALUE;
    std::string value;
    status_t result = GetValue(xattr, &value);
    if (result != B_OK)
        return result;
    type_code type;
    std::string data;
    DecodeAttrValue(xattr, value, &type, &data);
    info->type = type;
    // The size a full ReadAttr needs: without the four type bytes, but with the file type's added
    // zero byte.
    info->size = static_cast<off_t>(data.size());
    return B_OK;
}

status_t BNode::GetNextAttrName(char* buffer)
{
    if (buffer == NULL)
        return B_BAD_VALUE;
    buffer[0] = '\0';
    if (fStatus != B_OK)
        return B_NO_INIT;
    // The names are read once, so attributes added or removed during the walk do not shift the
    // position. When listing fails the snapshot is empty, and the caller gets B_ENTRY_NOT_FOUND.
    if (!fAttrsRead) {
        fAttrNames.clear();
        fNextAttr = 0;
        if (!fIsLink) {
            std::string list;
            for (int attempt = 0; attempt < 8; attempt++) {
                ssize_t size =
                    fFd >= 0 ? flistxattr(fFd, NULL, 0) : llistxattr(fPath.c_str(), NULL, 0);
                if (size <= 0)
                    break;
                list.assign(static_cast<size_t>(size), '\0');
                ssize_t got = fFd >= 0 ? flistxattr(fFd, list.data(), list.size())
                                       : llistxattr(fPath.c_str(), list.data(), list.size());
                if (got >= 0) {
                    list.resize(static_cast<size_t>(got));
                    break;
                }
                list.clear();
                if (errno != ERANGE)
                    break;
            }
            fAttrNames = storage::AttrNamesOfXattrList(list);
        }
        fAttrsRead = true;
    }
    if (fNextAttr >= fAttrNames.size())
        return B_ENTRY_NOT_FOUND;
    const std::string& name = fAttrNames[fNextAttr++];
    size_t count = std::min(name.size(), static_cast<size_t>(B_ATTR_NAME_LENGTH - 1));
    memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return B_OK;
}

status_t BNode::RewindAttrs()
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    fAttrsRead = false;
    fAttrNames.clear();
    fNextAttr = 0;
    return B_OK;
}

BNode& BNode::operator=(const BNode& other)
{
    if (this != &other) {
        // Unset is virtual, so a subclass can release its descriptor before the path is replaced.
        // As with the copy constructor, the other node's descriptor is not taken.
        Unset();
        fPath = other.fPath;
        fStatus = other.fStatus;
        fIsLink = other.fIsLink;
    }
    return *this;
}

bool BNode::operator==(const BNode& other) const
{
    // Two nodes that are not set are equal, whatever their error codes; a set and an unset one
    // differ.
    if (fStatus != B_OK || other.fStatus != B_OK)
        return fStatus != B_OK && other.fStatus != B_OK;
    struct stat a, b;
    // If either node can no longer be examined, for instance after its removal, the paths decide.
    // Otherwise the volume is compared too, because inode numbers are unique only within one.
    if (GetStat(&a) != B_OK || other.GetStat(&b) != B_OK)
        return fPath == other.fPath;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
