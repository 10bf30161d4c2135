/*
 * Creates the item at outline level 0, expanded, with an empty message.
 */
#include "interface/MetaStringItem.h"

MetaStringItem::MetaStringItem(const char* text) : BStringItem(text, 0, true) {}

MetaStringItem::~MetaStringItem() {}
