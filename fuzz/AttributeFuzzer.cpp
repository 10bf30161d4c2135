// Attribute decoding of the storage kit, apart from any file system. The first byte picks
// what the rest is: a stored attribute value (a typed one and the file type), a list of
// extended attribute names, a version record, or the end of an application file whose
// resources are read as its signature, version records and supported types.
#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/Node.h"
#include "kits/storage/ResourceArchive.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The search stops at size, so an array with no zero byte gives false instead of being read past
// its end. The checks below call this before they treat an array as a C string.
bool Terminated(const char* text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

void CheckVersion(const std::string& bytes)
{
    version_info info;
    // The fill is not zero, so a text that the decoder failed to terminate can't pass because of
    // zeros already in the struct.
    memset(&info, 0x55, sizeof(info));
    const status_t status = storage::DecodeVersionRecord(bytes.data(), bytes.size(), &info);
    // Size alone decides acceptance: a record of the right size that is refused traps just like
    // one of another size that is accepted.
    if ((status == B_OK) != (bytes.size() == storage::kVersionRecordSize))
        __builtin_trap();
    if (status != B_OK)
        return;
    if (!Terminated(info.short_info, sizeof(info.short_info)) ||
        !Terminated(info.long_info, sizeof(info.long_info)))
        __builtin_trap();
    // Encoding what was decoded gives a record that decodes the same.
    uint8 record[storage::kVersionRecordSize];
    storage::EncodeVersionRecord(info, record);
    version_info again;
    // Fields are compared one by one and the texts only up to their zero. A memcmp of the structs
    // would also compare padding and the bytes behind the terminators, which may differ.
    if (storage::DecodeVersionRecord(record, sizeof(record), &again) != B_OK ||
        again.major != info.major || again.middle != info.middle || again.minor != info.minor ||
        again.variety != info.variety || again.internal != info.internal ||
        strcmp(again.short_info, info.short_info) != 0 ||
        strcmp(again.long_info, info.long_info) != 0)
        __builtin_trap();
}

void CheckSignature(const std::string& bytes)
{
    char signature[B_MIME_TYPE_LENGTH];
    memset(signature, 'x', sizeof(signature));
    if (storage::DecodeSignature(bytes.data(), bytes.size(), signature) != B_OK)
        return;
    // The order matters: IsValid takes a C string, so the terminator has to be proved first.
    if (!Terminated(signature, sizeof(signature)) || !BMimeType::IsValid(signature))
        __builtin_trap();
}

void CheckValue(const std::string& bytes)
{
    // The same bytes are decoded under an ordinary name and as the file type, which has a stricter
    // rule at the end of the loop.
    for (const char* name : {"kv:benchmark", "BEOS:TYPE"}) {
        const std::string xattr = storage::AttrXattrName(name);
        type_code type = 0;
        std::string data;
        storage::DecodeAttrValue(xattr, bytes, &type, &data);
        // Decoding may add one byte at most. Empty input shows why under BEOS:TYPE: the last check
        // demands a closing zero, so the data must be exactly that one byte, 0 + 1.
        if (data.size() > bytes.size() + 1)
            __builtin_trap();
        // A value decoded and encoded again decodes the same.
        const std::string stored = storage::EncodeAttrValue(xattr, type, data);
        type_code typeAgain = 0;
        std::string dataAgain;
        storage::DecodeAttrValue(xattr, stored, &typeAgain, &dataAgain);
        const bool typed = strcmp(name, "BEOS:TYPE") != 0;
        // Only the decoded type and data must agree; the stored bytes may differ from the input.
        if (typeAgain != type || dataAgain != data)
            __builtin_trap();
        if (!typed && (data.empty() || data.back() != '\0' || data.find('\0') != data.size() - 1))
            __builtin_trap();
    }
}

void CheckNames(const std::string& bytes)
{
    const std::vector<std::string> names = storage::AttrNamesOfXattrList(bytes);
    size_t zeros = 0;
    for (char c : bytes)
        zeros += c == '\0';
    // n zeros cut a text into at most n + 1 pieces: "a\0b" has one zero and may give two names.
    if (names.size() > zeros + 1)
        __builtin_trap();
    for (const std::string& name : names) {
        if (name.find('\0') != std::string::npos)
            __builtin_trap();
    }
}

void CheckApplicationFile(const uint8_t* data, size_t size)
{
    std::vector<storage::ResourceEntry> entries;
    uint64 own = 0;
    if (!storage::ParseResourceFile(data, size, &entries, &own))
        return;
    for (const storage::ResourceEntry& entry : entries) {
        const std::string bytes(entry.data.begin(), entry.data.end());
        if (entry.type == B_MIME_STRING_TYPE)
            CheckSignature(bytes);
        else if (entry.type == B_VERSION_INFO_TYPE)
            CheckVersion(bytes);
        else if (entry.type == 'MSGG') {
            BMessage types;
            if (types.Unflatten(bytes.data(), static_cast<ssize_t>(bytes.size())) == B_OK) {
                const char* type = nullptr;
                // The loop ends at the first index without a string. IsValid's answer is ignored,
                // since a listed type may be malformed; the call only has to cope with it.
                for (int32 i = 0; types.FindString("types", i, &type) == B_OK; i++)
                    BMimeType::IsValid(type);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder spreads all byte values over the five readers: 7 % 5 = 2 picks the version
    // record, and a remainder of 4 falls to default. A one-byte input runs its reader on an empty
    // rest.
    switch (data[0] % 5) {
    case 0:
        CheckValue(rest);
        break;
    case 1:
        CheckNames(rest);
        break;
    case 2:
        CheckVersion(rest);
        break;
    case 3:
        CheckSignature(rest);
        break;
    default:
        CheckApplicationFile(data + 1, size - 1);
        break;
    }
    return 0;
}
