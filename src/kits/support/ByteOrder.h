// Little-endian integers in byte buffers: the order of every file and message format the
// kits write. Reads and writes go byte by byte, so no alignment is assumed and the host's
// own order does not matter.
#pragma once

#include "platform/SupportDefs.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

namespace support {

inline uint16 ReadLE16(const void* at)
{
    const uint8* p = static_cast<const uint8*>(at);
    // The bytes 34 12 (hex) read as 0x1234.
    return static_cast<uint16>(p[0] | (p[1] << 8));
}

inline uint32 ReadLE32(const void* at)
{
    const uint8* p = static_cast<const uint8*>(at);
    // Each byte is widened before its shift: a plain uint8 would promote to signed int, and a byte
    // of 0x80 or more shifted by 24 would reach the sign bit.
    return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24);
}

inline uint64 ReadLE64(const void* at)
{
    const uint8* p = static_cast<const uint8*>(at);
    // The low half comes first in the buffer.
    return uint64(ReadLE32(p)) | (uint64(ReadLE32(p + 4)) << 32);
}

inline void WriteLE16(void* at, uint16 v)
{
    uint8* p = static_cast<uint8*>(at);
    p[0] = static_cast<uint8>(v);
    p[1] = static_cast<uint8>(v >> 8);
}

inline void WriteLE32(void* at, uint32 v)
{
    uint8* p = static_cast<uint8*>(at);
    // Round i stores bits 8 * i to 8 * i + 7, lowest byte first; the cast drops the rest.
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8>(v >> (8 * i));
}

inline void WriteLE64(void* at, uint64 v)
{
    uint8* p = static_cast<uint8*>(at);
    WriteLE32(p, static_cast<uint32>(v));
    WriteLE32(p + 4, static_cast<uint32>(v >> 32));
}

inline void AppendLE16(std::string& out, uint16 v)
{
    char bytes[2];
    WriteLE16(bytes, v);
    // The explicit length keeps zero bytes, which would end a C string.
    out.append(bytes, sizeof(bytes));
}

inline void AppendLE32(std::string& out, uint32 v)
{
    char bytes[4];
    WriteLE32(bytes, v);
    out.append(bytes, sizeof(bytes));
}

inline void AppendLE64(std::string& out, uint64 v)
{
    char bytes[8];
    WriteLE64(bytes, v);
    out.append(bytes, sizeof(bytes));
}

// Any integer or floating-point value of 1, 2, 4 or 8 bytes, by its bits.
template <typename T>
T ReadLE(const void* at)
{
    static_assert(std::is_arithmetic_v<T>, "only numbers have a byte order");
    if constexpr (sizeof(T) == 1) {
        // A single byte has no order, so it is copied as it is.
        T value;
        std::memcpy(&value, at, 1);
        return value;
    } else if constexpr (sizeof(T) == 2) {
        return std::bit_cast<T>(ReadLE16(at));
    } else if constexpr (sizeof(T) == 4) {
        // bit_cast keeps the bits and does not convert: the bytes 00 00 80 3F read as the float
        // 1.0, not as 1065353216.
        return std::bit_cast<T>(ReadLE32(at));
    } else {
        static_assert(sizeof(T) == 8, "no 16-byte numbers in our formats");
        return std::bit_cast<T>(ReadLE64(at));
    }
}

// The type of the argument sets how many bytes are written: a plain 1 is an int and takes four.
// Cast the value when the format wants another width.
template <typename T>
void WriteLE(void* at, T value)
{
    static_assert(std::is_arithmetic_v<T>, "only numbers have a byte order");
    if constexpr (sizeof(T) == 1) {
        std::memcpy(at, &value, 1);
    } else if constexpr (sizeof(T) == 2) {
        WriteLE16(at, std::bit_cast<uint16>(value));
    } else if constexpr (sizeof(T) == 4) {
        WriteLE32(at, std::bit_cast<uint32>(value));
    } else {
        // Turns away types such as a 16-byte long double at compile time.
        static_assert(sizeof(T) == 8, "no 16-byte numbers in our formats");
        WriteLE64(at, std::bit_cast<uint64>(value));
    }
}

} // namespace support
