// LibStringIterator: a LibString with a read position that hands out its text field by
// field, split at a delimiter byte or at any byte of a set. The result-record reader is
// built on the exact end behaviour of GetNextField.
#pragma once

#include "foundation/LibString.h"

class LibStringIterator : public LibString {
public:
    LibStringIterator();
    explicit LibStringIterator(const int& n);
    LibStringIterator(const char* s);
    LibStringIterator(const LibString& s);
    LibStringIterator(const LibStringIterator& it);
    ~LibStringIterator() override;

    LibStringIterator& operator=(const LibStringIterator& it);
    LibStringIterator& operator=(const char* s);
    LibStringIterator& operator=(const LibString& s);

    void Reset(const int& position);
    int32 Position() const { return fPosition; }

    bool GetNextField(const char& delimiter, LibString& field);
    bool GetNextField(const char* delimiters, LibString& field);
    bool GetIndexField(const char& delimiter, const long& index, LibString& field);

    void PrintToStream() const override;

private:
    // The text's length, measured again only when the text is no longer the one measured
    // (another buffer, another capacity, or no terminating zero where it was), so that
    // reading a record field by field stays linear. Assignment and Reset forget it; a
    // caller that edits the text in place through LibString calls Reset.
    long TextLength();

    int32 fPosition;
    const char* fMeasured = nullptr;
    long fMeasuredCapacity = -1;
    long fMeasuredLength = 0;
};
