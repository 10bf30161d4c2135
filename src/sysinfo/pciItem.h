// One PCI base class present in the machine, with its devices in bus order.
#pragma once

#include "foundation/LibString.h"
#include "foundation/LinkList.h"
#include "sysinfo/pciDevice.h"

#include <cstdio>

class pciItem {
public:
    pciItem();
    explicit pciItem(const int& classId);
    // Copies hold copies of every device: the copy's devices can be renamed freely.
    pciItem(const pciItem& other);
    pciItem& operator=(const pciItem& other);
    ~pciItem();

    void ClassId(const int& classId);
    void Type(const char* type);
    int ClassId() const { return fClassId; }
    const char* Type() const { return fType; }

    // The item owns its devices; whoever inserts one gives it up.
    LinkList<pciDevice>& Devices() { return fDevices; }

    // Devices whose vendor or description the tables do not know.
    int NumberDevicesUnknown();
    bool AllDevicesKnown();

    // The item's block of the unknown-devices file: the class line, one line per device
    // and an empty line.
    void Write(FILE* file);
    void PrintToStream();

    bool operator==(const pciItem& other) const { return fClassId == other.fClassId; }
    bool operator>(const pciItem& other) const { return fClassId > other.fClassId; }

private:
    int32 fClassId;
    LibString fType;
    LinkList<pciDevice> fDevices;
};
