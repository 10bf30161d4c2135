/*
 * Runs a pop-up menu as a field whose current value is the marked item. Lookups by label go
 * through Find and those by index through ItemAt, and both yield null for a missing item, which
 * the callers turn into no action or false. Marking from code with SetText or SetItem sends
 * nothing; only a key step, which ends in Choose, also delivers the item's message. Refilling with
 * SetTo goes through Clear and Add and then marks the earlier label again.
 */
#include "interface/LibMenuField.h"

#include "foundation/LibStorage.h"
#include "foundation/LibString.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Font.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/PopUpMenu.h"
#include "kits/interface/SeparatorItem.h"
#include "kits/interface/Window.h"

#include <cstring>

namespace {

// One flag drives two settings: radio mode, which keeps a single item marked, and
// label-from-marked, which makes the closed field show that item's label.
BPopUpMenu* MakeMenu(bool radioMode)
{
    BPopUpMenu* menu = new BPopUpMenu("", radioMode, radioMode);
    return menu;
}

// Tests the type, as a separator has no useful label to compare. A null item gives false, which
// also ends the search loop in KeyDown.
bool IsSeparator(BMenuItem* item)
{
    return dynamic_cast<BSeparatorItem*>(item) != nullptr;
}

} // namespace

LibMenuField::LibMenuField(BRect frame, const char* name, const int& fontSize,
                           const bool& radioMode)
    : BMenuField(frame, name, nullptr, MakeMenu(radioMode), B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 B_WILL_DRAW | B_NAVIGABLE)
{
    // Size 0 keeps the default fonts. The menu bar draws the closed field and is a view apart from
    // the pop-up, so both need the font.
    if (fontSize != 0) {
        BFont font(be_plain_font);
        font.SetSize(fontSize);
        Menu()->SetFont(&font);
        if (MenuBar() != nullptr)
            MenuBar()->SetFont(&font);
    }
}

LibMenuField::~LibMenuField() = default;

// Compares exactly, case included, and returns the first match, so a later item with the same
// label can be reached by index only. Separators are skipped before strcmp because their label may
// be null.
BMenuItem* LibMenuField::Find(const char* label) const
{
    if (label == nullptr)
        return nullptr;
    for (int32 i = 0; i < Menu()->CountItems(); i++) {
        BMenuItem* item = Menu()->ItemAt(i);
        if (!IsSeparator(item) && std::strcmp(item->Label(), label) == 0)
            return item;
    }
    return nullptr;
}

void LibMenuField::Choose(int32 index)
{
    BMenuItem* item = Menu()->ItemAt(index);
    if (item == nullptr)
        return;
    item->SetMarked(true);
    // An item without a message is only marked; nobody is told.
    if (item->Message() == nullptr)
        return;
    // An item without a target of its own reaches the field's window, as a choice does.
    if (item->Invoke() == B_BAD_VALUE && Window() != nullptr) {
        // The index goes into a copy because the item keeps its message: added to the original, it
        // would pile up one more "index" with every choice.
        BMessage copy(*item->Message());
        copy.AddInt32("index", index);
        BMessenger(Window()).SendMessage(&copy);
    }
}

void LibMenuField::KeyDown(const char* bytes, int32 numBytes)
{
    // Keys of several bytes, such as UTF-8 characters, become 0 here and so go on to the base
    // class.
    char key = numBytes == 1 ? bytes[0] : 0;
    if (key != B_UP_ARROW && key != B_DOWN_ARROW && key != B_HOME && key != B_END) {
        BMenuField::KeyDown(bytes, numBytes);
        return;
    }
    int32 marked = Menu()->FindMarkedIndex();
    int32 count = Menu()->CountItems();
    // Steps start from the marked item; with none marked the key is swallowed, Home and End
    // included.
    if (marked < 0 || count == 0)
        return;
    int32 index = marked;
    int32 step = 0;
    switch (key) {
    case B_UP_ARROW:
        step = -1;
        index = marked - 1;
        break;
    case B_DOWN_ARROW:
        step = 1;
        index = marked + 1;
        break;
    case B_HOME:
        // Home and End walk inwards over separators: the first and last real items.
        step = 1;
        index = 0;
        break;
    default:
        step = -1;
        index = count - 1;
        break;
    }
    // Mends an index one place past either end: with 5 items, 5 becomes 0 and -1 becomes 4.
    auto wrap = [count](int32 i) { return i >= count ? 0 : i < 0 ? count - 1 : i; };
    index = wrap(index);
    // A menu of separators alone has nothing to reach.
    for (int32 tries = 0; IsSeparator(Menu()->ItemAt(index)); tries++) {
        if (tries >= count)
            return;
        // Goes on in the direction of the key. With A, a separator and B, and A marked, Down tries
        // index 1, finds the separator and settles on 2. The limit on tries stops the loop once it
        // has gone all the way round.
        index = wrap(index + step);
    }
    Choose(index);
}

void LibMenuField::Add(const char* label, BMessage* message, const long& index)
{
    BMenuItem* item = new BMenuItem(label, message);
    if (index == -1)
        Menu()->AddItem(item);
    else
        Menu()->AddItem(item, int32(index));
    // The count is taken after the insertion, so just the item that ends an empty menu is marked,
    // and a radio menu has a choice from the start.
    if (Menu()->CountItems() == 1 && Menu()->IsRadioMode())
        item->SetMarked(true);
}

void LibMenuField::Clear()
{
    // The last argument has the items deleted too, and their messages with them.
    Menu()->RemoveItems(0, Menu()->CountItems(), true);
}

void LibMenuField::SetTo(const BMessage& source, const char* field, const unsigned long& what)
{
    const char* text = nullptr;
    // Looks for a first string before anything is cleared, so a source without the field leaves
    // the menu as it was.
    if (source.FindString(field, &text) != B_OK)
        return;
    // Must come before Clear: Text() points into the label of an item that Clear deletes.
    LibString remembered(Text());
    Clear();
    for (int32 i = 0; source.FindString(field, i, &text) == B_OK; i++) {
        BMessage* message = what != 0 ? new BMessage(uint32(what)) : nullptr;
        Add(text, message, -1);
    }
    // If the old label is gone this changes nothing, and a radio menu stays on its first item,
    // marked by Add. With B marked before, a refill of A, B ends on B, and a refill of A, C ends
    // on A.
    SetText(remembered);
}

const char* LibMenuField::Text() const
{
    BMenuItem* item = Menu()->FindMarked();
    return item != nullptr ? item->Label() : "";
}

long LibMenuField::CurrentSelection() const
{
    return Menu()->FindMarkedIndex();
}

void LibMenuField::SetText(const char* label)
{
    if (BMenuItem* item = Find(label))
        item->SetMarked(true);
}

void LibMenuField::SetItem(const long& index)
{
    if (BMenuItem* item = ItemAt(index))
        item->SetMarked(true);
}

BMenuItem* LibMenuField::ItemAt(const long& index) const
{
    return Menu()->ItemAt(int32(index));
}

long LibMenuField::CountItems() const
{
    return Menu()->CountItems();
}

bool LibMenuField::InMenu(const char* label) const
{
    return Find(label) != nullptr;
}

void LibMenuField::RemoveItem(const long& index)
{
    // The menu hands back the detached item, or null for a bad index, and deleting null does
    // nothing.
    delete Menu()->RemoveItem(int32(index));
}

void LibMenuField::RemoveItem(const char* label)
{
    if (BMenuItem* item = Find(label)) {
        // Detach before deleting, since the menu must not keep a pointer to a dead item.
        Menu()->RemoveItem(item);
        delete item;
    }
}

// Changes the label alone; the item keeps its place, mark, message and enabled state.
void LibMenuField::Replace(const char* oldLabel, const char* newLabel)
{
    if (BMenuItem* item = Find(oldLabel))
        item->SetLabel(newLabel);
}

bool LibMenuField::IsItemEnabled(const long& index) const
{
    BMenuItem* item = ItemAt(index);
    return item != nullptr && item->IsEnabled();
}

bool LibMenuField::IsItemEnabled(const char* label) const
{
    BMenuItem* item = Find(label);
    return item != nullptr && item->IsEnabled();
}

void LibMenuField::SetEnableItem(const long& index, const bool& enabled)
{
    if (BMenuItem* item = ItemAt(index))
        item->SetEnabled(enabled);
}

void LibMenuField::SetEnableItem(const char* label, const bool& enabled)
{
    if (BMenuItem* item = Find(label))
        item->SetEnabled(enabled);
}

void LibMenuField::SetEnableAll(bool enabled)
{
    for (int32 i = 0; i < Menu()->CountItems(); i++)
        Menu()->ItemAt(i)->SetEnabled(enabled);
}

bool LibMenuField::IsMarked(const char* label) const
{
    BMenuItem* item = Find(label);
    return item != nullptr && item->IsMarked();
}

void LibMenuField::SetMarked(const char* label, bool marked)
{
    if (BMenuItem* item = Find(label))
        item->SetMarked(marked);
}

void LibMenuField::ToggleMarked(const char* label)
{
    if (BMenuItem* item = Find(label))
        item->SetMarked(!item->IsMarked());
}

// Unmarks the disabled items it passes and stops at the first enabled one. Items after that are
// not visited, so outside radio mode their marks stay. With no enabled item, everything ends
// unmarked.
void LibMenuField::MarkFirstEnabled()
{
    for (int32 i = 0; i < Menu()->CountItems(); i++) {
        BMenuItem* item = Menu()->ItemAt(i);
        if (item->IsEnabled()) {
            item->SetMarked(true);
            return;
        }
        item->SetMarked(false);
    }
}

void LibMenuField::AddSeparatorItem()
{
    Menu()->AddSeparatorItem();
}

void LibMenuField::AddStdFolder(const directory_which& which, const unsigned long& what)
{
    LibString name;
    LibGetStdDirName(which, name);
    Add(name, what != 0 ? new BMessage(uint32(what)) : nullptr, -1);
}

void LibMenuField::AddStdFolders(const bool& withSystem, const unsigned long& what)
{
    // Both ends of a range are included, so range(0, 1) adds two folders. Without the system
    // folders the menu gains 36 folders and 2 separators; with them, 51 and 3.
    auto range = [&](int32 first, int32 last) {
        for (int32 code = first; code <= last; code++)
            AddStdFolder(directory_which(code), what);
    };
    range(0, 1);
    range(4000, 4002);
    AddSeparatorItem();
    // The closing separator belongs to this branch, so that leaving the group out does not put two
    // separators side by side.
    if (withSystem) {
        range(1000, 1014);
        AddSeparatorItem();
    }
    range(2000, 2018);
    AddSeparatorItem();
    range(3000, 3011);
}
