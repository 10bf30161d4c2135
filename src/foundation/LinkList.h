// LinkList<T>: the program's one collection. A doubly linked list that owns its elements,
// keeps them in insertion order and is walked through its one built-in cursor:
//
//     for (T* e = list.First(); e; e = list.Next()) ...
//
// Walking moves the list's cursor, so two walks of one list cannot be nested. Whoever
// inserts an element gives it up; the list deletes it when it leaves the list.
//
// T needs a default constructor and operator= (copying), operator== (searches) and
// operator> (SortCompare).
#pragma once

#include "platform/SupportDefs.h"

#include <new>

template <class T>
class LinkList;

template <class T>
class ListNode {
public:
    explicit ListNode(T* element) : fPrevious(nullptr), fElement(element), fNext(nullptr) {}
    // The list deletes the element itself; a node never does.
    virtual ~ListNode() {}

    ListNode<T>* fPrevious;
    T* fElement;
    ListNode<T>* fNext;
};

template <class T>
class LinkList {
public:
    LinkList() : fHead(nullptr), fTail(nullptr), fCurrent(nullptr), fCount(0), fIndex(-1) {}
    // A copy holds copies of the source's elements; the source's cursor is left alone.
    LinkList(const LinkList<T>& other) : LinkList() { CopyFrom(other); }
    virtual ~LinkList() { LinkList<T>::Clear(); }

    bool Insert(T* item);
    bool InsertBefore(T* item, const long& position);
    void Insert(LinkList<T>& other);
    LinkList<T>& operator=(LinkList<T>& other);

    bool Remove();
    void Remove(T* key, bool all);
    virtual void Clear();
    virtual int32 Size() const { return fCount; }

    T* First();
    T* Next();
    T* Get(const T* key);
    T* Get(const long& position);
    // Lets Get(0) pick the position and not the null key.
    T* Get(const int& position) { return Get(static_cast<long>(position)); }
    bool Position(const long& position);
    bool InList(T* key);

    virtual bool SortCompare(T* a, T* b) { return *a > *b; }

    // The cursor: the element it stands on (null when none) and its position (-1 after a
    // failed search and in a new list).
    T* Current() const { return fCurrent ? fCurrent->fElement : nullptr; }
    int32 Index() const { return fIndex; }

private:
    T* Unlink();
    void Append(ListNode<T>* node);
    void CopyFrom(const LinkList<T>& other);

    ListNode<T>* fHead;
    ListNode<T>* fTail;
    ListNode<T>* fCurrent;
    int32 fCount;
    int32 fIndex;
};

template <class T>
void LinkList<T>::Append(ListNode<T>* node)
{
    node->fPrevious = fTail;
    node->fNext = nullptr;
    if (fTail)
        fTail->fNext = node;
    else
        fHead = node;
    fTail = node;
    fCount++;
}

template <class T>
bool LinkList<T>::Insert(T* item)
{
    // A null element would end every walk early: it is refused like a failed allocation.
    if (!item)
        return false;
    ListNode<T>* node = new (std::nothrow) ListNode<T>(item);
    if (!node)
        return false;
    Append(node);
    return true;
}

template <class T>
bool LinkList<T>::InsertBefore(T* item, const long& position)
{
    if (!item)
        return false;
    if (fCount == 0 && position == 0)
        return Insert(item);
    if (!Position(position))
        return false;
    ListNode<T>* node = new (std::nothrow) ListNode<T>(item);
    if (!node)
        return false;
    node->fPrevious = fCurrent->fPrevious;
    node->fNext = fCurrent;
    if (fCurrent->fPrevious)
        fCurrent->fPrevious->fNext = node;
    else
        fHead = node;
    fCurrent->fPrevious = node;
    fCurrent = node;
    fCount++;
    return true;
}

template <class T>
void LinkList<T>::Insert(LinkList<T>& other)
{
    // Counting first keeps list.Insert(list) finite: the copies appended during the walk
    // would otherwise be reached by it.
    int32 count = other.Size();
    T* source = other.First();
    for (int32 i = 0; i < count && source; i++) {
        T* copy = new (std::nothrow) T();
        if (copy) {
            *copy = *source;
            if (!Insert(copy))
                delete copy;
        }
        source = other.Next();
    }
}

template <class T>
void LinkList<T>::CopyFrom(const LinkList<T>& other)
{
    for (const ListNode<T>* node = other.fHead; node; node = node->fNext) {
        T* copy = new (std::nothrow) T();
        if (!copy)
            continue;
        *copy = *node->fElement;
        if (!Insert(copy))
            delete copy;
    }
}

template <class T>
LinkList<T>& LinkList<T>::operator=(LinkList<T>& other)
{
    if (&other == this)
        return *this;
    Clear();
    Insert(other);
    return *this;
}

// Takes the cursor's node out of the chain and returns its element, which the caller
// deletes. The cursor falls back to the previous node, or to the new head.
template <class T>
T* LinkList<T>::Unlink()
{
    ListNode<T>* node = fCurrent;
    if (node->fNext)
        node->fNext->fPrevious = node->fPrevious;
    else
        fTail = node->fPrevious;

    ListNode<T>* cursor;
    if (node->fPrevious) {
        node->fPrevious->fNext = node->fNext;
        cursor = node->fPrevious;
        fIndex--;
    } else {
        fHead = node->fNext;
        cursor = fHead;
        fIndex = 0;
    }
    T* element = node->fElement;
    delete node;
    fCurrent = cursor;
    fCount--;
    return element;
}

template <class T>
bool LinkList<T>::Remove()
{
    if (!fCurrent)
        return false;
    delete Unlink();
    return true;
}

template <class T>
void LinkList<T>::Remove(T* key, bool all)
{
    if (!key)
        return;
    // The key may be one of the list's own elements: it is deleted only once the search
    // no longer compares against it.
    T* keyElement = nullptr;
    fIndex = 0;
    fCurrent = fHead;
    for (;;) {
        while (fCurrent && !(*fCurrent->fElement == *key)) {
            fCurrent = fCurrent->fNext;
            fIndex++;
        }
        if (!fCurrent) {
            fIndex = -1;
            break;
        }
        T* element = Unlink();
        if (element == key)
            keyElement = element;
        else
            delete element;
        if (!all)
            break;
    }
    delete keyElement;
}

template <class T>
void LinkList<T>::Clear()
{
    fIndex = 0;
    fCurrent = fHead;
    while (Remove()) {
    }
}

template <class T>
T* LinkList<T>::First()
{
    fCurrent = fHead;
    fIndex = 0;
    return fCurrent ? fCurrent->fElement : nullptr;
}

template <class T>
T* LinkList<T>::Next()
{
    // Past the end there is nothing to step to: the walk just stays finished.
    if (!fCurrent)
        return nullptr;
    fCurrent = fCurrent->fNext;
    fIndex++;
    return fCurrent ? fCurrent->fElement : nullptr;
}

template <class T>
T* LinkList<T>::Get(const T* key)
{
    fIndex = 0;
    for (fCurrent = fHead; fCurrent; fCurrent = fCurrent->fNext, fIndex++) {
        if (key && *fCurrent->fElement == *key)
            return fCurrent->fElement;
    }
    fIndex = -1;
    return nullptr;
}

template <class T>
T* LinkList<T>::Get(const long& position)
{
    return Position(position) ? fCurrent->fElement : nullptr;
}

template <class T>
bool LinkList<T>::Position(const long& position)
{
    if (fCount == 0 || position < 0 || position >= fCount)
        return false;
    const long p = position;
    // Take the shortest walk: from the cursor, from the head or from the tail.
    if (fCurrent) {
        long d = p - fIndex;
        long steps = d < 0 ? -d : d;
        if (steps < p) {
            for (long i = 0; i < steps; i++)
                fCurrent = d >= 0 ? fCurrent->fNext : fCurrent->fPrevious;
            fIndex = static_cast<int32>(p);
            return true;
        }
    }
    if (fCount - p < p) {
        fCurrent = fTail;
        for (long i = 0; i < fCount - p - 1; i++)
            fCurrent = fCurrent->fPrevious;
    } else {
        fCurrent = fHead;
        for (long i = 0; i < p; i++)
            fCurrent = fCurrent->fNext;
    }
    fIndex = static_cast<int32>(p);
    return true;
}

template <class T>
bool LinkList<T>::InList(T* key)
{
    return Get(static_cast<const T*>(key)) != nullptr;
}
