// LibNode: a node with typed attributes of the program's own kinds (Node.h gives their
// Linux form): messages and packed files as 'RAWT', bool as 'BOOL' (1 byte), 32-bit
// integers as 'LONG' (4 bytes, native order), strings as 'CSTR' (the text and its zero
// byte). ext4 keeps all of a file's attributes within one 4 KiB block, so large values
// (a big message, most packed files) do not fit there: the writes then answer false.
#pragma once

#include "foundation/LibString.h"
#include "kits/storage/Node.h"

class BMessage;

class LibNode : public BNode {
public:
    LibNode();
    explicit LibNode(const char* path);
    explicit LibNode(const entry_ref* ref);
    explicit LibNode(const BEntry* entry);
    ~LibNode() override;

    // Removes the attribute, then writes the flattened message.
    bool WriteMessageAttr(const char* name, const BMessage& message);
    // False when the attribute is missing or is not a message (the message is then left
    // as it was).
    bool ReadMessageAttr(const char* name, BMessage& message);
    bool WriteBoolAttr(const char* name, const bool& value);
    // True when one byte was read.
    bool ReadBoolAttr(const char* name, bool& value);
    bool WriteInt32Attr(const char* name, const int32& value);
    // True when four bytes were read; the value is left alone otherwise.
    bool ReadInt32Attr(const char* name, int32& value);
    // Removes the attribute, then writes text and its zero byte.
    bool WriteStringAttr(const char* name, const char* text);
    // The whole attribute plus a zero byte becomes text; answers the bytes read, 0 when the
    // attribute is missing (text then unchanged).
    ssize_t ReadStringAttr(const char* name, LibString& text);

    // Zips the file at path (level 9, its leaf as the member) into the attribute name.
    bool CompressFile(const char* name, const char* path);
    // Writes the attribute name out to path; with unzip its archive is unpacked first and
    // the member named like the attribute is what is delivered.
    bool UncompressFile(const char* path, const char* name, bool unzip);
};
