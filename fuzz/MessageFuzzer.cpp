// Unflattens arbitrary bytes. What is accepted must flatten to the bytes it was read from
// (the format has one form per message) and read back the same; the dump must not trip.
#include "kits/app/Message.h"
#include "kits/support/EntryRef.h"

#include <cstdio>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMessage message;
    if (message.Unflatten(reinterpret_cast<const char*>(data), static_cast<ssize_t>(size)) !=
        B_OK) {
        if (!message.IsEmpty())
            __builtin_trap();
        return 0;
    }

    std::string flat;
    if (message.Flatten(&flat) != B_OK || flat.size() > size ||
        std::memcmp(flat.data(), data, flat.size()) != 0)
        __builtin_trap();

    BMessage again;
    std::string second;
    if (again.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())) != B_OK ||
        again.Flatten(&second) != B_OK || second != flat)
        __builtin_trap();

    // Walk every item the way callers do, so typed reads see accepted bytes too.
    const char* name = NULL;
    type_code type = 0;
    int32 count = 0;
    for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
        for (int32 k = 0; k < count; k++) {
            const void* item = NULL;
            ssize_t itemSize = 0;
            if (message.FindData(name, type, k, &item, &itemSize) != B_OK)
                __builtin_trap();
            if (type == B_MESSAGE_TYPE) {
                BMessage nested;
                if (message.FindMessage(name, k, &nested) != B_OK)
                    __builtin_trap();
            } else if (type == B_REF_TYPE) {
                entry_ref ref;
                if (message.FindRef(name, k, &ref) != B_OK)
                    __builtin_trap();
            }
        }
    }
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != NULL;
    if (quiet)
        message.PrintToStream();
    return 0;
}
