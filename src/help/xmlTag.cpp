/*
 * Each tag owns its children through its list, so copying a tag copies the whole subtree below it
 * and clearing it lets that subtree go. AdoptChild is the one way in that takes a heap tag over
 * without a copy, and AddChild feeds it a copy. Comparison looks at names alone, and text is
 * filtered byte by byte as it arrives.
 */
#include "help/xmlTag.h"

#include <cstdio>

xmlTag::xmlTag() : fParentLocation(0) {}

xmlTag::xmlTag(const xmlTag& other) : fParentLocation(0)
{
    *this = other;
}

xmlTag::~xmlTag() {}

xmlTag& xmlTag::operator=(const xmlTag& other)
{
    if (this == &other)
        return *this;
    // other may lie in this tag's own tree (tag = *tag.Children().First()), and clearing
    // the children would delete it: it is copied aside before they go.
    if (fChildren.Size() > 0) {
        // The recursion ends here: the copy starts without children and so takes the direct path
        // below, and by the second assignment this tag's children are gone too.
        xmlTag copy(other);
        fChildren.Clear();
        return *this = copy;
    }
    fName = other.fName;
    fContents = other.fContents;
    fParentLocation = other.fParentLocation;
    fModifiers = other.fModifiers;
    // Copying walks the source's children with its cursor, which is no part of its value.
    fChildren = const_cast<LinkList<xmlTag>&>(other.fChildren);
    return *this;
}

bool xmlTag::operator==(const xmlTag& other) const
{
    return fName.Compare(other.fName, false) == 0;
}

bool xmlTag::operator>(const xmlTag& other) const
{
    return fName.Compare(other.fName, false) > 0;
}

void xmlTag::Clear()
{
    fName.Clear();
    fContents.Clear();
    fParentLocation = 0;
    fChildren.Clear();
    fModifiers.Clear();
}

void xmlTag::SetName(const char* name)
{
    fName = name;
}

void xmlTag::AddContent(const char& byte)
{
    // With no text and no child yet, "  Hi" is stored as "Hi".
    const char* text = fContents;
    if (text[0] == '\0' && fChildren.Size() == 0 && (byte == ' ' || byte == '\t'))
        return;
    fContents.Concat(byte);
}

void xmlTag::StripTrailingContent()
{
    fContents.StripTrailingSpaces();
}

void xmlTag::AddChild(const xmlTag& child)
{
    AdoptChild(new xmlTag(child));
}

bool xmlTag::AdoptChild(xmlTag* child)
{
    if (fChildren.Insert(child))
        return true;
    // The child is gone after a false result, so the caller must not touch its pointer again.
    delete child;
    return false;
}

void xmlTag::SetParentLocation(const long& location)
{
    fParentLocation = static_cast<int32>(location);
}

void xmlTag::PrintToStream()
{
    fprintf(stderr, "xmlTag: <%s>\n", static_cast<const char*>(fName));
    fprintf(stderr, "\tcontents <%s>\n", static_cast<const char*>(fContents));
    fprintf(stderr, "\tParent Local : %ld\n", static_cast<long>(fParentLocation));
    fModifiers.PrintToStream();
    // The walk moves this list's cursor, so printing in the middle of another walk over the same
    // children would disturb it.
    for (xmlTag* child = fChildren.First(); child != NULL; child = fChildren.Next())
        child->PrintToStream();
}
