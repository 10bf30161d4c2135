// The program's own help file: every named view of every window has an entry, every
// entry's page exists and every page has an entry, and the pages read as text.
#include "help/HelpParser.h"
#include "help/xmlTag.h"
#include "interface/LibTextView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The view keys Shift+F1 makes over the windows' named views: the window, the view, then
// the views around it up to the window's top view. Kept here, beside the help, so that a
// renamed view shows as a missing entry.
std::vector<std::string> WindowViewKeys()
{
    std::vector<std::string> keys = {
        // The main window
        "PulsarionWin/bgview",
        "PulsarionWin/MainMenuBar",
        "PulsarionWin/cpubox/bgview",
        "PulsarionWin/diskbox/bgview",
        "PulsarionWin/timebox/bgview",
        "PulsarionWin/est_time/timebox/bgview",
        "PulsarionWin/tip_help/bgview",
        // The results window: a dialog, its content view "view" and its buttons' view
        "ResultsWin/view",
        "ResultsWin/action_view",
        "ResultsWin/cancel/action_view",
        "ResultsWin/compare/action_view",
        "ResultsWin/save/action_view",
        "ResultsWin/headings/view",
        "ResultsWin/banner1/headings/view",
        "ResultsWin/banner2/headings/view",
        "ResultsWin/_HSB_/scroll/view",
        "ResultsWin/scroll/view",
        "ResultsWin/list/scroll/view",
        "ResultsWin/_VSB_/scroll/view",
        // The comparison window; the test menu is a labelled menu field
        "CompareWin/CompareView",
        "CompareWin/choices/CompareView",
        "CompareWin/label/choices/CompareView",
        "CompareWin/menu/choices/CompareView",
        "CompareWin/_mc_mb_/menu/choices/CompareView",
        "CompareWin/ratio/CompareView",
        "CompareWin/save/CompareView",
        "CompareWin/scroll_view/CompareView",
        "CompareWin/DrawView/scroll_view/CompareView",
        "CompareWin/_VSB_/scroll_view/CompareView",
        // The unknown-devices form
        "GetSysDeviceWin/view",
        // The about-system window: the tab view shows a tab's view in its container
        "AboutSysWindow/view",
        "AboutSysWindow/tab_view/view",
        "AboutSysWindow/machine_view/view container/tab_view/view",
        "AboutSysWindow/monitor_view/view container/tab_view/view",
        "AboutSysWindow/advanced_view/view container/tab_view/view",
        // The help window
        "HelpWindow/view",
        "HelpWindow/content_scroll/view",
        "HelpWindow/content_list/content_scroll/view",
        "HelpWindow/help_scroll/view",
        "HelpWindow/help_pane/help_scroll/view",
    };
    for (const char* box : {"cpugraphics", "cpustring", "cpumemory", "cpusavage", "cpuackerman",
                            "cpufourier", "cpuwhetstone", "cpusieve"})
        keys.push_back(std::string("PulsarionWin/") + box + "/cpubox/bgview");
    for (const char* box : {"disklifecycle", "disio"})
        keys.push_back(std::string("PulsarionWin/") + box + "/diskbox/bgview");
    for (int n = 1; n <= 4; n++)
        keys.push_back("GetSysDeviceWin/instructions" + std::to_string(n) + "/view");
    // A box per PCI class with unknown devices, named after the class, with the lines of
    // the devices already known.
    for (const char* pciClass : {"Base Peripheral", "Bridge", "Display", "Docking Station", "Early",
                                 "Input", "Mass Storage", "Memory", "Multimedia", "Network",
                                 "Processor", "Serial Bus", "Simple Communications", "Undefined"}) {
        keys.push_back(std::string("GetSysDeviceWin/") + pciClass + "/view");
        for (const char* line : {"known_vendor", "known_device"})
            keys.push_back(std::string("GetSysDeviceWin/") + line + "/" + pciClass + "/view");
    }
    for (const char* line : {"hostname", "platform", "kernel_built", "kernel_version"})
        keys.push_back(std::string("AboutSysWindow/") + line +
                       "/machine_view/view container/tab_view/view");
    for (const char* line : {"color_bits", "screen_size"})
        keys.push_back(std::string("AboutSysWindow/") + line +
                       "/monitor_view/view container/tab_view/view");
    for (const char* line : {"nbr_cpu", "cpu_type", "cpu_revision", "cpu_clock_speed"})
        keys.push_back(std::string("AboutSysWindow/") + line +
                       "/advanced_view/view container/tab_view/view");
    return keys;
}

struct Entry {
    std::string title;
    std::string page;
    std::vector<std::string> views;
};

void Collect(xmlTag& tag, std::vector<Entry>& entries)
{
    LinkList<xmlTag>& children = tag.Children();
    for (int32 i = 0; i < children.Size(); i++) {
        xmlTag* child = children.Get(static_cast<long>(i));
        Entry entry{static_cast<const char*>(child->Contents()), "", {}};
        const char* value = nullptr;
        if (child->Modifiers().FindString("PAGE", 0, &value) == B_OK)
            entry.page = value;
        for (int32 k = 0; child->Modifiers().FindString("VIEW", k, &value) == B_OK; k++)
            entry.views.push_back(value);
        entries.push_back(entry);
        Collect(*child, entries);
    }
}

class ProgramHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fParser.Open(PROGRAM_HELP)) << PROGRAM_HELP;
        xmlTag contents;
        ASSERT_TRUE(fParser.FindTag("CONTENTS", contents));
        Collect(contents, fEntries);
        xmlTag page;
        while (fParser.FindTag("PAGE", page)) {
            const char* name = nullptr;
            ASSERT_EQ(B_OK, page.Modifiers().FindString("NAME", 0, &name));
            EXPECT_EQ(0u, fPages.count(name)) << "page " << name << " twice";
            fPages[name] = static_cast<const char*>(LibTextView::XmlText(page));
        }
    }

    HelpParser fParser;
    std::vector<Entry> fEntries;
    std::map<std::string, std::string> fPages;
};

TEST_F(ProgramHelp, EveryNamedViewOfEveryWindowHasAnEntry)
{
    std::set<std::string> documented;
    for (const Entry& entry : fEntries)
        for (const std::string& view : entry.views) {
            EXPECT_TRUE(documented.insert(view).second) << view << " documented twice";
            EXPECT_LE(view.size(), 79u) << view << " is longer than a value may be";
        }
    for (const std::string& key : WindowViewKeys())
        EXPECT_EQ(1u, documented.count(key)) << "no help entry for " << key;
}

TEST_F(ProgramHelp, EveryEntryHasItsPageAndEveryPageAnEntry)
{
    ASSERT_GE(fEntries.size(), 40u);
    std::set<std::string> used;
    for (const Entry& entry : fEntries) {
        EXPECT_FALSE(entry.title.empty());
        ASSERT_FALSE(entry.page.empty()) << entry.title;
        EXPECT_EQ(1u, fPages.count(entry.page)) << entry.title << ": no page " << entry.page;
        used.insert(entry.page);
    }
    for (const auto& [name, text] : fPages)
        EXPECT_EQ(1u, used.count(name)) << "page " << name << " has no entry";
}

TEST_F(ProgramHelp, PagesReadAsTextWithTheirTitleFirst)
{
    for (const auto& [name, text] : fPages) {
        SCOPED_TRACE(name);
        EXPECT_GT(text.size(), 80u);
        // A title, then a paragraph break; no tag or doubled space left in the text.
        EXPECT_NE(std::string::npos, text.find("\n\n"));
        EXPECT_EQ(std::string::npos, text.find('<'));
        EXPECT_EQ(std::string::npos, text.find('>'));
        EXPECT_EQ(std::string::npos, text.find("  "));
        EXPECT_NE(' ', text.back());
    }
    // Each test's page says what it measures, how long it runs, its unit, and that more
    // is better.
    for (const char* test : {"graphics", "strings", "memory", "savage", "ackerman", "fourier",
                             "whetstone", "sieve", "lifecycle", "io"}) {
        const std::string& text = fPages[test];
        SCOPED_TRACE(test);
        for (const char* part : {"What it measures:", "How long:", "What makes it vary:"})
            EXPECT_NE(std::string::npos, text.find(part)) << part;
        EXPECT_NE(std::string::npos, text.find("Higher is better"));
    }
}

} // namespace
