// What an application file says of itself: its signature, its version records and the
// file types it supports, kept as resources of the file (Resources.h):
//
//   signature        'MIMS' id 1 "BEOS:APP_SIG"      the text and its zero byte
//   version records  'APPV' id 1 "BEOS:APP_VERSION"  the application kind
//                    'APPV' id 2 "BEOS:SYS_VERSION"  the system kind
//   supported types  'MSGG' id 1 "BEOS:FILE_TYPES"   a flattened message, strings "types"
//
// A version record is 340 bytes: major, middle, minor, variety and internal as uint32
// little-endian, then short_info (64 bytes) and long_info (256 bytes), each zero-padded.
// Setters write through at once (an unchanged record leaves the file alone).
#pragma once

#include "kits/storage/NodeInfo.h"
#include "kits/storage/Resources.h"

class BFile;
class BMessage;

enum version_kind : int32 { B_APP_VERSION_KIND = 0, B_SYSTEM_VERSION_KIND = 1 };

enum : uint32 {
    B_DEVELOPMENT_VERSION = 0,
    B_ALPHA_VERSION,
    B_BETA_VERSION,
    B_GAMMA_VERSION,
    B_GOLDEN_MASTER_VERSION,
    B_FINAL_VERSION,
};

enum : type_code {
    B_VERSION_INFO_TYPE = 'APPV',
};

struct version_info {
    uint32 major;
    uint32 middle;
    uint32 minor;
    uint32 variety;
    uint32 internal;
    char short_info[64];
    char long_info[256];
};

class BAppFileInfo : public BNodeInfo {
public:
    BAppFileInfo();
    // The file is borrowed and must outlive this object.
    explicit BAppFileInfo(BFile* file);
    ~BAppFileInfo() override;

    status_t SetTo(BFile* file);
    status_t InitCheck() const;

    // signature holds B_MIME_TYPE_LENGTH bytes. B_ENTRY_NOT_FOUND when none is stored,
    // B_BAD_DATA for a stored one that is not a valid type.
    status_t GetSignature(char* signature) const;
    status_t SetSignature(const char* signature);
    // B_ENTRY_NOT_FOUND when the file has no record of that kind.
    status_t GetVersionInfo(version_info* info, version_kind kind) const;
    status_t SetVersionInfo(const version_info* info, version_kind kind);
    // B_ENTRY_NOT_FOUND when none are stored; B_BAD_DATA for a damaged message.
    status_t GetSupportedTypes(BMessage* types) const;
    // Strings "types" of the message; a null message removes them.
    status_t SetSupportedTypes(const BMessage* types);

private:
    BResources fResources;
};

namespace storage {

// The stored forms above, apart from any file, for tests and the fuzzer.
constexpr size_t kVersionRecordSize = 5 * 4 + 64 + 256;
// A stored version record into info: B_BAD_DATA unless it is kVersionRecordSize bytes. The
// texts come out zero-terminated whatever the record holds.
status_t DecodeVersionRecord(const void* record, size_t length, version_info* info);
void EncodeVersionRecord(const version_info& info, uint8* record);
// A stored signature (signature holds B_MIME_TYPE_LENGTH bytes): the text up to its first
// zero byte; B_BAD_DATA when that is longer than B_MIME_TYPE_LENGTH - 1 bytes or not a valid
// type.
status_t DecodeSignature(const void* data, size_t length, char* signature);

} // namespace storage
