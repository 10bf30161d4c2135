// BTextView: the styles of runs of text.
#include "kits/interface/TextView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// -- Styles ------------------------------------------------------------------------------

int32 BTextView::RunAt(int32 offset) const
{
    // Runs are sorted by offset and each reaches to the next one's start. With runs at 0, 5 and 9,
    // offset 4 gives run 0 and offset 5 gives run 1; an offset past the end gives the last run.
    // There must be at least one run, which MergeRuns sees to.
    auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
                                  [](int32 o, const Run& run) { return o < run.offset; });
    return std::max(int32(0), int32(after - fRuns.begin()) - 1);
}

// The reference points into fRuns, so copy the style before doing anything that adds, removes or
// merges runs.
const BTextView::Style& BTextView::StyleAt(int32 offset) const
{
    return fRuns[RunAt(offset)].style;
}

void BTextView::SplitRunAt(int32 offset)
{
    // The first run already starts at 0, and no run is wanted at the end of the text, where it
    // would cover nothing.
    if (offset <= 0 || offset >= TextLength())
        return;
    int32 index = RunAt(offset);
    if (fRuns[index].offset == offset)
        return;
    // Both halves have the same style for now, so a caller that splits should finish with
    // MergeRuns.
    fRuns.insert(fRuns.begin() + index + 1, Run{offset, fRuns[index].style});
}

// Puts fRuns back in order after an edit: at least one run, the first at offset 0, none starting
// past the last character of a text that is not empty, and neighbours of equal style joined. The
// runs must already be sorted by offset.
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
        // Leaving the run out is enough to join it to the one before, since a run's end is just
        // the start of the next.
        if (!merged.empty() && merged.back().style == run.style)
            continue;
        merged.push_back(run);
    }
    fRuns = std::move(merged);
}

// Neither lays the text out nor redraws it; callers do that through Changed once their edits are
// complete. The style must not refer into fRuns, because splitting may move its elements.
void BTextView::ApplyStyle(int32 start, int32 end, const Style& style, uint32 mask, bool colour)
{
    start = std::clamp(start, int32(0), TextLength());
    end = std::clamp(end, start, TextLength());
    if (start == end)
        return;
    SplitRunAt(start);
    SplitRunAt(end);
    for (size_t i = 0; i < fRuns.size(); i++) {
        // After the two splits no run crosses start or end, so its offset alone tells whether it
        // lies inside.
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
        // Offsets in the array count from the start of the stretch, and an entry lasts until the
        // next one. For offset 10, length 8 and entries at 0 and 3, the first covers 10 to 13 and
        // the second 13 to 18.
        int32 end = i + 1 < runs->count ? offset + runs->runs[i + 1].offset : offset + length;
        // The end is cut to the stretch, so text after it keeps its style. An entry that starts
        // beyond it becomes an empty range, which ApplyStyle ignores.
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
        // Calls add up: starting from an earlier typing style, a size set first is still there
        // when a colour follows.
        if (font != nullptr)
            style.font.SetFrom(*font, mask);
        if (color != nullptr)
            style.color = *color;
        // InsertText gives this style to new text that comes without runs. No text has changed
        // yet, so there is nothing to lay out.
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
        // The offsets are ignored here, as the single run covers the whole text.
        fRuns.assign(1, Run{0, style});
        Changed();
        return;
    }
    Style style = StyleAt(startOffset);
    if (font != nullptr)
        style.font = *font;
    if (color != nullptr)
        style.color = *color;
    // The rest of the style, taken from the start of the range, is not spread over it: the mask
    // and the colour flag let through just what the caller passed.
    ApplyStyle(startOffset, endOffset, style, font != nullptr ? mask : 0, color != nullptr);
    Changed();
}

void BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
    // The end of the text has no character of its own and answers with the last one's style. An
    // empty text still has its first run to answer with.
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
    // A pending typing style comes first. Otherwise a bare caret reports the character before it
    // and a selection its first character.
    Style first = fTypingStyle.value_or(StyleAt(start > 0 && start == end ? start - 1 : start));
    uint32 same = B_FONT_ALL;
    bool colourSame = true;
    // Compares the first style with each later run that starts inside the selection. A bare caret
    // has none, so nothing is reported as different.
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
    // The layout is done once, after all the entries have been applied.
    Changed();
}

text_run_array* BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
    entryCount = std::max(entryCount, int32(1));
    // text_run_array already contains one text_run, so three entries need room for two more.
    size_t size = sizeof(text_run_array) + size_t(entryCount - 1) * sizeof(text_run);
    void* memory = std::malloc(size);
    if (memory == nullptr)
        return nullptr;
    auto* array = static_cast<text_run_array*>(memory);
    array->count = entryCount;
    // malloc gives raw memory, so each entry has to be constructed in place before a font can be
    // assigned to it.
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
    // Mirrors AllocRunArray: destroy the entries, then free the block. The count must still be the
    // one it was allocated with, or the wrong number of entries is destroyed.
    for (int32 i = 0; i < array->count; i++)
        array->runs[i].~text_run();
    std::free(array);
}

// The caller owns the result and releases it with FreeRunArray. An empty range still gives one
// entry, the style at that place.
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
        // Offsets are made relative to startOffset, and a run that began earlier is moved up to 0.
        // With runs at 0, 5 and 9, the range 3 to 9 gives entries at 0 and 2.
        run.offset = std::max(fRuns[i].offset - startOffset, int32(0));
        run.font = fRuns[i].style.font;
        run.color = fRuns[i].style.color;
    }
    // This is the array's size in bytes, not its number of entries or the length of the text.
    if (length != nullptr)
        *length = size;
    return array;
}
