/*
 * Turns resource entries into the bytes appended to a file, and back. Reading goes from the end:
 * the trailer gives the archive's place, size and checksum, the checksum is compared, and only
 * then is the entry table walked. Building runs the other way, with table, data and finally the
 * trailer over the finished bytes. The parsers report failure with false and hand out entries only
 * after the whole archive has passed.
 */
#include "kits/storage/ResourceArchive.h"

#include "kits/support/ByteOrder.h"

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
// Type, id, data offset, data size and name length: 26 bytes before the name itself.
const size_t kEntryFixedSize = 4 + 4 + 8 + 8 + 2;

} // namespace

uint32 Crc32(const uint8* data, size_t size, uint32 crc)
{
    static uint32 table[256];
    // A static initialiser runs once, even when several threads arrive together, so the table is
    // complete before its first use.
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
    // Inverted on entry and on return, so an earlier result can be passed as crc to continue over
    // the next block as if both were one.
    crc = ~crc;
    for (size_t i = 0; i < size; i++)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

bool ParseResourceTrailer(const uint8* trailer, uint64 fileSize, uint64* archiveOffset,
                          uint64* archiveSize, uint32* crc)
{
    // Must come first: the subtraction from fileSize below would wrap for a smaller file.
    if (fileSize < kResourceTrailerSize)
        return false;
    if (memcmp(trailer + 16, kTrailerMagic, sizeof(kTrailerMagic)) != 0)
        return false;
    if (support::ReadLE16(trailer + 12) != kVersion || support::ReadLE16(trailer + 14) != 0)
        return false;
    uint64 size = support::ReadLE64(trailer);
    // The archive must fit before the trailer. In a file of 1000 bytes, an archive of 100 starts
    // at 1000 - 24 - 100 = 876.
    if (size < kHeaderSize || size > kMaxResourceArchive || size > fileSize - kResourceTrailerSize)
        return false;
    *archiveSize = size;
    *archiveOffset = fileSize - kResourceTrailerSize - size;
    *crc = support::ReadLE32(trailer + 8);
    return true;
}

bool ParseResourceArchive(const uint8* archive, size_t size, std::vector<ResourceEntry>* entries)
{
    entries->clear();
    if (size < kHeaderSize || memcmp(archive, kArchiveMagic, sizeof(kArchiveMagic)) != 0)
        return false;
    if (support::ReadLE16(archive + 4) != kVersion || support::ReadLE16(archive + 6) != 0)
        return false;
    uint32 count = support::ReadLE32(archive + 8);
    uint64 tableSize = support::ReadLE32(archive + 12);
    // The product is taken in 64 bits. Checking count against the table's size and the entry limit
    // also bounds the reserve below.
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
        entry.type = support::ReadLE32(p);
        entry.id = static_cast<int32>(support::ReadLE32(p + 4));
        uint64 offset = support::ReadLE64(p + 8);
        uint64 length = support::ReadLE64(p + 16);
        uint16 nameLength = support::ReadLE16(p + 24);
        p += kEntryFixedSize;
        // The name length comes from the data, so it is checked against the rest of the table
        // before p moves over it.
        if (static_cast<size_t>(tableEnd - p) < nameLength)
            return false;
        entry.name.assign(reinterpret_cast<const char*>(p), nameLength);
        p += nameLength;
        if (entry.name.find('\0') != std::string::npos)
            return false;
        // Written as a subtraction because offset + length could wrap; offset is already known not
        // to exceed size. Data may not reach back into the header or table.
        if (offset < dataStart || offset > size || length > size - offset)
            return false;
        if (!seen.insert({entry.type, entry.id}).second)
            return false;
        entry.data.assign(archive + offset, archive + offset + length);
        found.push_back(std::move(entry));
    }
    // Bytes left over in the table mean that count and table size disagree, so the archive is
    // refused.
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
    // The checksum is tested before parsing; on any failure ownSize keeps the full file size set
    // above.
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
    // For one entry named "icon" with 10 data bytes, the table takes 30 bytes, data starts at 46
    // and the archive ends at 56; with the trailer it is 80.
    uint64 offset = kHeaderSize + tableSize;
    for (const ResourceEntry& entry : entries) {
        uint16 nameLength = static_cast<uint16>(std::min<size_t>(entry.name.size(), 0xffff));
        support::AppendLE32(table, entry.type);
        support::AppendLE32(table, static_cast<uint32>(entry.id));
        support::AppendLE64(table, offset);
        support::AppendLE64(table, entry.data.size());
        support::AppendLE16(table, nameLength);
        table.append(entry.name, 0, nameLength);
        offset += entry.data.size();
    }

    std::string archive(kArchiveMagic, sizeof(kArchiveMagic));
    support::AppendLE16(archive, kVersion);
    support::AppendLE16(archive, 0);
    support::AppendLE32(archive, static_cast<uint32>(entries.size()));
    support::AppendLE32(archive, static_cast<uint32>(tableSize));
    archive += table;
    // Same order as in the table, because the offsets were added up that way.
    for (const ResourceEntry& entry : entries)
        archive.append(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());

    // Checksum and size are taken before the trailer is appended, as they cover the archive alone.
    uint32 crc = Crc32(reinterpret_cast<const uint8*>(archive.data()), archive.size());
    uint64 archiveSize = archive.size();
    support::AppendLE64(archive, archiveSize);
    support::AppendLE32(archive, crc);
    support::AppendLE16(archive, kVersion);
    support::AppendLE16(archive, 0);
    archive.append(kTrailerMagic, sizeof(kTrailerMagic));
    return archive;
}

} // namespace storage
