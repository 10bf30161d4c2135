// OutputFile: how pulsarion-bench writes its outputs. "-" is standard output. A regular
// file (or a name not yet taken) is written to a temporary file in the same folder and
// renamed over the name, so that a failed write leaves the previous file as it was and a
// symbolic link at the name is replaced, never written through. An existing device or FIFO
// (/dev/null, /dev/full, ...) is written as it is.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// False with "cannot write PATH: reason" in error.
bool WriteOutput(const std::string& path, const std::function<void(FILE*)>& writer,
                 std::string& error);
// Whether two output names reach the same file: the same text, or the same existing file.
bool SameOutput(const std::string& a, const std::string& b);
