// Plain versions of three of the engine's tests: free functions on globals, no classes,
// no results model. They keep the engine's barriers (Opaque.h), without which the
// compiler would drop work that the engine does, and the comparison would mean nothing.
#pragma once

#include "platform/SupportDefs.h"

// Seconds for the work.
double PlainDhrystone(long runs);
double PlainWhetstone(long passes);
// Passes made in duration microseconds; *seconds gets the time they took.
int32 PlainSieve(bigtime_t duration, double* seconds);
