/*
 * Stores an application file's signature, version records and supported types as resources of that
 * file and reads them back. SetTo attaches the node part first and then the resources; the getters
 * and setters work only while fStatus is B_OK and otherwise return it. Getters tell a missing
 * resource from a damaged one, and leave the checking of signature and version bytes to the Decode
 * functions, which need no file. Setters change the resource in fResources first and call Sync
 * only if that succeeded.
 */
#include "kits/storage/AppFileInfo.h"

#include "kits/app/Message.h"
#include "kits/storage/File.h"
#include "kits/storage/MimeType.h"
#include "kits/support/ByteOrder.h"

#include <cstring>
#include <string>

namespace {

// Getters find a resource by type and id alone, so changing one of these values would make entries
// in existing files unfindable.
const type_code kSignatureType = 'MIMS';
const type_code kTypesType = 'MSGG';
const int32 kSignatureId = 1;
const int32 kTypesId = 1;

// Any kind other than B_SYSTEM_VERSION_KIND falls to id 1, the application record. VersionName
// splits the same way, which keeps id and name paired.
int32 VersionId(version_kind kind)
{
    return kind == B_SYSTEM_VERSION_KIND ? 2 : 1;
}

const char* VersionName(version_kind kind)
{
    return kind == B_SYSTEM_VERSION_KIND ? "BEOS:SYS_VERSION" : "BEOS:APP_VERSION";
}

// Copies a text field, always zero-terminated within its size.
void CopyText(char* to, const char* from, size_t size)
{
    // Stopping at size - 1 leaves room for at least one zero: a full 64-byte field without a
    // terminator gives 63 characters and one zero, "abc" gives 3 and 61. size must not be 0, or
    // the subtraction would wrap.
    size_t length = strnlen(from, size - 1);
    memcpy(to, from, length);
    memset(to + length, 0, size - length);
}

} // namespace

namespace storage {

status_t DecodeVersionRecord(const void* data, size_t length, version_info* info)
{
    // The exact length is what makes the fixed offsets below valid. On a mismatch info stays
    // untouched.
    if (length != kVersionRecordSize)
        return B_BAD_DATA;
    const uint8* record = static_cast<const uint8*>(data);
    info->major = support::ReadLE32(record);
    info->middle = support::ReadLE32(record + 4);
    info->minor = support::ReadLE32(record + 8);
    info->variety = support::ReadLE32(record + 12);
    info->internal = support::ReadLE32(record + 16);
    // The texts follow the five 4-byte numbers: 5 * 4 = 20, then 20 + 64 = 84, and 84 + 256 = 340
    // ends the record.
    CopyText(info->short_info, reinterpret_cast<const char*>(record + 20),
             sizeof(info->short_info));
    CopyText(info->long_info, reinterpret_cast<const char*>(record + 84), sizeof(info->long_info));
    return B_OK;
}

// record must have room for kVersionRecordSize bytes. Texts over 63 and 255 bytes are cut to fit.
void EncodeVersionRecord(const version_info& info, uint8* record)
{
    memset(record, 0, kVersionRecordSize);
    support::WriteLE32(record, info.major);
    support::WriteLE32(record + 4, info.middle);
    support::WriteLE32(record + 8, info.minor);
    support::WriteLE32(record + 12, info.variety);
    support::WriteLE32(record + 16, info.internal);
    CopyText(reinterpret_cast<char*>(record + 20), info.short_info, sizeof(info.short_info));
    CopyText(reinterpret_cast<char*>(record + 84), info.long_info, sizeof(info.long_info));
}

status_t DecodeSignature(const void* data, size_t length, char* signature)
{
    // A longer text cut to fit would be another signature.
    const char* bytes = static_cast<const char*>(data);
    // Bounded by length, since stored data need not contain a zero byte.
    const size_t textLength = strnlen(bytes, length);
    if (textLength > B_MIME_TYPE_LENGTH - 1)
        return B_BAD_DATA;
    char text[B_MIME_TYPE_LENGTH] = {};
    memcpy(text, bytes, textLength);
    if (!BMimeType::IsValid(text))
        return B_BAD_DATA;
    // The caller's buffer is written only once the text has passed both checks.
    strcpy(signature, text);
    return B_OK;
}

} // namespace storage

BAppFileInfo::BAppFileInfo() {}

BAppFileInfo::BAppFileInfo(BFile* file)
{
    SetTo(file);
}

BAppFileInfo::~BAppFileInfo() {}

status_t BAppFileInfo::SetTo(BFile* file)
{
    // The old file's resources are let go first, so a failure in the base call cannot leave them
    // attached.
    fResources.Unset();
    status_t result = BNodeInfo::SetTo(file);
    if (result != B_OK)
        return result;
    result = fResources.SetTo(file);
    // The base call has already succeeded here, so its node is dropped again rather than leaving
    // the object half attached.
    if (result != B_OK)
        fNode = NULL;
    return fStatus = result;
}

status_t BAppFileInfo::InitCheck() const
{
    return fStatus;
}

status_t BAppFileInfo::GetSignature(char* signature) const
{
    if (signature == NULL)
        return B_BAD_VALUE;
    // Every failure after this point leaves the caller an empty string.
    signature[0] = '\0';
    if (fStatus != B_OK)
        return fStatus;
    size_t length = 0;
    const char* name = NULL;
    if (!fResources.GetResourceInfo(kSignatureType, kSignatureId, &name, &length))
        return B_ENTRY_NOT_FOUND;
    // One byte more than a signature holds, so that a longer one shows.
    char text[B_MIME_TYPE_LENGTH] = {};
    BResources& resources = const_cast<BResources&>(fResources);
    ssize_t got = resources.ReadResource(kSignatureType, kSignatureId, text, 0, sizeof(text));
    if (got < 0)
        return static_cast<status_t>(got);
    // A stored text that fills the whole buffer has no zero in it, so its length comes out as
    // B_MIME_TYPE_LENGTH and is refused as B_BAD_DATA.
    return storage::DecodeSignature(text, static_cast<size_t>(got), signature);
}

status_t BAppFileInfo::SetSignature(const char* signature)
{
    if (fStatus != B_OK)
        return fStatus;
    status_t result;
    // Null removes the signature, and having none to remove counts as success. An invalid one
    // returns before any resource is changed.
    if (signature == NULL) {
        result = fResources.HasResource(kSignatureType, kSignatureId)
                     ? fResources.RemoveResource(kSignatureType, kSignatureId)
                     : B_OK;
    } else if (!BMimeType::IsValid(signature)) {
        return B_BAD_VALUE;
    } else {
        result = fResources.AddResource(kSignatureType, kSignatureId, signature,
                                        strlen(signature) + 1, "BEOS:APP_SIG");
    }
    return result == B_OK ? fResources.Sync() : result;
}

status_t BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
    if (info == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    uint8 record[storage::kVersionRecordSize];
    BResources& resources = const_cast<BResources&>(fResources);
    size_t length = 0;
    if (!resources.GetResourceInfo(B_VERSION_INFO_TYPE, VersionId(kind), NULL, &length))
        return B_ENTRY_NOT_FOUND;
    // Without this check a longer record would pass, as the read below takes only its first 340
    // bytes.
    if (length != sizeof(record))
        return B_BAD_DATA;
    if (resources.ReadResource(B_VERSION_INFO_TYPE, VersionId(kind), record, 0, sizeof(record)) !=
        static_cast<ssize_t>(sizeof(record)))
        return B_BAD_DATA;
    return storage::DecodeVersionRecord(record, sizeof(record), info);
}

status_t BAppFileInfo::SetVersionInfo(const version_info* info, version_kind kind)
{
    if (info == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    uint8 record[storage::kVersionRecordSize];
    storage::EncodeVersionRecord(*info, record);
    status_t result = fResources.AddResource(B_VERSION_INFO_TYPE, VersionId(kind), record,
                                             sizeof(record), VersionName(kind));
    return result == B_OK ? fResources.Sync() : result;
}

status_t BAppFileInfo::GetSupportedTypes(BMessage* types) const
{
    if (types == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    size_t length = 0;
    BResources& resources = const_cast<BResources&>(fResources);
    const void* data = resources.LoadResource(kTypesType, kTypesId, &length);
    if (data == NULL)
        return B_ENTRY_NOT_FOUND;
    // Unflattened into a local message, so damaged data leaves the caller's types as they were.
    BMessage found;
    if (found.Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(length)) != B_OK)
        return B_BAD_DATA;
    *types = found;
    return B_OK;
}

status_t BAppFileInfo::SetSupportedTypes(const BMessage* types)
{
    if (fStatus != B_OK)
        return fStatus;
    status_t result;
    if (types == NULL) {
        result = fResources.HasResource(kTypesType, kTypesId)
                     ? fResources.RemoveResource(kTypesType, kTypesId)
                     : B_OK;
    } else {
        std::string flat;
        result = types->Flatten(&flat);
        // If flattening fails, both AddResource and Sync are skipped. The flattened data is passed
        // with its size because it may contain zero bytes.
        if (result == B_OK)
            result = fResources.AddResource(kTypesType, kTypesId, flat.data(), flat.size(),
                                            "BEOS:FILE_TYPES");
    }
    return result == B_OK ? fResources.Sync() : result;
}
