/*
 * Tests the PCI scan against the machine's own bus and against small sysfs trees written to a
 * scratch folder. FakeSysfs turns a pci_info into files, a PciBus reads them back, and Same
 * compares the outcome with what was written. One Walk asks a given PciBus and the other goes
 * through get_nth_pci_info, which also serves the list set by the test hook. Both walk upward from
 * index 0 until the call fails.
 */
#include "platform/PciBus.h"
#include "platform/PCI.h"
#include "support/ScratchDir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A function of a bus of our own making, laid out as sysfs lays out a real one.
struct FakeFunction {
    const char* address; // "DDDD:BB:DD.F"
    // The bus, device and function in here must match the address by hand: the tree is laid out by
    // the address, while the comparison uses these numbers. The domain appears in the address
    // alone.
    pci_info info;
};

// A sysfs tree in a scratch folder, removed afterwards.
class FakeSysfs {
public:
    // Makes the devices folder even if nothing is added, so that an empty bus can be told from a
    // missing one.
    FakeSysfs() { fs::create_directories(fScratch.Path("devices")); }

    const char* Root() const { return fScratch.Path().c_str(); }

    // Writes the same values twice, as text attributes and as the binary configuration header, so
    // a reader gets one answer from either source. The header type is written to the configuration
    // header only.
    void Add(const FakeFunction& function)
    {
        const pci_info& i = function.info;
        std::string dir = fScratch.Path("devices/") + function.address;
        fs::create_directories(dir);
        Write(dir + "/vendor", Hex(i.vendor_id, 4));
        Write(dir + "/device", Hex(i.device_id, 4));
        // Packs three bytes into six digits: base 0x06, sub 0x04 and api 0x01 become 0x060401.
        Write(dir + "/class", Hex(i.class_base << 16 | i.class_sub << 8 | i.class_api, 6));
        Write(dir + "/revision", Hex(i.revision, 2));
        Write(dir + "/subsystem_vendor", Hex(i.subsystem_vendor_id, 4));
        Write(dir + "/subsystem_device", Hex(i.subsystem_id, 4));
        Write(dir + "/irq", "0\n");
        std::string resource;
        // One line each for the six base addresses and the expansion ROM, as start, end and flags;
        // zeros mean that the function claims no range.
        for (int r = 0; r < 7; r++)
            resource += "0x0000000000000000 0x0000000000000000 0x0000000000000000\n";
        Write(dir + "/resource", resource);
        // The standard 64-byte header. Two-byte values go in low byte first, so vendor 0x1af4 is
        // stored as f4 1a; bytes not set below stay zero.
        unsigned char config[64] = {};
        config[0x00] = uint8(i.vendor_id);
        config[0x01] = uint8(i.vendor_id >> 8);
        config[0x02] = uint8(i.device_id);
        config[0x03] = uint8(i.device_id >> 8);
        config[0x08] = i.revision;
        config[0x09] = i.class_api;
        config[0x0a] = i.class_sub;
        config[0x0b] = i.class_base;
        config[0x0e] = i.header_type;
        config[0x2c] = uint8(i.subsystem_vendor_id);
        config[0x2d] = uint8(i.subsystem_vendor_id >> 8);
        config[0x2e] = uint8(i.subsystem_id);
        config[0x2f] = uint8(i.subsystem_id >> 8);
        // The length is passed explicitly because the header contains zero bytes, at which a plain
        // C string would end.
        Write(dir + "/config", std::string(reinterpret_cast<char*>(config), sizeof(config)));
    }

    // Makes a folder without attribute files, for entries that are not a proper function.
    void AddEntry(const char* name) { fs::create_directories(fScratch.Path("devices/") + name); }

private:
    // The digits exclude the prefix: Hex(2, 2) gives "0x02" and a newline. Eight digits, the most
    // an unsigned value needs, still fit the buffer.
    static std::string Hex(unsigned value, int digits)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "0x%0*x\n", digits, value);
        return text;
    }
    static void Write(const std::string& path, const std::string& content)
    {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a scan can read it.
        std::ofstream(path, std::ios::binary) << content;
    }

    test::ScratchDir fScratch{"pulsarion-pci"};
};

// The bound of 65536 ends the walk even if Get were to succeed for every index, so a fault shows
// as a wrong count and not as a hang.
std::vector<pci_info> Walk(PciBus& bus)
{
    std::vector<pci_info> functions;
    pci_info info;
    for (int32 i = 0; i < 65536 && bus.Get(i, &info) == B_OK; i++)
        functions.push_back(info);
    return functions;
}

std::vector<pci_info> Walk()
{
    std::vector<pci_info> functions;
    pci_info info;
    for (int32 i = 0; i < 65536 && get_nth_pci_info(i, &info) == B_OK; i++)
        functions.push_back(info);
    return functions;
}

// Compares by field and not by memory, as padding between fields has no defined value.
bool Same(const pci_info& a, const pci_info& b)
{
    return a.vendor_id == b.vendor_id && a.device_id == b.device_id && a.bus == b.bus &&
           a.device == b.device && a.function == b.function && a.revision == b.revision &&
           a.class_api == b.class_api && a.class_sub == b.class_sub &&
           a.class_base == b.class_base && a.header_type == b.header_type &&
           a.subsystem_vendor_id == b.subsystem_vendor_id && a.subsystem_id == b.subsystem_id;
}

// Counts the bus independently of the code under test. An unreadable folder gives an empty list,
// which the caller takes as a reason to skip.
std::vector<std::string> SysfsEntries()
{
    std::vector<std::string> names;
    DIR* dir = opendir("/sys/bus/pci/devices");
    if (dir == nullptr)
        return names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

} // namespace

TEST(PciBus, WalksTheMachinesBusTheSameWayEveryTime)
{
    std::vector<std::string> entries = SysfsEntries();
    if (entries.empty())
        GTEST_SKIP() << "this machine shows no PCI bus";
    std::vector<pci_info> first = Walk();
    ASSERT_EQ(first.size(), entries.size());
    pci_info info;
    // The first index past the end and a negative one are both errors of range, while a null
    // result pointer is reported as a bad value even for an index that exists.
    EXPECT_EQ(get_nth_pci_info(int32(first.size()), &info), B_ERROR);
    EXPECT_EQ(get_nth_pci_info(-1, &info), B_ERROR);
    EXPECT_EQ(get_nth_pci_info(0, nullptr), B_BAD_VALUE);

    std::vector<pci_info> second = Walk();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_TRUE(Same(first[i], second[i])) << i;
        // A read from an absent PCI function yields all ones, so this vendor would mean an empty
        // slot was listed.
        EXPECT_NE(first[i].vendor_id, 0xFFFF) << i;
    }
    // The first five characters are the domain, such as "0000:". pci_info carries no domain in the
    // fields used here, so the order can be checked only when the entries share one.
    bool oneDomain = std::all_of(entries.begin(), entries.end(), [&](const std::string& name) {
        return name.compare(0, 5, entries[0], 0, 5) == 0;
    });
    for (size_t i = 1; oneDomain && i < first.size(); i++) {
        // Bus outweighs device and device outweighs function: 02:00.0 gives 0x20000, above 0x1f03
        // for 00:1f.3. The strict comparison also rules out duplicates.
        auto key = [](const pci_info& f) { return f.bus << 16 | f.device << 8 | f.function; };
        EXPECT_LT(key(first[i - 1]), key(first[i])) << "bus address order at " << i;
    }
}

TEST(PciBus, ScansAFakeBusInBusAddressOrder)
{
    FakeSysfs sysfs;
    // Written out of order; read back by domain, bus, device, function.
    const FakeFunction kFunctions[] = {
        {"0000:02:00.0", {0x8086, 0x100e, 2, 0, 0, 0x03, 0x00, 0x00, 0x02, 0x00, 0x8086, 0x001e}},
        {"0001:00:00.0", {0x1af4, 0x1041, 0, 0, 0, 0x01, 0x00, 0x00, 0x02, 0x00, 0x1af4, 0x1100}},
        {"0000:00:1f.3", {0x8086, 0x2668, 0, 0x1f, 3, 0x04, 0x00, 0x03, 0x04, 0x80, 0x1028, 0x01}},
        {"0000:00:01.0", {0x1234, 0x1111, 0, 1, 0, 0x02, 0x00, 0x00, 0x03, 0x00, 0x1af4, 0x1100}},
        {"0000:00:1e.0", {0x8086, 0x244e, 0, 0x1e, 0, 0xd9, 0x01, 0x04, 0x06, 0x01, 0, 0}},
    };
    for (const FakeFunction& f : kFunctions)
        sysfs.Add(f);
    PciBus bus(sysfs.Root());
    std::vector<pci_info> functions = Walk(bus);
    // Indexes into kFunctions in the expected order. Entry 1 comes last although its bus is 0,
    // because its domain is 1 and the domain is compared first.
    const int kOrder[] = {3, 4, 2, 0, 1};
    ASSERT_EQ(functions.size(), std::size(kOrder));
    for (size_t i = 0; i < functions.size(); i++) {
        SCOPED_TRACE(kFunctions[kOrder[i]].address);
        EXPECT_TRUE(Same(functions[i], kFunctions[kOrder[i]].info));
    }

    // Scanned once: what appears later is not seen.
    sysfs.Add({"0000:00:05.0", {0x1234, 0x2222, 0, 5, 0, 0, 0, 0, 0x03, 0, 0, 0}});
    EXPECT_EQ(Walk(bus).size(), functions.size());
}

// The child process asks the broken bus twice, as a failed scan must go on answering with an
// error. Its exit code carries the result to the parent, which also looks for the message on
// stderr.
TEST(PciBus, AMissingOrBrokenBusHasNoFunctions)
{
    pci_info info;
    PciBus missing("/nonexistent/bus/pci");
    EXPECT_EQ(missing.Get(0, &info), B_ERROR);

    FakeSysfs empty;
    PciBus none(empty.Root());
    EXPECT_EQ(none.Get(0, &info), B_ERROR);

    // libpci's own handler would end the process on this entry. Run in a child: the jump
    // out of libpci strands what it held on its stack, which the leak checker would flag.
    EXPECT_EXIT(
        {
            bool refused = false;
            {
                // Its own scope: _exit runs no destructor, and the folder must go.
                FakeSysfs broken;
                broken.Add({"0000:00:01.0", {0x1234, 0x1111, 0, 1, 0, 2, 0, 0, 3, 0, 0, 0}});
                broken.AddEntry("not-a-pci-address");
                PciBus bad(broken.Root());
                refused = bad.Get(0, &info) == B_ERROR && bad.Get(0, &info) == B_ERROR;
            }
            std::fflush(stderr);
            _exit(refused ? 0 : 2);
        },
        testing::ExitedWithCode(0), "PCI scan failed");
}

TEST(PciBus, TestFunctionsReplaceTheScanUntilRestored)
{
    // Taken before the hook is used, to compare with the walk after the real scan is restored.
    std::vector<pci_info> real = Walk();
    // Bus 1 stands before bus 0 on purpose: the given list is served as it is, without sorting.
    const pci_info kFake[] = {
        {0x10ec, 0x8139, 1, 0, 0, 0x10, 0x00, 0x00, 0x02, 0x00, 0x10ec, 0x8139},
        {0x8086, 0x7190, 0, 0, 0, 0x03, 0x00, 0x00, 0x06, 0x00, 0, 0},
    };
    // A list with a count of zero or below means a bus with no functions. That differs from a null
    // list, which brings back the real scan.
    const struct {
        const pci_info* functions;
        int32 count;
        size_t expected;
    } kCases[] = {{kFake, 2, 2}, {kFake, 1, 1}, {kFake, 0, 0}, {kFake, -3, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.count);
        _kset_pci_functions_for_test_(c.functions, c.count);
        std::vector<pci_info> walked = Walk();
        // Must stop the test on a mismatch, as the loop below indexes kFake by the walked size.
        ASSERT_EQ(walked.size(), c.expected);
        for (size_t i = 0; i < walked.size(); i++)
            EXPECT_TRUE(Same(walked[i], kFake[i])) << "served in the order given";
    }
    _kset_pci_functions_for_test_(nullptr, 0);
    std::vector<pci_info> restored = Walk();
    ASSERT_EQ(restored.size(), real.size());
    for (size_t i = 0; i < real.size(); i++)
        EXPECT_TRUE(Same(restored[i], real[i])) << i;
}
