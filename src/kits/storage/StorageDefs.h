// Limits, open modes and node kinds of the storage kit. The open modes keep their BeOS
// values (callers pass them as numbers: 0 read only, 2 read and write); BFile turns them
// into the open(2) flags.
#pragma once

#include "platform/OS.h"
#include "platform/SupportDefs.h"

#define B_ATTR_NAME_LENGTH (B_FILE_NAME_LENGTH - 1)
#define B_MIME_TYPE_LENGTH (B_ATTR_NAME_LENGTH - 15)

enum : uint32 {
    B_READ_ONLY = 0x0000,
    B_WRITE_ONLY = 0x0001,
    B_READ_WRITE = 0x0002,
    B_ACCESS_MODE_MASK = 0x0003,
    B_CREATE_FILE = 0x0200,
    B_ERASE_FILE = 0x0400,
    B_FAIL_IF_EXISTS = 0x0800,
    B_OPEN_AT_END = 0x1000,
};

enum node_flavor : int32 {
    B_FILE_NODE = 0x01,
    B_SYMLINK_NODE = 0x02,
    B_DIRECTORY_NODE = 0x04,
    B_ANY_NODE = 0x07,
};

// What an application's preferred-application entry is for.
enum app_verb : int32 { B_OPEN = 0 };
