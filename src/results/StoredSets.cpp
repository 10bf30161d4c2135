/*
 * Turns a list of result sets into a message holding one text record per set, in list order, and
 * appends such records, from a message or a store, back to a list as sets.
 */
#include "results/StoredSets.h"

#include "foundation/ComparisonStore.h"
#include "kits/app/Message.h"
#include "results/ResultList.h"

#include <new>

namespace {

const char kField[] = "results";

} // namespace

int32 AppendStoredSets(ResultList& list, const BMessage& message, const LibSysInfo& machine)
{
    int32 added = 0;
    const char* record = nullptr;
    // Indexes run until the first lookup that fails: with three records, i = 3 ends the loop.
    for (int32 i = 0; message.FindString(kField, i, &record) == B_OK; i++) {
        Results* set = new (std::nothrow) Results(false, machine);
        if (set == nullptr)
            break;
        set->Read(record != nullptr ? record : "");
        // A set the list refuses still belongs to this function, so it is deleted here.
        if (!list.Insert(set)) {
            delete set;
            break;
        }
        added++;
    }
    return added;
}

int32 ReadStoredSets(ResultList& list, const ComparisonStore& store, const LibSysInfo& machine)
{
    BMessage message;
    if (!store.Read(message))
        return 0;
    return AppendStoredSets(list, message, machine);
}

void StoredSetsMessage(ResultList& list, BMessage& message)
{
    // Records left from earlier use would otherwise precede the new ones.
    message.MakeEmpty();
    message.what = 0;
    for (Results* set = list.First(); set; set = list.Next()) {
        if (set->IsCurrentRun())
            continue;
        // The whole record: a fixed buffer would cut a large machine's sets in the store
        // for good.
        LibString record;
        set->Write(record);
        message.AddString(kField, record);
    }
}
