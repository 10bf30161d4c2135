// LibStringList: an owning list of texts that moves to and from a BMessage's string fields.
// Elements compare by exact text; the list keeps insertion order.
#pragma once

#include "foundation/LibString.h"
#include "foundation/LinkList.h"

class BMessage;

class LibStringList : public LinkList<LibString> {
public:
    LibStringList();
    ~LibStringList() override;

    // The list's own operations stay reachable beside the text forms below.
    using LinkList<LibString>::InList;
    using LinkList<LibString>::Remove;

    bool Add(const char* s);
    void Append(const BMessage& message, const char* name);
    void SetTo(const BMessage& message, const char* name);
    void GetFrom(BMessage& message, const char* name);

    bool InList(const char* s);
    LibString* Find(const char* s, const bool& ignoreCase, const int& count);
    void Remove(const char* s);
    void Remove(const LibString& s);

    void PrintToStream();
};
