// The program's help against its real windows: every named view of every window, as
// Shift+F1 over it names it, has an entry in the help file the program carries.
#include "app/PulsarionWin.h"
#include "compare/CompareWin.h"
#include "export/GetSysDeviceWin.h"
#include "export/ResultsWin.h"
#include "help/HelpManager.h"
#include "help/HelpWindow.h"
#include "kits/interface/View.h"
#include "support/FakeMachine.h"
#include "sysinfo/AboutSysWindow.h"
#include "sysinfo/LibDeviceInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace {

// A display class with a device of an unknown vendor: the form shows a box and fields.
std::unique_ptr<LibDeviceInfo> UnknownDisplay()
{
    auto inventory = std::make_unique<LibDeviceInfo>();
    inventory->Items().Clear();
    pciItem* display = new pciItem(3);
    display->Type("Display");
    pciDevice* device = new pciDevice;
    device->VendorId(0x00A0);
    device->DeviceId(0x0ABC);
    device->VendorShort("Unknown");
    device->VendorLong("Unknown");
    device->Description("Unknown");
    display->Devices().Insert(device);
    inventory->Items().Insert(display);
    return inventory;
}

std::set<std::string> HelpViewKeys()
{
    std::ifstream in(PROGRAM_HELP);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> keys;
    const std::regex view("VIEW='([^']*)'");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), view);
         it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    return keys;
}

// The key of a help request over view: the window, the view, then each view around it.
std::string KeyOf(BWindow* window, BView* view)
{
    std::string key = window->Name() != nullptr ? window->Name() : "";
    for (; view != nullptr; view = view->Parent())
        key += std::string("/") + (view->Name() != nullptr ? view->Name() : "");
    return key;
}

void CollectNamed(BWindow* window, BView* view, std::set<std::string>& keys)
{
    if (view->Name() != nullptr && view->Name()[0] != '\0')
        keys.insert(KeyOf(window, view));
    for (int32 i = 0; i < view->CountChildren(); i++)
        CollectNamed(window, view->ChildAt(i), keys);
}

// The keys of the window's named views; the window is quit afterwards.
std::set<std::string> NamedViewKeys(BWindow* window)
{
    std::set<std::string> keys;
    window->Run();
    EXPECT_TRUE(window->Lock());
    for (int32 i = 0; i < window->CountChildren(); i++)
        CollectNamed(window, window->ChildAt(i), keys);
    window->Quit();
    return keys;
}

} // namespace

TEST(HelpCoverage, EveryNamedViewOfEveryWindowHasAnEntry)
{
    const std::set<std::string> help = HelpViewKeys();
    ASSERT_FALSE(help.empty()) << PROGRAM_HELP;

    std::set<std::string> keys;
    auto add = [&](BWindow* window) {
        const std::set<std::string> some = NamedViewKeys(window);
        EXPECT_FALSE(some.empty()) << window->Name();
        keys.insert(some.begin(), some.end());
    };
    // The main window builds its results window, which is quit with it.
    auto* main = new PulsarionWin(false);
    ResultsWin* results = main->GetResultsWin();
    add(results);
    add(main);
    add(new ResultsWin(8));
    add(new CompareWin(nullptr, true));
    std::unique_ptr<LibDeviceInfo> inventory = UnknownDisplay();
    add(new GetSysDeviceWin(*inventory, nullptr));
    add(new AboutSysWindow(nullptr, fake::Machine(), "host", "Linux"));
    HelpManager manager;
    manager.SetSignature("application/x-vnd.Kelvaris.Pulsarion");
    add(new HelpWindow(manager.HelpName(), &manager));

    // A view made per processor count ("12 CPU") or per device ("vendor_1-1_0xA0"), and
    // the parts of such a view, are documented by the nearest enclosing view with an entry,
    // as the help window looks it up; every other named view has an entry of its own.
    const std::regex generated("/([0-9]+ CPU|(vendor|device)_[0-9]+-[0-9]+_0x[0-9A-F]+)(/|$)");
    for (const std::string& key : keys) {
        if (!std::regex_search(key, generated)) {
            EXPECT_EQ(help.count(key), 1u) << "no help entry for " << key;
            continue;
        }
        std::string enclosing = key;
        while (help.count(enclosing) == 0 &&
               std::count(enclosing.begin(), enclosing.end(), '/') > 1) {
            const size_t window = enclosing.find('/');
            enclosing.erase(window, enclosing.find('/', window + 1) - window);
        }
        EXPECT_EQ(help.count(enclosing), 1u) << "no help entry around " << key;
        EXPECT_FALSE(std::regex_search(enclosing, generated)) << key;
    }
}
