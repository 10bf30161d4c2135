// The unknown-devices form on the headless backend, built from a made-up inventory: its
// boxes and fields, what closing it takes over and posts, and the file Save writes.
#include "export/GetSysDeviceWin.h"
#include "export/ExportFixtures.h"
#include "interface/LibEditEntry.h"
#include "interface/LibEditFrame.h"
#include "kits/app/Looper.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Box.h"
#include "kits/interface/StringView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using exportfix::Class;
using exportfix::Device;

// Counts the form's completion messages.
class Owner : public BLooper {
public:
    Owner() : BLooper("owner") {}
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kDeviceFormClosed)
            fClosed++;
        else
            BLooper::MessageReceived(message);
    }
    // The count is the total since the start, not the number of new messages, so a test waits for
    // 1, then 2. Gives up after 10 seconds and returns whether the count was reached.
    bool WaitFor(int count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fClosed.load() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return fClosed.load() >= count;
    }
    // Raised on the looper's thread and read on the test's, hence atomic.
    std::atomic<int> fClosed{0};
};

// Holds the form, the inventory it is built from and the looper it reports to. The form is quit
// first in TearDown(), while the owner and the inventory still exist.
class GetSysDeviceWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fOwner = new Owner;
        fOwner->Run();
    }
    void TearDown() override
    {
        // fForm is null if a test ended before it built a form.
        if (fForm != nullptr && fForm->Lock())
            fForm->Quit();
        fOwner->Lock();
        fOwner->Quit();
    }
    void Build(std::unique_ptr<LibDeviceInfo> inventory)
    {
        // The form is given a reference to the inventory, so the fixture keeps the object. A
        // second call replaces the inventory, so a test must quit the earlier form first.
        fInventory = std::move(inventory);
        fForm = new GetSysDeviceWin(*fInventory, fOwner);
        fForm->Run();
    }
    // Null both when there is no view of that name and when the view is not a box.
    BBox* Box(const char* name) { return dynamic_cast<BBox*>(fForm->FindView(name)); }

    std::unique_ptr<LibDeviceInfo> fInventory;
    GetSysDeviceWin* fForm = nullptr;
    Owner* fOwner = nullptr;
};

} // namespace

TEST(GetSysDeviceWinNames, UnpaddedUpperCaseHex)
{
    // Class and device numbers come first, then the id without padding: 0x0E11 becomes 0xE11, and
    // an id of 0 below still keeps one digit.
    EXPECT_EQ(GetSysDeviceWin::VendorFieldName(2, 3, 0x0E11), "vendor_2-3_0xE11");
    EXPECT_EQ(GetSysDeviceWin::VendorFieldName(1, 2, 0x00A0), "vendor_1-2_0xA0");
    EXPECT_EQ(GetSysDeviceWin::DeviceFieldName(1, 1, 0xabcd), "device_1-1_0xABCD");
    EXPECT_EQ(GetSysDeviceWin::DeviceFieldName(3, 10, 0), "device_3-10_0x0");
}

TEST_F(GetSysDeviceWinTest, AllKnownGivesTheInstructionsAlone)
{
    Build(exportfix::Inventory(
        {Class(6, "Bridge", {Device(0x8086, 0x7110, "Intel", "Intel Corporation", "PIIX4")})}));
    ASSERT_TRUE(fForm->Lock());
    EXPECT_STREQ(fForm->Title(), "Unknown Devices");
    EXPECT_EQ(fForm->Bounds().Width(), 355.0f);
    // The height with no boxes. Otherwise the form ends 10 below its last box, as the later tests
    // check.
    EXPECT_EQ(fForm->Bounds().Height(), 80.0f);
    EXPECT_EQ(Box("Bridge"), nullptr);
    EXPECT_EQ(fForm->Items().Size(), 0);
    auto* line = dynamic_cast<BStringView*>(fForm->FindView("instructions3"));
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->Text(), "the configuration of your system.  Could you please");
    EXPECT_EQ(line->Frame().top, 35.0f);
    fForm->Unlock();
}

TEST_F(GetSysDeviceWinTest, BoxesHoldKnownNamesAndFieldsForTheUnknownOnes)
{
    Build(exportfix::UnknownDevices());
    ASSERT_TRUE(fForm->Lock());
    // Bridge is all known and gets no box; Display is class 1, Multimedia class 2.
    EXPECT_EQ(Box("Bridge"), nullptr);
    BBox* display = Box("Display");
    ASSERT_NE(display, nullptr);
    EXPECT_STREQ(display->Label(), "Display");
    EXPECT_EQ(display->Frame().top, 75.0f);
    // 23 pixels a row, with one row more than there are devices: two devices give 3 * 23 = 69.
    EXPECT_EQ(display->Frame().Height(), 69.0f);
    auto* vendor = dynamic_cast<BStringView*>(display->FindView("known_vendor"));
    auto* device = dynamic_cast<BStringView*>(display->FindView("known_device"));
    ASSERT_NE(vendor, nullptr);
    ASSERT_NE(device, nullptr);
    // The line shows the short vendor name, not "ATI Technologies".
    EXPECT_STREQ(vendor->Text(), "Vendor : ATI");
    EXPECT_STREQ(device->Text(), "Device : Mach64 GX");

    // The lookup gives the text entry, though its frame carries the same name.
    LibEditEntry* field = fForm->FindField("vendor_1-2_0xA0");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->EditFrame(), nullptr);
    EXPECT_STREQ(field->EditFrame()->Name(), "vendor_1-2_0xA0");
    EXPECT_STREQ(field->Text(), "Unknown");
    EXPECT_EQ(field->Parent(), field->EditFrame());
    EXPECT_EQ(field->EditFrame()->Parent(), display);
    EXPECT_NE(fForm->FindField("device_1-2_0xABC"), nullptr);
    // The first Display device is fully known, so it has lines of text and no field.
    EXPECT_EQ(fForm->FindField("vendor_1-1_0x1002"), nullptr);

    // A known vendor with an unknown description: the vendor line and one field.
    BBox* multimedia = Box("Multimedia");
    ASSERT_NE(multimedia, nullptr);
    // The second box starts 5 below the first: 75 + 69 + 5 = 149.
    EXPECT_EQ(multimedia->Frame().top, 75.0f + 69 + 5);
    EXPECT_NE(multimedia->FindView("known_vendor"), nullptr);
    EXPECT_EQ(multimedia->FindView("known_device"), nullptr);
    EXPECT_EQ(fForm->FindField("vendor_2-1_0x1102"), nullptr);
    // Multimedia is third in the inventory but second among the classes that get a box, so its
    // field is numbered 2-1.
    ASSERT_NE(fForm->FindField("device_2-1_0x2"), nullptr);
    EXPECT_EQ(fForm->Bounds().Height(), multimedia->Frame().bottom + 10);
    EXPECT_EQ(fForm->Items().Size(), 2);
    fForm->Unlock();
}

// Small classes keep 23 pixels a row; larger ones grow so that the last row stays inside.
TEST_F(GetSysDeviceWinTest, ALargeClassGetsRoomForAllItsRows)
{
    // One size on each side of the change: 4 devices still fit the 23-pixel rule and 7 do not.
    for (unsigned short count : {4, 7}) {
        std::vector<pciDevice*> devices;
        for (unsigned short i = 0; i < count; i++)
            devices.push_back(Device(0x0100 + i, 0x0200 + i, "Unknown", "Unknown", "Unknown"));
        // The form of the first round has to go before Build() replaces the inventory it was made
        // from.
        if (fForm != nullptr && fForm->Lock())
            fForm->Quit();
        Build(exportfix::Inventory({Class(2, "Network", devices)}));
        ASSERT_TRUE(fForm->Lock());
        BBox* box = Box("Network");
        ASSERT_NE(box, nullptr);
        // The last device has the number count, counted from 1, but its id was made from an index
        // counted from 0. For 7 devices the field is device_1-7_0x206.
        LibEditEntry* last = fForm->FindField(
            GetSysDeviceWin::DeviceFieldName(1, count, 0x0200 + count - 1).c_str());
        ASSERT_NE(last, nullptr) << count;
        EXPECT_LT(last->EditFrame()->Frame().bottom, box->Bounds().bottom) << count;
        if (count == 4)
            EXPECT_EQ(box->Frame().Height(), 23.0f * 5);
        else
            EXPECT_GT(box->Frame().Height(), 23.0f * 8);
        EXPECT_EQ(box->Frame().bottom + 10, fForm->Bounds().Height()) << count;
        fForm->Unlock();
    }
}

TEST_F(GetSysDeviceWinTest, ClosingTakesTheTypedNamesAndSaveWritesThem)
{
    Build(exportfix::UnknownDevices());
    ASSERT_TRUE(fForm->Lock());
    fForm->FindField("vendor_1-2_0xA0")->SetText("Acme Graphics");
    fForm->FindField("device_1-2_0xABC")->SetText("Roadrunner 3D");
    fForm->FindField("device_2-1_0x2")->SetText("Sound Blaster Live!");
    fForm->Unlock();

    // Closing asks the window; it stays and its owner hears of it.
    for (int close = 1; close <= 2; close++) {
        fForm->PostMessage(B_QUIT_REQUESTED);
        ASSERT_TRUE(fOwner->WaitFor(close));
        // The message can reach the owner while the form is still handling the request. Taking the
        // form's lock waits for that to end, and also shows that the form still runs.
        ASSERT_TRUE(fForm->Lock());
        fForm->Unlock();
    }
    // The inventory itself is untouched.
    pciItem* display = fInventory->Items().Get(long(1));
    ASSERT_NE(display, nullptr);
    EXPECT_STREQ(display->Devices().Get(long(1))->Description(), "Unknown");

    test::ScratchDir dir("pulsarion-form");
    const std::string path = dir.Path("unknown_devices");
    fForm->Save(path.c_str());
    // A class with an unknown device is written with its known devices too, while Bridge, all
    // known, is left out. Ids are padded to four digits here, unlike in the field names. A typed
    // vendor goes in the second place, after the short name, and a blank line ends each class.
    EXPECT_EQ(test::ReadWhole(path),
              "pci class = <3>, type = <Display>\n"
              "Vendor id <0x1002>, Device id <0x4758>, Vendor <ATI,ATI Technologies>, Device "
              "<Mach64 GX>\n"
              "Vendor id <0x00A0>, Device id <0x0ABC>, Vendor <Unknown,Acme Graphics>, Device "
              "<Roadrunner 3D>\n"
              "\n"
              "pci class = <4>, type = <Multimedia>\n"
              "Vendor id <0x1102>, Device id <0x0002>, Vendor <Creative,Creative Labs>, Device "
              "<Sound Blaster Live!>\n"
              "\n");
    // A folder that does not exist: nothing, and no failure; a link at the name is not
    // followed.
    fForm->Save(dir.Path("missing/unknown_devices").c_str());
    // The link points to a file that does not exist. Had Save() followed it, "target" would have
    // been created and would show up in the list below.
    ASSERT_EQ(symlink(dir.Path("target").c_str(), dir.Path("link").c_str()), 0);
    fForm->Save(dir.Path("link").c_str());
    std::vector<std::string> entries = dir.Entries();
    // Sorted so that the comparison does not depend on the order in which the folder is read.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"link", "unknown_devices"}));
}
