// The flattened form of a message (described in Message.h): writing it, and reading it
// back from bytes that may come from anywhere, so every length is checked before use.
#include "kits/app/Message.h"

#include "kits/app/MessageField.h"
#include "kits/support/ByteOrder.h"
#include "kits/support/EntryRef.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

constexpr char kMagic[4] = {'P', 'M', 'S', 'G'};
constexpr uint16 kVersion = 1;
// 4 magic bytes, 2 of version, 2 of flags, then three 4-byte words: total size, what and field
// count. 4 + 2 + 2 + 12 = 20.
constexpr size_t kHeaderSize = 20;
// Type 4, name length 2, flags 1, reserved 1, item count 4. The item size word of a fixed-size
// field comes on top of these 12 bytes, and so does the name.
constexpr size_t kFieldHeaderSize = 12;
// Set when the items lie back to back behind a single item size word. Without it each item is
// preceded by its own size word.
constexpr uint8 kFixedSizeFlag = 0x01;
// Stands in a length word for a NULL string, which keeps it apart from an empty string of length
// 0.
constexpr uint32 kNoString = 0xffffffffu;

// Reads from a byte range; nothing is read past its end.
class Reader {
public:
    Reader(const void* data, size_t size) : fData(static_cast<const char*>(data)), fLeft(size) {}

    size_t Remaining() const { return fLeft; }

    // Hands out a pointer into the caller's bytes without copying, so it is good only as long as
    // they are. The length is 64 bits wide so that a product of two 32-bit numbers can be compared
    // before it is narrowed. A refused Take moves nothing.
    bool Take(uint64 length, const char** bytes)
    {
        if (length > fLeft)
            return false;
        *bytes = fData;
        fData += length;
        fLeft -= length;
        return true;
    }

    template <typename T>
    bool Read(T* value)
    {
        const char* bytes = NULL;
        if (!Take(sizeof(T), &bytes))
            return false;
        // Numbers go through the little-endian reader; the only other thing read this way is the
        // magic, whose bytes are kept in order.
        if constexpr (std::is_arithmetic_v<T>)
            *value = support::ReadLE<T>(bytes);
        else
            std::memcpy(value, bytes, sizeof(T));
        return true;
    }

private:
    const char* fData;
    size_t fLeft;
};

// Has no idea of the buffer's end: whoever creates one must have checked the room for everything
// that will be written.
class Writer {
public:
    explicit Writer(char* out) : fOut(out) {}

    void Put(const void* data, size_t length)
    {
        // memcpy must not be given a null pointer even for zero bytes, and an empty item might
        // have one.
        if (length > 0)
            std::memcpy(fOut, data, length);
        fOut += length;
    }

    template <typename T>
    void Write(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        support::WriteLE(fOut, value);
        fOut += sizeof(T);
    }

private:
    char* fOut;
};

// Reads one message of at most depthLeft levels from the start of data; fields may be
// null to check only. *used receives the message's size.
status_t ParseMessage(const char* data, size_t size, int32 depthLeft,
                      std::vector<MessageField>* fields, uint32* what, uint8* depth, size_t* used)
{
    // The message itself uses up one level. With depthLeft 1 its items are checked with 0 left, so
    // a plain message passes and one that holds another message fails here.
    if (depthLeft < 1 || size < kHeaderSize)
        return B_BAD_DATA;

    // These reads take 4 + 2 + 2 + 4 + 4 + 4 = 20 bytes, which the size test above has already
    // granted, so their results need no test.
    Reader header(data, kHeaderSize);
    char magic[4];
    uint16 version = 0, flags = 0;
    uint32 total = 0, command = 0, fieldCount = 0;
    header.Read(&magic);
    header.Read(&version);
    header.Read(&flags);
    header.Read(&total);
    header.Read(&command);
    header.Read(&fieldCount);
    if (std::memcmp(magic, kMagic, sizeof(magic)) != 0 || version != kVersion || flags != 0)
        return B_BAD_DATA;
    // The total may be smaller than size. Bytes behind it are not looked at; *used lets the caller
    // decide whether they are acceptable.
    if (total < kHeaderSize || total > size)
        return B_BAD_DATA;
    // Every field takes at least its header, so the count cannot make us reserve more
    // than the bytes can hold.
    if (fieldCount > (total - kHeaderSize) / kFieldHeaderSize)
        return B_BAD_DATA;

    // Bounded by the message's own total, not by size, so that a field cannot run on into bytes
    // that follow the message.
    Reader in(data + kHeaderSize, total - kHeaderSize);
    // Views into data, collected even when fields is null, because the test for duplicate names
    // also belongs to a check-only pass.
    std::vector<std::string_view> names;
    names.reserve(fieldCount);
    if (fields != NULL)
        fields->reserve(fieldCount);
    // Greatest depth among the items, 0 when none is a message. A plain message thus reports depth
    // 1, and one that holds a plain message reports 2.
    uint8 deepest = 0;

    for (uint32 i = 0; i < fieldCount; i++) {
        type_code type = 0;
        uint16 nameLength = 0;
        uint8 fieldFlags = 0, reserved = 0;
        uint32 count = 0, itemSize = 0;
        if (!in.Read(&type) || !in.Read(&nameLength) || !in.Read(&fieldFlags) ||
            !in.Read(&reserved) || !in.Read(&count))
            return B_BAD_DATA;
        // Unknown flag bits and a nonzero reserved byte are refused rather than ignored. A field
        // without items is not valid either, and the count has to fit the int32 it is stored in
        // below.
        if (type == B_ANY_TYPE || (fieldFlags & ~kFixedSizeFlag) != 0 || reserved != 0 ||
            count == 0 || count > static_cast<uint32>(INT32_MAX))
            return B_BAD_DATA;
        bool fixedSize = (fieldFlags & kFixedSizeFlag) != 0;
        // The item size word is present only for fixed-size fields, so it may be read only after
        // the flag is known. Messages are refused here, which is why the fixed-size branch can
        // ignore the depth it gets back.
        if (fixedSize && (!in.Read(&itemSize) || itemSize == 0 || type == B_MESSAGE_TYPE))
            return B_BAD_DATA;
        const char* name = NULL;
        if (!in.Take(nameLength, &name) || std::memchr(name, 0, nameLength) != NULL)
            return B_BAD_DATA;
        names.emplace_back(name, nameLength);

        // The field is added before its items are checked, so a failure leaves a partly filled
        // vector behind. Unflatten copes by parsing into a local one.
        MessageField* field = NULL;
        if (fields != NULL) {
            field = &fields->emplace_back();
            field->name.assign(name, nameLength);
            field->type = type;
            field->fixedSize = fixedSize;
            field->itemSize = itemSize;
            field->count = static_cast<int32>(count);
        }

        if (fixedSize) {
            const char* items = NULL;
            // Multiplied in 64 bits: both factors are below 2^32, so the product cannot wrap round
            // to a small length that would pass.
            if (!in.Take(static_cast<uint64>(count) * itemSize, &items))
                return B_BAD_DATA;
            // The item size comes from the data and may contradict the type: a B_INT32_TYPE field
            // with item size 8 fails at its first item.
            for (uint32 k = 0; k < count; k++) {
                uint8 unused = 0;
                if (!message_format::ValidItem(type, items + static_cast<size_t>(k) * itemSize,
                                               itemSize, depthLeft - 1, &unused))
                    return B_BAD_DATA;
            }
            if (field != NULL)
                field->fixedData.assign(items, static_cast<size_t>(count) * itemSize);
            continue;
        }

        // Each item takes at least its size word.
        if (count > in.Remaining() / sizeof(uint32))
            return B_BAD_DATA;
        // Reserving is harmless only after the count has been held against the remaining bytes.
        if (field != NULL)
            field->items.reserve(count);
        for (uint32 k = 0; k < count; k++) {
            uint32 length = 0;
            const char* bytes = NULL;
            uint8 itemDepth = 0;
            // The order matters: the length must be read before it is used, and ValidItem may look
            // only at bytes that Take has granted.
            if (!in.Read(&length) || !in.Take(length, &bytes) ||
                !message_format::ValidItem(type, bytes, length, depthLeft - 1, &itemDepth))
                return B_BAD_DATA;
            deepest = std::max(deepest, itemDepth);
            if (field != NULL) {
                MessageItem& item = field->items.emplace_back();
                if (!item.Assign(bytes, length))
                    return B_NO_MEMORY;
                item.depth = itemDepth;
            }
        }
    }
    // The fields must fill the total exactly; leftover bytes make the message invalid.
    if (in.Remaining() != 0)
        return B_BAD_DATA;

    // Sorting brings equal names side by side, so one pass over neighbours finds a duplicate. Only
    // the views are sorted; the fields keep their order.
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        return B_BAD_DATA;

    *what = command;
    *depth = deepest + 1;
    *used = total;
    return B_OK;
}

// Appends a length word and the characters without their NUL. A NULL string is the word kNoString
// alone.
void PutString(std::string* out, const char* string)
{
    uint32 length = kNoString;
    if (string != NULL) {
        size_t size = std::strlen(string);
        // A string of exactly this length would read back as NULL.
        PULSARION_ASSERT(size < kNoString);
        length = static_cast<uint32>(size);
    }
    out->append(reinterpret_cast<const char*>(&length), sizeof(length));
    if (string != NULL)
        out->append(string, length);
}

// The string points into the reader's data and has no terminating NUL. For a NULL string *length
// stays kNoString, so callers must test the pointer before using the length.
bool ReadString(Reader* in, const char** string, uint32* length)
{
    if (!in->Read(length))
        return false;
    if (*length == kNoString) {
        *string = NULL;
        return true;
    }
    // A name or path is a C string: a NUL inside it could not come back out.
    return in->Take(*length, string) && std::memchr(*string, 0, *length) == NULL;
}

// Replaces a malloc'ed string, or clears it when bytes is null. The copy is made before the old
// string is freed, so running out of memory leaves the field as it was.
status_t AssignString(const char* bytes, uint32 length, char** field)
{
    char* copy = NULL;
    if (bytes != NULL) {
        copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (copy == NULL)
            return B_NO_MEMORY;
        std::memcpy(copy, bytes, length);
        copy[length] = '\0';
    }
    std::free(*field);
    *field = copy;
    return B_OK;
}

} // namespace

// [SECTION] Items

size_t message_format::KnownItemSize(type_code type)
{
    // 0 means that the type alone does not settle the size; ValidItem then looks at the contents
    // or accepts any size.
    switch (type) {
    case B_INT8_TYPE:
    case B_BOOL_TYPE:
        return 1;
    case B_INT16_TYPE:
        return 2;
    case B_INT32_TYPE:
    case B_FLOAT_TYPE:
    case B_RGB_COLOR_TYPE:
        return 4;
    case B_INT64_TYPE:
    case B_DOUBLE_TYPE:
    case B_POINT_TYPE:
    case B_POINTER_TYPE:
        return 8;
    case B_RECT_TYPE:
        return 16;
    default:
        return 0;
    }
}

bool message_format::ValidItem(type_code type, const void* data, size_t size, int32 depthLeft,
                               uint8* depth)
{
    *depth = 0;
    // For these types the size is the whole test; the value itself is not examined.
    if (size_t known = KnownItemSize(type); known != 0)
        return size == known;
    switch (type) {
    case B_STRING_TYPE:
        // The stored size counts the NUL, so "hi" takes 3 bytes and an empty string 1. Readers
        // rely on this when they use size - 1 as the length.
        return size > 0 && static_cast<const char*>(data)[size - 1] == '\0';
    case B_MESSAGE_TYPE: {
        uint32 what = 0;
        size_t used = 0;
        // Recurses in check-only mode; the caller has already taken one level off depthLeft. The
        // item must be exactly one message, with nothing behind it.
        return ParseMessage(static_cast<const char*>(data), size, depthLeft, NULL, &what, depth,
                            &used) == B_OK &&
               used == size;
    }
    case B_REF_TYPE:
        return DecodeRef(data, size, NULL);
    default:
        return true;
    }
}

void message_format::EncodeRef(const entry_ref& ref, std::string* out)
{
    // Widened to 64 bits so that the encoding does not depend on the width of dev_t and ino_t. A
    // ref with name "a" and no path takes 8 + 8 + (4 + 1) + 4 = 25 bytes.
    uint64 device = static_cast<uint64>(ref.device);
    uint64 directory = static_cast<uint64>(ref.directory);
    out->clear();
    out->append(reinterpret_cast<const char*>(&device), sizeof(device));
    out->append(reinterpret_cast<const char*>(&directory), sizeof(directory));
    PutString(out, ref.name);
    PutString(out, ref.directory_path);
}

// Parses everything before it touches *ref, so malformed bytes leave it unchanged. A null ref asks
// for the check alone.
bool message_format::DecodeRef(const void* data, size_t size, entry_ref* ref)
{
    Reader in(data, size);
    uint64 device = 0, directory = 0;
    const char* name = NULL;
    const char* path = NULL;
    uint32 nameLength = 0, pathLength = 0;
    if (!in.Read(&device) || !in.Read(&directory) || !ReadString(&in, &name, &nameLength) ||
        !ReadString(&in, &path, &pathLength) || in.Remaining() != 0)
        return false;
    if (ref == NULL)
        return true;
    ref->device = static_cast<dev_t>(device);
    ref->directory = static_cast<ino_t>(directory);
    return AssignString(name, nameLength, &ref->name) == B_OK &&
           AssignString(path, pathLength, &ref->directory_path) == B_OK;
}

// [SECTION] Flattening

ssize_t BMessage::FlattenedSize() const
{
    // Must count exactly what Flatten writes. A fixed-size field "x" with two int32 items gives 20
    // + (12 + 1) + 4 + 8 = 45 bytes.
    size_t size = kHeaderSize;
    for (const MessageField& field : fFields) {
        size += kFieldHeaderSize + field.name.size();
        if (field.fixedSize) {
            size += sizeof(uint32) + field.fixedData.size();
        } else {
            for (const MessageItem& item : field.items)
                size += sizeof(uint32) + item.size;
        }
    }
    return static_cast<ssize_t>(size);
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
    if (buffer == NULL)
        return B_BAD_VALUE;
    ssize_t total = FlattenedSize();
    // The header holds the total in 32 bits, so a larger message cannot be flattened.
    if (static_cast<uint64>(total) > 0xffffffffu)
        return B_NO_MEMORY;
    if (size < total)
        return B_BAD_VALUE;

    // The writer does not check for the end; the comparison of size with total above is what keeps
    // it inside the buffer.
    Writer out(buffer);
    out.Put(kMagic, sizeof(kMagic));
    out.Write<uint16>(kVersion);
    out.Write<uint16>(0);
    out.Write<uint32>(static_cast<uint32>(total));
    out.Write<uint32>(what);
    out.Write<uint32>(static_cast<uint32>(fFields.size()));
    for (const MessageField& field : fFields) {
        out.Write<uint32>(field.type);
        out.Write<uint16>(static_cast<uint16>(field.name.size()));
        out.Write<uint8>(field.fixedSize ? kFixedSizeFlag : 0);
        out.Write<uint8>(0);
        out.Write<uint32>(static_cast<uint32>(field.count));
        // Sits between the field header and the name, where ParseMessage expects it.
        if (field.fixedSize)
            out.Write<uint32>(field.itemSize);
        out.Put(field.name.data(), field.name.size());
        if (field.fixedSize) {
            out.Put(field.fixedData.data(), field.fixedData.size());
            continue;
        }
        for (const MessageItem& item : field.items) {
            out.Write<uint32>(item.size);
            out.Put(item.Bytes(), item.size);
        }
    }
    return B_OK;
}

status_t BMessage::Flatten(std::string* out) const
{
    if (out == NULL)
        return B_BAD_VALUE;
    ssize_t total = FlattenedSize();
    if (static_cast<uint64>(total) > 0xffffffffu)
        return B_NO_MEMORY;
    out->resize(total);
    // Works the size out again and compares it with the string just resized to it.
    status_t status = Flatten(out->data(), static_cast<ssize_t>(out->size()));
    if (status != B_OK)
        out->clear();
    return status;
}

status_t BMessage::Unflatten(const char* buffer, ssize_t size)
{
    // Parsed into locals, so a half-read message never reaches the members.
    std::vector<MessageField> fields;
    uint32 command = 0;
    uint8 depth = 0;
    size_t used = 0;
    status_t status = B_BAD_VALUE;
    // A negative size has to be caught here, as it would turn into a huge size_t.
    if (buffer != NULL && size >= 0)
        status = ParseMessage(buffer, size, kMaxDepth, &fields, &command, &depth, &used);
    // Failure does not keep the old contents: the message ends up empty with what 0, also after a
    // null buffer.
    if (status != B_OK) {
        fFields.clear();
        what = 0;
        return status;
    }
    fFields = std::move(fields);
    what = command;
    return B_OK;
}
