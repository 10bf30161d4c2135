/*
 * Sets up three text views: a free one, a restricted entry and a read-only styled one. The first
 * two share a subclass that logs the whole text after each insertion or deletion. The constructor
 * does all the setting up, and the page handles no messages itself.
 */
#include "TextPage.h"

#include "DemoLog.h"

#include "kits/interface/ScrollView.h"
#include "kits/interface/StringView.h"
#include "kits/interface/TextView.h"

#include <string>

namespace {

class LoggingText final : public BTextView {
public:
    // The text rectangle is in the view's own coordinates, so the frame is moved to (0, 0) before
    // the inset: a 288 x 138 frame gives 3 to 285 by 3 to 135.
    LoggingText(BRect frame, const char* name)
        : BTextView(frame, name, frame.OffsetToCopy(0, 0).InsetByCopy(3, 3),
                    B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
    {
    }

protected:
    void InsertText(const char* text, int32 length, int32 offset,
                    const text_run_array* runs) override
    {
        // The base class goes first, so that the log shows the text after the change.
        BTextView::InsertText(text, length, offset, runs);
        Report();
    }
    void DeleteText(int32 from, int32 to) override
    {
        BTextView::DeleteText(from, to);
        Report();
    }

private:
    void Report()
    {
        // Text set in the constructor, before there is a window, is not logged.
        if (Window() == nullptr)
            return;
        std::string shown;
        // A newline is written as a backslash and an n, so that each report stays on one log line.
        for (const char* c = Text(); *c != '\0'; c++)
            shown += *c == '\n' ? std::string("\\n") : std::string(1, *c);
        Log("%s %s", Name(), shown.c_str());
    }
};

} // namespace

TextPage::TextPage(BRect frame) : DemoPage(frame, "Text")
{
    auto* text = new LoggingText(BRect(12, 12, 300, 150), "text");
    text->SetText("Type here.");
    AddChild(new BScrollView("text_scroll", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

    AddChild(
        new BStringView(BRect(12, 172, 250, 186), "entry_label", "At most 12 bytes, no digits:"));
    auto* entry = new LoggingText(BRect(12, 190, 200, 210), "entry");
    entry->SetWordWrap(false);
    // The limit counts bytes, not characters: an accented letter takes two in UTF-8.
    entry->SetMaxBytes(12);
    for (char c = '0'; c <= '9'; c++)
        entry->DisallowChar(uint32(c));
    AddChild(new BScrollView("entry_frame", entry, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, false));

    BRect styledFrame(330, 12, 630, 150);
    auto* styled =
        new BTextView(styledFrame, "styled", styledFrame.OffsetToCopy(0, 0).InsetByCopy(4, 4),
                      B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    // Has to be on before the styles below, since a text that is not stylable keeps one font and
    // colour throughout.
    styled->SetStylable(true);
    styled->MakeEditable(false);
    styled->SetText("A stylable text: some words bold, some red, and some big; the lines "
                    "wrap at words.");
    BFont bold(be_bold_font);
    // The ranges are byte offsets with the end left out: 22 to 32 is "words bold", 34 to 42 "some
    // red" and 48 to 56 "some big". Changing the sentence means counting them again.
    styled->SetFontAndColor(22, 32, &bold, B_FONT_ALL);
    rgb_color red = make_color(200, 0, 0);
    // No font and a mode of 0 change the colour alone.
    styled->SetFontAndColor(34, 42, nullptr, 0, &red);
    BFont big(be_plain_font);
    big.SetSize(16);
    // Only the size is taken from this font.
    styled->SetFontAndColor(48, 56, &big, B_FONT_SIZE);
    AddChild(new BScrollView("styled_frame", styled, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, false,
                             B_PLAIN_BORDER));
    Reports("text");
    Reports("entry");
    Reports("styled");
}
