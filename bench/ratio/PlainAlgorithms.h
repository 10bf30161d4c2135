// Plain versions of three of the engine's tests, written as the classic C programs are:
// globals, free functions, Dhrystone's and Whetstone's procedures in files of their own
// (PlainDhry2.cpp, PlainWhet2.cpp) so that every call is made, and nothing taken from the
// engine. They show what the engine's own choices cost.
#pragma once

#include "platform/SupportDefs.h"

// Seconds for the work.
double PlainDhrystone(long runs);
double PlainWhetstone(long passes);
double PlainSieve(int32 passes);
double PlainStringsCopy(long copies);
double PlainStringsCompare(long comparisons);
// Characters of the sentence both string loops work on.
long PlainSentenceLength();
