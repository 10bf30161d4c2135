// The menus page: a labelled menu field, one without a label of its own, and a button
// that pops up a menu at its corner.
#pragma once

#include "DemoPage.h"

class BPopUpMenu;
class BStringView;

class MenusPage : public DemoPage {
public:
    explicit MenusPage(BRect frame);
    ~MenusPage() override;

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;

private:
    BStringView* fStatus;
    BPopUpMenu* fPopUp;
};
