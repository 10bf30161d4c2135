// The resources of a file live in an archive appended to it, behind a trailer, so that an
// ELF executable still runs (the loader reads only what its headers point at):
//
//   [the file's own bytes][archive][trailer]
//
// All integers little-endian, no padding.
//
//   archive header, 16 bytes:
//     magic         4 bytes  "PRSC"
//     version       uint16   1
//     flags         uint16   0
//     entry count   uint32
//     table size    uint32   bytes of the entry table that follows the header
//   entry table, per entry, in order:
//     type          uint32   type code
//     id            int32
//     data offset   uint64   from the start of the archive
//     data size     uint64
//     name length   uint16   0 for no name; the name holds no zero byte
//     name          that many bytes
//   data: the entries' bytes, after the table, within the archive
//
//   trailer, the last 24 bytes of the file:
//     archive size  uint64   bytes of the archive (header, table and data)
//     crc32         uint32   of the archive's bytes (the zlib polynomial)
//     version       uint16   1
//     flags         uint16   0
//     magic         8 bytes  "PULSRSRC"
//
// Every length is checked against what is there. A file without the trailer, or whose
// trailer, checksum, header or table is wrong in any way (a foreign or damaged trailer),
// has no resources: all of its bytes are its own and are kept when resources are added.
// (type, id) pairs are unique.
#pragma once

#include "platform/SupportDefs.h"

#include <cstddef>
#include <string>
#include <vector>

namespace storage {

struct ResourceEntry {
    type_code type = 0;
    int32 id = 0;
    std::string name;
    std::vector<uint8> data;
};

constexpr size_t kResourceTrailerSize = 24;
// Bounds that keep a damaged length from asking for absurd memory.
constexpr uint64 kMaxResourceArchive = 1ull << 30;
constexpr uint32 kMaxResourceEntries = 1u << 16;

uint32 Crc32(const uint8* data, size_t size, uint32 crc = 0);

// From the last kResourceTrailerSize bytes of a file of fileSize bytes: where its archive
// starts and how large it is. False when there is no trailer of ours or its size cannot be.
bool ParseResourceTrailer(const uint8* trailer, uint64 fileSize, uint64* archiveOffset,
                          uint64* archiveSize, uint32* crc);
// The entries of an archive's bytes; false (entries emptied) for a damaged one.
bool ParseResourceArchive(const uint8* archive, size_t size, std::vector<ResourceEntry>* entries);
// A whole file held in memory: its entries and the size of its own bytes (the whole file
// when it has no valid archive). False when it has none.
bool ParseResourceFile(const uint8* file, size_t size, std::vector<ResourceEntry>* entries,
                       uint64* ownSize);
// The archive and its trailer for entries; empty for no entries.
std::string BuildResourceArchive(const std::vector<ResourceEntry>& entries);

} // namespace storage
