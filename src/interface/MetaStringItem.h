// A list item that carries a message of whatever data its owner attaches.
#pragma once

#include "kits/app/Message.h"
#include "kits/interface/StringItem.h"

class MetaStringItem : public BStringItem {
public:
    explicit MetaStringItem(const char* text);
    virtual ~MetaStringItem();

    BMessage& Meta() { return fMeta; }
    const BMessage& Meta() const { return fMeta; }

private:
    BMessage fMeta;
};
