// The comparison store's sets as result sets: the store keeps one result record per set,
// the "results" strings of its message in list order; the set of the current run never
// joins it. The comparison window and pulsarion-bench --compare both read it this way.
#pragma once

#include "platform/SupportDefs.h"

class BMessage;
class ComparisonStore;
class LibSysInfo;
class ResultList;

// Appends one set (current-run flag false) per "results" string of message, each starting
// from machine (the record replaces what it says); the number appended.
int32 AppendStoredSets(ResultList& list, const BMessage& message, const LibSysInfo& machine);
// The same from the store; 0 when it holds nothing readable.
int32 ReadStoredSets(ResultList& list, const ComparisonStore& store, const LibSysInfo& machine);
// The store's message for the list: what 0, one "results" record per set that is not the
// current run, whole whatever its length.
void StoredSetsMessage(ResultList& list, BMessage& message);
