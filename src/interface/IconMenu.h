// The first menu of a main window's menu bar: an item that shows the program's own small
// icon instead of a label.
#pragma once

#include "kits/interface/MenuItem.h"

class BBitmap;

class IconMenu : public BMenuItem {
public:
    explicit IconMenu(BMenu* menu);
    virtual ~IconMenu();

    const BBitmap* Icon() const { return fIcon; }

protected:
    void GetContentSize(float* width, float* height) override;
    void DrawContent() override;

private:
    BBitmap* fIcon = nullptr;
    BRect fIconBounds;
};
