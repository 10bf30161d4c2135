/*
 * Moves texts between an owning list and the string fields a BMessage holds under one name, and
 * finds or removes them by content. Add makes a heap copy that the list takes over, while exact
 * searches compare against a temporary key. Searches and walks share the list's one cursor, so
 * calling them inside a loop over the same list disturbs that loop.
 */
#include "foundation/LibStringList.h"

#include "kits/app/Message.h"

#include <new>

LibStringList::LibStringList() {}

LibStringList::~LibStringList()
{
    Clear();
}

bool LibStringList::Add(const char* s)
{
    LibString* text = new (std::nothrow) LibString(s);
    if (!text)
        return false;
    // A refused text still belongs to this method, which must free it.
    if (!Insert(text)) {
        delete text;
        return false;
    }
    return true;
}

void LibStringList::Append(const BMessage& message, const char* name)
{
    for (int32 index = 0; message.HasString(name, index); index++) {
        const char* s = nullptr;
        if (message.FindString(name, index, &s) == B_OK)
            Add(s);
    }
}

void LibStringList::SetTo(const BMessage& message, const char* name)
{
    // An absent name leaves the old contents in place instead of emptying the list.
    if (!message.HasString(name, 0))
        return;
    Clear();
    Append(message, name);
}

void LibStringList::GetFrom(BMessage& message, const char* name)
{
    for (LibString* s = First(); s; s = Next())
        message.AddString(name, *s);
}

bool LibStringList::InList(const char* s)
{
    LibString key(s);
    return LinkList<LibString>::InList(&key);
}

LibString* LibStringList::Find(const char* s, const bool& ignoreCase, const int& count)
{
    if (!s)
        return nullptr;
    for (LibString* e = First(); e; e = Next()) {
        if (e->CompareSub(s, ignoreCase, count, 0) == 0)
            return e;
    }
    return nullptr;
}

void LibStringList::Remove(const char* s)
{
    LibString key(s);
    LinkList<LibString>::Remove(&key, false);
}

// Removes the first equal element. That may be s itself, and the reference is then dead after the
// call.
void LibStringList::Remove(const LibString& s)
{
    LibString key(s);
    LinkList<LibString>::Remove(&key, false);
}

void LibStringList::PrintToStream()
{
    for (LibString* s = First(); s; s = Next())
        s->PrintToStream();
}
