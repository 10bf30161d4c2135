/*
 * Cuts a text into fields from a byte position that moves forward with each read. Both
 * GetNextField forms copy the bytes from the position up to the next delimiter and leave the
 * position just past it; GetIndexField rewinds and repeats that. They share a remembered text
 * length, which assignments and Reset drop because it belongs to one buffer with one content.
 */
#include "foundation/LibStringIterator.h"

#include <cstdio>
#include <cstring>

LibStringIterator::LibStringIterator() : fPosition(0) {}

LibStringIterator::LibStringIterator(const int& n) : LibString(static_cast<long>(n)), fPosition(0)
{
}

LibStringIterator::LibStringIterator(const char* s) : LibString(s), fPosition(0) {}

LibStringIterator::LibStringIterator(const LibString& s) : LibString(s), fPosition(0) {}

// The remembered length is not copied, as it describes the other object's buffer; the copy
// measures its own on first use.
LibStringIterator::LibStringIterator(const LibStringIterator& it)
    : LibString(it), fPosition(it.fPosition)
{
}

LibStringIterator::~LibStringIterator() {}

LibStringIterator& LibStringIterator::operator=(const LibStringIterator& it)
{
    // Without this test the text would be assigned from itself and measured again for nothing.
    if (&it == this)
        return *this;
    LibString::operator=(it);
    fPosition = it.fPosition;
    fMeasured = nullptr;
    return *this;
}

LibStringIterator& LibStringIterator::operator=(const char* s)
{
    LibString::operator=(s);
    fPosition = 0;
    fMeasured = nullptr;
    return *this;
}

LibStringIterator& LibStringIterator::operator=(const LibString& s)
{
    // Assigning the iterator to itself keeps the read position instead of rewinding it.
    if (&s == this)
        return *this;
    LibString::operator=(s);
    fPosition = 0;
    fMeasured = nullptr;
    return *this;
}

void LibStringIterator::Reset(const int& position)
{
    fPosition = position;
    fMeasured = nullptr;
}

long LibStringIterator::TextLength()
{
    const char* text = *this;
    // The stored length may index the buffer only after pointer and capacity are found unchanged,
    // so the order of tests matters. The last test catches a text shortened in place behind the
    // reader: cut from 10 bytes to 4, it may still have a zero at 10, but with the position at 5
    // text[4] shows the cut.
    if (text != fMeasured || Capacity() != fMeasuredCapacity || text[fMeasuredLength] != '\0' ||
        (fPosition > 0 && fPosition <= fMeasuredLength && text[fPosition - 1] == '\0')) {
        fMeasured = text;
        fMeasuredCapacity = Capacity();
        fMeasuredLength = static_cast<long>(strlen(text));
    }
    return fMeasuredLength;
}

bool LibStringIterator::GetNextField(const char& delimiter, LibString& field)
{
    const char* text = *this;
    const long length = TextLength();
    // A position outside the text (set by Reset, or left behind when the text shrank)
    // has nothing left to read.
    if (fPosition < 0 || fPosition > length) {
        field = "";
        return false;
    }
    const long q = fPosition;
    // strchr would match the terminating zero, so a zero delimiter is kept from it and takes the
    // rest of the text.
    const char* found = delimiter != '\0' ? strchr(text + q, delimiter) : nullptr;
    LibString taken;
    if (found) {
        const long end = static_cast<long>(found - text);
        taken = Extract(q, end - 1);
        field = taken;
        fPosition = static_cast<int32>(end + 1);
        return true;
    }
    taken = text + q;
    field = taken;
    if (q < length - 1) {
        // A last field of two or more bytes comes with true; the position then stays on its
        // last byte, which the next call returns once more with false.
        fPosition = static_cast<int32>(length - 1);
        return true;
    }
    // A last field of one byte, or an empty one, is handed out with false and the position stays.
    // For "a,b" the calls give "a" with true, then "b" with false, so field holds text despite the
    // result.
    return false;
}

// Unlike the single-byte form, the last field comes with false whatever its length, and the
// position stays at its start. A null set counts as empty and takes the rest.
bool LibStringIterator::GetNextField(const char* delimiters, LibString& field)
{
    const char* text = *this;
    const long length = TextLength();
    if (fPosition < 0 || fPosition > length) {
        field = "";
        return false;
    }
    const long q = fPosition;
    const long span = static_cast<long>(strcspn(text + q, delimiters ? delimiters : ""));
    LibString taken = Extract(q, q + span - 1);
    field = taken;
    if (q + span < length) {
        fPosition = static_cast<int32>(q + span + 1);
        return true;
    }
    return false;
}

// On success the position is past the field found, so GetNextField can go on from there; on
// failure field is untouched.
bool LibStringIterator::GetIndexField(const char& delimiter, const long& index, LibString& field)
{
    fPosition = 0;
    LibString found;
    for (long n = 0; GetNextField(delimiter, found); n++) {
        if (n == index) {
            field = found;
            return true;
        }
    }
    return false;
}

void LibStringIterator::PrintToStream() const
{
    LibString::PrintToStream();
    fprintf(stderr, "position %d\n", static_cast<int>(fPosition));
}
