// Sections: construction and hooks, text, styles, layout, geometry, drawing, selection
// and the caret, the mouse, the keyboard, the clipboard and messages, scrolling, settings.
#include "kits/interface/TextView.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/DrawableText.h"
#include "kits/storage/File.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The code point of the UTF-8 character at text (0 for a broken one).
uint32 CodePoint(const char* text, int32 length)
{
    auto b = [&](int32 i) { return uint32(static_cast<unsigned char>(text[i])); };
    if (length <= 0)
        return 0;
    uint32 first = b(0);
    if (first < 0x80)
        return first;
    int32 count = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
    if (count == 1 || count > length)
        return 0;
    uint32 value = first & (0x7f >> count);
    for (int32 i = 1; i < count; i++)
        value = (value << 6) | (b(i) & 0x3f);
    return value;
}

// What a broken character shows as.
const char kReplacement[] = "\xef\xbf\xbd";

int32 NextIn(const char* text, int32 length, int32 offset)
{
    offset++;
    while (offset < length && IsContinuation(text[offset]))
        offset++;
    return offset;
}

bool IsWordByte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

// A character's kind for double clicks and word moves.
int Kind(char c)
{
    if (c == ' ' || c == '\t')
        return 0;
    if (c == '\n')
        return 1;
    return IsWordByte(c) ? 2 : 3;
}

} // namespace

// -- Construction and hooks --------------------------------------------------------------

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    Init(nullptr, nullptr);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    Init(font, color);
}

void BTextView::Init(const BFont* font, const rgb_color* color)
{
    if (font != nullptr)
        BView::SetFont(font);
    BFont initial;
    GetFont(&initial);
    fRuns.push_back(Run{0, Style{initial, color != nullptr ? *color : make_color(0, 0, 0)}});
    SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
    Layout();
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
    SetLowColor(ViewColor());
    UpdateScrollBars();
}

void BTextView::TargetedByScrollView(BScrollView* scrollView)
{
    fScrollView = scrollView;
    UpdateScrollBars();
}

void BTextView::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    BView::MakeFocus(focus);
    fCaretOn = true;
    if (fScrollView != nullptr)
        fScrollView->SetBorderHighlighted(focus);
    Invalidate();
}

void BTextView::WindowActivated(bool)
{
    Invalidate();
}

void BTextView::Pulse()
{
    // The caret blinks when the view asks for pulses.
    if (!ShowsCaret() && fCaretOn)
        return;
    fCaretOn = !fCaretOn;
    Invalidate(CaretRect());
}

void BTextView::FrameResized(float, float)
{
    UpdateScrollBars();
    Invalidate();
}

void BTextView::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = Bounds().Width();
    if (height != nullptr)
        *height = fTextRect.top + TextHeight(0, CountLines() - 1) +
                  (Bounds().Height() - fTextRect.bottom);
}

// -- Text --------------------------------------------------------------------------------

void BTextView::SetText(const char* text, const text_run_array* runs)
{
    SetText(text, text != nullptr ? int32(std::strlen(text)) : 0, runs);
}

void BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
    if (text == nullptr || length < 0)
        length = 0;
    else
        length = int32(strnlen(text, size_t(length)));
    fTypingStyle.reset();
    if (TextLength() > 0)
        DeleteText(0, TextLength());
    // The text takes the style it starts with, unless runs say otherwise.
    fRuns.resize(1);
    if (length > 0)
        InsertText(text, length, 0, fStylable ? runs : nullptr);
    SetSelection(0, 0, false);
    if (Window() != nullptr)
        ScrollTo(BPoint(0, 0));
}

void BTextView::SetText(BFile* file, int32 offset, int32 length, const text_run_array* runs)
{
    if (file == nullptr || offset < 0 || length < 0)
        return;
    // Room for no more than the file holds and the text may keep: a caller may ask for
    // far more than either.
    off_t size = 0;
    if (file->GetSize(&size) == B_OK)
        length = int32(std::clamp(off_t(size) - offset, off_t(0), off_t(length)));
    // One byte past the limit shows whether the limit falls inside a character.
    length = std::min(length, fMaxBytes < INT32_MAX ? fMaxBytes + 1 : fMaxBytes);
    std::string buffer(size_t(length), '\0');
    ssize_t read = file->ReadAt(offset, buffer.data(), buffer.size());
    if (read < 0)
        return;
    buffer.resize(size_t(read));
    // The file's bytes as they are: a zero byte ends the text, as for a string.
    SetText(buffer.c_str(), int32(std::strlen(buffer.c_str())), runs);
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
    Insert(text, text != nullptr ? int32(std::strlen(text)) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
    Insert(std::min(fAnchor, fCaret), text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
    if (text == nullptr || length <= 0)
        return;
    length = int32(strnlen(text, size_t(length)));
    // Never inside a character.
    offset = std::clamp(offset, int32(0), TextLength());
    while (offset > 0 && offset < TextLength() && IsContinuation(fText[offset]))
        offset--;
    InsertText(text, length, offset, runs);
}

void BTextView::Delete()
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start < end)
        DeleteText(start, end);
}

void BTextView::Delete(int32 startOffset, int32 endOffset)
{
    startOffset = std::clamp(startOffset, int32(0), TextLength());
    endOffset = std::clamp(endOffset, int32(0), TextLength());
    // Whole characters go, or none of one.
    while (startOffset > 0 && startOffset < TextLength() && IsContinuation(fText[startOffset]))
        startOffset--;
    while (endOffset < TextLength() && IsContinuation(fText[endOffset]))
        endOffset++;
    if (startOffset < endOffset)
        DeleteText(startOffset, endOffset);
}

void BTextView::Clear()
{
    Delete();
}

void BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
    if (buffer == nullptr)
        return;
    offset = std::clamp(offset, int32(0), TextLength());
    length = std::clamp(length, int32(0), TextLength() - offset);
    std::memcpy(buffer, fText.data() + offset, size_t(length));
    buffer[length] = '\0';
}

uint8 BTextView::ByteAt(int32 offset) const
{
    if (offset < 0 || offset >= TextLength())
        return 0;
    return static_cast<uint8>(fText[offset]);
}

void BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
    if (text == nullptr || length <= 0)
        return;
    offset = std::clamp(offset, int32(0), TextLength());
    // What does not fit is dropped, whole characters at a time.
    int32 room = std::max(int32(0), fMaxBytes - TextLength());
    if (length > room) {
        length = room;
        while (length > 0 && IsContinuation(text[length]))
            length--;
    }
    if (length <= 0)
        return;
    fText.insert(size_t(offset), text, size_t(length));
    // The new text takes the style of the text before it.
    for (Run& run : fRuns)
        if (run.offset > offset || (run.offset == offset && offset > 0))
            run.offset += length;
    if (fStylable && runs != nullptr)
        ApplyRunArray(offset, length, runs);
    else if (fStylable && fTypingStyle)
        ApplyStyle(offset, offset + length, *fTypingStyle, B_FONT_ALL, true);
    MergeRuns();
    for (int32* mark : {&fAnchor, &fCaret})
        if (*mark >= offset)
            *mark += length;
    Changed();
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
    fromOffset = std::clamp(fromOffset, int32(0), TextLength());
    toOffset = std::clamp(toOffset, fromOffset, TextLength());
    int32 count = toOffset - fromOffset;
    if (count == 0)
        return;
    int32 oldLength = TextLength();
    fText.erase(size_t(fromOffset), size_t(count));
    // A run that began inside the deleted text begins where it was, if it reached past it;
    // one that lay wholly inside goes (the first stays: it is the style of an empty text).
    std::vector<Run> kept;
    for (size_t i = 0; i < fRuns.size(); i++) {
        Run run = fRuns[i];
        int32 end = i + 1 < fRuns.size() ? fRuns[i + 1].offset : oldLength;
        if (run.offset >= fromOffset && end <= toOffset && run.offset != 0)
            continue;
        if (run.offset >= toOffset)
            run.offset -= count;
        else if (run.offset > fromOffset)
            run.offset = fromOffset;
        kept.push_back(run);
    }
    fRuns = std::move(kept);
    MergeRuns();
    for (int32* mark : {&fAnchor, &fCaret}) {
        if (*mark >= toOffset)
            *mark -= count;
        else if (*mark > fromOffset)
            *mark = fromOffset;
    }
    Changed();
}

int32 BTextView::NextBoundary(int32 offset) const
{
    if (offset >= TextLength())
        return TextLength();
    offset++;
    while (offset < TextLength() && IsContinuation(fText[offset]))
        offset++;
    return offset;
}

int32 BTextView::PreviousBoundary(int32 offset) const
{
    if (offset <= 0)
        return 0;
    offset--;
    while (offset > 0 && IsContinuation(fText[offset]))
        offset--;
    return offset;
}

int32 BTextView::WordBoundary(int32 offset, int32 direction) const
{
    // Over the gap to the next word, then over the word.
    if (direction > 0) {
        while (offset < TextLength() && !IsWordByte(fText[offset]))
            offset = NextBoundary(offset);
        while (offset < TextLength() && IsWordByte(fText[offset]))
            offset = NextBoundary(offset);
        return offset;
    }
    while (offset > 0 && !IsWordByte(fText[PreviousBoundary(offset)]))
        offset = PreviousBoundary(offset);
    while (offset > 0 && IsWordByte(fText[PreviousBoundary(offset)]))
        offset = PreviousBoundary(offset);
    return offset;
}

void BTextView::FindWord(int32 offset, int32* startOffset, int32* endOffset)
{
    offset = std::clamp(offset, int32(0), TextLength());
    if (offset == TextLength() && offset > 0)
        offset = PreviousBoundary(offset);
    int32 start = offset, end = offset;
    if (offset < TextLength()) {
        int kind = Kind(fText[offset]);
        end = NextBoundary(offset);
        if (kind != 1) {
            while (start > 0 && Kind(fText[PreviousBoundary(start)]) == kind)
                start = PreviousBoundary(start);
            while (end < TextLength() && Kind(fText[end]) == kind)
                end = NextBoundary(end);
        }
    }
    if (startOffset != nullptr)
        *startOffset = start;
    if (endOffset != nullptr)
        *endOffset = end;
}

bool BTextView::IsAllowed(const char* text, int32 length) const
{
    for (int32 i = 0; i < length; i = NextIn(text, length, i))
        if (fDisallowed.count(CodePoint(text + i, length - i)) > 0)
            return false;
    return true;
}

std::string BTextView::Filtered(const char* text, int32 length) const
{
    std::string kept;
    for (int32 i = 0; i < length;) {
        int32 next = NextIn(text, length, i);
        if (fDisallowed.count(CodePoint(text + i, length - i)) == 0)
            kept.append(text + i, size_t(next - i));
        i = next;
    }
    return kept;
}

void BTextView::ReplaceSelection(const char* text, int32 length, bool whole)
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    // A typed character that does not fit is refused; pasted text is cut to fit.
    int32 room = fMaxBytes - (TextLength() - (end - start));
    if (length <= 0 || room <= 0 || (whole && length > room))
        return;
    if (start < end)
        DeleteText(start, end);
    SetSelection(start, start, false);
    InsertText(text, length, start, nullptr);
    fTypingStyle.reset();
    int32 caret = std::max(fAnchor, fCaret);
    SetSelection(caret, caret, true);
}

// -- Styles ------------------------------------------------------------------------------

int32 BTextView::RunAt(int32 offset) const
{
    auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
                                  [](int32 o, const Run& run) { return o < run.offset; });
    return std::max(int32(0), int32(after - fRuns.begin()) - 1);
}

const BTextView::Style& BTextView::StyleAt(int32 offset) const
{
    return fRuns[RunAt(offset)].style;
}

void BTextView::SplitRunAt(int32 offset)
{
    if (offset <= 0 || offset >= TextLength())
        return;
    int32 index = RunAt(offset);
    if (fRuns[index].offset == offset)
        return;
    fRuns.insert(fRuns.begin() + index + 1, Run{offset, fRuns[index].style});
}

void BTextView::MergeRuns()
{
    if (fRuns.empty())
        fRuns.push_back(Run{0, Style{BFont(), make_color(0, 0, 0)}});
    fRuns.front().offset = 0;
    std::vector<Run> merged;
    for (const Run& run : fRuns) {
        if (!merged.empty() && run.offset >= TextLength() && TextLength() > 0)
            continue;
        if (!merged.empty() && merged.back().offset == run.offset) {
            // The later run of the same place wins: it is the text's own.
            merged.back().style = run.style;
            continue;
        }
        if (!merged.empty() && merged.back().style == run.style)
            continue;
        merged.push_back(run);
    }
    fRuns = std::move(merged);
}

void BTextView::ApplyStyle(int32 start, int32 end, const Style& style, uint32 mask, bool colour)
{
    start = std::clamp(start, int32(0), TextLength());
    end = std::clamp(end, start, TextLength());
    if (start == end)
        return;
    SplitRunAt(start);
    SplitRunAt(end);
    for (size_t i = 0; i < fRuns.size(); i++) {
        if (fRuns[i].offset < start || fRuns[i].offset >= end)
            continue;
        fRuns[i].style.font.SetFrom(style.font, mask);
        if (colour)
            fRuns[i].style.color = style.color;
    }
    MergeRuns();
}

void BTextView::ApplyRunArray(int32 offset, int32 length, const text_run_array* runs)
{
    if (runs == nullptr)
        return;
    for (int32 i = 0; i < runs->count; i++) {
        int32 start = offset + runs->runs[i].offset;
        int32 end = i + 1 < runs->count ? offset + runs->runs[i + 1].offset : offset + length;
        ApplyStyle(start, std::min(end, offset + length),
                   Style{runs->runs[i].font, runs->runs[i].color}, B_FONT_ALL, true);
    }
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mask, const rgb_color* color)
{
    if (!fStylable) {
        SetFontAndColor(0, TextLength(), font, mask, color);
        return;
    }
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start == end) {
        // For the text typed next.
        Style style = fTypingStyle.value_or(StyleAt(start > 0 ? start - 1 : 0));
        if (font != nullptr)
            style.font.SetFrom(*font, mask);
        if (color != nullptr)
            style.color = *color;
        fTypingStyle = style;
        return;
    }
    SetFontAndColor(start, end, font, mask, color);
}

void BTextView::SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font, uint32 mask,
                                const rgb_color* color)
{
    if (!fStylable) {
        // One style for all: the view's font follows it.
        Style style = fRuns.front().style;
        if (font != nullptr) {
            style.font.SetFrom(*font, mask);
            BView::SetFont(font, mask);
        }
        if (color != nullptr)
            style.color = *color;
        fRuns.assign(1, Run{0, style});
        Changed();
        return;
    }
    Style style = StyleAt(startOffset);
    if (font != nullptr)
        style.font = *font;
    if (color != nullptr)
        style.color = *color;
    ApplyStyle(startOffset, endOffset, style, font != nullptr ? mask : 0, color != nullptr);
    Changed();
}

void BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
    if (offset >= TextLength() && TextLength() > 0)
        offset = TextLength() - 1;
    const Style& style = StyleAt(std::max(offset, int32(0)));
    if (font != nullptr)
        *font = style.font;
    if (color != nullptr)
        *color = style.color;
}

void BTextView::GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color,
                                bool* sameColor) const
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    Style first = fTypingStyle.value_or(StyleAt(start > 0 && start == end ? start - 1 : start));
    uint32 same = B_FONT_ALL;
    bool colourSame = true;
    for (int32 i = RunAt(start) + 1; i < int32(fRuns.size()) && fRuns[i].offset < end; i++) {
        const BFont& other = fRuns[i].style.font;
        font_family f1, f2;
        font_style s1, s2;
        first.font.GetFamilyAndStyle(&f1, &s1);
        other.GetFamilyAndStyle(&f2, &s2);
        if (std::strcmp(f1, f2) != 0 || std::strcmp(s1, s2) != 0)
            same &= ~uint32(B_FONT_FAMILY_AND_STYLE);
        if (first.font.Size() != other.Size())
            same &= ~uint32(B_FONT_SIZE);
        if (first.font.Shear() != other.Shear())
            same &= ~uint32(B_FONT_SHEAR);
        if (first.font.Rotation() != other.Rotation())
            same &= ~uint32(B_FONT_ROTATION);
        if (first.font.Face() != other.Face())
            same &= ~uint32(B_FONT_FACE);
        if (first.color != fRuns[i].style.color)
            colourSame = false;
    }
    if (font != nullptr)
        *font = first.font;
    if (sameProperties != nullptr)
        *sameProperties = same;
    if (color != nullptr)
        *color = first.color;
    if (sameColor != nullptr)
        *sameColor = colourSame;
}

void BTextView::SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs)
{
    if (!fStylable || runs == nullptr)
        return;
    startOffset = std::clamp(startOffset, int32(0), TextLength());
    endOffset = std::clamp(endOffset, startOffset, TextLength());
    ApplyRunArray(startOffset, endOffset - startOffset, runs);
    Changed();
}

text_run_array* BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
    entryCount = std::max(entryCount, int32(1));
    size_t size = sizeof(text_run_array) + size_t(entryCount - 1) * sizeof(text_run);
    void* memory = std::malloc(size);
    if (memory == nullptr)
        return nullptr;
    auto* array = static_cast<text_run_array*>(memory);
    array->count = entryCount;
    for (int32 i = 0; i < entryCount; i++)
        new (&array->runs[i]) text_run{0, BFont(), make_color(0, 0, 0)};
    if (outSize != nullptr)
        *outSize = int32(size);
    return array;
}

void BTextView::FreeRunArray(text_run_array* array)
{
    if (array == nullptr)
        return;
    for (int32 i = 0; i < array->count; i++)
        array->runs[i].~text_run();
    std::free(array);
}

text_run_array* BTextView::RunArray(int32 startOffset, int32 endOffset, int32* length) const
{
    startOffset = std::clamp(startOffset, int32(0), TextLength());
    endOffset = std::clamp(endOffset, startOffset, TextLength());
    int32 first = RunAt(startOffset);
    int32 last = first;
    while (last + 1 < int32(fRuns.size()) && fRuns[last + 1].offset < endOffset)
        last++;
    int32 size = 0;
    text_run_array* array = AllocRunArray(last - first + 1, &size);
    if (array == nullptr)
        return nullptr;
    for (int32 i = first; i <= last; i++) {
        text_run& run = array->runs[i - first];
        run.offset = std::max(fRuns[i].offset - startOffset, int32(0));
        run.font = fRuns[i].style.font;
        run.color = fRuns[i].style.color;
    }
    if (length != nullptr)
        *length = size;
    return array;
}

// -- Layout ------------------------------------------------------------------------------

float BTextView::CharacterWidth(int32 offset, int32 length,
                                std::vector<std::pair<uint32, float>>& cache, int32 run)
{
    // Text is measured without kerning, so a line's width is the sum of its characters'.
    // Hidden typing shows a "*" for each.
    if (fTypingHidden) {
        offset = 0;
        length = 1;
    }
    const char* text = fTypingHidden ? "*" : fText.data() + offset;
    if (!display::IsDrawableText(text, size_t(length))) {
        text = kReplacement;
        length = 3;
    }
    uint32 key = CodePoint(text, length);
    for (const auto& [code, width] : cache)
        if (code == key)
            return width;
    float width = fRuns[run].style.font.StringWidth(text, length);
    cache.emplace_back(key, width);
    return width;
}

void BTextView::Layout()
{
    int32 length = TextLength();
    fLines.clear();
    fX.assign(size_t(length) + 1, 0);
    float wrapWidth = fTextRect.Width() + 1;
    bool wrap = fWordWrap && wrapWidth > 0;
    std::vector<std::vector<std::pair<uint32, float>>> caches(fRuns.size());

    auto finishLine = [&](int32 start, int32 end, float width) {
        // Metrics from the fonts the line uses; an empty line takes its place's.
        int32 from = RunAt(std::min(start, std::max(length - 1, int32(0))));
        int32 to = RunAt(std::max(start, end - 1));
        float ascent = 0, descent = 0, leading = 0;
        for (int32 r = from; r <= to; r++) {
            font_height fh;
            fRuns[r].style.font.GetHeight(&fh);
            ascent = std::max(ascent, std::ceil(fh.ascent));
            descent = std::max(descent, std::ceil(fh.descent));
            leading = std::max(leading, std::ceil(fh.leading));
        }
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
        while (run > 0 && fRuns[run].offset > i)
            run--;
        char c = fText[i];
        if (c == '\n') {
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
        if (c == '\t')
            w = fTabWidth > 0 ? fTabWidth - std::fmod(x, fTabWidth) : 0;
        else
            w = CharacterWidth(i, next - i, caches[run], run);
        // Spaces may hang past the edge; anything else wraps to the next line.
        if (wrap && x + w > wrapWidth && i > lineStart && c != ' ') {
            int32 breakAt = lastBreak > lineStart ? lastBreak : i;
            finishLine(lineStart, breakAt, breakAt == i ? x : fX[breakAt]);
            lineStart = breakAt;
            lastBreak = -1;
            x = 0;
            i = breakAt;
            continue;
        }
        for (int32 k = i; k < next; k++)
            fX[k] = x;
        x += w;
        i = next;
        if (i < length && CanEndLine(i))
            lastBreak = i;
    }
    fX[length] = x;
    finishLine(lineStart, length, x);
}

bool BTextView::CanEndLine(int32 offset)
{
    if (offset <= 0 || offset > TextLength())
        return false;
    char before = fText[offset - 1];
    return (before == ' ' || before == '\t') && fText[offset] != ' ';
}

void BTextView::Changed()
{
    // The column vertical moves aimed at is gone with the text that made it.
    fGoalX = -1;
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
    return forCaret ? PreviousBoundary(next) : next;
}

// -- Geometry ----------------------------------------------------------------------------

int32 BTextView::LineAt(int32 offset) const
{
    offset = std::clamp(offset, int32(0), TextLength());
    auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
                                  [](int32 o, const Line& line) { return o < line.offset; });
    return std::max(int32(0), int32(after - fLines.begin()) - 1);
}

int32 BTextView::LineAt(BPoint point) const
{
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
    return BPoint(fTextRect.left + Indent(line) + fX[offset], line.top);
}

int32 BTextView::OffsetAt(BPoint point) const
{
    int32 index = LineAt(point);
    const Line& line = fLines[index];
    float x = point.x - fTextRect.left - Indent(line);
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
    lineIndex = std::clamp(lineIndex, int32(0), CountLines() - 1);
    return fLines[lineIndex].height;
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
    startLine = std::max(startLine, int32(0));
    endLine = std::min(endLine, CountLines() - 1);
    if (endLine < startLine)
        return 0;
    return fLines[endLine].top + fLines[endLine].height - fLines[startLine].top;
}

void BTextView::GetTextRegion(int32 startOffset, int32 endOffset, BRegion* outRegion) const
{
    if (outRegion == nullptr)
        return;
    outRegion->MakeEmpty();
    startOffset = std::clamp(startOffset, int32(0), TextLength());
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
        if (right >= left)
            outRegion->Include(BRect(left, line.top, right, line.top + line.height - 1));
    }
}

// -- Drawing -----------------------------------------------------------------------------

bool BTextView::ShowsCaret() const
{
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
    if (fSelectable && start < end) {
        BRegion region;
        GetTextRegion(start, end, &region);
        SetHighColor(selection);
        FillRegion(&region);
    }
    for (int32 index = 0; index < CountLines(); index++) {
        const Line& line = fLines[index];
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
            if (tab != nullptr)
                to = int32(tab - fText.data());
            if (to > from) {
                const Style& style = fRuns[run].style;
                SetFont(&style.font);
                SetHighColor(style.color);
                SetLowColor(ViewColor());
                if (fTypingHidden) {
                    std::string stars;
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
            from = tab != nullptr ? to + 1 : to;
        }
    }
    if (ShowsCaret() && fCaretOn) {
        BRect caret = CaretRect();
        rgb_color color;
        GetFontAndColor(fCaret > 0 ? fCaret - 1 : 0, nullptr, &color);
        SetHighColor(color);
        StrokeLine(caret.LeftTop(), caret.LeftBottom());
    }
    PopState();
}

// -- Selection and the caret --------------------------------------------------------------

void BTextView::InvalidateRange(int32 start, int32 end)
{
    if (Window() == nullptr)
        return;
    start = std::clamp(start, int32(0), TextLength());
    end = std::clamp(end, start, TextLength());
    const Line& first = fLines[LineAt(start)];
    const Line& last = fLines[LineAt(end)];
    BRect bounds = Bounds();
    Invalidate(BRect(bounds.left, first.top, bounds.right, last.top + last.height));
}

void BTextView::SetSelection(int32 anchor, int32 caret, bool scroll)
{
    anchor = std::clamp(anchor, int32(0), TextLength());
    caret = std::clamp(caret, int32(0), TextLength());
    int32 oldStart = std::min(fAnchor, fCaret), oldEnd = std::max(fAnchor, fCaret);
    if (anchor != fAnchor || caret != fCaret) {
        if (fCaret != caret) {
            fTypingStyle.reset();
            // Vertical moves aim at the column the caret stood in before them.
            fGoalX = -1;
        }
        fAnchor = anchor;
        fCaret = caret;
        fCaretOn = true;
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
    endOffset = std::clamp(endOffset, int32(0), TextLength());
    while (startOffset > 0 && startOffset < TextLength() && IsContinuation(fText[startOffset]))
        startOffset--;
    while (endOffset < TextLength() && IsContinuation(fText[endOffset]))
        endOffset++;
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

void BTextView::MoveCaret(char key, bool extend, bool byWord)
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    int32 caret = fCaret;
    bool vertical =
        key == B_UP_ARROW || key == B_DOWN_ARROW || key == B_PAGE_UP || key == B_PAGE_DOWN;
    if (vertical && fGoalX < 0)
        fGoalX = PointAt(fCaret).x;
    switch (key) {
    case B_LEFT_ARROW:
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
    float goal = fGoalX;
    SetSelection(extend ? fAnchor : caret, caret, true);
    fGoalX = vertical ? goal : -1;
}

// -- The mouse ---------------------------------------------------------------------------

void BTextView::UnitAt(int32 offset, int32* start, int32* end)
{
    *start = *end = offset;
    if (fTrackUnit == Unit::kWord) {
        FindWord(offset, start, end);
    } else if (fTrackUnit == Unit::kLine) {
        int32 line = LineAt(offset);
        *start = fLines[line].offset;
        *end = line + 1 < CountLines() ? fLines[line + 1].offset : TextLength();
    }
}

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
    if (!fSelectable)
        return;
    int32 clicks = 1, mods = 0;
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
        Window()->CurrentMessage()->FindInt32("clicks", &clicks);
        Window()->CurrentMessage()->FindInt32("modifiers", &mods);
    }
    int32 offset = OffsetAt(where);
    fGoalX = -1;
    if (clicks >= 2) {
        fTrackUnit = clicks == 2 ? Unit::kWord : Unit::kLine;
        UnitAt(offset, &fTrackStart, &fTrackEnd);
        SetSelection(fTrackStart, fTrackEnd, true);
    } else if (mods & B_SHIFT_KEY) {
        fTrackUnit = Unit::kCharacter;
        fTrackStart = fTrackEnd = fAnchor;
        SetSelection(fAnchor, offset, true);
    } else {
        fTrackUnit = Unit::kCharacter;
        fTrackStart = fTrackEnd = offset;
        SetSelection(offset, offset, false);
    }
    fTracking = true;
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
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
    if (bytes == nullptr || numBytes <= 0)
        return;
    int32 mods = 0;
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
        Window()->CurrentMessage()->FindInt32("modifiers", &mods);
    bool command = (mods & B_COMMAND_KEY) != 0;
    bool shift = (mods & B_SHIFT_KEY) != 0;
    char key = bytes[0];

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
            MoveCaret(key, shift && fSelectable, command);
            return;
        }
        break;
    case B_BACKSPACE:
    case B_DELETE:
        if (numBytes == 1 && fEditable) {
            int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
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
                while (from < fCaret && (fText[from] == ' ' || fText[from] == '\t'))
                    text += fText[from++];
            }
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
        if (fEditable && !command && static_cast<unsigned char>(key) >= 0x20) {
            if (IsAllowed(bytes, numBytes))
                ReplaceSelection(bytes, numBytes, true);
            return;
        }
        break;
    }
    BView::KeyDown(bytes, numBytes);
}

// -- The clipboard and messages ----------------------------------------------------------

void BTextView::Copy()
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start < end && fSelectable && !fTypingHidden)
        display::DisplayServer::Get().SetClipboardText(
            fText.substr(size_t(start), size_t(end - start)));
}

void BTextView::Cut()
{
    if (!fEditable || fTypingHidden)
        return;
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start == end)
        return;
    Copy();
    DeleteText(start, end);
    SetSelection(start, start, true);
}

void BTextView::Paste()
{
    if (!fEditable)
        return;
    std::string text = display::DisplayServer::Get().ClipboardText();
    std::string kept = Filtered(text.c_str(), int32(text.size()));
    if (!kept.empty())
        ReplaceSelection(kept.c_str(), int32(kept.size()), false);
}

void BTextView::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case B_CUT:
        Cut();
        return;
    case B_COPY:
        Copy();
        return;
    case B_PASTE:
        Paste();
        return;
    case B_SELECT_ALL:
        if (fSelectable)
            SelectAll();
        return;
    default:
        BView::MessageReceived(message);
    }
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
        bar->SetSteps(step, std::max(step, visible - step));
    }
    if (BScrollBar* bar = ScrollBar(B_HORIZONTAL)) {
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
    BPoint to = bounds.LeftTop();
    if (at.y < bounds.top)
        to.y = std::max(0.0f, at.y - std::max(0.0f, fTextRect.top));
    else if (at.y + height - 1 > bounds.bottom)
        to.y = std::ceil(at.y + height - 1 - bounds.Height() + std::max(0.0f, fTextRect.top));
    if (at.x < bounds.left)
        to.x = std::max(0.0f, std::floor(at.x - bounds.Width() / 4));
    else if (at.x > bounds.right)
        to.x = std::ceil(at.x - bounds.Width() * 3 / 4);
    if (to != bounds.LeftTop())
        ScrollTo(to);
}

void BTextView::ScrollToSelection()
{
    ScrollToOffset(fCaret);
}

// -- Settings ----------------------------------------------------------------------------

void BTextView::SetTextRect(BRect rect)
{
    fTextRect = rect;
    Changed();
}

void BTextView::SetStylable(bool stylable)
{
    fStylable = stylable;
    if (!stylable && fRuns.size() > 1) {
        fRuns.resize(1);
        Changed();
    }
}

void BTextView::SetTabWidth(float width)
{
    fTabWidth = std::max(0.0f, width);
    Changed();
}

void BTextView::MakeSelectable(bool selectable)
{
    fSelectable = selectable;
    Invalidate();
}

void BTextView::MakeEditable(bool editable)
{
    fEditable = editable;
    Invalidate();
}

void BTextView::SetWordWrap(bool wrap)
{
    fWordWrap = wrap;
    Changed();
}

void BTextView::SetMaxBytes(int32 max)
{
    fMaxBytes = std::max(int32(0), max);
    if (TextLength() > fMaxBytes) {
        int32 cut = fMaxBytes;
        while (cut > 0 && IsContinuation(fText[cut]))
            cut--;
        DeleteText(cut, TextLength());
    }
}

void BTextView::DisallowChar(uint32 character)
{
    fDisallowed.insert(character);
}

void BTextView::AllowChar(uint32 character)
{
    fDisallowed.erase(character);
}

void BTextView::SetAlignment(alignment flag)
{
    fAlignment = flag;
    Invalidate();
}

void BTextView::HideTyping(bool enabled)
{
    fTypingHidden = enabled;
    Changed();
}

void BTextView::MakeResizable(bool resize, BView*)
{
    fResizable = resize;
}
