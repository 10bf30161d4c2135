/*
 * Builds, copies and prints an id with its description, which is stored as text of its own and is
 * never taken from a null pointer.
 */
#include "results/RelatedDevices.h"

#include <cstdio>

RelatedDevices::RelatedDevices() : fId(0) {}

RelatedDevices::RelatedDevices(const long& id, const char* description)
    : fId(static_cast<int32>(id)), fDescription(description ? description : "")
{
}

RelatedDevices::RelatedDevices(const RelatedDevices& other)
    : fId(other.fId), fDescription(other.fDescription)
{
}

RelatedDevices::~RelatedDevices() {}

RelatedDevices& RelatedDevices::operator=(const RelatedDevices& other)
{
    if (&other == this)
        return *this;
    // Both fields are copied, although equality and order look at the id alone.
    fId = other.fId;
    fDescription = other.fDescription;
    return *this;
}

void RelatedDevices::PrintToStream() const
{
    fprintf(stderr, "%d:<%s>\n", static_cast<int>(fId), static_cast<const char*>(fDescription));
}
