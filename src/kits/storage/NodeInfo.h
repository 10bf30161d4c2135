// The type and preferred application of a node. The type is the node's "BEOS:TYPE"
// attribute (Linux: "user.mime_type"), else the type its content suggests (MimeType.h);
// a link is of type B_SYMLINK_MIME_TYPE. The preferred application is the attribute
// "BEOS:PREF_APP". Buffers hold B_MIME_TYPE_LENGTH bytes.
#pragma once

#include "kits/storage/StorageDefs.h"
#include "platform/SupportDefs.h"

class BNode;

class BNodeInfo {
public:
    BNodeInfo();
    explicit BNodeInfo(BNode* node);
    virtual ~BNodeInfo();

    // The node is borrowed and must outlive this object.
    status_t SetTo(BNode* node);
    status_t InitCheck() const;

    status_t GetType(char* type) const;
    // A null type removes the stored one. B_BAD_VALUE for a type that is not valid.
    status_t SetType(const char* type);
    // B_ENTRY_NOT_FOUND when none is set.
    status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
    status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);

protected:
    BNode* fNode;
    status_t fStatus;
};
