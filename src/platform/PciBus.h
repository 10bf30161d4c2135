// The PCI functions of the machine, scanned once through libpci and kept in bus address
// order. The sysfs root is a parameter so that tests can scan a bus of their own making.
#pragma once

#include "platform/PCI.h"

#include <mutex>
#include <string>
#include <vector>

class PciBus {
public:
    // The machine's bus, at /sys/bus/pci.
    static PciBus& Shared();
    explicit PciBus(const char* sysfsRoot);

    status_t Get(int32 index, pci_info* info);
    // See _kset_pci_functions_for_test_.
    void Override(const pci_info* functions, int32 count);

private:
    void ScanLocked();

    std::mutex fLock;
    std::string fRoot;
    bool fScanned = false;
    std::vector<pci_info> fFunctions;
    bool fOverridden = false;
    std::vector<pci_info> fOverride;
};
