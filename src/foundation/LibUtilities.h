// Small utilities: the login name and byte counts as text and back. The bitmap and mouse
// helpers, which need the interface kit, are in interface/LibBitmapUtilities.h.
#pragma once

#include "foundation/LibString.h"

// getlogin(), else the user entry of the real user id, else empty.
LibString LibGetLogin();
// "%.*f %s" with digits decimals: MB above 1048576 bytes, KB above 1024, else bytes.
void LibBytesToString(const unsigned long& bytes, LibString& text, int digits);
// The number before the first space times 1024 for "KB", 1048576 for "MB", 1 for "bytes"
// (units compared exactly), truncated; 0 for any other unit, and for a negative number.
// A number that cannot be read gives 0 and a line on standard error.
unsigned long LibStringToBytes(const char* text);
