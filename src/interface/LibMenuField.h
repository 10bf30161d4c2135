// A pop-up menu field without a label of its own, whose arrow keys, Home and End step
// through its items (over separators, wrapping at the ends) and send the item's message.
#pragma once

#include "kits/interface/MenuField.h"
#include "kits/storage/FindDirectory.h"

class BMessage;
class BMenuItem;

class LibMenuField : public BMenuField {
public:
    LibMenuField(BRect frame, const char* name, const int& fontSize, const bool& radioMode);
    virtual ~LibMenuField();

    void KeyDown(const char* bytes, int32 numBytes) override;
    // Marks the item with this label, if there is one.
    virtual void SetText(const char* label);

    // The item owns message; index -1 appends.
    void Add(const char* label, BMessage* message, const long& index = -1);
    void Clear();
    // Refills the menu from the strings under field of source, each item carrying a
    // message with what (none when 0), and keeps the marked label when it is still there.
    void SetTo(const BMessage& source, const char* field, const unsigned long& what);
    const char* Text() const;
    long CurrentSelection() const;
    void SetItem(const long& index);

    BMenuItem* ItemAt(const long& index) const;
    long CountItems() const;
    bool InMenu(const char* label) const;
    void RemoveItem(const long& index);
    void RemoveItem(const char* label);
    void Replace(const char* oldLabel, const char* newLabel);
    bool IsItemEnabled(const long& index) const;
    bool IsItemEnabled(const char* label) const;
    void SetEnableItem(const long& index, const bool& enabled);
    void SetEnableItem(const char* label, const bool& enabled);
    void SetEnableAll(bool enabled);
    bool IsMarked(const char* label) const;
    void SetMarked(const char* label, bool marked);
    void ToggleMarked(const char* label);
    void MarkFirstEnabled();
    void AddSeparatorItem();
    void AddStdFolder(const directory_which& which, const unsigned long& what);
    void AddStdFolders(const bool& withSystem, const unsigned long& what);

private:
    BMenuItem* Find(const char* label) const;
    // Marks the item and delivers its message as a choice in the open menu would.
    void Choose(int32 index);
};
