// The PCI bus, read once through libpci and served from that scan.
#pragma once

#include "platform/SupportDefs.h"

struct pci_info {
    uint16 vendor_id;
    uint16 device_id;
    uint8 bus;
    uint8 device;
    uint8 function;
    uint8 revision;
    uint8 class_api;
    uint8 class_sub;
    uint8 class_base;
    uint8 header_type;
    uint16 subsystem_vendor_id;
    uint16 subsystem_id;
};

// The index-th PCI function in bus address order: B_OK, or B_ERROR past the last one.
// A machine or container without a PCI bus simply has none.
status_t get_nth_pci_info(int32 index, pci_info* info);
