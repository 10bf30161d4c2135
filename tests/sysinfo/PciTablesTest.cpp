/*
 * Checks the built-in PCI vendor and device tables at both ends and then row by row. The first
 * test pins the hand-kept rows at the head of each table and the end record in its last slot. The
 * second walks the rows before the end record, holds them to length and content rules, and gathers
 * their ids in sets, so that an unexpected duplicate shows as a gap between set size and row
 * count. The count checks are skipped where the tables were built without pci.ids.
 */
#include "sysinfo/PciTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

namespace {

// The hand-kept rows come first, so that the first-match search finds them.
TEST(PciTablesTest, HandKeptRowsComeFirstAndEndMarkersLast)
{
    struct Vendor {
        uint16 id;
        const char* shortName;
        const char* longName;
    };
    // 0x1097 and 0x10AF stand here twice under different names, so the order within each pair
    // decides which name a first-match search returns.
    const Vendor kVendors[] = {
        {0x003D, "Lockheed Martin", "Lockheed Martin Corp"},
        {0x1002, "ATI", "ATI Technologies"},
        {0x1097, "Appian", "Appian Technology"},
        {0x1097, "Appian", "Appian Graphics"},
        {0x10AF, "MCS", "Micro Computer Systems, Inc."},
        {0x10AF, "MS", "Microcomputer Sysytems"},
        {0x8086, "Intel", "Intel Corporation"},
    };
    for (size_t i = 0; i < std::size(kVendors); i++) {
        EXPECT_EQ(kPciVendorTable[i].vendorId, kVendors[i].id) << i;
        EXPECT_STREQ(kPciVendorTable[i].shortName, kVendors[i].shortName) << i;
        EXPECT_STREQ(kPciVendorTable[i].longName, kVendors[i].longName) << i;
    }
    struct Device {
        uint16 vendor, device;
        const char* chip;
        const char* description;
    };
    const Device kDevices[] = {
        {0x0E11, 0x0001, "EISA Bridge", ""},
        {0x0E11, 0x1000, "", "Triflex/PCI CPU Bridge"},
        {0x1002, 0x4758, "ATI PCP", "ATI PCP"},
        {0x1002, 0x4758, "210888GX", "Mach 64 (WinTurbo)"},
        {0x8086, 0x1223, "SAA7116", ""},
        {0x8086, 0x7110, "82371AB", "PIIX4 ISA Bridge"},
        {0x8086, 0x7110, "Fireball", "Fireball"},
    };
    for (size_t i = 0; i < std::size(kDevices); i++) {
        EXPECT_EQ(kPciDeviceTable[i].vendorId, kDevices[i].vendor) << i;
        EXPECT_EQ(kPciDeviceTable[i].deviceId, kDevices[i].device) << i;
        EXPECT_STREQ(kPciDeviceTable[i].chipName, kDevices[i].chip) << i;
        EXPECT_STREQ(kPciDeviceTable[i].description, kDevices[i].description) << i;
    }

    // The record count includes the end record, so the loops of the next test stop one short of
    // it.
    const PciVendorRecord& vendorEnd = kPciVendorTable[kPciVendorRecords - 1];
    EXPECT_EQ(vendorEnd.vendorId, 0xFFFF);
    EXPECT_STREQ(vendorEnd.shortName, "BAD!");
    EXPECT_STREQ(vendorEnd.longName, "ILLEGITIMATE VENDOR ID");
    const PciDeviceRecord& deviceEnd = kPciDeviceTable[kPciDeviceRecords - 1];
    EXPECT_EQ(deviceEnd.vendorId, 0xFFFF);
    EXPECT_EQ(deviceEnd.deviceId, 0x0140);
    EXPECT_STREQ(deviceEnd.chipName, "BAD Buslogic BT-946");
    EXPECT_STREQ(deviceEnd.description, "");
}

// Every row fits its record, and no row could be mistaken for the inventory's marker or
// cut short by an end record before its place.
TEST(PciTablesTest, EveryRowKeepsTheRecordRules)
{
    std::set<uint16> vendors;
    for (int32 i = 0; i < kPciVendorRecords - 1; i++) {
        const PciVendorRecord& r = kPciVendorTable[i];
        SCOPED_TRACE(testing::Message() << "vendor row " << i << " " << std::hex << r.vendorId);
        // A search that stops at the marker would never reach the rows behind this one. ASSERT
        // ends the test here instead of going on.
        ASSERT_NE(r.vendorId, kPciTableEnd);
        EXPECT_GT(strlen(r.shortName), 0u);
        EXPECT_GT(strlen(r.longName), 0u);
        // strlen leaves out the closing zero: a short name of 16 characters passes, one of 17
        // fails.
        EXPECT_LE(strlen(r.shortName), 16u);
        EXPECT_LE(strlen(r.longName), 39u);
        EXPECT_STRNE(r.shortName, "Unknown");
        EXPECT_STRNE(r.longName, "Unknown");
        vendors.insert(r.vendorId);
    }
    std::set<std::pair<uint16, uint16>> pairs;
    for (int32 i = 0; i < kPciDeviceRecords - 1; i++) {
        const PciDeviceRecord& r = kPciDeviceTable[i];
        SCOPED_TRACE(testing::Message()
                     << "device row " << i << " " << std::hex << r.vendorId << ":" << r.deviceId);
        ASSERT_NE(r.vendorId, kPciTableEnd);
        // Either text may be empty, as in the hand-kept EISA Bridge row, but not both.
        EXPECT_TRUE(r.chipName[0] || r.description[0]);
        EXPECT_LE(strlen(r.chipName), 19u);
        EXPECT_LE(strlen(r.description), 39u);
        EXPECT_STRNE(r.chipName, "Unknown");
        EXPECT_STRNE(r.description, "Unknown");
        pairs.insert({r.vendorId, r.deviceId});
    }
    if (!kPciTablesFromIds)
        GTEST_SKIP() << "built without pci.ids: the tables hold the hand-kept rows only";
    // pci.ids holds thousands of vendors and tens of thousands of devices; the hand-kept
    // duplicates add no further ids.
    EXPECT_GT(vendors.size(), 1000u);
    EXPECT_GT(pairs.size(), 10000u);
    // The 2 stands for the second rows of 0x1097 and 0x10AF. Another hand-kept duplicate means
    // raising it.
    EXPECT_EQ(vendors.size() + 2, static_cast<size_t>(kPciVendorRecords - 1));
    // Here the second rows are those of 0x1002:0x4758 and 0x8086:0x7110.
    EXPECT_EQ(pairs.size() + 2, static_cast<size_t>(kPciDeviceRecords - 1));
}

} // namespace
