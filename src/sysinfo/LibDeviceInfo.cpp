/*
 * Builds an inventory of PCI devices in fItems, one item per base class, and answers queries from
 * it. The constructor runs pciDevices, which counts each class on the bus, creates an item for
 * those present and has ObtainPciDevices fill it, with GetDevice supplying the names. FindDevice,
 * AllDevicesKnown and PrintToStream read the stored list, while NumberPciDecices walks the bus
 * again and NextClassId reads just the class table.
 */
#include "sysinfo/LibDeviceInfo.h"

#include "platform/PCI.h"
#include "sysinfo/PciTables.h"

#include <cstdio>
#include <new>

namespace {

struct PciClassRow {
    const char* name;
    int32 classId;
};

// Sorted by name, not by id: this is the order of the inventory and of NextClassId.
const PciClassRow kClassTable[] = {
    {"Base Peripheral", 8},
    {"Bridge", 6},
    {"Display", 3},
    {"Docking Station", 10},
    {"Early", 0},
    {"Input", 9},
    {"Mass Storage", 1},
    {"Memory", 5},
    {"Multimedia", 4},
    {"Network", 2},
    {"Processor", 11},
    {"Serial Bus", 12},
    {"Simple Communications", 7},
    {"Undefined", 255},
    {nullptr, 0},
};

// Counts the end row as well, so the last valid index, 14, is the row with the null name.
const int kClassRows = sizeof(kClassTable) / sizeof(kClassTable[0]);

} // namespace

LibDeviceInfo::LibDeviceInfo()
{
    pciDevices();
}

LibDeviceInfo::~LibDeviceInfo()
{
    fItems.Clear();
}

void LibDeviceInfo::pciDevices()
{
    // Emptying the list first lets a repeated call replace the inventory instead of doubling it.
    fItems.Clear();
    // The null name ends the walk; the id cannot, because 0 is also the id of "Early". A function
    // whose base class has no row here does not enter the inventory.
    for (const PciClassRow* row = kClassTable; row->name; row++) {
        if (NumberPciDecices(row->classId) <= 0)
            continue;
        pciItem* item = new (std::nothrow) pciItem(row->classId);
        if (!item)
            continue;
        item->Type(row->name);
        ObtainPciDevices(row->classId, item);
        // A refused item does not belong to the list and must be freed here.
        if (!fItems.Insert(item))
            delete item;
    }
}

void LibDeviceInfo::ObtainPciDevices(const int& classId, pciItem* item)
{
    if (!item)
        return;
    pci_info info;
    for (int32 index = 0; get_nth_pci_info(index, &info) == B_OK; index++) {
        if (info.class_base != classId)
            continue;
        pciDevice* device = new (std::nothrow) pciDevice;
        if (!device)
            continue;
        device->VendorId(info.vendor_id);
        device->DeviceId(info.device_id);
        // The ids must be set before this call, which looks the names up by them.
        GetDevice(device);
        if (!item->Devices().Insert(device))
            delete device;
    }
}

void LibDeviceInfo::GetDevice(pciDevice* device)
{
    if (!device)
        return;
    for (const PciVendorRecord* vendor = kPciVendorTable; vendor->vendorId != kPciTableEnd;
         vendor++) {
        if (vendor->vendorId == device->VendorId()) {
            device->VendorShort(vendor->shortName);
            device->VendorLong(vendor->longName);
            break;
        }
    }
    for (const PciDeviceRecord* record = kPciDeviceTable; record->vendorId != kPciTableEnd;
         record++) {
        // Both ids must match, since a device id is unique only within its vendor.
        if (record->vendorId == device->VendorId() && record->deviceId == device->DeviceId()) {
            device->Description(record->description[0] ? record->description : record->chipName);
            break;
        }
    }
}

bool LibDeviceInfo::FindDevice(const int& classId, LibString& text)
{
    // A temporary item carrying just the class id serves as the search key.
    pciItem key(classId);
    pciItem* item = fItems.Get(&key);
    if (!item)
        return false;
    pciDevice* device = item->Devices().First();
    // An item can be without devices when allocating or inserting them failed.
    if (!device)
        return false;
    text = device->VendorLong();
    text.Concat(", ");
    text.Concat(device->Description());
    return true;
}

bool LibDeviceInfo::NextClassId(int& index, int& classId, LibString& name)
{
    // An index outside the table is treated as the end row rather than read past it.
    if (index < 0 || index >= kClassRows || !kClassTable[index].name)
        return false;
    classId = kClassTable[index].classId;
    name = kClassTable[index].name;
    // The index moves on only after success: 0 yields "Base Peripheral" and becomes 1, while 14
    // stays 14 and keeps returning false.
    index++;
    return true;
}

int LibDeviceInfo::NumberPciDecices(const int& classId)
{
    int count = 0;
    pci_info info;
    for (int32 index = 0; get_nth_pci_info(index, &info) == B_OK; index++) {
        if (info.class_base == classId)
            count++;
    }
    return count;
}

bool LibDeviceInfo::AllDevicesKnown()
{
    // The list keeps the position of the walk itself, so the loop body must not start another walk
    // over fItems. An empty inventory counts as all known.
    for (pciItem* item = fItems.First(); item; item = fItems.Next()) {
        if (!item->AllDevicesKnown())
            return false;
    }
    return true;
}

void LibDeviceInfo::PrintToStream()
{
    for (pciItem* item = fItems.First(); item; item = fItems.Next())
        item->PrintToStream();
}
