#include "platform/PciBus.h"

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <dirent.h>
#include <tuple>

extern "C" {
#include <pci/pci.h>
}

namespace {

// libpci's own error handler ends the process, and libpci does not expect ours to return:
// ours leaves the scan by a long jump back to it. Only C frames lie in between, and scans
// run one at a time (under gScanLock), so one jump buffer serves.
std::mutex gScanLock;
std::jmp_buf gScanJump;
// Access objects that a failed scan left behind: kept, never used again. (The jump also
// strands what libpci held only on its stack, such as an open directory: a few kilobytes,
// once, on a machine whose bus cannot be read.)
std::vector<pci_access*>* gAbandoned = new std::vector<pci_access*>;

__attribute__((noreturn)) void OnPciError(char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::fprintf(stderr, "PCI scan failed: <");
    std::vfprintf(stderr, format, arguments);
    std::fprintf(stderr, ">\n");
    va_end(arguments);
    std::longjmp(gScanJump, 1);
}

void OnPciQuiet(char*, ...) {}

// A machine or container without a PCI bus has no devices folder, or an empty one.
bool HasDevices(const std::string& root)
{
    DIR* dir = opendir((root + "/devices").c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

struct ScannedFunction {
    int domain;
    pci_info info;
};

// The scan proper. Nothing with a destructor lives in this frame: the error handler may
// jump out of libpci back to the setjmp here.
bool ScanWithLibpci(char* root, std::vector<ScannedFunction>* found)
{
    pci_access* volatile access = pci_alloc();
    if (access == nullptr)
        return false;
    access->error = OnPciError;
    access->warning = OnPciQuiet;
    access->debug = OnPciQuiet;
    if (setjmp(gScanJump) != 0) {
        // libpci's state is unknown after an error: leave the access object alone.
        gAbandoned->push_back(static_cast<pci_access*>(access));
        found->clear();
        return false;
    }
    access->method = PCI_ACCESS_SYS_BUS_PCI;
    pci_set_param(access, const_cast<char*>("sysfs.path"), root);
    pci_init(access);
    pci_scan_bus(access);
    for (pci_dev* dev = access->devices; dev != nullptr; dev = dev->next) {
        int known = pci_fill_info(dev, PCI_FILL_IDENT | PCI_FILL_CLASS | PCI_FILL_CLASS_EXT |
                                           PCI_FILL_SUBSYS);
        ScannedFunction function = {};
        function.domain = dev->domain;
        pci_info& info = function.info;
        info.vendor_id = dev->vendor_id;
        info.device_id = dev->device_id;
        info.bus = dev->bus;
        info.device = dev->dev;
        info.function = dev->func;
        info.class_base = uint8(dev->device_class >> 8);
        info.class_sub = uint8(dev->device_class);
        if (known & PCI_FILL_CLASS_EXT) {
            info.class_api = dev->prog_if;
            info.revision = dev->rev_id;
        } else {
            info.class_api = pci_read_byte(dev, PCI_CLASS_PROG);
            info.revision = pci_read_byte(dev, PCI_REVISION_ID);
        }
        info.header_type = pci_read_byte(dev, PCI_HEADER_TYPE);
        if (known & PCI_FILL_SUBSYS) {
            info.subsystem_vendor_id = dev->subsys_vendor_id;
            info.subsystem_id = dev->subsys_id;
        }
        found->push_back(function);
    }
    pci_cleanup(access);
    return true;
}

} // namespace

PciBus& PciBus::Shared()
{
    static PciBus* shared = new PciBus("/sys/bus/pci");
    return *shared;
}

PciBus::PciBus(const char* sysfsRoot) : fRoot(sysfsRoot) {}

status_t PciBus::Get(int32 index, pci_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    std::lock_guard<std::mutex> lock(fLock);
    const std::vector<pci_info>* functions = &fOverride;
    if (!fOverridden) {
        if (!fScanned)
            ScanLocked();
        functions = &fFunctions;
    }
    if (index < 0 || size_t(index) >= functions->size())
        return B_ERROR;
    *info = (*functions)[size_t(index)];
    return B_OK;
}

void PciBus::Override(const pci_info* functions, int32 count)
{
    std::lock_guard<std::mutex> lock(fLock);
    fOverridden = functions != nullptr;
    fOverride.clear();
    if (functions != nullptr && count > 0)
        fOverride.assign(functions, functions + count);
}

void PciBus::ScanLocked()
{
    fScanned = true;
    fFunctions.clear();
    if (!HasDevices(fRoot))
        return;
    static std::vector<ScannedFunction> found;
    std::lock_guard<std::mutex> scanLock(gScanLock);
    found.clear();
    std::vector<char> root(fRoot.begin(), fRoot.end());
    root.push_back('\0');
    if (!ScanWithLibpci(root.data(), &found))
        return;
    auto address = [](const ScannedFunction& f) {
        return std::make_tuple(f.domain, f.info.bus, f.info.device, f.info.function);
    };
    std::sort(found.begin(), found.end(), [&](const ScannedFunction& a, const ScannedFunction& b) {
        return address(a) < address(b);
    });
    for (const ScannedFunction& function : found)
        fFunctions.push_back(function.info);
}

status_t get_nth_pci_info(int32 index, pci_info* info)
{
    return PciBus::Shared().Get(index, info);
}

void _kset_pci_functions_for_test_(const pci_info* functions, int32 count)
{
    PciBus::Shared().Override(functions, count);
}
