/*
 * Stores values as attributes of a file system node and reads them back. The readers fill a local
 * value first, so the caller's variable changes only on success. Messages and strings, whose
 * length varies, are read through ReadWhole, and their writers remove the old attribute before
 * writing. CompressFile puts a zipped file into an attribute by way of a temporary archive, and
 * UncompressFile passes the stored bytes to LibDeliverPacked.
 */
#include "foundation/LibNode.h"

#include "foundation/LibStorage.h"
#include "kits/app/Message.h"
#include "kits/support/TypeConstants.h"
#include "kits/storage/File.h"
#include "kits/storage/Path.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const size_t kPieceSize = 1024;

// The whole value of an attribute; false when it is missing.
bool ReadWhole(const BNode& node, const char* name, std::string* value)
{
    attr_info info;
    if (node.GetAttrInfo(name, &info) != B_OK || info.size < 0)
        return false;
    value->assign(static_cast<size_t>(info.size), '\0');
    ssize_t got = node.ReadAttr(name, info.type, 0, value->data(), value->size());
    if (got < 0)
        return false;
    value->resize(static_cast<size_t>(got));
    return true;
}

} // namespace

LibNode::LibNode() {}

LibNode::LibNode(const char* path) : BNode(path) {}

LibNode::LibNode(const entry_ref* ref) : BNode(ref) {}

LibNode::LibNode(const BEntry* entry) : BNode(entry) {}

LibNode::~LibNode() {}

bool LibNode::WriteMessageAttr(const char* name, const BMessage& message)
{
    std::string flat;
    if (message.Flatten(&flat) != B_OK)
        return false;
    // Flattening comes first, so a message that cannot be flattened leaves the old attribute in
    // place. Removing it before the write keeps the tail of a longer old value from surviving
    // behind a shorter new one.
    RemoveAttr(name);
    return WriteAttr(name, B_RAW_TYPE, 0, flat.data(), flat.size()) ==
           static_cast<ssize_t>(flat.size());
}

bool LibNode::ReadMessageAttr(const char* name, BMessage& message)
{
    std::string flat;
    if (!ReadWhole(*this, name, &flat))
        return false;
    BMessage read;
    if (read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())) != B_OK)
        return false;
    message = read;
    return true;
}

bool LibNode::WriteBoolAttr(const char* name, const bool& value)
{
    uint8 byte = value ? 1 : 0;
    return WriteAttr(name, B_BOOL_TYPE, 0, &byte, 1) == 1;
}

bool LibNode::ReadBoolAttr(const char* name, bool& value)
{
    uint8 byte = 0;
    if (ReadAttr(name, B_BOOL_TYPE, 0, &byte, 1) != 1)
        return false;
    value = byte != 0;
    return true;
}

bool LibNode::WriteInt32Attr(const char* name, const int32& value)
{
    return WriteAttr(name, B_INT32_TYPE, 0, &value, sizeof(value)) == sizeof(value);
}

bool LibNode::ReadInt32Attr(const char* name, int32& value)
{
    int32 read = 0;
    if (ReadAttr(name, B_INT32_TYPE, 0, &read, sizeof(read)) != sizeof(read))
        return false;
    value = read;
    return true;
}

bool LibNode::WriteStringAttr(const char* name, const char* text)
{
    if (text == NULL)
        return false;
    RemoveAttr(name);
    // The terminating null is stored too: "abc" takes 4 bytes and an empty text 1.
    size_t size = strlen(text) + 1;
    return WriteAttr(name, B_STRING_TYPE, 0, text, size) == static_cast<ssize_t>(size);
}

ssize_t LibNode::ReadStringAttr(const char* name, LibString& text)
{
    std::string value;
    if (!ReadWhole(*this, name, &value))
        return 0;
    // The text ends at the first null byte, but the result counts all bytes read, terminator
    // included: "abc" answers 4 and a stored empty text 1, which sets it apart from a missing
    // attribute, which answers 0.
    text = value.c_str();
    return static_cast<ssize_t>(value.size());
}

bool LibNode::CompressFile(const char* name, const char* path)
{
    if (!LibExists(path)) {
        fprintf(stderr, "LibNode::CompressFile: %s does not exist\n", path ? path : "");
        return false;
    }
    // zip names an archive without an extension "<name>.zip": give it one up front.
    BPath unique;
    LibUniqueName(unique, "zip");
    BPath archive((std::string(unique.Path() ? unique.Path() : "") + ".zip").c_str());
    if (archive.InitCheck() != B_OK)
        return false;
    LibZip(archive.Path(), BPath(path), 9);
    fprintf(stderr, "zipped to %s\n", archive.Path());

    BFile file(archive.Path(), B_READ_ONLY);
    // Checked before RemoveAttr, so the old attribute survives when there is no archive to open.
    if (file.InitCheck() != B_OK)
        return false;
    RemoveAttr(name);
    bool ok = true;
    char piece[kPieceSize];
    // With full reads, an archive of 2500 bytes is written as 1024 bytes at offset 0, 1024 at 1024
    // and 452 at 2048; a read of 0 then ends the loop as success, a negative one as failure.
    for (off_t offset = 0;;) {
        ssize_t got = file.Read(piece, sizeof(piece));
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (WriteAttr(name, B_RAW_TYPE, offset, piece, static_cast<size_t>(got)) != got) {
            ok = false;
            break;
        }
        offset += got;
    }
    // Part of an archive cannot be unpacked, so a failure removes the pieces already written.
    if (!ok)
        RemoveAttr(name);
    unlink(archive.Path());
    return ok;
}

// The path comes first and the attribute name second, the reverse of CompressFile; both are const
// char*, so swapped arguments still compile.
bool LibNode::UncompressFile(const char* path, const char* name, bool unzip)
{
    std::string value;
    if (!ReadWhole(*this, name, &value))
        return false;
    const status_t status = LibDeliverPacked(value.data(), value.size(), name, unzip, path);
    if (status == B_NO_INIT)
        fprintf(stderr, "Error initializine file in UncompressFile\n");
    return status == B_OK;
}
