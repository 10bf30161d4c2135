// A labelled pop-up menu: a bold label and colon, and a menu field named "menu".
#pragma once

#include "interface/LibLabelControl.h"
#include "interface/LibMenuField.h"

class LibString;

// The menu calls pass straight through to the inner field, so unknown labels and out-of-range
// indexes are treated as that field treats them: SetItem or SetText with no matching item leaves
// the mark where it was.
class LibMenuButton : public LibLabelControl {
public:
    LibMenuButton(BPoint origin, const char* name, const char* label, const float& labelWidth,
                  const float& menuWidth, unsigned long resizingMode, const int& fontSize,
                  const bool& radioMode);
    virtual ~LibMenuButton();

    void MakeFocus(bool focus = true) override;
    void SetEnabled(bool enabled) override;

    void AddItem(const char* label, BMessage* message, const long& index = -1);
    void AddItem(const LibString& label, BMessage* message, const long& index = -1);
    void Clear() { fMenu->Clear(); }
    const char* Text() const { return fMenu->Text(); }
    // Gives -1 when no item is marked.
    long CurrentSelection() const { return fMenu->CurrentSelection(); }
    void SetItem(const long& index) { fMenu->SetItem(index); }
    void SetText(const char* label) { fMenu->SetText(label); }
    void SetText(const LibString& label);
    // When source has no string under field, the menu keeps its present items instead of being
    // emptied.
    void SetTo(const BMessage& source, const char* field, const unsigned long& what)
    {
        fMenu->SetTo(source, field, what);
    }
    long CountItems() const { return fMenu->CountItems(); }
    // Deletes the item with its message, and later items move up one place, so remove several by
    // index from the highest down.
    void RemoveItem(const long& index) { fMenu->RemoveItem(index); }
    void RemoveItem(const char* label) { fMenu->RemoveItem(label); }
    void ReplaceItem(const char* oldLabel, const char* newLabel)
    {
        fMenu->Replace(oldLabel, newLabel);
    }
    bool InMenu(const char* label) const { return fMenu->InMenu(label); }
    bool IsItemEnabled(const long& index) const { return fMenu->IsItemEnabled(index); }
    bool IsItemEnabled(const char* label) const { return fMenu->IsItemEnabled(label); }
    void SetEnableItem(const long& index, const bool& on) { fMenu->SetEnableItem(index, on); }
    void SetEnableItem(const char* label, const bool& on) { fMenu->SetEnableItem(label, on); }
    void AddSeparatorItem() { fMenu->AddSeparatorItem(); }
    void AddStdFolders(const bool& withSystem, const unsigned long& what)
    {
        fMenu->AddStdFolders(withSystem, what);
    }

    // Reaches the field's calls that have no forwarder here, such as ToggleMarked, SetEnableAll
    // and MarkFirstEnabled.
    LibMenuField* MenuField() const { return fMenu; }

private:
    // The inline calls use this pointer unchecked, so it must be set before the first of them
    // runs.
    LibMenuField* fMenu;
};
