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
    uint8 header_type; // the raw header type byte: bit 7 marks a multi-function device
    uint16 subsystem_vendor_id;
    uint16 subsystem_id;
};

// The index-th PCI function in bus address order (domain, bus, device, function): B_OK,
// or B_ERROR past the last one (and for a negative index); B_BAD_VALUE for a null record.
// The bus is scanned once, on the first call, and every later walk is served from that
// scan, so two walks always agree. A machine or container without a PCI bus simply has
// none; a failing scan is reported on stderr and also yields none.
status_t get_nth_pci_info(int32 index, pci_info* info);

// Test only: replaces the scan with the given functions, served in the order given, until
// called again. (NULL, 0) restores the real scan; a non-null pointer with a count of 0 is
// a bus without functions. The functions are copied.
void _kset_pci_functions_for_test_(const pci_info* functions, int32 count);
