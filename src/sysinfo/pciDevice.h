// One PCI function of the inventory: its ids and the names the identification tables give it.
// "Unknown" marks a name the tables lack.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

#include <cstdio>

// The marker of a name the identification tables do not know.
inline constexpr const char* kPciUnknownName = "Unknown";

class pciDevice {
public:
    pciDevice();
    pciDevice(const pciDevice& other);
    pciDevice& operator=(const pciDevice& other);
    ~pciDevice();

    void VendorId(const unsigned short& id);
    void DeviceId(const unsigned short& id);
    void VendorShort(const char* name);
    void VendorLong(const char* name);
    void Description(const char* text);

    unsigned short VendorId() const { return fVendorId; }
    unsigned short DeviceId() const { return fDeviceId; }
    const char* VendorShort() const { return fVendorShort; }
    const char* VendorLong() const { return fVendorLong; }
    const char* Description() const { return fDescription; }

    // Exact, case-sensitive comparisons with the marker.
    bool IsVendorMatched() const;
    bool IsDeviceMatched() const;

    // Devices have no order and no equality: a device list keeps its insertion order, and
    // a search of it by value finds nothing.
    bool operator>(const pciDevice&) const { return false; }
    bool operator==(const pciDevice&) const { return false; }

    // The device line of the unknown-devices file.
    void Write(FILE* file) const;
    void PrintToStream() const;

private:
    unsigned short fVendorId;
    unsigned short fDeviceId;
    LibString fVendorShort;
    LibString fVendorLong;
    LibString fDescription;
};
