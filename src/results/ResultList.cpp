/*
 * Walks the result sets from first to last to select, compare, hit-test or print them. MakeCurrent
 * has to come before MaxRate, which looks only at the metric each set has current. The greatest
 * values start from 0, which is also the answer for an empty list.
 */
#include "results/ResultList.h"

ResultList::ResultList() {}

ResultList::~ResultList() {}

void ResultList::MakeCurrent(const Metric& key)
{
    for (Results* set = First(); set; set = Next()) {
        // A miss does not end the walk, so the remaining sets still switch.
        if (!set->Get(&key)) {
            fprintf(stderr, "Unable to make given metric <%s> current\n", key.Description());
        }
    }
}

float ResultList::MaxRate()
{
    float best = 0.0f;
    for (Results* set = First(); set; set = Next()) {
        const Metric* current = set->Current();
        if (!current)
            continue;
        // Only receives MaxRate's output; the configuration is not used here.
        int entry = 0;
        const float rate = current->MaxRate(entry);
        if (rate > best)
            best = rate;
    }
    return best;
}

int32 ResultList::MaxNbrCpus()
{
    int32 most = 0;
    for (Results* set = First(); set; set = Next()) {
        if (set->NbrCpus() > most)
            most = set->NbrCpus();
    }
    return most;
}

Results* ResultList::Contains(BPoint point)
{
    for (Results* set = First(); set; set = Next()) {
        if (set->Contains(point)) {
            set->Expanded(!set->IsExpanded());
            // Returning at the first hit keeps overlapping icons from toggling two sets.
            return set;
        }
    }
    return nullptr;
}

void ResultList::PrintToStream()
{
    for (Results* set = First(); set; set = Next())
        set->PrintToStream();
}
