// BTextView: the text and its editing (setting, inserting, deleting, reading it back, word and
// character boundaries, filtering, replacing the selection).
#include "kits/interface/TextView.h"

#include "kits/interface/TextViewChars.h"
#include "kits/storage/File.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace textview;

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
