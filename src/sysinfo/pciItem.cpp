/*
 * Groups devices under a class id and counts or prints them by walking the owned list. Each walk
 * uses the list's own cursor through First and Next, which is why these methods are not const.
 */
#include "sysinfo/pciItem.h"

pciItem::pciItem() : fClassId(0) {}

pciItem::pciItem(const int& classId) : fClassId(classId) {}

pciItem::pciItem(const pciItem& other)
    : fClassId(other.fClassId), fType(other.fType), fDevices(other.fDevices)
{
}

pciItem& pciItem::operator=(const pciItem& other)
{
    if (&other == this)
        return *this;
    fClassId = other.fClassId;
    fType = other.fType;
    // The list's own copy leaves the source's cursor alone, so a const source will do.
    LinkList<pciDevice> copies(other.fDevices);
    fDevices = copies;
    return *this;
}

pciItem::~pciItem() {}

void pciItem::ClassId(const int& classId)
{
    fClassId = classId;
}

void pciItem::Type(const char* type)
{
    fType = type;
}

// A device lacking both vendor and description counts once. The walk moves the shared cursor, so
// calling this inside another First/Next loop over Devices() disturbs that loop.
int pciItem::NumberDevicesUnknown()
{
    int unknown = 0;
    for (pciDevice* device = fDevices.First(); device; device = fDevices.Next()) {
        if (!device->IsVendorMatched() || !device->IsDeviceMatched())
            unknown++;
    }
    return unknown;
}

bool pciItem::AllDevicesKnown()
{
    return NumberDevicesUnknown() == 0;
}

void pciItem::Write(FILE* file)
{
    if (!file)
        return;
    fprintf(file, "pci class = <%d>, type = <%s>\n", fClassId, Type());
    for (pciDevice* device = fDevices.First(); device; device = fDevices.Next())
        device->Write(file);
    fprintf(file, "\n");
}

void pciItem::PrintToStream()
{
    // The class id is hexadecimal here but decimal in Write: class 12 shows as "c" here and "12"
    // there.
    fprintf(stderr, "pci %x, type %s\n", fClassId, Type());
    for (pciDevice* device = fDevices.First(); device; device = fDevices.Next())
        device->PrintToStream();
}
