// BMessage: fields and their items. Flattening lives in MessageFormat.cpp, the dump in
// MessagePrint.cpp, delivery with the message loops.
//
// Sections: items and fields; construction; information and removal; adding; finding;
// replacing.
#include "kits/app/Message.h"

#include "kits/app/MessageField.h"
#include "kits/support/EntryRef.h"

#include <algorithm>
#include <cstring>
#include <new>

using message_format::kMaxItemSize;

// AddPoint, AddRect and AddColor store these sizes, and FindFixed and ReplaceItem compare against
// them, so a changed struct layout has to stop the build.
static_assert(sizeof(BPoint) == 8 && sizeof(BRect) == 16 && sizeof(rgb_color) == 4,
              "points, rectangles and colours are stored as their bytes");

// [SECTION] Items and fields

MessageItem::MessageItem(const MessageItem& other) : size(0), depth(other.depth)
{
    PULSARION_ASSERT(Assign(other.data.get(), other.size));
}

MessageItem& MessageItem::operator=(const MessageItem& other)
{
    if (this != &other) {
        PULSARION_ASSERT(Assign(other.data.get(), other.size));
        depth = other.depth;
    }
    return *this;
}

// Makes the new copy before letting go of the old bytes, so a failed allocation leaves the item as
// it was and bytes may even point into the item itself. A length of 0 leaves data null. The size
// is kept in 32 bits, which is why AddItem and ReplaceItem check it against kMaxItemSize first.
bool MessageItem::Assign(const void* bytes, size_t length)
{
    std::unique_ptr<char[]> copy;
    if (length > 0) {
        copy.reset(new (std::nothrow) char[length]);
        if (!copy)
            return false;
        std::memcpy(copy.get(), bytes, length);
    }
    data = std::move(copy);
    size = static_cast<uint32>(length);
    return true;
}

// An empty item has no buffer, so it yields the address of a static zero byte: callers get a
// pointer they can pass on, never NULL, together with a size of 0.
const char* MessageItem::Bytes() const
{
    static const char kNothing = 0;
    return data ? data.get() : &kNothing;
}

// Fixed-size items lie back to back in one buffer, so the item at index 2 of an int32 field starts
// at byte 2 * 4 = 8. The index is not checked here; LocateItem does that for the callers in this
// file. The pointer leads into the field and does not outlive a change to it.
const char* MessageField::ItemData(int32 index, size_t* size) const
{
    if (fixedSize) {
        *size = itemSize;
        return fixedData.data() + static_cast<size_t>(index) * itemSize;
    }
    *size = items[index].size;
    return items[index].Bytes();
}

// Only message items carry a depth above 0. A fixed-size field keeps nothing in items, so it comes
// out as 0.
uint8 MessageField::Depth() const
{
    uint8 deepest = 0;
    for (const MessageItem& item : items)
        deepest = std::max(deepest, item.depth);
    return deepest;
}

// [SECTION] Construction

BMessage::BMessage() : what(0) {}

BMessage::BMessage(uint32 command) : what(command) {}

// Copying is deep, since MessageItem duplicates its bytes: two messages never share an item
// buffer, and a pointer found in one does not lead into its copy.
BMessage::BMessage(const BMessage& other) = default;
BMessage::BMessage(BMessage&& other) noexcept = default;
BMessage::~BMessage() = default;
BMessage& BMessage::operator=(const BMessage& other) = default;
BMessage& BMessage::operator=(BMessage&& other) noexcept = default;

// A linear search for the exact name. AddItem adds to an existing field rather than making a
// second one of the same name, so the first match is the one wanted. The name must not be NULL,
// and the result points into the vector: adding or removing a field can invalidate it.
MessageField* BMessage::FindField(const char* name)
{
    for (MessageField& field : fFields) {
        if (field.name == name)
            return &field;
    }
    return NULL;
}

const MessageField* BMessage::FindField(const char* name) const
{
    // Casting const away is harmless because the search changes nothing; the result becomes const
    // again on return.
    return const_cast<BMessage*>(this)->FindField(name);
}

// Counts the message itself as one level: a message with no nested messages gives 1, and one that
// holds such a message gives 2. AddMessage stores this value with the item, so the depth is known
// later without unflattening it.
uint8 BMessage::Depth() const
{
    uint8 deepest = 0;
    for (const MessageField& field : fFields)
        deepest = std::max(deepest, field.Depth());
    return deepest + 1;
}

status_t BMessage::LocateItem(const char* name, type_code type, int32 index,
                              const MessageField** found) const
{
    // The order of the checks decides the error: a missing name is reported before a wrong type,
    // and a wrong type before a bad index. The result is written only on success. Finding,
    // replacing, RemoveData and the Has methods all rely on this one lookup.
    if (name == NULL)
        return B_BAD_VALUE;
    const MessageField* field = FindField(name);
    if (field == NULL)
        return B_NAME_NOT_FOUND;
    if (type != B_ANY_TYPE && field->type != type)
        return B_BAD_TYPE;
    if (index < 0 || index >= field->count)
        return B_BAD_INDEX;
    *found = field;
    return B_OK;
}

// [SECTION] Information and removal

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
    if (name == NULL)
        return B_BAD_VALUE;
    const MessageField* field = FindField(name);
    if (field == NULL)
        return B_NAME_NOT_FOUND;
    // Either output may be NULL when the caller does not want it.
    if (typeFound != NULL)
        *typeFound = field->type;
    if (countFound != NULL)
        *countFound = field->count;
    return B_OK;
}

status_t BMessage::GetInfo(type_code type, int32 index, const char** nameFound,
                           type_code* typeFound, int32* countFound) const
{
    // The index counts only fields of the wanted type. With fields a (int32), b (string) and c
    // (int32), asking for B_INT32_TYPE at index 1 skips b and gives c. The name handed out belongs
    // to the field, so it lasts only until the message changes.
    int32 seen = 0;
    for (const MessageField& field : fFields) {
        if (type != B_ANY_TYPE && field.type != type)
            continue;
        if (seen++ == index) {
            if (nameFound != NULL)
                *nameFound = field.name.c_str();
            if (typeFound != NULL)
                *typeFound = field.type;
            if (countFound != NULL)
                *countFound = field.count;
            return B_OK;
        }
    }
    // Reached with nothing seen, no field has the type, which is also the answer for an empty
    // message and B_ANY_TYPE. Otherwise the index was negative or past the last match.
    return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

// Counts fields, not items: one int32 field with five values adds 1.
int32 BMessage::CountNames(type_code type) const
{
    int32 count = 0;
    for (const MessageField& field : fFields) {
        if (type == B_ANY_TYPE || field.type == type)
            count++;
    }
    return count;
}

bool BMessage::IsEmpty() const
{
    return fFields.empty();
}

// Only the fields go; what keeps its value.
status_t BMessage::MakeEmpty()
{
    fFields.clear();
    return B_OK;
}

status_t BMessage::RemoveName(const char* name)
{
    if (name == NULL)
        return B_BAD_VALUE;
    MessageField* field = FindField(name);
    if (field == NULL)
        return B_NAME_NOT_FOUND;
    // FindField returned an address inside the vector, so subtracting the start gives the position
    // to erase. The remaining fields keep their order.
    fFields.erase(fFields.begin() + (field - fFields.data()));
    return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
    const MessageField* found = NULL;
    status_t status = LocateItem(name, B_ANY_TYPE, index, &found);
    if (status != B_OK)
        return status;
    // Removing the only item removes the field too, so no field is left with a count of 0. The
    // name then reads as not found and may be added again with another type.
    if (found->count == 1)
        return RemoveName(name);
    MessageField* field = const_cast<MessageField*>(found);
    // Later items move down by one index. For an item size of 4, removing index 1 cuts out bytes 4
    // to 7, and the old item 2 takes their place.
    if (field->fixedSize)
        field->fixedData.erase(static_cast<size_t>(index) * field->itemSize, field->itemSize);
    else
        field->items.erase(field->items.begin() + index);
    field->count--;
    return B_OK;
}

// [SECTION] Adding

status_t BMessage::AddItem(const char* name, type_code type, const void* data, size_t size,
                           bool fixedSize, uint8 depth)
{
    // The Add methods all end here, so the limits on names and sizes hold for each of them.
    if (name == NULL || std::strlen(name) > message_format::kMaxNameLength)
        return B_BAD_VALUE;
    if (size > kMaxItemSize)
        return B_BAD_VALUE;

    // An existing field sets the rules for the new item: the type must match, and a fixed-size
    // field takes only items of its own size because ItemData finds them by multiplication. The
    // fixedSize argument counts only when the field is created.
    MessageField* field = FindField(name);
    if (field != NULL) {
        if (field->type != type)
            return B_BAD_TYPE;
        if (field->fixedSize && size != field->itemSize)
            return B_BAD_VALUE;
        if (field->count == INT32_MAX)
            return B_NO_MEMORY;
    } else {
        if (fFields.size() >= static_cast<size_t>(INT32_MAX))
            return B_NO_MEMORY;
        // Makes room for the first four fields at once instead of growing the vector one small
        // step at a time.
        if (fFields.empty())
            fFields.reserve(4);
        MessageField& added = fFields.emplace_back();
        added.name = name;
        added.type = type;
        // Empty items have nothing to fix, and message items vary by nature.
        added.fixedSize = fixedSize && size > 0 && type != B_MESSAGE_TYPE;
        // The first item fixes the size for the whole field; 0 goes with variable-size storage,
        // where each item keeps its own size.
        added.itemSize = added.fixedSize ? static_cast<uint32>(size) : 0;
        field = &added;
    }

    if (field->fixedSize) {
        field->fixedData.append(static_cast<const char*>(data), size);
    } else {
        MessageItem item;
        // A count of 0 here means the field was created by this very call. It is taken out again,
        // so a failed add leaves no field without items behind; an existing field stays as it was.
        if (!item.Assign(data, size)) {
            if (field->count == 0)
                fFields.pop_back();
            return B_NO_MEMORY;
        }
        item.depth = depth;
        field->items.push_back(std::move(item));
    }
    field->count++;
    return B_OK;
}

status_t BMessage::AddString(const char* name, const char* string)
{
    if (string == NULL)
        return B_BAD_VALUE;
    // The terminating zero is stored as part of the item, so "abc" takes 4 bytes and an empty
    // string 1. FindString depends on it, since it returns the stored bytes directly as a C
    // string.
    return AddItem(name, B_STRING_TYPE, string, std::strlen(string) + 1, false, 0);
}

status_t BMessage::AddInt8(const char* name, int8 value)
{
    // The value goes in as its bytes in memory, with its own size and as a fixed-size item. The
    // other number types, points, rectangles and colours are added the same way, and FindFixed
    // later expects exactly that size.
    return AddItem(name, B_INT8_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddInt16(const char* name, int16 value)
{
    return AddItem(name, B_INT16_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
    return AddItem(name, B_INT32_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
    return AddItem(name, B_INT64_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddBool(const char* name, bool value)
{
    // Stored as one byte of 0 or 1, so the item does not depend on how the compiler represents a
    // bool.
    uint8 byte = value ? 1 : 0;
    return AddItem(name, B_BOOL_TYPE, &byte, 1, true, 0);
}

status_t BMessage::AddFloat(const char* name, float value)
{
    return AddItem(name, B_FLOAT_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddDouble(const char* name, double value)
{
    return AddItem(name, B_DOUBLE_TYPE, &value, sizeof(value), true, 0);
}

status_t BMessage::AddPoint(const char* name, BPoint point)
{
    return AddItem(name, B_POINT_TYPE, &point, sizeof(point), true, 0);
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
    return AddItem(name, B_RECT_TYPE, &rect, sizeof(rect), true, 0);
}

status_t BMessage::AddColor(const char* name, rgb_color color)
{
    return AddItem(name, B_RGB_COLOR_TYPE, &color, sizeof(color), true, 0);
}

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
    // Widened to 64 bits, so the item is 8 bytes whatever the size of a pointer. Only the address
    // is stored: the message neither copies nor owns what it points to.
    uint64 address = reinterpret_cast<uintptr_t>(pointer);
    return AddItem(name, B_POINTER_TYPE, &address, sizeof(address), true, 0);
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
    if (message == NULL || name == NULL)
        return B_BAD_VALUE;
    // A nested message may be at most kMaxDepth - 1 deep, because the message around it adds a
    // level of its own.
    uint8 depth = message->Depth();
    if (depth >= kMaxDepth)
        return B_BAD_VALUE;
    // The message is stored as flattened bytes, so later changes to the original do not reach the
    // item. As the bytes are complete before any field is touched, a message can be added to
    // itself.
    std::string bytes;
    status_t status = message->Flatten(&bytes);
    if (status != B_OK)
        return status;
    return AddItem(name, B_MESSAGE_TYPE, bytes.data(), bytes.size(), false, depth);
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
    if (ref == NULL)
        return B_BAD_VALUE;
    std::string bytes;
    message_format::EncodeRef(*ref, &bytes);
    // Goes in as a variable-size item, so refs whose encodings differ in length can share a field.
    return AddItem(name, B_REF_TYPE, bytes.data(), bytes.size(), false, 0);
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                           bool isFixedSize, int32 numItems)
{
    (void)numItems;
    // B_ANY_TYPE is refused because lookups use it as a wildcard, so it cannot name the type of an
    // item. The test for a negative size must come before the cast below, which would turn -1 into
    // a huge number. NULL data is accepted with a size of 0.
    if (name == NULL || numBytes < 0 || (data == NULL && numBytes > 0) || type == B_ANY_TYPE)
        return B_BAD_VALUE;
    if (static_cast<uint64>(numBytes) > kMaxItemSize)
        return B_BAD_VALUE;
    // Raw bytes can claim any type, so they must pass ValidItem before they are stored. The limit
    // of kMaxDepth - 1 is the same one AddMessage sets for nested messages, and the depth that
    // comes back is kept with the item.
    uint8 depth = 0;
    if (!message_format::ValidItem(type, data, numBytes, kMaxDepth - 1, &depth))
        return B_BAD_VALUE;
    return AddItem(name, type, data, numBytes, isFixedSize, depth);
}

// [SECTION] Finding

status_t BMessage::FindData(const char* name, type_code type, const void** data,
                            ssize_t* numBytes) const
{
    return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
                            ssize_t* numBytes) const
{
    // On success data points into the message's own storage, not at a copy: the caller must not
    // free it, and must not use it after the field changes or the message is gone. On failure
    // neither output is written. Passing NULL for numBytes is allowed.
    if (data == NULL)
        return B_BAD_VALUE;
    const MessageField* field = NULL;
    status_t status = LocateItem(name, type, index, &field);
    if (status != B_OK)
        return status;
    size_t size = 0;
    *data = field->ItemData(index, &size);
    if (numBytes != NULL)
        *numBytes = static_cast<ssize_t>(size);
    return B_OK;
}

status_t BMessage::FindFixed(const char* name, type_code type, int32 index, void* out,
                             size_t size) const
{
    if (out == NULL)
        return B_BAD_VALUE;
    // The type must match exactly and nothing is converted: asking for an int32 in an int64 field
    // gives B_BAD_TYPE. On any error the caller's value is left alone, so it can be set to a
    // default beforehand.
    const MessageField* field = NULL;
    status_t status = LocateItem(name, type, index, &field);
    if (status != B_OK)
        return status;
    size_t itemSize = 0;
    const char* item = field->ItemData(index, &itemSize);
    // Items of these types are checked on the way in; this only guards the copy.
    PULSARION_ASSERT(itemSize == size);
    // The bytes are copied rather than read through a cast pointer, because the character buffer
    // they lie in makes no promise about alignment for the type.
    std::memcpy(out, item, size);
    return B_OK;
}

status_t BMessage::FindString(const char* name, const char** string) const
{
    return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const
{
    if (string == NULL)
        return B_BAD_VALUE;
    // The string handed out is the stored item itself and follows the lifetime rule of FindData.
    // It is left unset when the lookup fails.
    const void* data = NULL;
    status_t status = FindData(name, B_STRING_TYPE, index, &data, NULL);
    if (status == B_OK)
        *string = static_cast<const char*>(data);
    return status;
}

// Defines two methods for a type, one for the first item and one for a given index. Bool and
// pointer are written out below instead, because their stored form differs from the type the
// caller receives.
#define PULSARION_FIND_FIXED(Name, Type, code)                                                     \
    status_t BMessage::Find##Name(const char* name, Type* value) const                             \
    {                                                                                              \
        return FindFixed(name, code, 0, value, sizeof(Type));                                      \
    }                                                                                              \
    status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const                \
    {                                                                                              \
        return FindFixed(name, code, index, value, sizeof(Type));                                  \
    }

// The C++ type in each line must be the one whose bytes the matching Add method stores, since its
// size is what FindFixed compares with the item.
PULSARION_FIND_FIXED(Int8, int8, B_INT8_TYPE)
PULSARION_FIND_FIXED(Int16, int16, B_INT16_TYPE)
PULSARION_FIND_FIXED(Int32, int32, B_INT32_TYPE)
PULSARION_FIND_FIXED(Int64, int64, B_INT64_TYPE)
PULSARION_FIND_FIXED(Float, float, B_FLOAT_TYPE)
PULSARION_FIND_FIXED(Double, double, B_DOUBLE_TYPE)
PULSARION_FIND_FIXED(Point, BPoint, B_POINT_TYPE)
PULSARION_FIND_FIXED(Rect, BRect, B_RECT_TYPE)
PULSARION_FIND_FIXED(Color, rgb_color, B_RGB_COLOR_TYPE)
#undef PULSARION_FIND_FIXED

status_t BMessage::FindBool(const char* name, bool* value) const
{
    return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
    if (value == NULL)
        return B_BAD_VALUE;
    // Read the byte, not a bool: flattened bytes may hold any value.
    uint8 byte = 0;
    status_t status = FindFixed(name, B_BOOL_TYPE, index, &byte, 1);
    if (status == B_OK)
        *value = byte != 0;
    return status;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
    return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
    if (pointer == NULL)
        return B_BAD_VALUE;
    // Undoes AddPointer: all 8 stored bytes are read first and then narrowed to the size of a
    // pointer. The address has meaning only in the process that stored it.
    uint64 address = 0;
    status_t status = FindFixed(name, B_POINTER_TYPE, index, &address, sizeof(address));
    if (status == B_OK)
        *pointer = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
    return status;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
    return FindMessage(name, 0, message);
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
    if (message == NULL)
        return B_BAD_VALUE;
    // The caller's message stays untouched if the lookup fails; after that the result is whatever
    // Unflatten returns.
    const void* data = NULL;
    ssize_t size = 0;
    status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
    if (status != B_OK)
        return status;
    // Safe when message is this one: Unflatten reads everything before it replaces anything.
    return message->Unflatten(static_cast<const char*>(data), size);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
    return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
    if (ref == NULL)
        return B_BAD_VALUE;
    const void* data = NULL;
    ssize_t size = 0;
    status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
    if (status != B_OK)
        return status;
    // A failed lookup has already returned its own status, so B_NO_MEMORY here speaks only of
    // decoding.
    return message_format::DecodeRef(data, size, ref) ? B_OK : B_NO_MEMORY;
}

// True only if an item exists at that index with that exact type. For a field with two int32
// items, HasInt32 is true for index 0 and 1 and false for 2. A NULL name gives false.
#define PULSARION_HAS(Name, code)                                                                  \
    bool BMessage::Has##Name(const char* name, int32 index) const                                  \
    {                                                                                              \
        const MessageField* field = NULL;                                                          \
        return LocateItem(name, code, index, &field) == B_OK;                                      \
    }

PULSARION_HAS(String, B_STRING_TYPE)
PULSARION_HAS(Int8, B_INT8_TYPE)
PULSARION_HAS(Int16, B_INT16_TYPE)
PULSARION_HAS(Int32, B_INT32_TYPE)
PULSARION_HAS(Int64, B_INT64_TYPE)
PULSARION_HAS(Bool, B_BOOL_TYPE)
PULSARION_HAS(Float, B_FLOAT_TYPE)
PULSARION_HAS(Double, B_DOUBLE_TYPE)
PULSARION_HAS(Point, B_POINT_TYPE)
PULSARION_HAS(Rect, B_RECT_TYPE)
PULSARION_HAS(Color, B_RGB_COLOR_TYPE)
PULSARION_HAS(Message, B_MESSAGE_TYPE)
PULSARION_HAS(Ref, B_REF_TYPE)
PULSARION_HAS(Pointer, B_POINTER_TYPE)
#undef PULSARION_HAS

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
    const MessageField* field = NULL;
    return LocateItem(name, type, index, &field) == B_OK;
}

// [SECTION] Replacing

status_t BMessage::ReplaceItem(const char* name, type_code type, int32 index, const void* data,
                               size_t size, uint8 depth)
{
    // Replacing never creates anything: the field and the item at that index must exist already,
    // otherwise the error from LocateItem is returned.
    const MessageField* found = NULL;
    status_t status = LocateItem(name, type, index, &found);
    if (status != B_OK)
        return status;
    MessageField* field = const_cast<MessageField*>(found);
    if (field->fixedSize) {
        // A different size would shift every later item away from the place ItemData computes for
        // it. With the size kept, the item is overwritten where it lies: index 3 of an 8-byte type
        // covers bytes 24 to 31.
        if (size != field->itemSize)
            return B_BAD_VALUE;
        std::memcpy(field->fixedData.data() + static_cast<size_t>(index) * size, data, size);
        return B_OK;
    }
    if (size > kMaxItemSize)
        return B_BAD_VALUE;
    // Variable-size items own separate buffers, so a new one may be longer or shorter without
    // moving its neighbours. If Assign fails, the old bytes and the old depth both stay.
    MessageItem& item = field->items[index];
    if (!item.Assign(data, size))
        return B_NO_MEMORY;
    item.depth = depth;
    return B_OK;
}

status_t BMessage::ReplaceString(const char* name, const char* string)
{
    return ReplaceString(name, 0, string);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
    if (string == NULL)
        return B_BAD_VALUE;
    // Includes the terminating zero, as AddString does. The new string may have any length up to
    // the item limit.
    return ReplaceItem(name, B_STRING_TYPE, index, string, std::strlen(string) + 1, 0);
}

// Defines the same two forms as for finding: the first item, or the one at an index. The size and
// type code must agree with the Add method, or ReplaceItem refuses the value.
#define PULSARION_REPLACE_FIXED(Name, Type, code)                                                  \
    status_t BMessage::Replace##Name(const char* name, Type value)                                 \
    {                                                                                              \
        return ReplaceItem(name, code, 0, &value, sizeof(Type), 0);                                \
    }                                                                                              \
    status_t BMessage::Replace##Name(const char* name, int32 index, Type value)                    \
    {                                                                                              \
        return ReplaceItem(name, code, index, &value, sizeof(Type), 0);                            \
    }

PULSARION_REPLACE_FIXED(Int8, int8, B_INT8_TYPE)
PULSARION_REPLACE_FIXED(Int16, int16, B_INT16_TYPE)
PULSARION_REPLACE_FIXED(Int32, int32, B_INT32_TYPE)
PULSARION_REPLACE_FIXED(Int64, int64, B_INT64_TYPE)
PULSARION_REPLACE_FIXED(Float, float, B_FLOAT_TYPE)
PULSARION_REPLACE_FIXED(Double, double, B_DOUBLE_TYPE)
PULSARION_REPLACE_FIXED(Point, BPoint, B_POINT_TYPE)
PULSARION_REPLACE_FIXED(Rect, BRect, B_RECT_TYPE)
PULSARION_REPLACE_FIXED(Color, rgb_color, B_RGB_COLOR_TYPE)
#undef PULSARION_REPLACE_FIXED

status_t BMessage::ReplaceBool(const char* name, bool value)
{
    return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
    uint8 byte = value ? 1 : 0;
    return ReplaceItem(name, B_BOOL_TYPE, index, &byte, 1, 0);
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer)
{
    return ReplacePointer(name, 0, pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
    uint64 address = reinterpret_cast<uintptr_t>(pointer);
    // The same 8-byte form as in AddPointer, so the size matches that of the items already in the
    // field.
    return ReplaceItem(name, B_POINTER_TYPE, index, &address, sizeof(address), 0);
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
    return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
    if (message == NULL)
        return B_BAD_VALUE;
    // The same depth limit as in AddMessage. The replacement is flattened before the old item is
    // touched, so on an error the field keeps its content, and a message may replace an item with
    // itself.
    uint8 depth = message->Depth();
    if (depth >= kMaxDepth)
        return B_BAD_VALUE;
    std::string bytes;
    status_t status = message->Flatten(&bytes);
    if (status != B_OK)
        return status;
    return ReplaceItem(name, B_MESSAGE_TYPE, index, bytes.data(), bytes.size(), depth);
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
    return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
    if (ref == NULL)
        return B_BAD_VALUE;
    // The encoding may differ in length from the old one, which works because AddRef creates a
    // variable-size field.
    std::string bytes;
    message_format::EncodeRef(*ref, &bytes);
    return ReplaceItem(name, B_REF_TYPE, index, bytes.data(), bytes.size(), 0);
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
    return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data,
                               ssize_t numBytes)
{
    // Without the B_ANY_TYPE test the lookup would accept a field of any type, and the bytes could
    // be put under a type they were not checked for. A NULL name is left to LocateItem, which
    // rejects it.
    if (numBytes < 0 || (data == NULL && numBytes > 0) || type == B_ANY_TYPE)
        return B_BAD_VALUE;
    if (static_cast<uint64>(numBytes) > kMaxItemSize)
        return B_BAD_VALUE;
    // The depth is worked out afresh, because the new bytes may hold a message nested deeper or
    // less deep than the one they replace.
    uint8 depth = 0;
    if (!message_format::ValidItem(type, data, numBytes, kMaxDepth - 1, &depth))
        return B_BAD_VALUE;
    return ReplaceItem(name, type, index, data, numBytes, depth);
}
