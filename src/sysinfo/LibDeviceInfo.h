// LibDeviceInfo: the machine's PCI devices grouped by base class, named from the built-in
// identification tables. The inventory is built once, on construction, by walking the bus:
// once per row of the class table and once more per class present.
#pragma once

#include "foundation/LibString.h"
#include "foundation/LinkList.h"
#include "sysinfo/pciDevice.h"
#include "sysinfo/pciItem.h"

class LibDeviceInfo {
public:
    LibDeviceInfo();
    virtual ~LibDeviceInfo();

    // Builds the inventory anew: one item per class-table row with functions on the bus,
    // in class-table order.
    void pciDevices();
    // Appends to the item a named device for every function of that base class.
    void ObtainPciDevices(const int& classId, pciItem* item);
    // Names the device from the vendor and device tables by its ids; a name the tables
    // lack stays "Unknown".
    void GetDevice(pciDevice* device);

    // "vendor long name, description" of the first device of the class; false, text
    // unchanged, when the inventory has no device of that class.
    bool FindDevice(const int& classId, LibString& text);
    // Walks the class table: start with index 0; false at the end row, nothing changed.
    bool NextClassId(int& index, int& classId, LibString& name);
    // Functions of that base class on the bus (not in the inventory).
    int NumberPciDecices(const int& classId);
    bool AllDevicesKnown();
    virtual void PrintToStream();

    // The items, in class-table order; owned by the inventory.
    LinkList<pciItem>& Items() { return fItems; }

private:
    LinkList<pciItem> fItems;
};
