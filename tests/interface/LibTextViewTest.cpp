// Text views: help pages shown through SetXml, plain-text drops, and the keystroke and
// focus messages.
#include "interface/LibTextView.h"

#include "interface/LibTabView.h"
#include "kits/interface/Tab.h"

#include "help/xmlParser.h"
#include "help/xmlTag.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"
#include "kits/interface/WindowTestSupport.h"
#include "kits/storage/Entry.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each code serves one message kind, so a test can count change and focus messages separately with
// Received.
constexpr uint32 kChanged = 'chng', kFocus = 'focs';

// A scratch folder of the test's own, removed at the end, that files are written into.
class Scratch : public test::ScratchDir {
public:
    Scratch() : test::ScratchDir("libtextview") {}
    std::string Write(const char* name, const std::string& text) const
    {
        // Opening with "w" truncates, so writing the same name again replaces the earlier file. If
        // the open fails the path is still returned, and the caller's own check on the file then
        // reports it.
        std::string path = Path(name);
        FILE* file = fopen(path.c_str(), "w");
        if (file != nullptr) {
            fputs(text.c_str(), file);
            fclose(file);
        }
        return path;
    }
};

TEST(LibTextView, SetXmlShowsPagesWithBreaksAndBoldText)
{
    struct Case {
        const char* page;
        const char* shown;
    };
    const Case kCases[] = {
        {"Saving<BR/>writes the file", "Saving\nwrites the file"},
        {"<B>Note:</B> text", "Note: text"},
        {"One<P/>Two<BR/>Three", "One\n\nTwo\nThree"},
        {"Keep <B>this</B> and <I>drop</I> that", "Keep this and  that"},
    };
    Scratch scratch;
    for (const Case& c : kCases) {
        // The parser is built from a path, so each fragment is wrapped in a PAGE element and goes
        // through a real file.
        std::string path = scratch.Write("page.help", std::string("<PAGE NAME=\"results\">") +
                                                          c.page + "</PAGE>\n");
        xmlParser parser(path.c_str());
        xmlTag page;
        ASSERT_TRUE(parser.FindTag("PAGE", page)) << c.page;
        LibTextView view(BRect(0, 0, 199, 99), "pane");
        // Old text is put in first, so a SetXml that appended would give "oldSaving..." and fail
        // the comparison.
        view.SetText("old");
        view.SetXml(page);
        EXPECT_STREQ(view.Text(), c.shown) << c.page;
    }
}

class TextViewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        fWindow = new test::RecordingWindow(BRect(0, 0, 299, 199));
        fView = new LibTextView(BRect(10, 10, 209, 109), "text", kChanged, kFocus);
        fWindow->AddChild(fView);
        fShown = std::make_unique<test::Shown>(fWindow);
    }
    void TearDown() override { fShown.reset(); }

    test::RecordingWindow* fWindow = nullptr;
    LibTextView* fView = nullptr;
    std::unique_ptr<test::Shown> fShown;
};

TEST_F(TextViewWindow, OnlyPlainTextDropsReplaceTheText)
{
    Scratch scratch;
    struct Case {
        const char* name;
        const char* contents;
        const char* shown;
    };
    // "before" is the text set ahead of each drop, so a row that expects it is a drop the view
    // must refuse.
    const Case kCases[] = {
        {"page.html", "<!DOCTYPE html>\n<html><body><p>hi</p></body></html>\n", "before"},
        {"notes.txt", "dropped words\n", "dropped words\n"},
    };
    for (const Case& c : kCases) {
        std::string path = scratch.Write(c.name, c.contents);
        entry_ref ref;
        ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
        BMessage drop(B_SIMPLE_DATA);
        drop.AddRef("refs", &ref);
        // The message is built by hand, so it has to be given the drop points that a real drag
        // would leave in it.
        MessageDelivery::SetDropped(&drop, BPoint(20, 20), BPoint(0, 0));
        ASSERT_TRUE(fWindow->Lock());
        fView->SetText("before");
        // The expected answer comes from the row itself: page.html expects "before", so it must be
        // unsupported, and notes.txt expects new text, so it must be supported.
        EXPECT_EQ(fView->SupportedDropFile(&drop), std::string(c.shown) != "before") << c.name;
        // The drop is delivered even when it is unsupported, because the view itself must leave
        // its text alone then.
        fView->MessageReceived(&drop);
        EXPECT_STREQ(fView->Text(), c.shown) << c.name;
        fWindow->Unlock();
    }
}

TEST_F(TextViewWindow, KeysAndFocusChangesArePosted)
{
    ASSERT_TRUE(fWindow->Lock());
    fView->MakeFocus(true);
    const char key = 'q';
    fView->KeyDown(&key, 1);
    fView->MakeFocus(false);
    fWindow->Unlock();
    // The window is unlocked first so that its own thread can take the messages. The second focus
    // message comes from the last call, after the key press, so once it is in, the change message
    // can be counted without a wait of its own.
    test::WaitUntil(fWindow, [&] { return fWindow->Received(kFocus).size() == 2; });
    EXPECT_STREQ(fView->Text(), "q");
    EXPECT_EQ(fWindow->Received(kChanged).size(), 1u);
    std::vector<BMessage> focus = fWindow->Received(kFocus);
    // Both start at the opposite of the expected value, so a field that was not filled in cannot
    // pass.
    bool first = false, second = true;
    EXPECT_EQ(focus[0].FindBool("focus", &first), B_OK);
    EXPECT_EQ(focus[1].FindBool("focus", &second), B_OK);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(LibTabView, SelectingATabPostsItsIndexOnceACommandIsSet)
{
    constexpr uint32 kTabChosen = 'tabc';
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 199));
    auto* tabs = new LibTabView(window->Bounds(), "tabs");
    for (const char* name : {"one", "two", "three"}) {
        auto* tab = new BTab();
        tabs->AddTab(new BView(BRect(0, 0, 50, 50), name, B_FOLLOW_ALL, 0), tab);
        tab->SetLabel(name);
    }
    window->AddChild(tabs);
    test::Shown shown(window);
    ASSERT_TRUE(window->Lock());
    // No command is set yet, so this selection must post nothing. Index 1 differs from the later
    // 2, which would make a stray message recognisable.
    tabs->Select(1);
    tabs->SetTabSelection(kTabChosen);
    tabs->Select(2);
    EXPECT_EQ(tabs->Selection(), 2);
    window->Unlock();
    test::WaitUntil(window, [&] { return !window->Received(kTabChosen).empty(); });
    // The wait above ends at the first message. Settling gives a surplus one time to arrive, so
    // that the count of exactly one means something.
    display::Settle(window);
    std::vector<BMessage> chosen = window->Received(kTabChosen);
    ASSERT_EQ(chosen.size(), 1u);
    int32 index = -1;
    EXPECT_EQ(chosen[0].FindInt32("tab", &index), B_OK);
    EXPECT_EQ(index, 2);
}

} // namespace
