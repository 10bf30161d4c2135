// Entry fields: what they refuse, how they re-case what is typed, the keys that leave or
// confirm a field, the finished-edit message, the sizing of a limited field, and the frame.
#include "interface/LibEditEntry.h"

#include "interface/LibEditFrame.h"
#include "interface/LibGeometry.h"
#include "kits/app/Message.h"
#include "kits/interface/Font.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32 kEdited = 'edit';

// Calls KeyDown directly, one byte at a time and past the window's message loop, so the result can
// be read at once. The caller holds the window's lock, and the text has to be plain ASCII.
void Type(LibEditEntry* entry, const std::string& text)
{
    for (char c : text)
        entry->KeyDown(&c, 1);
}

// A window with one entry field in it, locked for the test body.
class EntryTest : public ::testing::Test {
protected:
    // The window owns the entry once it is added. The lock is taken last and stays held through
    // the test body, so a test that needs the window's thread to run has to let go of it and take
    // it back.
    void SetUp() override
    {
        fWindow = new test::RecordingWindow(BRect(0, 0, 299, 199));
        fEntry = new LibEditEntry(BPoint(10, 10), 120, "entry");
        fWindow->AddChild(fEntry);
        fShown = std::make_unique<test::Shown>(fWindow);
        fWindow->Lock();
    }
    void TearDown() override
    {
        // The lock goes first, so that the window's thread is not held up while the window is
        // taken down.
        fWindow->Unlock();
        fShown.reset();
    }

    test::RecordingWindow* fWindow = nullptr;
    LibEditEntry* fEntry = nullptr;
    std::unique_ptr<test::Shown> fShown;
};

TEST_F(EntryTest, FiltersRefuseTheirCharacters)
{
    struct Case {
        void (*filter)(LibEditEntry*);
        const char* typed;
        const char* shown;
    };
    // The last row sets no filter: DEL (0x7f) is refused by any entry. The escape stops before the
    // y, which is not a hexadecimal digit.
    const Case kCases[] = {
        {[](LibEditEntry* e) { e->DisallowNumbers(); }, "a1b2 c-3", "ab c-"},
        {[](LibEditEntry* e) { e->DisallowCharacters(); }, "a1B2 z-Z", "12 -"},
        {[](LibEditEntry* e) { e->DisallowAllSymbols(); }, "a 1-b_~{c}.", "a1bc"},
        {nullptr, "x\x7fy", "xy"},
    };
    for (const Case& c : kCases) {
        fEntry->SetText("");
        fEntry->Init();
        if (c.filter != nullptr)
            c.filter(fEntry);
        Type(fEntry, c.typed);
        EXPECT_STREQ(fEntry->Text(), c.shown) << c.typed;
        for (char a = 'a'; a <= 'z'; a++)
            fEntry->AllowChar(uint32(a));
        // The rows share one entry, and a filter stays until its characters are allowed again, so
        // the printable codes 32 to 126 are all given back before the next row.
        for (uint32 a = 32; a < 127; a++)
            fEntry->AllowChar(a);
    }
}

TEST_F(EntryTest, CaseReCasesTypedLetters)
{
    struct Case {
        FormattedCase formatted;
        const char* typed;
        const char* shown;
    };
    const Case kCases[] = {
        {kCaseAsTyped, "new York", "new York"},   {kCaseUpper, "abc", "ABC"},
        {kCaseFirstUpper, "ab cd", "Ab cd"},      {kCaseWordsUpper, "new york", "New York"},
        {kCaseLower, "NeW YoRK 1", "new york 1"},
    };
    for (const Case& c : kCases) {
        // The rules look at where a letter stands, so each row starts from an empty field: "ab cd"
        // becomes "Ab cd" only if the a is typed first.
        fEntry->SetText("");
        fEntry->SetCase(c.formatted);
        Type(fEntry, c.typed);
        EXPECT_STREQ(fEntry->Text(), c.shown) << int(c.formatted);
    }
}

TEST_F(EntryTest, EnterSelectsAllAndInsertsNothing)
{
    Type(fEntry, "abc");
    const char enter = B_ENTER;
    fEntry->KeyDown(&enter, 1);
    EXPECT_STREQ(fEntry->Text(), "abc");
    // Neither value can be a real selection, so both must have been filled in. The expected 0 to 3
    // spans the whole of "abc".
    int32 start = -1, end = -1;
    fEntry->GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
}

// Turns down whatever it holds, which makes it the field that Tab cannot leave.
class Refusing : public LibEditEntry {
public:
    using LibEditEntry::LibEditEntry;
    bool Validate() override { return false; }
};

TEST_F(EntryTest, TabMovesOnUnlessTheFieldRefusesItsText)
{
    auto* second = new LibEditEntry(BPoint(10, 40), 120, "second");
    auto* refusing = new Refusing(BPoint(10, 70), 120, "refusing");
    fWindow->AddChild(second);
    fWindow->AddChild(refusing);
    const char tab = B_TAB;

    fEntry->MakeFocus(true);
    fEntry->KeyDown(&tab, 1);
    EXPECT_TRUE(second->IsFocus());

    refusing->MakeFocus(true);
    refusing->SetText("xy");
    refusing->KeyDown(&tab, 1);
    EXPECT_TRUE(refusing->IsFocus());
    int32 start = -1, end = -1;
    refusing->GetSelection(&start, &end);
    // The two selected characters are all of "xy": a refused Tab keeps the focus and selects the
    // text, ready to be typed over.
    EXPECT_EQ(end - start, 2);

    // From the last control the focus wraps round to the first.
    EXPECT_TRUE(fEntry->TabToNextControl(refusing));
    // The search starts from the control passed in, not from the one it is called on. The refusing
    // entry does not stop it either, so the veto belongs to the Tab key and not to this call.
    EXPECT_TRUE(fEntry->IsFocus());
}

TEST(LibEditEntry, TabAndShiftTabClimbOutOfFramesAndWrapRound)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 199));
    auto* first = new LibEditEntry(BPoint(110, 10), 120, "first");
    auto* middle = new LibEditEntry(BPoint(110, 40), 120, "middle");
    auto* last = new LibEditEntry(BPoint(110, 70), 120, "last");
    // The first and last entries sit inside frames while the middle one is a direct child of the
    // window. Going from first to middle therefore means climbing to the frame and on to the
    // frame's neighbour.
    window->AddChild(new LibEditFrame(first, "first frame", "First", 100));
    window->AddChild(middle);
    window->AddChild(new LibEditFrame(last, "last frame", "Last", 100));
    test::Shown shown(window);
    struct Case {
        LibEditEntry* from;
        uint32 modifiers;
        LibEditEntry* to;
    };
    const Case kCases[] = {
        {first, 0, middle},         {middle, 0, last},           {last, 0, first},
        {first, B_SHIFT_KEY, last}, {last, B_SHIFT_KEY, middle}, {middle, B_SHIFT_KEY, first},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(window->Lock());
        c.from->MakeFocus(true);
        // The key goes through the window's own thread here, because that is how the modifiers
        // reach the entry. The thread needs the lock to handle it.
        window->Unlock();
        test::Key(window, "\t", B_TAB, c.modifiers);
        ASSERT_TRUE(window->Lock());
        EXPECT_TRUE(c.to->IsFocus()) << c.from->Name() << " with modifiers " << c.modifiers;
        window->Unlock();
    }
}

TEST_F(EntryTest, LeavingAfterTypingPostsTheEditCommandOnce)
{
    auto* other = new LibEditEntry(BPoint(10, 40), 120, "other");
    fWindow->AddChild(other);
    fEntry->SetEditCommand(kEdited);
    fEntry->MakeFocus(true);
    Type(fEntry, "ab");
    EXPECT_TRUE(fEntry->IsModified());
    other->MakeFocus(true);
    // Losing the focus clears the modified mark, and this is why the second visit, with nothing
    // typed, has nothing to report.
    EXPECT_FALSE(fEntry->IsModified());
    // Back and away again without typing.
    fEntry->MakeFocus(true);
    other->MakeFocus(true);
    fWindow->Unlock();
    display::Settle(fWindow);
    test::WaitUntil(fWindow, [&] { return !fWindow->Received(kEdited).empty(); });
    // Waits once more after the first message has come, so that a second one would have had time
    // to arrive and be counted.
    display::Settle(fWindow);
    EXPECT_EQ(fWindow->Received(kEdited).size(), 1u);
    // TearDown unlocks the window, so the lock has to be held again on leaving.
    fWindow->Lock();
}

TEST_F(EntryTest, MaxCharsWidensTheTextRectToTheSizingString)
{
    fEntry->SetMaxChars(32, 'W');
    BFont font;
    fEntry->GetFontAndColor(0, &font);
    float width = font.StringWidth(std::string(32, 'W').c_str());
    // The field is 120 wide. Were the 32 letters narrower than that, the next check could not tell
    // a widened text rectangle from an untouched one.
    ASSERT_GT(width, 120);
    EXPECT_FLOAT_EQ(fEntry->TextRect().Width(), width);
    EXPECT_EQ(fEntry->TextRect().left, 1);
    Type(fEntry, std::string(33, 'a'));
    EXPECT_EQ(fEntry->TextLength(), 32);
}

TEST_F(EntryTest, NotEditableGreysTheTextAndTheLabel)
{
    fEntry->SetText("abc");
    fEntry->SetEditable(false);
    rgb_color colour;
    BFont font;
    // The colour is read back from the text itself, where greying shows as a red part of 100 and
    // plain black as 0.
    fEntry->GetFontAndColor(1, &font, &colour);
    EXPECT_EQ(colour.red, 100);
    EXPECT_FALSE(fEntry->IsEditable());
    EXPECT_FALSE(fEntry->IsSelectable());
    fEntry->SetEditable(true);
    fEntry->GetFontAndColor(1, &font, &colour);
    EXPECT_EQ(colour.red, 0);
}

TEST_F(EntryTest, FrameWrapsTheEntryWhereItStoodAndShowsTheFocus)
{
    auto* entry = new LibEditEntry(BPoint(105, 50), 120, "framed");
    // Taken before the frame is built, as the frame moves the entry into itself and changes the
    // coordinates it is measured in.
    BPoint before = entry->Frame().LeftTop();
    auto* frame = new LibEditFrame(entry, "frame", "Vendor", 100);
    fWindow->AddChild(frame);
    // The frame reaches left from the entry by the label's 100 and 2 more, 105 - 102 = 3, and up
    // by 2, 50 - 2 = 48. Inside it the entry is at (102, 2), which added to the frame's corner
    // gives (105, 50) again.
    EXPECT_EQ(frame->Frame().left, 3);
    EXPECT_EQ(frame->Frame().top, 48);
    EXPECT_EQ(entry->ConvertToParent(BPoint(0, 0)) + frame->Frame().LeftTop(), before);
    EXPECT_EQ(entry->EditFrame(), frame);
    EXPECT_NE(frame->FindView("prefix"), nullptr);
    EXPECT_NE(frame->FindView("colon"), nullptr);

    rgb_color unfocused = frame->FocusColor();
    EXPECT_EQ(unfocused, lib_nearest_system_color(72, 72, 72));
    entry->MakeFocus(true);
    EXPECT_EQ(frame->FocusColor(), keyboard_navigation_color());
    entry->MakeFocus(false);
    EXPECT_EQ(frame->FocusColor(), unfocused);

    // Hiding and showing go through the frame and never nest.
    entry->Hide();
    entry->Hide();
    EXPECT_TRUE(frame->IsHidden(nullptr));
    // A plain view counts its Hide calls and would need two Shows here. One has to be enough for
    // an entry.
    entry->Show();
    EXPECT_FALSE(frame->IsHidden(nullptr));
}

} // namespace
