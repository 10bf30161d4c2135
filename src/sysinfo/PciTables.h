// The PCI identification tables: vendors and vendor/device pairs, generated at build time
// from the public PCI id lists (tools/pci-tables). Both tables are searched from the first
// record, first match wins, and end with a record whose vendor id is 0xFFFF that is never
// matched. Texts point into one read-only pool and are never null.
#pragma once

#include "platform/SupportDefs.h"

struct PciVendorRecord {
    uint16 vendorId;
    const char* shortName; // at most 16 bytes
    const char* longName;  // at most 39 bytes
};

struct PciDeviceRecord {
    uint16 vendorId;
    uint16 deviceId;
    const char* chipName;    // at most 19 bytes, may be empty
    const char* description; // at most 39 bytes, may be empty, never both empty
};

// The vendor id of the end records.
inline constexpr uint16 kPciTableEnd = 0xFFFF;

// Record counts include the end record.
extern const PciVendorRecord kPciVendorTable[];
extern const int32 kPciVendorRecords;
extern const PciDeviceRecord kPciDeviceTable[];
extern const int32 kPciDeviceRecords;
// False when the build machine had no pci.ids: the tables then hold the hand-kept rows only.
extern const bool kPciTablesFromIds;
