// The text view: editing from the keyboard, the byte limit and refused characters, lines
// and their geometry, styles, text from a file, the clipboard, the mouse, and scrolling.
#include "kits/interface/TextView.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Messenger.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/storage/File.h"

#include "PixelProbe.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using test::RecordingWindow;
using test::Shown;

// Drives a text view with key presses, mouse events, messages and direct calls, then compares its
// text, selection, line geometry, styles and pixels. Tests that need focus, the clipboard or drawn
// pixels use TextWindow; the others call a view that is in no window and so need no lock. The
// usual path is Set() to put the text and selection in place, Press() or a mouse event with the
// lock released, and Content() to settle the window and read the result. Offsets are bytes, not
// characters. The one-byte strings here let special keys stand beside typed text in the same
// tables.
const std::string kLeft(1, char(B_LEFT_ARROW)), kRight(1, char(B_RIGHT_ARROW));
const std::string kUp(1, char(B_UP_ARROW)), kDown(1, char(B_DOWN_ARROW));
const std::string kHome(1, char(B_HOME)), kEnd(1, char(B_END));
const std::string kBack(1, char(B_BACKSPACE)), kDelete(1, char(B_DELETE));
const std::string kEnter(1, char(B_ENTER)), kTab(1, char(B_TAB));

// A window with an editable text view that has the focus.
struct TextWindow {
    RecordingWindow* window;
    BTextView* text;

    // With scrolled set, the view sits in a BScrollView with a vertical bar only; otherwise it is
    // a direct child of the window. Nothing here quits the window: the tests hand it to a Shown.
    explicit TextWindow(bool scrolled = false)
    {
        window = new RecordingWindow(BRect(30, 30, 329, 229));
        BRect frame(10, 10, 209, 109);
        // The text rectangle is in the view's own coordinates, so the frame is moved to the origin
        // before the inset: 10..209 by 10..109 becomes 2..197 by 2..97.
        text = new BTextView(frame, "text", frame.OffsetToCopy(0, 0).InsetByCopy(2, 2),
                             B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
        if (scrolled)
            window->AddChild(
                new BScrollView("scroll", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
        else
            window->AddChild(text);
        // A second navigable view, for Shift+Tab to go to.
        window->AddChild(new BTextView(BRect(10, 150, 100, 170), "other", BRect(0, 0, 90, 20),
                                       B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE));
    }

    // Replaces the whole state in one lock, so cases can share a window. The text goes in before
    // the selection because the offsets refer to the new text, and equal offsets place a caret.
    // Taking the focus every time makes the next key press arrive here.
    void Set(const char* content, int32 start, int32 end)
    {
        if (window->Lock()) {
            text->SetText(content);
            text->Select(start, end);
            text->MakeFocus(true);
            window->Unlock();
        }
    }

    // One press may carry several bytes, such as the two of é, which then arrive as a single
    // character. Called with the window unlocked.
    void Press(const std::string& bytes, uint32 modifiers = 0)
    {
        test::Key(window, bytes.c_str(), 0, modifiers);
    }

    // Settling comes first, so that presses already sent have taken effect before the text is
    // read. The pointers go straight to GetSelection(), null when the caller wants just the text.
    // A failed Lock() gives an empty string.
    std::string Content(int32* start = nullptr, int32* end = nullptr)
    {
        display::Settle(window);
        std::string out;
        if (window->Lock()) {
            out = text->Text();
            text->GetSelection(start, end);
            window->Unlock();
        }
        return out;
    }

    // Gives the window position of a byte offset, for use in mouse events and pixel probes.
    // PointAt() answers with the top of the line, so half the line height is added to land well
    // inside it. Going through screen coordinates keeps the result right wherever the view sits in
    // the window.
    BPoint At(int32 offset)
    {
        BPoint p;
        if (window->Lock()) {
            float height;
            p = text->PointAt(offset, &height);
            p.y += std::floor(height / 2);
            p = window->ConvertFromScreen(text->ConvertToScreen(p));
            window->Unlock();
        }
        return p;
    }
};

TEST(TextView, TheKeyboardEditsAndMovesTheSelection)
{
    struct Key {
        std::string bytes;
        uint32 modifiers;
    };
    struct Case {
        const char* text;
        int32 start, end;
        std::vector<Key> keys;
        const char* expected;
        int32 selStart, selEnd;
    };
    // Some rows traced: Down from offset 2 lands on 8, the second line's start at 6 plus column 2.
    // Up from 8 returns to 2, and End goes to 5, before the line break. Left then two Shift+Rights
    // take the caret from 1 to 0 and stretch the selection to 0..2. In the row of x's, Down goes
    // from 1 to 10, two typed letters bring the caret to 12, which is column 3, and Up must land
    // on 3, not on the old column 1.
    const Case kCases[] = {
        {"abc", 3, 3, {{"d", 0}}, "abcd", 4, 4},
        {"abc", 1, 2, {{"X", 0}}, "aXc", 2, 2},
        {"abc", 3, 3, {{kBack, 0}}, "ab", 2, 2},
        {"abc", 0, 0, {{kDelete, 0}}, "bc", 0, 0},
        {"abc", 0, 3, {{kDelete, 0}}, "", 0, 0},
        // Whole characters: é is two bytes.
        {"h\xc3\xa9llo", 3, 3, {{kBack, 0}}, "hllo", 1, 1},
        {"h\xc3\xa9llo", 1, 1, {{kRight, 0}, {kRight, 0}}, "h\xc3\xa9llo", 4, 4},
        {"one two", 7, 7, {{kBack, B_COMMAND_KEY}}, "one ", 4, 4},
        {"one two", 0, 0, {{kRight, B_COMMAND_KEY}}, "one two", 3, 3},
        {"ab", 1, 1, {{kLeft, 0}, {kRight, B_SHIFT_KEY}, {kRight, B_SHIFT_KEY}}, "ab", 0, 2},
        {"ab", 0, 2, {{kLeft, 0}}, "ab", 0, 0},
        {"line1\nline2", 2, 2, {{kDown, 0}}, "line1\nline2", 8, 8},
        {"line1\nline2", 8, 8, {{kUp, 0}, {kEnd, 0}}, "line1\nline2", 5, 5},
        // After typing, Up aims at the column the caret has come to.
        {"xxxxxxxx\nxxxxxxxx",
         1,
         1,
         {{kDown, 0}, {"x", 0}, {"x", 0}, {kUp, 0}},
         "xxxxxxxx\nxxxxxxxxxx",
         3,
         3},
        {"line1\nline2", 8, 8, {{kHome, B_COMMAND_KEY | B_SHIFT_KEY}}, "line1\nline2", 0, 8},
        {"abc", 1, 1, {{kEnter, 0}}, "a\nbc", 2, 2},
        {"abc", 1, 1, {{kTab, 0}}, "a\tbc", 2, 2},
        {"abc", 1, 1, {{"a", B_COMMAND_KEY}}, "abc", 0, 3},
        {"abc",
         1,
         1,
         {{"\xc3\xa9", 0}},
         "a\xc3\xa9"
         "bc",
         3,
         3},
    };
    TextWindow w;
    Shown shown(w.window);
    for (const Case& c : kCases) {
        w.Set(c.text, c.start, c.end);
        for (const Key& key : c.keys)
            w.Press(key.bytes, key.modifiers);
        int32 start, end;
        EXPECT_EQ(c.expected, w.Content(&start, &end)) << c.text;
        EXPECT_EQ(c.selStart, start) << c.text;
        EXPECT_EQ(c.selEnd, end) << c.text;
    }
    // Shift+Tab moves the focus on and types nothing.
    w.Set("abc", 1, 1);
    // Without Shift, Tab was typed as a character in the table above, so the modifier alone makes
    // it navigate.
    w.Press(kTab, B_SHIFT_KEY);
    EXPECT_EQ("abc", w.Content());
    ASSERT_TRUE(w.window->Lock());
    EXPECT_FALSE(w.text->IsFocus());
    w.window->Unlock();
}

TEST(TextView, KeepsItsByteLimitAndRefusesCharacters)
{
    TextWindow w;
    Shown shown(w.window);
    w.Set("abcd", 4, 4);
    ASSERT_TRUE(w.window->Lock());
    // The text already holds four bytes, which leaves room for exactly one more.
    w.text->SetMaxBytes(5);
    for (char c = '0'; c <= '9'; c++)
        w.text->DisallowChar(uint32(c));
    w.window->Unlock();

    struct Step {
        std::string typed;
        uint32 modifiers;
        const char* expected;
    };
    const Step kSteps[] = {
        {"e", 0, "abcde"},
        {"f", 0, "abcde"}, // full
        {"5", 0, "abcde"}, // refused, and full anyway
    };
    for (const Step& s : kSteps) {
        w.Press(s.typed, s.modifiers);
        EXPECT_EQ(s.expected, w.Content()) << s.typed;
    }
    // A selection makes room for what replaces it; refused digits stay out.
    w.Set("abcde", 1, 3);
    // Replacing bytes 1..3 with one letter leaves four bytes of five. The 7 that follows is thus
    // kept out by the refusal and not by the limit.
    w.Press("Z");
    EXPECT_EQ("aZde", w.Content());
    w.Press("7");
    EXPECT_EQ("aZde", w.Content());
    ASSERT_TRUE(w.window->Lock());
    // Once allowed again, the same key goes in at the caret, offset 2 behind the Z, and fills the
    // text to five bytes.
    w.text->AllowChar('7');
    w.window->Unlock();
    w.Press("7");
    EXPECT_EQ("aZ7de", w.Content());

    ASSERT_TRUE(w.window->Lock());
    // Text from the program is cut to fit, at a whole character.
    w.text->SetText("12");
    // Two bytes plus four is one over the limit of five. Cutting at byte 5 would split the second
    // é, so one é goes in and the text stops at four bytes.
    w.text->Insert(2, "\xc3\xa9\xc3\xa9", 4);
    EXPECT_STREQ("12\xc3\xa9", w.text->Text());
    w.text->SetText("much too long");
    EXPECT_STREQ("much ", w.text->Text());
    // Lowering the limit below the present length trims the text at once, from five bytes to
    // three.
    w.text->SetMaxBytes(3);
    EXPECT_STREQ("muc", w.text->Text());
    EXPECT_EQ(3, w.text->MaxBytes());
    w.window->Unlock();
}

TEST(TextView, InsertAndDeleteKeepCharactersWhole)
{
    // "aé€b": a, é (2 bytes, 1..3), € (3 bytes, 3..6), b.
    const char* kText = "a\xc3\xa9\xe2\x82\xac"
                        "b";
    struct Case {
        bool insert;
        int32 from, to;
        const char* expected;
    };
    // An insertion inside a character moves back to its start: 2 becomes 1, and 5 becomes 3. A
    // deletion widens to cover each character it touches: 2..4 becomes 1..6 and takes both é and
    // €, 0..2 becomes 0..3, and 4..5 becomes 3..6. The insert rows leave the second offset at 0,
    // as it is not read.
    const Case kCases[] = {
        {true, 2, 0,
         "a-\xc3\xa9\xe2\x82\xac"
         "b"},
        {true, 5, 0,
         "a\xc3\xa9-\xe2\x82\xac"
         "b"},
        {false, 2, 4, "ab"},
        {false, 0, 2,
         "\xe2\x82\xac"
         "b"},
        {false, 4, 5,
         "a\xc3\xa9"
         "b"},
    };
    BTextView view(BRect(0, 0, 99, 99), "whole", BRect(0, 0, 99, 99), B_FOLLOW_NONE, B_WILL_DRAW);
    for (const Case& c : kCases) {
        view.SetText(kText);
        if (c.insert)
            view.Insert(c.from, "-", 1);
        else
            view.Delete(c.from, c.to);
        EXPECT_STREQ(c.expected, view.Text()) << c.insert << " " << c.from << " " << c.to;
    }
}

TEST(TextView, LinesWrapAtWordsAndPointsFindTheirOffsets)
{
    BTextView view(BRect(0, 0, 99, 199), "wrap", BRect(2, 2, 97, 197), B_FOLLOW_NONE, B_WILL_DRAW);
    const char* kText = "the quick brown fox jumps over the lazy dog\nand again";
    view.SetText(kText);
    ASSERT_GT(view.CountLines(), 3) << "a 96-pixel line holds a few words";
    float right = 97;
    for (int32 line = 0; line < view.CountLines(); line++) {
        // The bound is 97 - 2 + 1 = 96 pixels plus the width of one space, since the space at
        // which a line wraps still belongs to that line.
        EXPECT_LE(view.LineWidth(line), right - 2 + 1 + be_plain_font->StringWidth(" "))
            << "only spaces hang past the edge";
        int32 start = view.OffsetAt(line);
        EXPECT_TRUE(start == 0 || kText[start - 1] == ' ' || kText[start - 1] == '\n')
            << "lines break after a space";
    }
    // The text has a single font, so every line is as tall as the first and the total is a plain
    // product. TextHeight() takes the last line's index inclusively.
    EXPECT_EQ(view.LineHeight(0) * view.CountLines(), view.TextHeight(0, view.CountLines() - 1));
    EXPECT_GT(view.LineHeight(), be_plain_font->Size());

    // Every offset's point leads back to it.
    for (int32 offset = 0; offset <= view.TextLength(); offset++) {
        float height;
        BPoint p = view.PointAt(offset, &height);
        int32 line = view.LineAt(offset);
        // Half the height moves the point from the line's top edge into its middle, where it
        // cannot be taken for the line above.
        EXPECT_EQ(line, view.LineAt(p + BPoint(0, height / 2)));
        // The 0.4 nudges the point just right of the caret position without reaching the middle of
        // a letter, so the nearest offset is still this one.
        int32 found = view.OffsetAt(p + BPoint(0.4f, height / 2));
        // At a wrap the caret stands at the end of the earlier line.
        bool wrapEnd = line + 1 < view.CountLines() && offset == view.OffsetAt(line + 1) - 1 &&
                       kText[offset] == ' ';
        // If a line began at 10, with "brown", offset 9 would be the space at the wrap, and its
        // point need not lead back to it. The line break at offset 43 is no space, so it is still
        // checked.
        if (!wrapEnd) {
            EXPECT_EQ(offset, found) << offset;
        }
    }

    // Without wrapping, a paragraph is a line.
    view.SetWordWrap(false);
    // The text has one line break, so two paragraphs remain once the width no longer matters.
    EXPECT_EQ(2, view.CountLines());
    // Centred and right-aligned lines move by half and all of their room.
    view.SetText("ab");
    float width = view.LineWidth(0);
    view.SetAlignment(B_ALIGN_CENTER);
    // The text rectangle starts at 2 and is 96 wide. For a width of 14, centring would put the
    // text at 2 + 41 = 43 and right alignment at 2 + 82 = 84; rounding down keeps it on whole
    // pixels.
    EXPECT_EQ(2 + std::floor((96 - width) / 2), view.PointAt(0).x);
    view.SetAlignment(B_ALIGN_RIGHT);
    EXPECT_EQ(2 + std::floor(96 - width), view.PointAt(0).x);
    view.SetText("");
    // An empty text still has one line, where the caret can stand.
    EXPECT_EQ(1, view.CountLines());
    view.SetText("x\n");
    EXPECT_EQ(2, view.CountLines()) << "a final line break opens a line";
}

TEST(TextView, FontsAndColoursFollowTheirMasks)
{
    BTextView plain(BRect(0, 0, 299, 99), "plain", BRect(0, 0, 299, 99), B_FOLLOW_NONE,
                    B_WILL_DRAW);
    plain.SetText("one style");
    BFont big(be_bold_font);
    big.SetSize(20);
    rgb_color red = make_color(255, 0, 0);
    plain.Select(0, 3);
    // Not stylable: the size alone, and for the whole text.
    plain.SetFontAndColor(&big, B_FONT_SIZE, &red);
    BFont font;
    rgb_color color;
    // Offset 6 lies outside the selected 0..3, so finding the new size and colour there shows that
    // the selection did not limit the change.
    plain.GetFontAndColor(6, &font, &color);
    EXPECT_EQ(20, font.Size());
    EXPECT_EQ(red, color);
    font_family family;
    font_style style;
    font.GetFamilyAndStyle(&family, &style);
    EXPECT_STREQ("Book", style) << "the family and style were not asked for";
    // In a view that is not stylable the view's own font changes along with the text.
    BFont viewFont;
    plain.GetFont(&viewFont);
    EXPECT_EQ(20, viewFont.Size());

    BTextView styled(BRect(0, 0, 299, 99), "styled", BRect(0, 0, 299, 99), B_FOLLOW_NONE,
                     B_WILL_DRAW);
    // From here on a font or colour can apply to a part of the text, which the 6..9 range below
    // depends on.
    styled.SetStylable(true);
    styled.SetText("small BIG small");
    float smallHeight = styled.LineHeight(0);
    styled.SetFontAndColor(6, 9, &big, B_FONT_ALL, &red);
    struct Case {
        int32 offset;
        float size;
        bool red;
    };
    // The styled range 6..9 covers "BIG" and leaves out its end. Offsets 5 and 9 are its
    // neighbours on either side; 6 and 8 are its first and last letters.
    const Case kCases[] = {
        {0, 10, false}, {5, 10, false}, {6, 20, true}, {8, 20, true}, {9, 10, false}};
    for (const Case& c : kCases) {
        styled.GetFontAndColor(c.offset, &font, &color);
        EXPECT_EQ(c.size, font.Size()) << c.offset;
        EXPECT_EQ(c.red, color == red) << c.offset;
    }
    EXPECT_GT(styled.LineHeight(0), smallHeight) << "the big run makes the line taller";
    styled.Select(4, 8);
    uint32 same = 0;
    // Starts as true, so that the false expected below must have been written by the call. The
    // selection 4..8 covers both small and big text.
    bool sameColor = true;
    styled.GetFontAndColor(&font, &same, &color, &sameColor);
    EXPECT_FALSE(same & B_FONT_SIZE);
    EXPECT_FALSE(sameColor);

    // Runs travel with the text: typing inside the run takes its style.
    styled.Select(7, 7);
    // The run grows with the insertion: the text is now "small BxIG small" and the big run covers
    // 6..10.
    styled.Insert("x");
    styled.GetFontAndColor(7, &font, &color);
    EXPECT_EQ(20, font.Size());
    int32 size = 0;
    // The caller owns the returned array and gives it back through FreeRunArray().
    text_run_array* runs = styled.RunArray(0, styled.TextLength(), &size);
    ASSERT_NE(nullptr, runs);
    // The runs are small from 0, big from 6 and small again from 10.
    EXPECT_EQ(3, runs->count);
    EXPECT_EQ(6, runs->runs[1].offset);
    BTextView copy(BRect(0, 0, 299, 99), "copy", BRect(0, 0, 299, 99), B_FOLLOW_NONE, B_WILL_DRAW);
    copy.SetStylable(true);
    copy.SetText(styled.Text(), runs);
    // Freed before the copy's styles are read, so the copy must not depend on the array.
    BTextView::FreeRunArray(runs);
    copy.GetFontAndColor(8, &font, &color);
    EXPECT_EQ(20, font.Size());
    EXPECT_EQ(red, color);
    // Deleting a run's text removes the run; an emptied text keeps its first style.
    copy.Delete(6, 10);
    // The deletion took exactly the run 6..10, so offset 6 is now the space that followed it, in
    // the small size.
    copy.GetFontAndColor(6, &font, &color);
    EXPECT_EQ(10, font.Size());
    // Gives the first character a size other than the one the text started with, so the 20 found
    // after emptying can only come from that first run.
    copy.SetFontAndColor(0, 1, &big, B_FONT_SIZE, nullptr);
    copy.Delete(0, copy.TextLength());
    copy.Insert("new");
    copy.GetFontAndColor(0, &font, &color);
    EXPECT_EQ(20, font.Size());
}

TEST(TextView, TextComesFromAFile)
{
    // mkstemp() writes the chosen name over the X's, so this must be a writable array.
    char path[] = "/tmp/pulsarion-text-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const char kContent[] = "0123456789\xc3\xa9";
    // The size without the terminating zero is 12 bytes: ten digits and the two bytes of é.
    ASSERT_EQ(ssize_t(sizeof(kContent) - 1), write(fd, kContent, sizeof(kContent) - 1));
    close(fd);
    BFile file(path, B_READ_ONLY);
    ASSERT_EQ(B_OK, file.InitCheck());
    BTextView view(BRect(0, 0, 99, 99), "file", BRect(0, 0, 99, 99), B_FOLLOW_NONE, B_WILL_DRAW);
    // The numbers are a start and a length, not a range: five bytes from 2 are 2..6.
    view.SetText(&file, 2, 5);
    EXPECT_STREQ("23456", view.Text());
    view.SetText(&file, 8, 50);
    EXPECT_STREQ("89\xc3\xa9", view.Text()) << "the file's end ends the text";
    view.SetText(&file, 0, INT32_MAX);
    EXPECT_STREQ(kContent, view.Text()) << "no more is read than the file holds";
    // A start beyond the 12 bytes empties the text, unlike the file further down that could not be
    // opened.
    view.SetText(&file, 20, 5);
    EXPECT_STREQ("", view.Text());
    view.SetMaxBytes(4);
    view.SetText(&file, 0, INT32_MAX);
    EXPECT_STREQ("0123", view.Text());
    // é takes up bytes 10 and 11, so a limit of 11 would keep half of it. The text stops at ten
    // bytes instead.
    view.SetMaxBytes(11);
    view.SetText(&file, 0, INT32_MAX);
    EXPECT_STREQ("0123456789", view.Text()) << "the limit takes whole characters";
    // A file that could not be opened leaves the text as it was.
    BFile missing("/nonexistent/pulsarion-text", B_READ_ONLY);
    view.SetText(&missing, 0, 10);
    EXPECT_STREQ("0123456789", view.Text());
    unlink(path);
}

TEST(TextView, BrokenUtf8IsShownWithoutHarmingTheFont)
{
    // A binary file's bytes: stray continuations, a cut-off sequence, overlong and
    // surrogate forms, bytes no character starts with.
    const char* kBroken[] = {"a\x80\x80z", "a\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xff\xfe!"};
    const char* kLine = "the same line";
    // The plain font is shared by everything drawn in it. Measuring the same good line before and
    // after each broken text shows whether the broken bytes disturbed it.
    float before = be_plain_font->StringWidth(kLine);
    ASSERT_GT(before, 0);
    TextWindow w;
    Shown shown(w.window);
    for (const char* broken : kBroken) {
        w.Set(broken, 0, 0);
        // Gives the window time to draw the text, so that drawing as well as measuring has met the
        // broken bytes.
        display::Settle(w.window);
        ASSERT_TRUE(w.window->Lock());
        EXPECT_STREQ(broken, w.text->Text()) << "the bytes are kept as they are";
        EXPECT_GT(w.text->LineWidth(0), 0) << broken;
        w.window->Unlock();
        EXPECT_EQ(before, be_plain_font->StringWidth(kLine)) << broken;
    }
    // The window still draws text after them.
    w.Set("iiiiiiiiii", 0, 10);
    // The text starts at (12, 12) in the window: 10 from the view's frame and 2 from its text
    // rectangle.
    EXPECT_GT(test::CountOther(w.window, BRect(12, 12, 60, 24), 0xffffffu), 0);
}

TEST(TextView, CopyCutAndPasteGoThroughTheClipboard)
{
    TextWindow w;
    Shown shown(w.window);
    w.Set("copy me", 0, 4);
    w.Press("c", B_COMMAND_KEY);
    // Read from the display server and not from the view, so the copied text must really have left
    // the view.
    EXPECT_EQ("copy", display::DisplayServer::Get().ClipboardText());
    w.Set("paste here: ", 12, 12);
    w.Press("v", B_COMMAND_KEY);
    EXPECT_EQ("paste here: copy", w.Content());
    w.Set("cut this", 3, 8);
    w.Press("x", B_COMMAND_KEY);
    // Bytes 3..8 are " this" with its leading space, so the cut leaves "cut" without one.
    EXPECT_EQ("cut", w.Content());
    EXPECT_EQ(" this", display::DisplayServer::Get().ClipboardText());

    // The messages of an Edit menu do the same; pasted refused characters stay out.
    ASSERT_TRUE(w.window->Lock());
    w.text->DisallowChar('i');
    w.text->Select(0, 0);
    w.window->Unlock();
    // The message is handled by the window's own thread; Content() settles before it reads. "
    // this" loses its refused i and goes in front of "cut", giving the seven bytes of " thscut".
    BMessenger(w.text).SendMessage(B_PASTE);
    EXPECT_EQ(" thscut", w.Content());
    BMessenger(w.text).SendMessage(B_SELECT_ALL);
    int32 start, end;
    w.Content(&start, &end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(7, end);

    // A view that cannot be edited copies but neither cuts nor pastes.
    ASSERT_TRUE(w.window->Lock());
    w.text->MakeEditable(false);
    w.window->Unlock();
    // The whole text is still selected from B_SELECT_ALL, so a cut would have something to take.
    // The clipboard must also keep " this", which means that a refused cut does not copy either.
    w.Press("x", B_COMMAND_KEY);
    w.Press("v", B_COMMAND_KEY);
    EXPECT_EQ(" thscut", w.Content());
    EXPECT_EQ(" this", display::DisplayServer::Get().ClipboardText());
    w.Press("c", B_COMMAND_KEY);
    EXPECT_EQ(" thscut", display::DisplayServer::Get().ClipboardText());

    // A hidden text (a password) shows stars and never reaches the clipboard.
    w.Set("secret", 0, 6);
    ASSERT_TRUE(w.window->Lock());
    // Made editable again so that the cut below is refused because the text is hidden, not because
    // it is read-only.
    w.text->MakeEditable(true);
    w.text->HideTyping(true);
    // The width is that of six stars, one for each letter, and no longer that of the letters.
    EXPECT_EQ(6 * be_plain_font->StringWidth("*"), w.text->LineWidth(0));
    w.window->Unlock();
    w.Press("c", B_COMMAND_KEY);
    w.Press("x", B_COMMAND_KEY);
    EXPECT_EQ("secret", w.Content());
    EXPECT_EQ(" thscut", display::DisplayServer::Get().ClipboardText());
}

TEST(TextView, TheMousePlacesTheCaretAndSelects)
{
    TextWindow w;
    Shown shown(w.window);
    w.Set("alpha beta gamma", 0, 0);
    int32 start, end;

    test::Click(w.window, w.At(8));
    w.Content(&start, &end);
    EXPECT_EQ(8, start);
    EXPECT_EQ(8, end);
    // Shift extends from there.
    test::Click(w.window, w.At(14), B_SHIFT_KEY);
    w.Content(&start, &end);
    EXPECT_EQ(8, start);
    EXPECT_EQ(14, end);
    // A drag selects what it passes over, in either direction.
    test::Mouse(w.window, test::EventType::kMouseDown, w.At(11), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(w.window, test::EventType::kMouseMoved, w.At(2), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(w.window, test::EventType::kMouseUp, w.At(2), 0);
    w.Content(&start, &end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(11, end);
    // A double click takes the word (the press before was elsewhere: this one counts 1).
    test::Click(w.window, w.At(7));
    // The second press at the same spot makes the double click. "beta" covers 6..10, so the word
    // is taken without the spaces around it.
    test::Click(w.window, w.At(7));
    w.Content(&start, &end);
    EXPECT_EQ(6, start);
    EXPECT_EQ(10, end);

    // The focused view draws its caret; a selection has the highlight behind it.
    uint32 highlight = test::Rgb(look::SelectionBackground(make_color(255, 255, 255), true));
    // Counts the highlighted pixels behind the first five letters. CountOther() counts the pixels
    // that differ from a colour, so the result is the area less that number. The band reaches five
    // pixels above and below the middle of the line, 11 rows in all, and stops one pixel before
    // offset 5.
    auto highlighted = [&] {
        display::Settle(w.window);
        BPoint from = w.At(0), to = w.At(5);
        BRect line(from.x, from.y - 5, to.x - 1, to.y + 5);
        int32 area = int32((line.Width() + 1) * (line.Height() + 1));
        return area - test::CountOther(w.window, line, highlight);
    };
    w.Set("alpha", 2, 2);
    // An empty selection shows a caret and must leave no highlight at all.
    EXPECT_EQ(0, highlighted());
    BPoint caret = w.At(2);
    EXPECT_EQ(0u, test::Pixel(w.window, int32(caret.x), int32(caret.y))) << "a black caret";
    w.Set("alpha", 0, 5);
    EXPECT_GT(highlighted(), 60) << "the letters stand on the highlight";
}

TEST(TextView, AScrolledViewKeepsTheCaretInView)
{
    TextWindow w(true);
    Shown shown(w.window);
    std::string many;
    for (int i = 0; i < 30; i++)
        many += "line " + std::to_string(i) + "\n";
    // Thirty line breaks make 31 lines, the last one empty, which is far more than the view can
    // show at once.
    w.Set(many.c_str(), 0, 0);
    ASSERT_TRUE(w.window->Lock());
    BScrollBar* bar = w.text->ScrollBar(B_VERTICAL);
    ASSERT_NE(nullptr, bar);
    float min, max;
    bar->GetRange(&min, &max);
    // The bar must reach far enough to bring the last lines into view: the height of the text less
    // the height already visible.
    EXPECT_GT(max, 30 * w.text->LineHeight() - w.text->Bounds().Height() - 1);
    w.window->Unlock();

    w.Press(kEnd, B_COMMAND_KEY);
    display::Settle(w.window);
    ASSERT_TRUE(w.window->Lock());
    // A rectangle without width at the caret's position, stretched down to the full line. The - 1
    // is there because the bottom edge is included.
    BRect caret(w.text->PointAt(w.text->TextLength()), w.text->PointAt(w.text->TextLength()));
    caret.bottom += w.text->LineHeight() - 1;
    EXPECT_TRUE(w.text->Bounds().Contains(caret)) << "scrolled to the end";
    // The view and its bar must agree on the position after a scroll that the keyboard caused.
    EXPECT_EQ(w.text->Bounds().top, bar->Value());
    w.window->Unlock();
    w.Press("x");
    EXPECT_EQ(many + "x", w.Content());

    // A one-line field whose text rectangle is wider than itself scrolls sideways.
    ASSERT_TRUE(w.window->Lock());
    // The cast holds because TextWindow adds this second view as a BTextView under that name.
    BTextView* field = static_cast<BTextView*>(w.window->FindView("other"));
    field->SetWordWrap(false);
    // The view is 91 pixels wide and its text rectangle 600, so a long line runs out of sight and
    // must be scrolled to.
    field->SetTextRect(BRect(1, 1, 600, 19));
    field->MakeFocus(true);
    w.window->Unlock();
    for (int i = 0; i < 30; i++)
        test::Key(w.window, "W", 0);
    ASSERT_TRUE(w.window->Lock());
    EXPECT_EQ(30, field->TextLength());
    EXPECT_GT(field->Bounds().left, 0);
    BPoint end = field->PointAt(field->TextLength());
    // Two pixels down puts the point inside the line instead of on its top edge.
    EXPECT_TRUE(field->Bounds().Contains(BPoint(end.x, end.y + 2))) << "the caret stays in view";
    w.window->Unlock();
}

} // namespace
