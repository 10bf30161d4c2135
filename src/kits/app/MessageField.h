// Private to the message implementation: a field and its items, kept in their flattened
// form so that flattening is a copy and finding is a read.
#pragma once

#include "kits/app/Message.h"

#include <bit>
#include <memory>
#include <string>
#include <vector>

// Items are kept in host order, which is the flattened order on the hosts we build for.
static_assert(std::endian::native == std::endian::little, "the message format is little-endian");

// A variable-size item owns its bytes, so a string found in a message stays where it is
// while other items come and go.
struct MessageItem {
    std::unique_ptr<char[]> data;
    uint32 size = 0;
    uint8 depth = 0; // levels of a message item

    MessageItem() = default;
    MessageItem(const MessageItem& other);
    MessageItem(MessageItem&&) noexcept = default;
    MessageItem& operator=(const MessageItem& other);
    MessageItem& operator=(MessageItem&&) noexcept = default;

    // False when there is no memory for the bytes; the item is unchanged then.
    bool Assign(const void* bytes, size_t length);
    const char* Bytes() const;
};

struct MessageField {
    std::string name;
    type_code type = 0;
    bool fixedSize = false;
    uint32 itemSize = 0;            // fixed-size fields
    int32 count = 0;                // at least 1 while the field exists
    std::string fixedData;          // fixed-size fields: count * itemSize bytes
    std::vector<MessageItem> items; // variable-size fields

    const char* ItemData(int32 index, size_t* size) const;
    uint8 Depth() const; // deepest message item, 0 for other types
};

namespace message_format {

inline constexpr uint32 kMaxItemSize = 0xffffffffu;
inline constexpr size_t kMaxNameLength = 0xffff;

// Size of an item of a type the message reads itself, 0 for variable or unknown types.
size_t KnownItemSize(type_code type);

// Whether the bytes are a well-formed item of the type. A message item must hold at most
// depthLeft levels; *depth receives its levels (0 for other types).
bool ValidItem(type_code type, const void* data, size_t size, int32 depthLeft, uint8* depth);

void EncodeRef(const entry_ref& ref, std::string* out);
// False for malformed bytes; ref (which may be null to only check) is set on success.
bool DecodeRef(const void* data, size_t size, entry_ref* ref);

} // namespace message_format
