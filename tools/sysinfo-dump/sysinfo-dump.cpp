// sysinfo-dump: prints what the program knows of this machine: the one-line summary, the
// screen, the operating-system version and the PCI inventory with its names.
#include "interface/ScreenProvider.h"
#include "sysinfo/LibDeviceInfo.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdio>

// Exits with 0 whatever is found: a machine with no screen or an empty inventory still gets its
// headings.
int main()
{
    // The screen as the desktop application sees it.
    InstallScreenProvider();
    LibSysInfo snapshot;
    LibString summary;
    snapshot.Description(summary);
    // The cast is needed because printf's variable arguments do not convert a LibString to the
    // pointer %s reads.
    printf("Machine:    %s\n", static_cast<const char*>(summary));
    printf("Processor:  %d x %s, revision %d, %d MHz, bus %d MHz\n", snapshot.CpuCount(),
           snapshot.CpuType(), snapshot.CpuRevision(), snapshot.CpuClock(), snapshot.BusClock());
    // Depth and size are asked for only when there is a screen.
    if (snapshot.HasScreen())
        printf("Screen:     %s, %dx%d\n", snapshot.ScreenDepthStr(), snapshot.ScreenWidth(),
               snapshot.ScreenHeight());
    else
        printf("Screen:     none\n");
    printf("OS built:   %s\n", snapshot.KernelBuild());
    LibString version;
    LibGetOSVersion(version);
    printf("OS version: %s\n", static_cast<const char*>(version));

    LibDeviceInfo inventory;
    printf("PCI devices:\n");
    // First() and Next() take no position, so the list keeps its own place; starting another walk
    // of items inside this loop would disturb it.
    LinkList<pciItem>& items = inventory.Items();
    for (pciItem* item = items.First(); item; item = items.Next()) {
        printf("  %s (class %d), %d unknown\n", item->Type(), item->ClassId(),
               item->NumberDevicesUnknown());
        LinkList<pciDevice>& devices = item->Devices();
        for (pciDevice* device = devices.First(); device; device = devices.Next()) {
            // Identifiers are zero-padded hexadecimal: 0x1a prints as 001a.
            printf("    %04x:%04x  %s / %s / %s\n", device->VendorId(), device->DeviceId(),
                   device->VendorShort(), device->VendorLong(), device->Description());
        }
    }
    // Declared outside the loop so their values carry over from one NextClassId() call to the
    // next.
    int index = 0, classId = 0;
    LibString name;
    printf("Device lines of a run:\n");
    while (inventory.NextClassId(index, classId, name)) {
        // A fresh string for each class; when FindDevice() returns false the class gets no line.
        LibString text;
        if (inventory.FindDevice(classId, text))
            printf("  %-22s %s\n", static_cast<const char*>(name), static_cast<const char*>(text));
    }
    return 0;
}
