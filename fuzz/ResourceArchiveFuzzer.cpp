// Reads arbitrary bytes as the end of a file that may carry resources: through the trailer
// (checksum included), and as a bare archive, since random bytes seldom get a checksum
// right. Whatever is accepted must rebuild into an archive that reads back the same;
// whatever is refused must leave no entries and count every byte as the file's own.
#include "kits/storage/ResourceArchive.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using storage::ResourceEntry;

bool Same(const std::vector<ResourceEntry>& a, const std::vector<ResourceEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name ||
            a[i].data != b[i].data)
            return false;
    }
    return true;
}

void CheckRebuild(const std::vector<ResourceEntry>& entries)
{
    std::string rebuilt = storage::BuildResourceArchive(entries);
    std::string file = "own bytes" + rebuilt;
    std::vector<ResourceEntry> again;
    uint64 own = 0;
    bool ok = storage::ParseResourceFile(reinterpret_cast<const uint8*>(file.data()), file.size(),
                                         &again, &own);
    if (entries.empty()) {
        if (ok || !again.empty() || own != file.size())
            __builtin_trap();
        return;
    }
    if (!ok || own != 9 || !Same(entries, again))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ResourceEntry> entries;
    uint64 own = 0;
    if (storage::ParseResourceFile(data, size, &entries, &own)) {
        if (own >= size)
            __builtin_trap();
        CheckRebuild(entries);
    } else if (!entries.empty() || own != size) {
        __builtin_trap();
    }

    if (storage::ParseResourceArchive(data, size, &entries))
        CheckRebuild(entries);
    else if (!entries.empty())
        __builtin_trap();

    // The same bytes behind a trailer that is right for them, so the table is reached
    // through the whole file path too.
    if (size >= 16 && size < (1u << 20)) {
        std::string file(reinterpret_cast<const char*>(data), size);
        uint32 crc = storage::Crc32(data, size);
        std::string trailer(24, '\0');
        for (int i = 0; i < 8; i++)
            trailer[i] = static_cast<char>(static_cast<uint64>(size) >> (8 * i));
        for (int i = 0; i < 4; i++)
            trailer[8 + i] = static_cast<char>(crc >> (8 * i));
        trailer[12] = 1;
        memcpy(&trailer[16], "PULSRSRC", 8);
        file += trailer;
        std::vector<ResourceEntry> behind;
        bool ok = storage::ParseResourceFile(reinterpret_cast<const uint8*>(file.data()),
                                             file.size(), &behind, &own);
        std::vector<ResourceEntry> bare;
        if (ok != storage::ParseResourceArchive(data, size, &bare) || !Same(behind, bare))
            __builtin_trap();
    }
    return 0;
}
