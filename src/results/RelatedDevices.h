// RelatedDevices: one device that characterises a measured machine: the screen (id -1) or
// the first device of a PCI base class (id = the class). Ordered and compared by id.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

// The id of the screen entry.
inline constexpr int32 kScreenDeviceId = -1;
// The processor's model line ("AMD EPYC 7B13, family 25 model 1 stepping 1").
inline constexpr int32 kProcessorDeviceId = -2;

class RelatedDevices {
public:
    RelatedDevices();
    RelatedDevices(const long& id, const char* description);
    RelatedDevices(const RelatedDevices& other);
    virtual ~RelatedDevices();

    RelatedDevices& operator=(const RelatedDevices& other);

    void Id(const long& id) { fId = static_cast<int32>(id); }
    void Description(const char* description) { fDescription = description ? description : ""; }
    int32 Id() const { return fId; }
    const char* Description() const { return fDescription; }

    bool operator==(const RelatedDevices& other) const { return fId == other.fId; }
    bool operator>(const RelatedDevices& other) const { return fId > other.fId; }

    void PrintToStream() const;

private:
    int32 fId;
    LibString fDescription;
};
