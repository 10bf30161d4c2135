// Helpers the storage kit shares between its classes: error codes, the environment's
// folders and lexical path handling. Not part of the kit's interface.
#pragma once

#include "platform/SupportDefs.h"

#include <string>
#include <vector>

namespace storage {

// The storage kit's code for an errno value.
status_t StatusFromErrno(int error);

// The value of an environment variable that names a folder: set, non-empty and absolute
// (the XDG rule: relative values are ignored); empty otherwise.
std::string AbsoluteEnv(const char* name);
// The folders of a colon-separated list such as $PATH or $XDG_DATA_DIRS, in order; empty
// entries are dropped. NULL reads as an empty list.
std::vector<std::string> FolderList(const char* list);
// $HOME, else the password entry's home folder, else "/".
std::string HomeFolder();
// $XDG_CONFIG_HOME or ~/.config; $XDG_DATA_HOME or ~/.local/share.
std::string ConfigHome();
std::string DataHome();

// The absolute, lexically clean form of path: relative paths are taken against the current
// directory; "//", "." and ".." are folded; no trailing slash except for "/". Empty when the
// current directory cannot be read for a relative path.
std::string CleanPath(const std::string& path);
// The folder part and the leaf of a clean absolute path ("/" for the root's parent).
std::string ParentOf(const std::string& cleanPath);
std::string LeafOf(const std::string& cleanPath);
// a joined with b by one slash.
std::string Join(const std::string& a, const std::string& b);

// Makes path and its missing parents as folders with mode; B_OK when it is a folder already.
status_t MakeFolders(const std::string& path, mode_t mode);

// The whole of a regular file of at most limit bytes. The path is opened without blocking,
// so that a FIFO or a device there is refused before a byte is read. False (bytes emptied)
// for anything else, a read error included.
bool ReadRegularFile(const char* path, size_t limit, std::string* bytes);
// The same from an open file, from its current offset.
bool ReadRegularFile(int fd, size_t limit, std::string* bytes);

} // namespace storage
