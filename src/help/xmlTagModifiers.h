// The modifiers of one help-file tag: every modifier is a string field named after it,
// in the order read; a name given several times holds several strings (index 0, 1, ...).
#pragma once

#include "kits/app/Message.h"

class xmlTagModifiers : public BMessage {
public:
    xmlTagModifiers() = default;
    xmlTagModifiers(const xmlTagModifiers& other) = default;
    ~xmlTagModifiers() override = default;

    xmlTagModifiers& operator=(const xmlTagModifiers& other);

    // Two sets of modifiers are never equal: tags compare by name alone.
    bool operator==(const xmlTagModifiers& other) const;

    void Clear();
};
