// BTextView: breaking the text into lines, their geometry, and drawing them.
#include "kits/interface/TextView.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/TextViewChars.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DrawableText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using namespace textview;

// -- Layout ------------------------------------------------------------------------------

float BTextView::CharacterWidth(int32 offset, int32 length,
                                std::vector<std::pair<uint32, float>>& cache, int32 run)
{
    // Text is measured without kerning, so a line's width is the sum of its characters'.
    // Hidden typing shows a "*" for each.
    if (fTypingHidden) {
        // Stars replace the real text, so the offset and length are reset to describe the one-byte
        // string "*", whatever character was asked for.
        offset = 0;
        length = 1;
    }
    const char* text = fTypingHidden ? "*" : fText.data() + offset;
    // Bytes that cannot be drawn are measured as kReplacement, three bytes long. Draw makes the
    // same test and shows the same string, so the positions in fX agree with what appears.
    if (!display::IsDrawableText(text, size_t(length))) {
        text = kReplacement;
        length = 3;
    }
    // The cache passed in belongs to one run and so to one font, which is why the code point alone
    // is enough as a key.
    uint32 key = CodePoint(text, length);
    for (const auto& [code, width] : cache)
        if (code == key)
            return width;
    float width = fRuns[run].style.font.StringWidth(text, length);
    cache.emplace_back(key, width);
    return width;
}

// Rebuilds fLines and fX from nothing, walking the text a character at a time. fX holds for each
// byte its distance from the start of its own line, before any indent, with one more entry for the
// end of the text. Whatever changes the text, the runs or the text rectangle leaves both stale
// until this runs again.
void BTextView::Layout()
{
    int32 length = TextLength();
    fLines.clear();
    fX.assign(size_t(length) + 1, 0);
    // A BRect includes both its edges, so one from 0 to 99 has a Width() of 99 but room for 100
    // pixels.
    float wrapWidth = fTextRect.Width() + 1;
    bool wrap = fWordWrap && wrapWidth > 0;
    std::vector<std::vector<std::pair<uint32, float>>> caches(fRuns.size());

    auto finishLine = [&](int32 start, int32 end, float width) {
        // Metrics from the fonts the line uses; an empty line takes its place's.
        int32 from = RunAt(std::min(start, std::max(length - 1, int32(0))));
        // The last byte of the line is end - 1. An empty line has end equal to start, and the
        // maximum keeps it from taking in the run of the line before.
        int32 to = RunAt(std::max(start, end - 1));
        float ascent = 0, descent = 0, leading = 0;
        for (int32 r = from; r <= to; r++) {
            font_height fh;
            fRuns[r].style.font.GetHeight(&fh);
            // Each measure is rounded up and the largest one wins, so mixed fonts share a
            // baseline: ascents of 9.2 and 11.5 give 12.
            ascent = std::max(ascent, std::ceil(fh.ascent));
            descent = std::max(descent, std::ceil(fh.descent));
            leading = std::max(leading, std::ceil(fh.leading));
        }
        // A line starts where the one before it stops, so lines must be finished in order from the
        // top and leave no gaps.
        float top = fLines.empty() ? fTextRect.top : fLines.back().top + fLines.back().height;
        fLines.push_back(Line{start, top, ascent, ascent + descent + leading, width});
    };

    int32 lineStart = 0;
    int32 lastBreak = -1;
    float x = 0;
    int32 i = 0;
    int32 run = 0;
    while (i < length) {
        while (run + 1 < int32(fRuns.size()) && fRuns[run + 1].offset <= i)
            run++;
        // A wrap moves i back to the last break, which may lie in an earlier run, so the run index
        // has to be able to go back too.
        while (run > 0 && fRuns[run].offset > i)
            run--;
        char c = fText[i];
        if (c == '\n') {
            // The line break gets the position after the line's last character, which is where a
            // caret at the end of the line stands. It belongs to the line it ends; the next line
            // starts after it.
            fX[i] = x;
            finishLine(lineStart, i, x);
            lineStart = i + 1;
            lastBreak = -1;
            x = 0;
            i++;
            continue;
        }
        int32 next = NextBoundary(i);
        float w;
        // A tab reaches to the next multiple of fTabWidth from the line's start. With a tab width
        // of 40 and x at 50, fmod gives 10 and the tab is 30 wide, ending at 80; exactly on a stop
        // it takes the full 40.
        if (c == '\t')
            w = fTabWidth > 0 ? fTabWidth - std::fmod(x, fTabWidth) : 0;
        else
            w = CharacterWidth(i, next - i, caches[run], run);
        // Spaces may hang past the edge; anything else wraps to the next line.
        if (wrap && x + w > wrapWidth && i > lineStart && c != ' ') {
            // Break after the last blank if the line has one, otherwise in the middle of the word,
            // just before this character. As i is past lineStart here, each line keeps at least
            // one character, even one wider than the rectangle, and the loop moves on.
            int32 breakAt = lastBreak > lineStart ? lastBreak : i;
            // fX[i] has not been written yet when the break falls at i, so x is used for the
            // width.
            finishLine(lineStart, breakAt, breakAt == i ? x : fX[breakAt]);
            lineStart = breakAt;
            lastBreak = -1;
            x = 0;
            // The characters after the break are measured again, because their positions counted
            // from the old line's start and a tab's width depends on x.
            i = breakAt;
            continue;
        }
        // All bytes of a character share its position, so an offset inside one still has a usable
        // x.
        for (int32 k = i; k < next; k++)
            fX[k] = x;
        x += w;
        i = next;
        if (i < length && CanEndLine(i))
            lastBreak = i;
    }
    fX[length] = x;
    // The last line is added even when it is empty, as after a final line break or with no text.
    // So fLines has at least one entry after a layout, which the methods that index or clamp by
    // line rely on.
    finishLine(lineStart, length, x);
}

bool BTextView::CanEndLine(int32 offset)
{
    if (offset <= 0 || offset > TextLength())
        return false;
    char before = fText[offset - 1];
    // A break comes after the last of several spaces: in "a  b" offset 3 qualifies and offset 2
    // does not, so the next line does not begin with a space.
    return (before == ' ' || before == '\t') && fText[offset] != ' ';
}

void BTextView::Changed()
{
    // The column vertical moves aimed at is gone with the text that made it.
    fGoalX = -1;
    // The lines are rebuilt even without a window; only the redraw needs one.
    Layout();
    UpdateScrollBars();
    if (Window() != nullptr)
        Invalidate();
}

float BTextView::Indent(const Line& line) const
{
    if (fAlignment == B_ALIGN_LEFT)
        return 0;
    float room = fTextRect.Width() + 1 - line.width;
    return fAlignment == B_ALIGN_CENTER ? std::floor(room / 2) : std::floor(room);
}

// The line's last offset: before its line break, or for a wrapped line before the
// character the next line starts with (the caret cannot stand at both ends of a wrap).
int32 BTextView::LineEnd(int32 line, bool forCaret) const
{
    if (line + 1 >= CountLines())
        return TextLength();
    int32 next = fLines[line + 1].offset;
    if (next > 0 && fText[next - 1] == '\n')
        return next - 1;
    // If "hello world" wraps at offset 6, the line ends at 6 for drawing but at 5 for the caret,
    // since offset 6 belongs to the next line.
    return forCaret ? PreviousBoundary(next) : next;
}

// -- Geometry ----------------------------------------------------------------------------

int32 BTextView::LineAt(int32 offset) const
{
    offset = std::clamp(offset, int32(0), TextLength());
    // This finds the first line that starts after the offset; the one before it holds the offset.
    // With lines at 0, 6 and 12, offset 6 finds the line at 12 and so gives index 1.
    auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
                                  [](int32 o, const Line& line) { return o < line.offset; });
    return std::max(int32(0), int32(after - fLines.begin()) - 1);
}

int32 BTextView::LineAt(BPoint point) const
{
    // A point above the text gets the first line and one below it the last.
    for (int32 i = 0; i < CountLines(); i++)
        if (point.y < fLines[i].top + fLines[i].height)
            return i;
    return CountLines() - 1;
}

int32 BTextView::CurrentLine() const
{
    return LineAt(fCaret);
}

void BTextView::GoToLine(int32 lineIndex)
{
    lineIndex = std::clamp(lineIndex, int32(0), CountLines() - 1);
    int32 offset = fLines[lineIndex].offset;
    SetSelection(offset, offset, true);
}

BPoint BTextView::PointAt(int32 offset, float* height) const
{
    offset = std::clamp(offset, int32(0), TextLength());
    const Line& line = fLines[LineAt(offset)];
    if (height != nullptr)
        *height = line.height;
    // fX counts from the line's start, so the rectangle's left edge and the line's indent are
    // added. OffsetAt(BPoint) takes the same two off again.
    return BPoint(fTextRect.left + Indent(line) + fX[offset], line.top);
}

int32 BTextView::OffsetAt(BPoint point) const
{
    int32 index = LineAt(point);
    const Line& line = fLines[index];
    float x = point.x - fTextRect.left - Indent(line);
    // With the caret's end, the right edge read below stays on this line. At the start of a
    // wrapped line fX is back at 0 and would spoil the comparison.
    int32 end = LineEnd(index, true);
    for (int32 i = line.offset; i < end; i = NextBoundary(i)) {
        float right = fX[NextBoundary(i)];
        if (NextBoundary(i) > end || fText[i] == '\n')
            break;
        // Past a character's middle the caret goes after it.
        if (x < (fX[i] + right) / 2)
            return i;
    }
    return end;
}

int32 BTextView::OffsetAt(int32 line) const
{
    if (line < 0)
        return 0;
    // An index past the last line gives the end of the text, so OffsetAt(n) and OffsetAt(n + 1)
    // enclose line n even when it is the last.
    if (line >= CountLines())
        return TextLength();
    return fLines[line].offset;
}

float BTextView::LineWidth(int32 lineIndex) const
{
    if (lineIndex < 0 || lineIndex >= CountLines())
        return 0;
    return fLines[lineIndex].width;
}

float BTextView::LineHeight(int32 lineIndex) const
{
    // An index out of range gets the nearest line's height, whereas LineWidth answers 0.
    lineIndex = std::clamp(lineIndex, int32(0), CountLines() - 1);
    return fLines[lineIndex].height;
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
    startLine = std::max(startLine, int32(0));
    endLine = std::min(endLine, CountLines() - 1);
    if (endLine < startLine)
        return 0;
    // Both lines count in full. Lines stack without gaps, so the last one's bottom less the first
    // one's top is the whole height.
    return fLines[endLine].top + fLines[endLine].height - fLines[startLine].top;
}

void BTextView::GetTextRegion(int32 startOffset, int32 endOffset, BRegion* outRegion) const
{
    if (outRegion == nullptr)
        return;
    outRegion->MakeEmpty();
    startOffset = std::clamp(startOffset, int32(0), TextLength());
    // An end before the start is raised to it, so a reversed range gives an empty region.
    endOffset = std::clamp(endOffset, startOffset, TextLength());
    if (startOffset == endOffset)
        return;
    for (int32 index = LineAt(startOffset); index <= LineAt(endOffset); index++) {
        const Line& line = fLines[index];
        int32 from = std::max(startOffset, line.offset);
        int32 to = std::min(endOffset, LineEnd(index, false));
        float left = fTextRect.left + Indent(line) + fX[from];
        // A selection that goes on past the line reaches to the text's right edge.
        float right = endOffset > LineEnd(index, false) && index + 1 < CountLines()
                          ? std::max(fTextRect.right, left)
                          : fTextRect.left + Indent(line) + fX[to] - 1;
        // Right and bottom are inclusive, hence the - 1 in both. A line that starts exactly at
        // endOffset has nothing selected, gets right one less than left, and adds nothing.
        if (right >= left)
            outRegion->Include(BRect(left, line.top, right, line.top + line.height - 1));
    }
}

// -- Drawing -----------------------------------------------------------------------------

bool BTextView::ShowsCaret() const
{
    // This tells whether a caret belongs in the view at all; fCaretOn decides in Draw whether it
    // is visible at the moment.
    return fEditable && IsFocus() && Window() != nullptr && Window()->IsActive() &&
           fAnchor == fCaret;
}

BRect BTextView::CaretRect() const
{
    float height = 0;
    BPoint at = PointAt(fCaret, &height);
    return BRect(at.x, at.y, at.x, at.y + std::max(height, 1.0f) - 1);
}

void BTextView::Draw(BRect updateRect)
{
    // The runs' fonts and colours are set for drawing only.
    PushState();
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    bool active = IsFocus() && Window() != nullptr && Window()->IsActive();
    rgb_color selection = look::SelectionBackground(ViewColor(), active);
    // The selection is filled before the text, which would otherwise be covered by it.
    if (fSelectable && start < end) {
        BRegion region;
        GetTextRegion(start, end, &region);
        SetHighColor(selection);
        FillRegion(&region);
    }
    for (int32 index = 0; index < CountLines(); index++) {
        const Line& line = fLines[index];
        // Tops grow from line to line, so no later line can reach into the update rectangle
        // either.
        if (line.top > updateRect.bottom)
            break;
        if (line.top + line.height <= updateRect.top)
            continue;
        int32 lineEnd = LineEnd(index, false);
        float left = fTextRect.left + Indent(line);
        float baseline = line.top + line.ascent;
        // Segments of one run, split at tabs.
        for (int32 from = line.offset; from < lineEnd;) {
            int32 run = RunAt(from);
            int32 runEnd = run + 1 < int32(fRuns.size()) ? fRuns[run + 1].offset : TextLength();
            int32 to = std::min(runEnd, lineEnd);
            const char* tab =
                static_cast<const char*>(std::memchr(fText.data() + from, '\t', size_t(to - from)));
            // Tabs are not drawn. The segment stops at the tab and the next one starts at its own
            // fX, which already includes the tab's width.
            if (tab != nullptr)
                to = int32(tab - fText.data());
            if (to > from) {
                const Style& style = fRuns[run].style;
                SetFont(&style.font);
                SetHighColor(style.color);
                SetLowColor(ViewColor());
                if (fTypingHidden) {
                    std::string stars;
                    // One star for each character, not each byte, to match the widths Layout
                    // measured.
                    for (int32 i = from; i < to; i = NextBoundary(i))
                        stars += '*';
                    DrawString(stars.c_str(), int32(stars.size()),
                               BPoint(left + fX[from], baseline));
                } else {
                    std::string shown;
                    for (int32 i = from; i < to;) {
                        int32 next = NextBoundary(i);
                        if (display::IsDrawableText(fText.data() + i, size_t(next - i)))
                            shown.append(fText, size_t(i), size_t(next - i));
                        else
                            shown += kReplacement;
                        i = next;
                    }
                    DrawString(shown.c_str(), int32(shown.size()),
                               BPoint(left + fX[from], baseline));
                }
            }
            // Stepping over the tab also keeps the loop moving when the segment before it is
            // empty.
            from = tab != nullptr ? to + 1 : to;
        }
    }
    if (ShowsCaret() && fCaretOn) {
        BRect caret = CaretRect();
        rgb_color color;
        // The caret takes the colour of the character before it, or of the first one at the start
        // of the text.
        GetFontAndColor(fCaret > 0 ? fCaret - 1 : 0, nullptr, &color);
        SetHighColor(color);
        StrokeLine(caret.LeftTop(), caret.LeftBottom());
    }
    PopState();
}
