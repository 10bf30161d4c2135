// BTextView: the selection and the caret, the mouse, the keyboard, scrolling.
#include "kits/interface/TextView.h"

#include "kits/app/Message.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/TextViewChars.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

using namespace textview;

// -- Selection and the caret --------------------------------------------------------------

void BTextView::InvalidateRange(int32 start, int32 end)
{
    // Redraws whole lines, from the top of the one holding start to the bottom of the one holding
    // end, across the full width of the view. The line numbers come from fLines, so the layout
    // must match the text by the time this is called.
    if (Window() == nullptr)
        return;
    // Highlight passes its caller's offsets straight on, so they are brought within the text here;
    // an end before start becomes start.
    start = std::clamp(start, int32(0), TextLength());
    end = std::clamp(end, start, TextLength());
    const Line& first = fLines[LineAt(start)];
    const Line& last = fLines[LineAt(end)];
    BRect bounds = Bounds();
    Invalidate(BRect(bounds.left, first.top, bounds.right, last.top + last.height));
}

// The anchor is the end that stays and the caret the end that moves, so either may be the larger;
// equal values mean no selection. An anchor of 10 with a caret of 4 selects bytes 4 to 10. Offsets
// are clamped to the text but not moved to character boundaries, which is left to the callers.
void BTextView::SetSelection(int32 anchor, int32 caret, bool scroll)
{
    anchor = std::clamp(anchor, int32(0), TextLength());
    caret = std::clamp(caret, int32(0), TextLength());
    int32 oldStart = std::min(fAnchor, fCaret), oldEnd = std::max(fAnchor, fCaret);
    if (anchor != fAnchor || caret != fCaret) {
        if (fCaret != caret) {
            // A style chosen for the text typed next belongs to the old caret position and lapses
            // when the caret moves.
            fTypingStyle.reset();
            // Vertical moves aim at the column the caret stood in before them.
            fGoalX = -1;
        }
        fAnchor = anchor;
        fCaret = caret;
        fCaretOn = true;
        // Both the old and the new range are redrawn, so that the former highlight disappears as
        // well.
        InvalidateRange(oldStart, oldEnd);
        InvalidateRange(std::min(anchor, caret), std::max(anchor, caret));
    }
    if (scroll)
        ScrollToOffset(caret);
}

void BTextView::Select(int32 startOffset, int32 endOffset)
{
    if (startOffset > endOffset)
        std::swap(startOffset, endOffset);
    // Selections begin and end on whole characters.
    startOffset = std::clamp(startOffset, int32(0), TextLength());
    // The start moves back and the end forward, so a partly covered character is taken whole. In
    // "aéb" the "é" is bytes 1 and 2: Select(2, 2) gives 1 to 3, selecting the "é".
    endOffset = std::clamp(endOffset, int32(0), TextLength());
    while (startOffset > 0 && startOffset < TextLength() && IsContinuation(fText[startOffset]))
        startOffset--;
    while (endOffset < TextLength() && IsContinuation(fText[endOffset]))
        endOffset++;
    // SetSelection forgets the goal column only when the caret moves; here it goes even if the
    // caret stays put.
    fGoalX = -1;
    SetSelection(startOffset, endOffset, false);
}

void BTextView::SelectAll()
{
    Select(0, TextLength());
}

void BTextView::GetSelection(int32* startOffset, int32* endOffset) const
{
    if (startOffset != nullptr)
        *startOffset = std::min(fAnchor, fCaret);
    if (endOffset != nullptr)
        *endOffset = std::max(fAnchor, fCaret);
}

void BTextView::Highlight(int32 startOffset, int32 endOffset)
{
    InvalidateRange(startOffset, endOffset);
}

// Works out the new caret for one key, then lets SetSelection move it. With extend the anchor
// stays where it is; without it the anchor follows the caret and the selection collapses.
void BTextView::MoveCaret(char key, bool extend, bool byWord)
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    int32 caret = fCaret;
    bool vertical =
        key == B_UP_ARROW || key == B_DOWN_ARROW || key == B_PAGE_UP || key == B_PAGE_DOWN;
    // The first of a series of vertical moves records the column. Starting at x 120, the caret may
    // stop at the end of a short line and still return to 120 on the next long one.
    if (vertical && fGoalX < 0)
        fGoalX = PointAt(fCaret).x;
    switch (key) {
    case B_LEFT_ARROW:
        // Without Shift, an arrow first collapses a selection to its edge on that side instead of
        // stepping on from the caret.
        if (!extend && start != end)
            caret = start;
        else
            caret = byWord ? WordBoundary(fCaret, -1) : PreviousBoundary(fCaret);
        break;
    case B_RIGHT_ARROW:
        if (!extend && start != end)
            caret = end;
        else
            caret = byWord ? WordBoundary(fCaret, 1) : NextBoundary(fCaret);
        break;
    case B_UP_ARROW:
    case B_DOWN_ARROW:
    case B_PAGE_UP:
    case B_PAGE_DOWN: {
        int32 line = LineAt(fCaret);
        int32 lines = 1;
        if (key == B_PAGE_UP || key == B_PAGE_DOWN)
            lines = std::max(int32(1),
                             int32((Bounds().Height() + 1) / std::max(1.0f, LineHeight(line))) - 1);
        int32 target = key == B_UP_ARROW || key == B_PAGE_UP ? line - lines : line + lines;
        // Going past the first or last line takes the caret to the very start or end of the text.
        if (target < 0)
            caret = 0;
        else if (target >= CountLines())
            caret = TextLength();
        else
            caret = OffsetAt(BPoint(fGoalX, fLines[target].top + fLines[target].height / 2));
        break;
    }
    case B_HOME:
        caret = byWord ? 0 : fLines[LineAt(fCaret)].offset;
        break;
    case B_END:
        caret = byWord ? TextLength() : LineEnd(LineAt(fCaret), true);
        break;
    default:
        return;
    }
    // SetSelection clears the goal when the caret moves, so it is saved first and put back after a
    // vertical move; other keys drop it.
    float goal = fGoalX;
    SetSelection(extend ? fAnchor : caret, caret, true);
    fGoalX = vertical ? goal : -1;
}

// -- The mouse ---------------------------------------------------------------------------

void BTextView::UnitAt(int32 offset, int32* start, int32* end)
{
    *start = *end = offset;
    // A line here is a line as laid out, so in wrapped text it is one row of a paragraph. It runs
    // to the start of the next line and thus includes the line break, if there is one.
    if (fTrackUnit == Unit::kWord) {
        FindWord(offset, start, end);
    } else if (fTrackUnit == Unit::kLine) {
        int32 line = LineAt(offset);
        *start = fLines[line].offset;
        *end = line + 1 < CountLines() ? fLines[line + 1].offset : TextLength();
    }
}

// The selection covers the unit first pressed and the one now under the pointer. If a double click
// took the word at 6 to 11, dragging to a word at 0 to 5 sets anchor 11 and caret 0, while
// dragging to one at 12 to 17 sets anchor 6 and caret 17.
void BTextView::ExtendTo(int32 offset)
{
    int32 start, end;
    UnitAt(offset, &start, &end);
    // The part the press began on stays selected whichever way the pointer goes.
    if (start < fTrackStart)
        SetSelection(fTrackEnd, start, true);
    else
        SetSelection(fTrackStart, std::max(end, fTrackEnd), true);
}

void BTextView::MouseDown(BPoint where)
{
    if (!fEditable && !fSelectable)
        return;
    if (!IsFocus())
        MakeFocus(true);
    // Editable text that is not selectable takes the focus from a click, but its caret stays where
    // it was.
    if (!fSelectable)
        return;
    // Without a current message the press counts as a single click with no modifiers.
    int32 clicks = 1, mods = 0;
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
        Window()->CurrentMessage()->FindInt32("clicks", &clicks);
        Window()->CurrentMessage()->FindInt32("modifiers", &mods);
    }
    int32 offset = OffsetAt(where);
    fGoalX = -1;
    if (clicks >= 2) {
        // Two clicks select by words, three or more by lines; later moves of the pointer grow the
        // selection by the same unit.
        fTrackUnit = clicks == 2 ? Unit::kWord : Unit::kLine;
        UnitAt(offset, &fTrackStart, &fTrackEnd);
        SetSelection(fTrackStart, fTrackEnd, true);
    } else if (mods & B_SHIFT_KEY) {
        fTrackUnit = Unit::kCharacter;
        // A drag after a Shift click pivots on the old anchor, not on the place clicked.
        fTrackStart = fTrackEnd = fAnchor;
        SetSelection(fAnchor, offset, true);
    } else {
        fTrackUnit = Unit::kCharacter;
        fTrackStart = fTrackEnd = offset;
        // No scrolling here, so the text stays still under the pointer.
        SetSelection(offset, offset, false);
    }
    fTracking = true;
    // Pointer events keep coming while the button is held, even outside the view, so a drag can go
    // past the edge and the release still ends it.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
    // ExtendTo scrolls to the caret, so dragging beyond the edge brings more text into view with
    // each move.
    if (fTracking)
        ExtendTo(OffsetAt(where));
}

void BTextView::MouseUp(BPoint)
{
    fTracking = false;
}

// -- The keyboard ------------------------------------------------------------------------

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
    // Keys the text view does not use go on to BView at the end, which leaves them to work for the
    // window, as Tab does for moving the focus.
    if (bytes == nullptr || numBytes <= 0)
        return;
    int32 mods = 0;
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
        Window()->CurrentMessage()->FindInt32("modifiers", &mods);
    bool command = (mods & B_COMMAND_KEY) != 0;
    bool shift = (mods & B_SHIFT_KEY) != 0;
    char key = bytes[0];

    // The cast keeps bytes from 0x80 up from reaching isalpha as negative values, for which it is
    // undefined.
    if (command && numBytes == 1 && std::isalpha(static_cast<unsigned char>(key))) {
        switch (std::tolower(static_cast<unsigned char>(key))) {
        case 'a':
            if (fSelectable)
                SelectAll();
            return;
        case 'c':
            Copy();
            return;
        case 'x':
            Cut();
            return;
        case 'v':
            Paste();
            return;
        default:
            BView::KeyDown(bytes, numBytes);
            return;
        }
    }
    switch (key) {
    case B_LEFT_ARROW:
    case B_RIGHT_ARROW:
    case B_UP_ARROW:
    case B_DOWN_ARROW:
    case B_HOME:
    case B_END:
    case B_PAGE_UP:
    case B_PAGE_DOWN:
        if (numBytes == 1 && (fSelectable || fEditable)) {
            // Text that is editable but not selectable still lets the caret move, but Shift does
            // not extend.
            MoveCaret(key, shift && fSelectable, command);
            return;
        }
        break;
    case B_BACKSPACE:
    case B_DELETE:
        if (numBytes == 1 && fEditable) {
            int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
            // An existing selection is deleted as it is, by either key. Otherwise the range
            // reaches from the caret to the neighbouring character, or with Ctrl to the word
            // boundary.
            if (start == end) {
                if (key == B_BACKSPACE)
                    start = command ? WordBoundary(fCaret, -1) : PreviousBoundary(fCaret);
                else
                    end = command ? WordBoundary(fCaret, 1) : NextBoundary(fCaret);
            }
            if (start < end) {
                DeleteText(start, end);
                SetSelection(start, start, true);
            }
            return;
        }
        break;
    case B_ENTER:
        if (numBytes == 1 && fEditable && IsAllowed("\n", 1)) {
            std::string text = "\n";
            if (fAutoindent) {
                // The new line starts as indented as the one it breaks.
                int32 from = fLines[LineAt(fCaret)].offset;
                // Copying stops at the caret: after two tabs and "foo" the new line gets both
                // tabs, but with the caret between the tabs it gets only one.
                while (from < fCaret && (fText[from] == ' ' || fText[from] == '\t'))
                    text += fText[from++];
            }
            // The break and its indentation go in as one piece, so a length limit refuses both or
            // neither.
            ReplaceSelection(text.c_str(), int32(text.size()), true);
            return;
        }
        break;
    case B_TAB:
        if (numBytes == 1 && fEditable && !shift && !command && IsAllowed("\t", 1)) {
            ReplaceSelection("\t", 1, true);
            return;
        }
        break;
    case B_ESCAPE:
    case B_FUNCTION_KEY:
    case B_INSERT:
        break;
    default:
        // Seen as unsigned, the first byte of a multibyte UTF-8 character passes this test too. A
        // refused character ends here without being handed to BView.
        if (fEditable && !command && static_cast<unsigned char>(key) >= 0x20) {
            if (IsAllowed(bytes, numBytes))
                ReplaceSelection(bytes, numBytes, true);
            return;
        }
        break;
    }
    BView::KeyDown(bytes, numBytes);
}

// -- Scrolling ---------------------------------------------------------------------------

void BTextView::UpdateScrollBars()
{
    BRect frame = Frame();
    if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
        // The text with the text rectangle's top inset below it as well.
        float content = TextHeight(0, CountLines() - 1) + 2 * std::max(0.0f, fTextRect.top);
        float visible = frame.Height() + 1;
        bar->SetRange(0, std::max(0.0f, std::ceil(content - visible)));
        bar->SetProportion(content > 0 ? std::min(1.0f, visible / content) : 1);
        float step = LineHeight(0);
        // A page step leaves one line of the old view visible, and is no smaller than a line step
        // in a very low view.
        bar->SetSteps(step, std::max(step, visible - step));
    }
    if (BScrollBar* bar = ScrollBar(B_HORIZONTAL)) {
        // Without word wrap a line can be wider than the text rectangle, so the widest line
        // decides once it exceeds it.
        float widest = fTextRect.Width() + 1;
        for (const Line& line : fLines)
            widest = std::max(widest, line.width);
        float content = widest + 2 * std::max(0.0f, fTextRect.left);
        float visible = frame.Width() + 1;
        bar->SetRange(0, std::max(0.0f, std::ceil(content - visible)));
        bar->SetProportion(content > 0 ? std::min(1.0f, visible / content) : 1);
        bar->SetSteps(10, std::max(10.0f, visible - 10));
    }
}

void BTextView::ScrollToOffset(int32 offset)
{
    if (Window() == nullptr)
        return;
    float height = 0;
    BPoint at = PointAt(offset, &height);
    BRect bounds = Bounds();
    // Starts from the present position, so an axis on which the place is already visible does not
    // move.
    BPoint to = bounds.LeftTop();
    if (at.y < bounds.top)
        to.y = std::max(0.0f, at.y - std::max(0.0f, fTextRect.top));
    else if (at.y + height - 1 > bounds.bottom)
        to.y = std::ceil(at.y + height - 1 - bounds.Height() + std::max(0.0f, fTextRect.top));
    // Sideways the caret lands a quarter of the width in from the edge it crossed, so that typing
    // on does not scroll at every character. At x 500 in a view 200 wide the left edge goes to
    // 350.
    if (at.x < bounds.left)
        to.x = std::max(0.0f, std::floor(at.x - bounds.Width() / 4));
    else if (at.x > bounds.right)
        to.x = std::ceil(at.x - bounds.Width() * 3 / 4);
    if (to != bounds.LeftTop())
        ScrollTo(to);
}

void BTextView::ScrollToSelection()
{
    // Follows the caret, so the anchor's end of a long selection may remain out of view.
    ScrollToOffset(fCaret);
}
