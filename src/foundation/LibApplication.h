// The application's metadata, kept in its own file (AppFileInfo.h): version, signature and
// supported types. "The application file" is the running executable (Roster.h).
#pragma once

#include "foundation/LibString.h"
#include "kits/support/EntryRef.h"
#include "platform/SupportDefs.h"

class LibStringList;

// "%d.%d.%d", the variety's suffix (0 " Dev", 1 " Alpha", 2 " Beta", 3 " Gamma", 4 " Gold",
// 5 none), then " %d" with the internal number when it is not 0; of the file at path, or of
// the application file for a null path. Empty when there is no version record.
LibString LibGetAppVersion(const char* path);
// Writes the application kind's version record into the application file (null texts as
// empty; longer texts are cut to the record's fields). An unchanged record leaves the file
// as it is. True when the file holds the record afterwards.
bool LibSetAppVersion(const uint32& major, const uint32& middle, const uint32& minor,
                      const char* shortInfo, const char* longInfo, const uint32& variety,
                      const uint32& internal);
// For an entry of type "application/x-vnd.Be-elfexecutable": its stored signature into a
// buffer of B_MIME_TYPE_LENGTH bytes; otherwise the buffer is emptied and the result false.
bool LibGetAppSignature(const entry_ref& ref, char* signature);
// Appends the application file's supported types; the list's count, 0 when there are none.
int32 LibGetAppSupportedTypes(LibStringList& types);
// Stores the list, in order, as the application file's supported types.
bool LibSetAppSupportedTypes(LibStringList& types);
