#include "kits/storage/ResourceArchive.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace storage {

namespace {

const char kArchiveMagic[4] = {'P', 'R', 'S', 'C'};
const char kTrailerMagic[8] = {'P', 'U', 'L', 'S', 'R', 'S', 'R', 'C'};
const uint16 kVersion = 1;
const size_t kHeaderSize = 16;
const size_t kEntryFixedSize = 4 + 4 + 8 + 8 + 2;

uint16 Get16(const uint8* p)
{
    return static_cast<uint16>(p[0] | (p[1] << 8));
}

uint32 Get32(const uint8* p)
{
    return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24);
}

uint64 Get64(const uint8* p)
{
    return uint64(Get32(p)) | (uint64(Get32(p + 4)) << 32);
}

void Put16(std::string& out, uint16 v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32 v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put64(std::string& out, uint64 v)
{
    Put32(out, static_cast<uint32>(v));
    Put32(out, static_cast<uint32>(v >> 32));
}

} // namespace

uint32 Crc32(const uint8* data, size_t size, uint32 crc)
{
    static uint32 table[256];
    static bool ready = [] {
        for (uint32 i = 0; i < 256; i++) {
            uint32 c = i;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)ready;
    crc = ~crc;
    for (size_t i = 0; i < size; i++)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

bool ParseResourceTrailer(const uint8* trailer, uint64 fileSize, uint64* archiveOffset,
                          uint64* archiveSize, uint32* crc)
{
    if (fileSize < kResourceTrailerSize)
        return false;
    if (memcmp(trailer + 16, kTrailerMagic, sizeof(kTrailerMagic)) != 0)
        return false;
    if (Get16(trailer + 12) != kVersion || Get16(trailer + 14) != 0)
        return false;
    uint64 size = Get64(trailer);
    if (size < kHeaderSize || size > kMaxResourceArchive || size > fileSize - kResourceTrailerSize)
        return false;
    *archiveSize = size;
    *archiveOffset = fileSize - kResourceTrailerSize - size;
    *crc = Get32(trailer + 8);
    return true;
}

bool ParseResourceArchive(const uint8* archive, size_t size, std::vector<ResourceEntry>* entries)
{
    entries->clear();
    if (size < kHeaderSize || memcmp(archive, kArchiveMagic, sizeof(kArchiveMagic)) != 0)
        return false;
    if (Get16(archive + 4) != kVersion || Get16(archive + 6) != 0)
        return false;
    uint32 count = Get32(archive + 8);
    uint64 tableSize = Get32(archive + 12);
    if (count > kMaxResourceEntries || tableSize > size - kHeaderSize ||
        tableSize < uint64(count) * kEntryFixedSize)
        return false;

    const uint64 dataStart = kHeaderSize + tableSize;
    const uint8* p = archive + kHeaderSize;
    const uint8* tableEnd = p + tableSize;
    std::set<std::pair<type_code, int32>> seen;
    std::vector<ResourceEntry> found;
    found.reserve(count);
    for (uint32 i = 0; i < count; i++) {
        if (static_cast<size_t>(tableEnd - p) < kEntryFixedSize)
            return false;
        ResourceEntry entry;
        entry.type = Get32(p);
        entry.id = static_cast<int32>(Get32(p + 4));
        uint64 offset = Get64(p + 8);
        uint64 length = Get64(p + 16);
        uint16 nameLength = Get16(p + 24);
        p += kEntryFixedSize;
        if (static_cast<size_t>(tableEnd - p) < nameLength)
            return false;
        entry.name.assign(reinterpret_cast<const char*>(p), nameLength);
        p += nameLength;
        if (entry.name.find('\0') != std::string::npos)
            return false;
        if (offset < dataStart || offset > size || length > size - offset)
            return false;
        if (!seen.insert({entry.type, entry.id}).second)
            return false;
        entry.data.assign(archive + offset, archive + offset + length);
        found.push_back(std::move(entry));
    }
    if (p != tableEnd)
        return false;
    *entries = std::move(found);
    return true;
}

bool ParseResourceFile(const uint8* file, size_t size, std::vector<ResourceEntry>* entries,
                       uint64* ownSize)
{
    entries->clear();
    *ownSize = size;
    if (size < kResourceTrailerSize)
        return false;
    uint64 offset, archiveSize;
    uint32 crc;
    if (!ParseResourceTrailer(file + size - kResourceTrailerSize, size, &offset, &archiveSize,
                              &crc))
        return false;
    const uint8* archive = file + offset;
    if (Crc32(archive, archiveSize) != crc)
        return false;
    if (!ParseResourceArchive(archive, archiveSize, entries))
        return false;
    *ownSize = offset;
    return true;
}

std::string BuildResourceArchive(const std::vector<ResourceEntry>& entries)
{
    if (entries.empty())
        return std::string();
    std::string table;
    uint64 tableSize = 0;
    for (const ResourceEntry& entry : entries)
        tableSize += kEntryFixedSize + std::min<size_t>(entry.name.size(), 0xffff);
    uint64 offset = kHeaderSize + tableSize;
    for (const ResourceEntry& entry : entries) {
        uint16 nameLength = static_cast<uint16>(std::min<size_t>(entry.name.size(), 0xffff));
        Put32(table, entry.type);
        Put32(table, static_cast<uint32>(entry.id));
        Put64(table, offset);
        Put64(table, entry.data.size());
        Put16(table, nameLength);
        table.append(entry.name, 0, nameLength);
        offset += entry.data.size();
    }

    std::string archive(kArchiveMagic, sizeof(kArchiveMagic));
    Put16(archive, kVersion);
    Put16(archive, 0);
    Put32(archive, static_cast<uint32>(entries.size()));
    Put32(archive, static_cast<uint32>(tableSize));
    archive += table;
    for (const ResourceEntry& entry : entries)
        archive.append(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());

    uint32 crc = Crc32(reinterpret_cast<const uint8*>(archive.data()), archive.size());
    uint64 archiveSize = archive.size();
    Put64(archive, archiveSize);
    Put32(archive, crc);
    Put16(archive, kVersion);
    Put16(archive, 0);
    archive.append(kTrailerMagic, sizeof(kTrailerMagic));
    return archive;
}

} // namespace storage
