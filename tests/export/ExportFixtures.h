// What the export tests share: a made-up PCI inventory with unknown devices, a private
// temporary folder of the test's own, and the archive tools' view of a packed file.
#pragma once

#include "kits/mail/SmtpSink.h"
#include "support/ScratchDir.h"
#include "sysinfo/LibDeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace exportfix {

inline pciDevice* Device(unsigned short vendor, unsigned short id, const char* vendorShort,
                         const char* vendorLong, const char* description)
{
    pciDevice* device = new pciDevice;
    device->VendorId(vendor);
    device->DeviceId(id);
    device->VendorShort(vendorShort);
    device->VendorLong(vendorLong);
    device->Description(description);
    return device;
}

inline pciItem* Class(int id, const char* type, std::vector<pciDevice*> devices)
{
    pciItem* item = new pciItem(id);
    item->Type(type);
    for (pciDevice* device : devices)
        item->Devices().Insert(device);
    return item;
}

// An inventory of the listed classes only (the bus is not read into it).
inline std::unique_ptr<LibDeviceInfo> Inventory(std::vector<pciItem*> classes)
{
    auto inventory = std::make_unique<LibDeviceInfo>();
    inventory->Items().Clear();
    for (pciItem* item : classes)
        inventory->Items().Insert(item);
    return inventory;
}

// Bridge: all known. Display: a known device, then one with an unknown vendor (0x00A0) and
// description. Multimedia: a known vendor with an unknown description.
inline std::unique_ptr<LibDeviceInfo> UnknownDevices()
{
    return Inventory({
        Class(6, "Bridge", {Device(0x8086, 0x7110, "Intel", "Intel Corporation", "PIIX4")}),
        Class(3, "Display",
              {Device(0x1002, 0x4758, "ATI", "ATI Technologies", "Mach64 GX"),
               Device(0x00A0, 0x0ABC, "Unknown", "Unknown", "Unknown")}),
        Class(4, "Multimedia", {Device(0x1102, 0x0002, "Creative", "Creative Labs", "Unknown")}),
    });
}

// Output of a command run through the shell (the tests' own fixed commands).
inline std::string Output(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

inline std::string Quoted(const std::string& path)
{
    std::string out = "'";
    for (char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Member names of a tar archive, one a line.
inline std::string TarMembers(const std::string& archive)
{
    return Output("tar -tf " + Quoted(archive));
}

inline std::string TarMember(const std::string& archive, const std::string& member)
{
    return Output("tar -xOf " + Quoted(archive) + " " + Quoted(member));
}

inline std::string ZipMembers(const std::string& archive)
{
    return Output("unzip -Z1 " + Quoted(archive));
}

inline std::string ZipMember(const std::string& archive, const std::string& member)
{
    return Output("unzip -p " + Quoted(archive) + " " + Quoted(member));
}

// TMPDIR pointed at a folder of the test's own for its lifetime, so the private temporary
// folder can be looked into.
class PrivateTemp {
public:
    PrivateTemp() : fOld(getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "")
    {
        setenv("TMPDIR", fBase.Path().c_str(), 1);
    }
    ~PrivateTemp()
    {
        if (fOld.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", fOld.c_str(), 1);
    }
    // What is left in the private folder.
    std::vector<std::string> Left() const
    {
        std::vector<std::string> left;
        for (const std::string& entry : fBase.Entries())
            if (entry.rfind("pulsarion-", 0) == 0) {
                std::string inner = Output("ls -A " + Quoted(fBase.Path(entry)));
                if (!inner.empty())
                    left.push_back(entry + ": " + inner);
            } else {
                left.push_back(entry);
            }
        return left;
    }

private:
    test::ScratchDir fBase{"pulsarion-tmpdir"};
    std::string fOld;
};

} // namespace exportfix
