// GetSysDeviceWin: the "Unknown Devices" form. For every PCI class of the inventory with a
// device that the identification tables cannot name, a box lists all the class's devices,
// the known names as text and the unknown ones as fields to fill in. Closing the form takes
// the typed names into its own copies of those classes and posts 'gsdq' to its target; the
// window stays (its owner hides it). Save writes the copies as the unknown-devices file.
//
// Fields are named "vendor_I-J_0xID" and "device_I-J_0xID": I the class's place in the
// form from 1, J the device's place in its class from 1, ID the vendor or device id in
// upper-case hexadecimal without leading zeros.
#pragma once

#include "foundation/LinkList.h"
#include "interface/LibWindow.h"
#include "sysinfo/pciItem.h"

#include <map>
#include <string>

class BLooper;
class LibDeviceInfo;
class LibEditEntry;

inline constexpr uint32 kDeviceFormClosed = 'gsdq';

class GetSysDeviceWin : public LibWindow {
public:
    GetSysDeviceWin(LibDeviceInfo& inventory, BLooper* target);
    virtual ~GetSysDeviceWin();

    bool QuitRequested() override;
    // Writes the form's classes, one pciItem block each, to path; nothing when it cannot
    // be opened.
    void Save(const char* path);

    // The text entry of the field with that name (never its frame), or null.
    LibEditEntry* FindField(const char* name) const;
    LinkList<pciItem>& Items() { return fItems; }

    static std::string VendorFieldName(int classNumber, int deviceNumber, unsigned short id);
    static std::string DeviceFieldName(int classNumber, int deviceNumber, unsigned short id);

private:
    LibEditEntry* AddField(BView* box, float x, float y, const std::string& name,
                           const char* label, const char* text);

    BLooper* fTarget;
    LinkList<pciItem> fItems;
    std::map<std::string, LibEditEntry*> fFields;
};
