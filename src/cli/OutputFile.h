// OutputFile: how pulsarion-bench writes its outputs. "-" is standard output; anything
// else is written whole through the storage kit (storage::WriteStreamWhole): a failed write
// leaves the previous file as it was, a symbolic link at the name is replaced, never
// written through, and a device or FIFO (/dev/null, /dev/full, ...) is written as it is.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// False with "cannot write PATH: reason" in error.
bool WriteOutput(const std::string& path, const std::function<void(FILE*)>& writer,
                 std::string& error);
// "cannot write PATH: <the system's reason>" ("standard output" for "-").
std::string CannotWrite(const std::string& path, int error);
// Whether two output names reach the same file: the same text, or the same existing file.
bool SameOutput(const std::string& a, const std::string& b);
