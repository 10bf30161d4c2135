/*
 * Builds a form from the inventory's classes that hold unnamed devices, then carries what the user
 * typed back into private copies of those classes. The constructor copies each such class into
 * fItems and gives every unknown vendor or device an entry, kept in fFields under a name made from
 * class number, device number and id. QuitRequested walks fItems and rebuilds those names to find
 * the entries, so both walks must number alike. Save writes what fItems holds at that moment, so
 * typed text reaches the file only after QuitRequested has run.
 */
#include "export/GetSysDeviceWin.h"

#include "interface/LibEditEntry.h"
#include "interface/LibEditFrame.h"
#include "interface/LibGeometry.h"
#include "kits/app/Looper.h"
#include "kits/interface/Box.h"
#include "kits/interface/StringView.h"
#include "kits/interface/View.h"
#include "sysinfo/LibDeviceInfo.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const float kRowStart = 18;
const float kRowStep = 25;
const float kBoxRow = 23;
const float kFieldWidth = 155;
const float kLabelWidth = 55;
const int32 kFieldChars = 50;

const char* const kInstructions[] = {
    "Some devices are currently unknown to Pulsarion.",
    "These hardware devices are needed to properly list",
    "the configuration of your system.  Could you please",
    "fill in the unknown vendor(s) and device(s) that you know.",
};

// Kind "vendor", class 1, device 2 and id 0x0A5C give "vendor_1-2_0xA5C". Both the constructor and
// QuitRequested get their names from here, so a change of format keeps them in step.
std::string FieldName(const char* kind, int classNumber, int deviceNumber, unsigned short id)
{
    char name[64];
    snprintf(name, sizeof(name), "%s_%d-%d_0x%X", kind, classNumber, deviceNumber, unsigned(id));
    return name;
}

} // namespace

std::string GetSysDeviceWin::VendorFieldName(int classNumber, int deviceNumber, unsigned short id)
{
    return FieldName("vendor", classNumber, deviceNumber, id);
}

std::string GetSysDeviceWin::DeviceFieldName(int classNumber, int deviceNumber, unsigned short id)
{
    return FieldName("device", classNumber, deviceNumber, id);
}

// No reference to the inventory is kept, but target is: it must be valid whenever QuitRequested
// runs, or null.
GetSysDeviceWin::GetSysDeviceWin(LibDeviceInfo& inventory, BLooper* target)
    : LibWindow(BRect(0, 0, 355, 200), "GetSysDeviceWin", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE),
      fTarget(target)
{
    SetTitle("Unknown Devices");
    Lock();
    BView* background = new BView(Bounds(), "view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    background->SetViewColor(lib_nearest_system_color(216, 216, 216));
    AddChild(background);
    const float width = Bounds().Width();

    for (int line = 0; line < 4; line++) {
        char name[32];
        snprintf(name, sizeof(name), "instructions%d", line + 1);
        background->AddChild(new BStringView(LibRect(30, 5 + 15 * line, width - 20, 15), name,
                                             kInstructions[line]));
    }

    float y = 70;
    int classNumber = 0;
    LinkList<pciItem>& classes = inventory.Items();
    for (pciItem* item = classes.First(); item; item = classes.Next()) {
        if (item->NumberDevicesUnknown() <= 0)
            continue;
        y += 5;
        const int devices = item->Devices().Size();
        // Room for every row: 23 a row as the form always had, or what the rows (25 apart,
        // 20 high) and the bottom edge need where that is more, from five devices on.
        const float rowsBottom = kRowStart + kRowStep * (devices - 1) + 20 + 2;
        // With four devices both formulas give 115; with five, 23 * 6 = 138 is less than 18 + 25 *
        // 4 + 22 = 140, so the second decides.
        const float height = std::max(kBoxRow * (devices + 1), rowsBottom);
        BBox* box = new BBox(LibRect(10, y, width - 20, height), item->Type(),
                             B_FOLLOW_LEFT | B_FOLLOW_TOP);
        box->SetLabel(item->Type());
        background->AddChild(box);
        y += height;

        // classNumber rises only for copied classes, so the first box is class 1 even when the
        // inventory begins with classes that are fully known. QuitRequested counts over fItems,
        // and its numbers agree only while that list is walked in the order of insertion.
        pciItem* copy = new pciItem(*item);
        fItems.Insert(copy);
        classNumber++;
        int deviceNumber = 0;
        float rowY = kRowStart;
        LinkList<pciDevice>& list = copy->Devices();
        for (pciDevice* device = list.First(); device; device = list.Next()) {
            deviceNumber++;
            // snprintf cuts a longer known name to 255 characters.
            char text[256];
            if (!device->IsVendorMatched()) {
                AddField(box, 8, rowY,
                         VendorFieldName(classNumber, deviceNumber, device->VendorId()), "Vendor",
                         device->VendorLong());
            } else {
                snprintf(text, sizeof(text), "Vendor : %s", device->VendorShort());
                box->AddChild(new BStringView(LibRect(8, rowY, 150, 20), "known_vendor", text));
            }
            if (!device->IsDeviceMatched()) {
                AddField(box, 170, rowY,
                         DeviceFieldName(classNumber, deviceNumber, device->DeviceId()), "Device",
                         device->Description());
            } else {
                snprintf(text, sizeof(text), "Device : %s", device->Description());
                box->AddChild(new BStringView(LibRect(170, rowY, 150, 20), "known_device", text));
            }
            rowY += kRowStep;
        }
    }
    // One class with two devices takes 5 + 69 below the start at 70, so y ends at 144 and the
    // window becomes 154 high.
    ResizeTo(width, y + 10);
    Unlock();
}

GetSysDeviceWin::~GetSysDeviceWin()
{
    fItems.Clear();
}

LibEditEntry* GetSysDeviceWin::AddField(BView* box, float x, float y, const std::string& name,
                                        const char* label, const char* text)
{
    // The field with its label takes the column's width, the label at the column's left:
    // an entry at the column itself would push its label out of the box, and over the
    // vendor field from the device column.
    const float labelled = 2 + kLabelWidth;
    // In the device column, x = 170, the entry starts at 227 and is 155 - 57 - 2 = 96 wide. It
    // ends at 323, inside the box's 335.
    LibEditEntry* entry = new LibEditEntry(BPoint(x + labelled, y + 2), kFieldWidth - labelled - 2,
                                           name.c_str(), B_FOLLOW_LEFT | B_FOLLOW_TOP, 2);
    box->AddChild(new LibEditFrame(entry, name.c_str(), label, kLabelWidth, B_FANCY_BORDER));
    entry->SetMaxChars(kFieldChars, 'W');
    entry->SetText(text);
    // A bare pointer for lookup only: the entry sits in the frame and the frame in the box, so it
    // is valid as long as those views are.
    fFields[name] = entry;
    return entry;
}

// A null name is looked up as the empty string, which matches no field, since the stored names
// begin with "vendor_" or "device_".
LibEditEntry* GetSysDeviceWin::FindField(const char* name) const
{
    auto found = fFields.find(name != nullptr ? name : "");
    return found != fFields.end() ? found->second : nullptr;
}

// Returning false keeps the window and its copies alive after the user closes it, so that the
// owner can still call Save.
bool GetSysDeviceWin::QuitRequested()
{
    Lock();
    int classNumber = 0;
    for (pciItem* item = fItems.First(); item; item = fItems.Next()) {
        // Counted before the skip below, so that a class passed over still uses up its number and
        // later names stay right.
        classNumber++;
        if (item->NumberDevicesUnknown() == 0)
            continue;
        int deviceNumber = 0;
        LinkList<pciDevice>& list = item->Devices();
        for (pciDevice* device = list.First(); device; device = list.Next()) {
            deviceNumber++;
            if (!device->IsVendorMatched()) {
                std::string name = VendorFieldName(classNumber, deviceNumber, device->VendorId());
                if (LibEditEntry* field = FindField(name.c_str())) {
                    fprintf(stderr, "%s found <%s>\n", name.c_str(), field->Text());
                    // The entry's text is taken as it stands, an emptied field included.
                    device->VendorLong(field->Text());
                }
            }
            if (!device->IsDeviceMatched()) {
                std::string name = DeviceFieldName(classNumber, deviceNumber, device->DeviceId());
                if (LibEditEntry* field = FindField(name.c_str())) {
                    fprintf(stderr, "%s found <%s>\n", name.c_str(), field->Text());
                    device->Description(field->Text());
                }
            }
        }
    }
    Unlock();
    // Posted once the copies are filled and the lock is given back, so a target that reacts at
    // once finds the typed names in place.
    if (fTarget != nullptr)
        fTarget->PostMessage(kDeviceFormClosed);
    return false;
}

void GetSysDeviceWin::Save(const char* path)
{
    // Written into a scratch folder: a link planted at the name is not followed.
    int fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)
                             : -1;
    FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
    // Once fdopen succeeds, fclose closes the descriptor as well; only when it fails must the
    // descriptor be closed by hand.
    if (file == nullptr) {
        if (fd >= 0)
            close(fd);
        return;
    }
    for (pciItem* item = fItems.First(); item; item = fItems.Next())
        item->Write(file);
    fclose(file);
}
