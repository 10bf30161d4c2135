// The folder of the disk tests' scratch files: this user's private temporary folder,
// "$TMPDIR/pulsarion-<uid>" (TMPDIR defaults to /tmp), mode 0700. It is created when
// missing; an existing one must be a real folder (not a link) owned by this user and
// closed to others, or it is refused.
//
// FIXME: the storage kit's find_directory(B_COMMON_TEMP_DIRECTORY) computes the same
// folder; use it once it exists.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

// B_OK with the folder's path, or an error with path unchanged.
status_t ScratchFolder(LibString& path);
