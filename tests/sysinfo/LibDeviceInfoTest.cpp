/*
 * Checks the inventory of PCI functions: how functions are grouped into items by class, how vendor
 * and device ids are turned into names, and how unknown devices are counted, found, copied and
 * written. Most tests first call Bus to put a made-up list of functions in place of the real scan
 * and only then build a LibDeviceInfo, because the inventory is filled from the bus it finds at
 * that moment. The last test uses the machine's own bus and compares the inventory with a direct
 * count of its functions.
 */
#include "sysinfo/LibDeviceInfo.h"

#include "platform/PCI.h"
#include "sysinfo/PciTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returning the string as a const char* applies LibString's own conversion, so that the string
// macros and std::string get a plain pointer.
const char* Text(const LibString& s)
{
    return s;
}

// Everything but the two ids and the class base is zero, so a test states all that tells its
// functions apart.
pci_info Function(uint16 vendor, uint16 device, uint8 classBase)
{
    pci_info info;
    memset(&info, 0, sizeof(info));
    info.vendor_id = vendor;
    info.device_id = device;
    info.class_base = classBase;
    return info;
}

// Classes of the functions used below.
const uint8 kStorage = 1, kNetwork = 2, kDisplay = 3, kBridge = 6, kUndefined = 0xFF;

// Runs each test on a bus of its own making and gives the real scan back afterwards.
class FakeBusTest : public ::testing::Test {
protected:
    // A null pointer takes the made-up bus away, unlike the non-null pointer with a count of 0
    // that Bus passes for an empty one. Without this the list would still be in place for
    // RealBusTest.
    void TearDown() override { _kset_pci_functions_for_test_(nullptr, 0); }

    void Bus(std::vector<pci_info> functions)
    {
        // The fixture keeps the functions, so the pointer handed over below stays valid until
        // TearDown has withdrawn it. A vector local to Bus would be gone on return.
        fFunctions = std::move(functions);
        // A non-null pointer with no functions is a bus without any.
        static const pci_info kNone = {};
        _kset_pci_functions_for_test_(fFunctions.empty() ? &kNone : fFunctions.data(),
                                      static_cast<int32>(fFunctions.size()));
    }

    // "type: vendor long/description, ..." for each item, in inventory order.
    static std::vector<std::string> Summary(LibDeviceInfo& inventory)
    {
        std::vector<std::string> lines;
        LinkList<pciItem>& items = inventory.Items();
        // The list keeps the position itself, as Next takes no argument. The inner loop can run
        // inside this one because each item has a device list of its own.
        for (pciItem* item = items.First(); item; item = items.Next()) {
            std::string line = std::string(item->Type()) + ":";
            LinkList<pciDevice>& devices = item->Devices();
            for (pciDevice* device = devices.First(); device; device = devices.Next())
                line += std::string(" ") + device->VendorLong() + "/" + device->Description();
            lines.push_back(line);
        }
        return lines;
    }

    static std::string Captured(void (*write)(FILE*, void*), void* object)
    {
        // open_memstream sets buffer and size for good only when the stream is flushed or closed,
        // so they are read after fclose. The memory comes from malloc and is the caller's to free.
        char* buffer = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&buffer, &size);
        write(file, object);
        fclose(file);
        std::string text(buffer, size);
        free(buffer);
        return text;
    }

    std::vector<pci_info> fFunctions;
};

TEST_F(FakeBusTest, ItemsFollowTheClassTable)
{
    Bus({});
    LibDeviceInfo empty;
    EXPECT_EQ(empty.Items().Size(), 0);
    EXPECT_TRUE(empty.AllDevicesKnown());

    Bus({Function(0x8086, 0x7110, kDisplay)});
    LibDeviceInfo display;
    // The class base alone decides the type and the two ids alone decide the names, so a device
    // described as a bridge is listed under Display here.
    EXPECT_EQ(Summary(display),
              std::vector<std::string>{"Display: Intel Corporation/PIIX4 ISA Bridge"});

    // Network before Bridge on the bus; Bridge first in the inventory. Class 0x0D has no
    // row and lands in no item. Each function of a multi-function device is a device.
    Bus({Function(0x8086, 0x7110, kNetwork), Function(0x1002, 0x4758, kBridge),
         Function(0x8086, 0x1223, 0x0D), Function(0x8086, 0x1223, kNetwork),
         Function(0x0E11, 0x1000, kUndefined)});
    LibDeviceInfo machine;
    // Five functions give three items: the two Network functions share one, in bus order, and
    // class 0x0D gives none. The vendor name of 0x0E11 depends on which tables were built in,
    // while its description is the same with both.
    EXPECT_EQ(Summary(machine),
              (std::vector<std::string>{
                  "Bridge: ATI Technologies/ATI PCP",
                  "Network: Intel Corporation/PIIX4 ISA Bridge Intel Corporation/SAA7116",
                  "Undefined: " +
                      std::string(kPciTablesFromIds ? "Compaq Computer Corporation" : "Unknown") +
                      "/Triflex/PCI CPU Bridge",
              }));
    struct Count {
        int classId;
        int functions;
    };
    // The count goes by the functions on the bus, not by the items: class 0x0D counts 1 although
    // no item holds it, and class 0, which is absent, counts 0.
    const Count kCounts[] = {{kNetwork, 2}, {kBridge, 1}, {0x0D, 1}, {kUndefined, 1}, {0, 0}};
    for (const Count& c : kCounts)
        EXPECT_EQ(machine.NumberPciDecices(c.classId), c.functions) << c.classId;

    // Building again starts afresh.
    machine.pciDevices();
    // Adding to the earlier list instead of replacing it would give 6 items.
    EXPECT_EQ(machine.Items().Size(), 3);
}

TEST_F(FakeBusTest, FirstMatchingRowNamesTheDevice)
{
    struct Case {
        uint16 vendor, device;
        const char* vendorShort; // null: whatever pci.ids says
        const char* vendorLong;
        const char* description;
    };
    // Vendor and pair are looked up separately: 0x1097 has a vendor name but no row for device
    // 0x0001, so only its description is "Unknown".
    const Case kCases[] = {
        {0x8086, 0x7110, "Intel", "Intel Corporation", "PIIX4 ISA Bridge"},
        // Empty description: the chip name stands in.
        {0x8086, 0x1223, "Intel", "Intel Corporation", "SAA7116"},
        {0x1002, 0x4758, "ATI", "ATI Technologies", "ATI PCP"},
        {0x0E11, 0x0001, nullptr, nullptr, "EISA Bridge"},
        {0x0E11, 0x1000, nullptr, nullptr, "Triflex/PCI CPU Bridge"},
        {0x1097, 0x0001, "Appian", "Appian Technology", "Unknown"},
        {0x10AF, 0x0001, "MCS", "Micro Computer Systems, Inc.", "Unknown"},
        {0x003D, 0x0001, "Lockheed Martin", "Lockheed Martin Corp", "Unknown"},
        // The end records are never matched.
        {0xFFFF, 0x0140, "Unknown", "Unknown", "Unknown"},
        {0x0002, 0x0001, "Unknown", "Unknown", "Unknown"},
    };
    // No bus is set up here, since GetDevice is expected to name a device from the two ids stored
    // in it, whatever the inventory holds.
    LibDeviceInfo inventory;
    for (const Case& c : kCases) {
        pciDevice device;
        device.VendorId(c.vendor);
        device.DeviceId(c.device);
        inventory.GetDevice(&device);
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.device);
        if (c.vendorShort) {
            EXPECT_STREQ(device.VendorShort(), c.vendorShort);
            EXPECT_STREQ(device.VendorLong(), c.vendorLong);
        }
        EXPECT_STREQ(device.Description(), c.description);
    }
    // A null device must be accepted; the check is that the call returns.
    inventory.GetDevice(nullptr);
}

TEST_F(FakeBusTest, UnknownDevicesAreCountedOnce)
{
    Bus({
        Function(0x8086, 0x7110, kNetwork), // known
        Function(0x8086, 0x0001, kNetwork), // known vendor, unknown pair
        Function(0x0002, 0x0001, kNetwork), // unknown vendor and pair
        Function(0x1002, 0x4758, kDisplay), // known
    });
    LibDeviceInfo inventory;
    LinkList<pciItem>& items = inventory.Items();
    ASSERT_EQ(items.Size(), 2);
    // Get takes either an index or a key item. The long literal selects the index form, where a
    // bare 0 could also be read as a null pointer. Display is at 0 although Network comes first on
    // the bus, as items follow the class table.
    pciItem* display = items.Get(0L);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->NumberDevicesUnknown(), 0);
    EXPECT_TRUE(display->AllDevicesKnown());
    pciItem* network = items.Get(1L);
    ASSERT_NE(network, nullptr);
    // The device with both vendor and pair unknown adds 1, not 2, and so does the one that lacks
    // only the pair: 1 + 1 = 2.
    EXPECT_EQ(network->NumberDevicesUnknown(), 2);
    EXPECT_FALSE(network->AllDevicesKnown());
    EXPECT_FALSE(inventory.AllDevicesKnown());

    // Naming only the long vendor name leaves the vendor unknown; naming the description
    // makes the device known.
    pciDevice* unnamed = network->Devices().Get(2L);
    ASSERT_NE(unnamed, nullptr);
    unnamed->VendorLong("Typed Vendor");
    unnamed->Description("Typed Device");
    EXPECT_FALSE(unnamed->IsVendorMatched());
    EXPECT_TRUE(unnamed->IsDeviceMatched());
    // The description is known now but the short vendor name is not, and a device counts as
    // unknown until both are. Naming the vendor next lowers the count from 2 to 1 without a
    // rebuild, so the count follows the devices' current names.
    EXPECT_EQ(network->NumberDevicesUnknown(), 2);
    unnamed->VendorShort("Typed");
    EXPECT_EQ(network->NumberDevicesUnknown(), 1);
    // The marker is compared exactly.
    unnamed->Description("unknown");
    EXPECT_TRUE(unnamed->IsDeviceMatched());
}

TEST_F(FakeBusTest, FindDeviceDescribesTheFirstDeviceOfTheClass)
{
    Bus({Function(0x8086, 0x1223, kNetwork), Function(0x8086, 0x7110, kNetwork),
         Function(0x0002, 0x0001, kStorage)});
    LibDeviceInfo inventory;
    struct Case {
        int classId;
        bool found;
        const char* text;
    };
    // Being found depends on a device being there, not on its having a name: the storage device is
    // found and reads "Unknown, Unknown". Where nothing is found, the caller's text must stay
    // untouched, which the starting value makes visible.
    const Case kCases[] = {
        {kNetwork, true, "Intel Corporation, SAA7116"},
        {kStorage, true, "Unknown, Unknown"},
        {kDisplay, false, "as it was"},
        {-1, false, "as it was"},
    };
    for (const Case& c : kCases) {
        LibString text("as it was");
        EXPECT_EQ(inventory.FindDevice(c.classId, text), c.found) << c.classId;
        EXPECT_STREQ(Text(text), c.text) << c.classId;
    }

    // A class whose item has lost its devices has nothing to describe.
    pciItem key(kNetwork);
    // Items compare by class id, so an otherwise empty item serves as the search key. Get returns
    // the item in the inventory itself, and clearing its list leaves a Network item with no
    // devices.
    inventory.Items().Get(&key)->Devices().Clear();
    LibString text("as it was");
    EXPECT_FALSE(inventory.FindDevice(kNetwork, text));
    EXPECT_STREQ(Text(text), "as it was");
}

TEST_F(FakeBusTest, NextClassIdWalksTheFourteenRows)
{
    Bus({});
    LibDeviceInfo inventory;
    // The rows are in order of name, not of class id, and this is also the order of the items in
    // an inventory.
    const std::vector<std::pair<int, std::string>> kRows = {
        {8, "Base Peripheral"},
        {6, "Bridge"},
        {3, "Display"},
        {10, "Docking Station"},
        {0, "Early"},
        {9, "Input"},
        {1, "Mass Storage"},
        {5, "Memory"},
        {4, "Multimedia"},
        {2, "Network"},
        {11, "Processor"},
        {12, "Serial Bus"},
        {7, "Simple Communications"},
        {255, "Undefined"},
    };
    std::vector<std::pair<int, std::string>> rows;
    // The index is the cursor: it starts at 0 and each successful call moves it on by one, so
    // after 14 rows it is 14. No row has class id -7, so a value left unset would show.
    int index = 0, classId = -7;
    LibString name;
    while (inventory.NextClassId(index, classId, name))
        rows.emplace_back(classId, Text(name));
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(index, 14);

    // The end changes nothing, and neither does an index outside the table.
    classId = -7;
    name = "kept";
    // 14 is the place just past the last row, where a finished walk stands; 15 and -1 lie outside
    // the table on either side.
    for (int bad : {14, 15, -1}) {
        index = bad;
        EXPECT_FALSE(inventory.NextClassId(index, classId, name));
        EXPECT_EQ(index, bad);
    }
    EXPECT_EQ(classId, -7);
    EXPECT_STREQ(Text(name), "kept");
}

TEST_F(FakeBusTest, ItemCopiesOwnTheirDevices)
{
    Bus({Function(0x8086, 0x7110, kBridge), Function(0x8086, 0x1223, kBridge)});
    LibDeviceInfo inventory;
    pciItem* source = inventory.Items().First();
    ASSERT_NE(source, nullptr);

    pciItem copy(*source);
    pciItem assigned;
    assigned = *source;
    // Assigning an item to itself must keep its devices; the size check below would fail if the
    // list were cleared before being copied.
    assigned = assigned;
    for (pciItem* item : {&copy, &assigned}) {
        EXPECT_EQ(item->ClassId(), kBridge);
        EXPECT_STREQ(item->Type(), "Bridge");
        ASSERT_EQ(item->Devices().Size(), 2);
        item->Devices().First()->Description("Renamed");
        item->Devices().First()->VendorLong("Renamed vendor");
    }
    EXPECT_STREQ(copy.Devices().First()->Description(), "Renamed");
    // The renames went through both copies, so the source keeps its names only if each copy has
    // devices of its own.
    EXPECT_STREQ(source->Devices().First()->Description(), "PIIX4 ISA Bridge");
    EXPECT_STREQ(source->Devices().First()->VendorLong(), "Intel Corporation");

    // Items compare by class id; devices never compare equal.
    EXPECT_TRUE(copy == *source);
    EXPECT_FALSE(pciItem(3) == pciItem(2));
    EXPECT_TRUE(pciItem(3) > pciItem(2));
    // Class ids compare as signed numbers; taken as unsigned, -1 would be the largest.
    EXPECT_FALSE(pciItem(-1) > pciItem(2));
    pciDevice a, b;
    // Both are freshly made and hold the same values, and still they do not count as equal.
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a > b);
}

TEST_F(FakeBusTest, WriteGivesTheUnknownDevicesBlock)
{
    Bus({Function(0x8086, 0x7110, kNetwork), Function(0x00A0, 0xBEEF, kNetwork)});
    LibDeviceInfo inventory;
    pciItem* item = inventory.Items().First();
    ASSERT_NE(item, nullptr);
    std::string block =
        Captured([](FILE* file, void* p) { static_cast<pciItem*>(p)->Write(file); }, item);
    // Known devices are written too, not only unknown ones. Ids are padded to four upper-case
    // hexadecimal digits, so 0x00A0 keeps its zeros, and an empty line closes the block.
    EXPECT_EQ(block, "pci class = <2>, type = <Network>\n"
                     "Vendor id <0x8086>, Device id <0x7110>, Vendor <Intel,Intel Corporation>, "
                     "Device <PIIX4 ISA Bridge>\n"
                     "Vendor id <0x00A0>, Device id <0xBEEF>, Vendor <Unknown,Unknown>, "
                     "Device <Unknown>\n"
                     "\n");

    pciDevice fresh;
    std::string line =
        Captured([](FILE* file, void* p) { static_cast<pciDevice*>(p)->Write(file); }, &fresh);
    EXPECT_EQ(
        line,
        "Vendor id <0xFFFF>, Device id <0xFFFF>, Vendor <Unknown,Unknown>, Device <Unknown>\n");
    // With no file to write to, the call must simply return.
    item->Write(nullptr);
}

// The real bus: every function of a class with a row is in the inventory, named where the
// tables know it.
TEST(RealBusTest, InventoryHoldsTheMachinesFunctions)
{
    pci_info info;
    int32 functions = 0;
    // The call fails for the first index past the end, so functions ends up as the number of
    // functions on the bus.
    while (get_nth_pci_info(functions, &info) == B_OK)
        functions++;
    if (functions == 0)
        GTEST_SKIP() << "this machine shows no PCI functions";

    LibDeviceInfo inventory;
    int listed = 0;
    LinkList<pciItem>& items = inventory.Items();
    for (pciItem* item = items.First(); item; item = items.Next()) {
        EXPECT_EQ(item->Devices().Size(), inventory.NumberPciDecices(item->ClassId()));
        listed += item->Devices().Size();
    }
    // Functions whose class has no row cannot be in an item. They are counted apart so that the
    // final sum accounts for the whole bus: with 20 functions, one of them of class 0x0D, 19 are
    // listed and 1 is outside.
    int32 outsideTheTable = 0;
    int index = 0, classId = 0;
    LibString name;
    std::vector<int> classes;
    while (inventory.NextClassId(index, classId, name))
        classes.push_back(classId);
    for (int32 i = 0; get_nth_pci_info(i, &info) == B_OK; i++) {
        bool inTable = false;
        for (int c : classes)
            inTable = inTable || c == info.class_base;
        outsideTheTable += inTable ? 0 : 1;

        // Whatever pci.ids names is named: no "Unknown" for a device it lists.
        if (!kPciTablesFromIds)
            continue;
        pciDevice device;
        device.VendorId(info.vendor_id);
        device.DeviceId(info.device_id);
        inventory.GetDevice(&device);
        // The table has no stored length; a record with kPciTableEnd as its vendor closes it. A
        // device without a row is not checked, as "Unknown" is then the right answer.
        for (const PciDeviceRecord* r = kPciDeviceTable; r->vendorId != kPciTableEnd; r++) {
            if (r->vendorId == info.vendor_id && r->deviceId == info.device_id) {
                EXPECT_TRUE(device.IsVendorMatched()) << std::hex << info.vendor_id;
                EXPECT_TRUE(device.IsDeviceMatched()) << std::hex << info.device_id;
                break;
            }
        }
    }
    EXPECT_EQ(listed + outsideTheTable, functions);
}

} // namespace
