// A pop-up menu: a menu shown at a point of the screen (Go) or opened by a menu field. By
// default it is in radio mode and its opener shows the marked item's label.
#pragma once

#include "kits/interface/Menu.h"

class BPopUpMenu : public BMenu {
public:
    explicit BPopUpMenu(const char* title, bool radioMode = true, bool labelFromMarked = true,
                        menu_layout layout = B_ITEMS_IN_COLUMN);
    virtual ~BPopUpMenu();

    // Shows the menu with its left top at where (screen coordinates) and waits until the
    // user chooses an item (returned) or closes it (null). A click that opens it leaves
    // it open; with deliversMessage the chosen item's message is sent as well, to the
    // calling looper when the item has no target. A window that calls it goes on
    // drawing. Async returns null at once and only delivers the message.
    BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
                  bool async = false);
    // A release inside clickToOpen (screen) keeps the menu open too.
    BMenuItem* Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
                  bool async = false);

    // With an asynchronous Go the menu deletes itself when it closes.
    void SetAsyncAutoDestruct(bool on) { fAutoDestruct = on; }
    bool AsyncAutoDestruct() const { return fAutoDestruct; }

protected:
    BPoint ScreenLocation() override;

private:
    bool fAutoDestruct = false;
    BPoint fWhere;
};
