/*
 * Stores a device's two ids and three names as its callers set them, and prints them. Setting an
 * id looks nothing up: the names stay at the marker text until they are set too, and the matched
 * tests compare against that text alone.
 */
#include "sysinfo/pciDevice.h"

#include <cstring>

// Starts with the id that ends the tables and with marker names, so a fresh device counts as
// unmatched.
pciDevice::pciDevice()
    : fVendorId(0xFFFF), fDeviceId(0xFFFF), fVendorShort(kPciUnknownName),
      fVendorLong(kPciUnknownName), fDescription(kPciUnknownName)
{
}

pciDevice::pciDevice(const pciDevice& other)
    : fVendorId(other.fVendorId), fDeviceId(other.fDeviceId), fVendorShort(other.fVendorShort),
      fVendorLong(other.fVendorLong), fDescription(other.fDescription)
{
}

pciDevice& pciDevice::operator=(const pciDevice& other)
{
    if (&other == this)
        return *this;
    fVendorId = other.fVendorId;
    fDeviceId = other.fDeviceId;
    fVendorShort = other.fVendorShort;
    fVendorLong = other.fVendorLong;
    fDescription = other.fDescription;
    return *this;
}

pciDevice::~pciDevice() {}

void pciDevice::VendorId(const unsigned short& id)
{
    fVendorId = id;
}

void pciDevice::DeviceId(const unsigned short& id)
{
    fDeviceId = id;
}

void pciDevice::VendorShort(const char* name)
{
    fVendorShort = name;
}

void pciDevice::VendorLong(const char* name)
{
    fVendorLong = name;
}

void pciDevice::Description(const char* text)
{
    fDescription = text;
}

// One marker among the two names is enough to make the vendor unmatched.
bool pciDevice::IsVendorMatched() const
{
    return strcmp(fVendorShort, kPciUnknownName) != 0 && strcmp(fVendorLong, kPciUnknownName) != 0;
}

bool pciDevice::IsDeviceMatched() const
{
    return strcmp(fDescription, kPciUnknownName) != 0;
}

void pciDevice::Write(FILE* file) const
{
    if (!file)
        return;
    // Ids are padded to four upper-case hex digits, so 0x46 prints as 0x0046. The getters matter:
    // a LibString passed through variable arguments would not convert to const char*.
    fprintf(file, "Vendor id <0x%4.4X>, Device id <0x%4.4X>, Vendor <%s,%s>, Device <%s>\n",
            fVendorId, fDeviceId, VendorShort(), VendorLong(), Description());
}

void pciDevice::PrintToStream() const
{
    fprintf(stderr, "\tvendor <%s>, desc <%s>\n", VendorLong(), Description());
}
