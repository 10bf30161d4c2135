// A node: the file, folder or link behind an entry, with its typed attributes. A node on a
// symbolic link is the link itself. Attributes are the node's extended attributes in the
// "user." namespace: attribute "name" is "user.name", its value the type code as four
// bytes, most significant first (so it reads as its four characters), then the data. The
// one exception is the file type, "BEOS:TYPE": it is the freedesktop "user.mime_type"
// attribute, the bare text, so that other programs see the same type; it reads as type
// B_MIME_STRING_TYPE with a terminating zero byte. Foreign values shorter than four bytes
// read as raw data.
//
// Errors: B_ENTRY_NOT_FOUND for a missing attribute; B_UNSUPPORTED where the file system
// keeps no user attributes (and for links, which Linux does not let carry them);
// B_DEVICE_FULL when the value does not fit (ext4 keeps all of a file's attributes in one
// block of 4 KiB).
#pragma once

#include "kits/support/EntryRef.h"
#include "platform/SupportDefs.h"

#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

class BDirectory;
class BEntry;

enum : type_code { B_MIME_STRING_TYPE = 'MIMS' };

struct attr_info {
    uint32 type;
    off_t size;
};

class BNode {
public:
    BNode();
    BNode(const BNode& other);
    explicit BNode(const entry_ref* ref);
    explicit BNode(const BEntry* entry);
    explicit BNode(const char* path);
    BNode(const BDirectory* dir, const char* path);
    virtual ~BNode();

    // B_OK; B_NO_INIT; B_BAD_VALUE; B_ENTRY_NOT_FOUND when the entry does not exist.
    status_t InitCheck() const;
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const char* path);
    status_t SetTo(const BDirectory* dir, const char* path);
    virtual void Unset();

    status_t GetStat(struct stat* st) const;
    status_t GetModificationTime(time_t* mtime) const;
    status_t GetCreationTime(time_t* ctime) const;
    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;
    status_t Sync();

    // Writing at offset 0 replaces the whole value; at a later offset it writes into the
    // value, zero-filling any gap. Both set the type. The read ignores type and answers
    // the bytes copied (0 past the end).
    ssize_t WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
                      size_t length);
    ssize_t ReadAttr(const char* name, type_code type, off_t offset, void* buffer,
                     size_t length) const;
    status_t RemoveAttr(const char* name);
    status_t RenameAttr(const char* oldName, const char* newName);
    status_t GetAttrInfo(const char* name, attr_info* info) const;
    // The names in turn (buffer of B_ATTR_NAME_LENGTH bytes); B_ENTRY_NOT_FOUND after the
    // last. The list is read at the first call after SetTo or RewindAttrs.
    status_t GetNextAttrName(char* buffer);
    status_t RewindAttrs();

    BNode& operator=(const BNode& other);
    // The same node: volume and inode.
    bool operator==(const BNode& other) const;
    bool operator!=(const BNode& other) const { return !(*this == other); }

    // Linux: the clean absolute path the node was set to (empty when not valid).
    const std::string& AbsolutePath() const { return fPath; }

protected:
    // Sets the node to a clean absolute path that must exist; keeps the descriptor fd
    // (owned by the subclass, -1 for none) through which attributes are reached.
    status_t SetToPath(const std::string& cleanPath, int fd);
    // The clean absolute path of a path taken against dir.
    static std::string Resolve(const BDirectory* dir, const char* path);
    status_t SetStatus(status_t status) { return fStatus = status; }
    int fFd;

private:
    status_t GetValue(const std::string& xattr, std::string* value) const;
    status_t SetValue(const std::string& xattr, const std::string& value);
    status_t DropValue(const std::string& xattr);

    std::string fPath;
    status_t fStatus;
    bool fIsLink;
    std::vector<std::string> fAttrNames;
    size_t fNextAttr;
    bool fAttrsRead;
};

namespace storage {

// The attribute encoding above, apart from any file, for tests and the fuzzer.
// The extended attribute behind an attribute name; empty for a name no attribute can have.
std::string AttrXattrName(const char* name);
// A stored value split into its type and data.
void DecodeAttrValue(const std::string& xattr, const std::string& value, type_code* type,
                     std::string* data);
std::string EncodeAttrValue(const std::string& xattr, type_code type, const std::string& data);
// The attribute names in a list of extended attribute names, each ended by a zero byte
// (what listxattr gives), in list order; names outside "user." are none of ours.
std::vector<std::string> AttrNamesOfXattrList(const std::string& list);

} // namespace storage
