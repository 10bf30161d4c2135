/*
 * Copies and empties a tag's modifiers through the message base class, which holds the fields
 * themselves.
 */
#include "help/xmlTagModifiers.h"

xmlTagModifiers& xmlTagModifiers::operator=(const xmlTagModifiers& other)
{
    if (this != &other)
        BMessage::operator=(other);
    return *this;
}

bool xmlTagModifiers::operator==(const xmlTagModifiers&) const
{
    return false;
}

void xmlTagModifiers::Clear()
{
    MakeEmpty();
}
