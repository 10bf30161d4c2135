// A message: a command code ("what") and named, typed, ordered fields, each holding one
// or more items of its type. Messages travel between loopers and are stored flattened
// (attributes, resources).
//
// Return codes: B_OK; B_BAD_VALUE for a null name or argument, or a value the field cannot
// take; B_NAME_NOT_FOUND when there is no field of that name; B_BAD_TYPE when the field
// holds another type; B_BAD_INDEX when the index is out of range. On an error the output
// arguments are left unchanged. A field keeps the type it was created with; its name is at
// most 65535 bytes. A string (or any variable-size item) found with FindString or FindData
// stays valid while its item lives: adding to the message does not move it; replacing or
// removing it, MakeEmpty, Unflatten and assignment do. Other pointers (FindData of
// fixed-size items, GetInfo names) stay valid until the message is next changed.
//
// Flattened form, all integers little-endian, no padding:
//
//   message header, 20 bytes:
//     magic         4 bytes  "PMSG"
//     version       uint16   1
//     flags         uint16   0 (reserved)
//     size          uint32   bytes of the whole flattened message, header included
//     what          uint32
//     field count   uint32
//   then per field, in order:
//     type          uint32   type code (never B_ANY_TYPE)
//     name length   uint16   bytes of the name, no terminator (the name holds no NUL byte)
//     flags         uint8    bit 0: fixed-size items; other bits 0
//     reserved      uint8    0
//     item count    uint32   at least 1
//     item size     uint32   fixed-size fields only; at least 1
//     name          the name's bytes
//     items         fixed-size: count * item size bytes;
//                   otherwise per item: uint32 size, then that many bytes
//
// Items are stored as follows. Integers, bool (one byte, non-zero is true), float, double:
// their little-endian bytes. BPoint: x, y floats; BRect: left, top, right, bottom floats;
// rgb_color: red, green, blue, alpha bytes. Strings: their bytes and a terminating NUL.
// Pointers: the address as uint64 (meaningful only inside the process that made it).
// Messages: their own flattened form, exactly. entry_refs: device uint64, directory
// uint64, then the name and the directory path, each as a uint32 length (0xffffffff for
// none) followed by that many bytes. Items of any other type are stored as given.
//
// Unflatten accepts exactly this form (so flattening again gives the same bytes), checks
// every length against what remains, validates the items of the types above, limits
// nesting to kMaxDepth messages and ignores bytes after the message's size. Bad or
// truncated bytes give B_BAD_DATA and leave the message empty, what included.
#pragma once

#include "kits/support/TypeConstants.h"
#include "kits/support/RGBColor.h"
#include "kits/support/Point.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <memory>
#include <string>
#include <vector>

class BHandler;
class BLooper;
class BMessenger;
struct entry_ref;
struct MessageDelivery;
struct MessageField;

class BMessage {
public:
    uint32 what;

    // A message holds at most this many levels of messages, itself included.
    static constexpr int32 kMaxDepth = 64;

    BMessage();
    explicit BMessage(uint32 what);
    BMessage(const BMessage& other);
    BMessage(BMessage&& other) noexcept;
    virtual ~BMessage();

    BMessage& operator=(const BMessage& other);
    BMessage& operator=(BMessage&& other) noexcept;

    // Fields
    status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = NULL) const;
    status_t GetInfo(type_code type, int32 index, const char** nameFound, type_code* typeFound,
                     int32* countFound = NULL) const;
    int32 CountNames(type_code type) const;
    bool IsEmpty() const;
    status_t MakeEmpty();
    void PrintToStream() const;

    status_t RemoveName(const char* name);
    status_t RemoveData(const char* name, int32 index = 0);

    // Adding
    status_t AddString(const char* name, const char* string);
    status_t AddInt8(const char* name, int8 value);
    status_t AddInt16(const char* name, int16 value);
    status_t AddInt32(const char* name, int32 value);
    status_t AddInt64(const char* name, int64 value);
    status_t AddBool(const char* name, bool value);
    status_t AddFloat(const char* name, float value);
    status_t AddDouble(const char* name, double value);
    status_t AddPoint(const char* name, BPoint point);
    status_t AddRect(const char* name, BRect rect);
    status_t AddColor(const char* name, rgb_color color);
    status_t AddMessage(const char* name, const BMessage* message);
    status_t AddRef(const char* name, const entry_ref* ref);
    status_t AddPointer(const char* name, const void* pointer);
    // A fixed-size field takes only items of its first item's size. A field whose first
    // item is empty, and a message field, hold items of any size whatever isFixedSize
    // says. numItems (a hint of how many items will follow) is not needed.
    status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                     bool isFixedSize = true, int32 numItems = 1);

    // Finding
    status_t FindString(const char* name, const char** string) const;
    status_t FindString(const char* name, int32 index, const char** string) const;
    status_t FindInt8(const char* name, int8* value) const;
    status_t FindInt8(const char* name, int32 index, int8* value) const;
    status_t FindInt16(const char* name, int16* value) const;
    status_t FindInt16(const char* name, int32 index, int16* value) const;
    status_t FindInt32(const char* name, int32* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindInt64(const char* name, int64* value) const;
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t FindBool(const char* name, bool* value) const;
    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t FindFloat(const char* name, float* value) const;
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t FindDouble(const char* name, double* value) const;
    status_t FindDouble(const char* name, int32 index, double* value) const;
    status_t FindPoint(const char* name, BPoint* point) const;
    status_t FindPoint(const char* name, int32 index, BPoint* point) const;
    status_t FindRect(const char* name, BRect* rect) const;
    status_t FindRect(const char* name, int32 index, BRect* rect) const;
    status_t FindColor(const char* name, rgb_color* color) const;
    status_t FindColor(const char* name, int32 index, rgb_color* color) const;
    status_t FindMessage(const char* name, BMessage* message) const;
    status_t FindMessage(const char* name, int32 index, BMessage* message) const;
    status_t FindRef(const char* name, entry_ref* ref) const;
    status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
    status_t FindPointer(const char* name, void** pointer) const;
    status_t FindPointer(const char* name, int32 index, void** pointer) const;
    // type B_ANY_TYPE finds a field of any type.
    status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
    status_t FindData(const char* name, type_code type, int32 index, const void** data,
                      ssize_t* numBytes) const;

    // Testing
    bool HasString(const char* name, int32 index = 0) const;
    bool HasInt8(const char* name, int32 index = 0) const;
    bool HasInt16(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasInt64(const char* name, int32 index = 0) const;
    bool HasBool(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasDouble(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;
    bool HasColor(const char* name, int32 index = 0) const;
    bool HasMessage(const char* name, int32 index = 0) const;
    bool HasRef(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    bool HasData(const char* name, type_code type, int32 index = 0) const;

    // Replacing an existing item
    status_t ReplaceString(const char* name, const char* string);
    status_t ReplaceString(const char* name, int32 index, const char* string);
    status_t ReplaceInt8(const char* name, int8 value);
    status_t ReplaceInt8(const char* name, int32 index, int8 value);
    status_t ReplaceInt16(const char* name, int16 value);
    status_t ReplaceInt16(const char* name, int32 index, int16 value);
    status_t ReplaceInt32(const char* name, int32 value);
    status_t ReplaceInt32(const char* name, int32 index, int32 value);
    status_t ReplaceInt64(const char* name, int64 value);
    status_t ReplaceInt64(const char* name, int32 index, int64 value);
    status_t ReplaceBool(const char* name, bool value);
    status_t ReplaceBool(const char* name, int32 index, bool value);
    status_t ReplaceFloat(const char* name, float value);
    status_t ReplaceFloat(const char* name, int32 index, float value);
    status_t ReplaceDouble(const char* name, double value);
    status_t ReplaceDouble(const char* name, int32 index, double value);
    status_t ReplacePoint(const char* name, BPoint point);
    status_t ReplacePoint(const char* name, int32 index, BPoint point);
    status_t ReplaceRect(const char* name, BRect rect);
    status_t ReplaceRect(const char* name, int32 index, BRect rect);
    status_t ReplaceColor(const char* name, rgb_color color);
    status_t ReplaceColor(const char* name, int32 index, rgb_color color);
    status_t ReplaceMessage(const char* name, const BMessage* message);
    status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
    status_t ReplaceRef(const char* name, const entry_ref* ref);
    status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
    status_t ReplacePointer(const char* name, const void* pointer);
    status_t ReplacePointer(const char* name, int32 index, const void* pointer);
    status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
    status_t ReplaceData(const char* name, type_code type, int32 index, const void* data,
                         ssize_t numBytes);

    // Flattening (the byte form is described above)
    ssize_t FlattenedSize() const;
    status_t Flatten(char* buffer, ssize_t size) const;
    status_t Flatten(std::string* out) const;
    status_t Unflatten(const char* buffer, ssize_t size);

    // Delivery: defined with the message loops (MessageDelivery.cpp).
    bool WasDropped() const;
    BPoint DropPoint(BPoint* offset = NULL) const;
    bool IsSourceWaiting() const;
    bool IsReply() const;
    BMessenger ReturnAddress() const;
    status_t SendReply(BMessage* reply, BHandler* replyTo = NULL,
                       bigtime_t timeout = B_INFINITE_TIMEOUT);
    status_t SendReply(uint32 command, BHandler* replyTo = NULL);
    status_t SendReply(BMessage* reply, BMessage* replyToReply,
                       bigtime_t sendTimeout = B_INFINITE_TIMEOUT,
                       bigtime_t replyTimeout = B_INFINITE_TIMEOUT);

private:
    friend class BLooper;
    friend class BMessenger;
    friend struct MessageDelivery;

    MessageField* FindField(const char* name);
    const MessageField* FindField(const char* name) const;
    status_t LocateItem(const char* name, type_code type, int32 index,
                        const MessageField** field) const;
    status_t AddItem(const char* name, type_code type, const void* data, size_t size,
                     bool fixedSize, uint8 depth);
    status_t ReplaceItem(const char* name, type_code type, int32 index, const void* data,
                         size_t size, uint8 depth);
    status_t FindFixed(const char* name, type_code type, int32 index, void* out, size_t size) const;
    uint8 Depth() const;
    void PrintFields(int indent) const;

    std::vector<MessageField> fFields;
    // Who sent the message and how to answer it; shared by copies, ignored by
    // MakeEmpty and flattening.
    std::shared_ptr<MessageDelivery> fDelivery;
};
