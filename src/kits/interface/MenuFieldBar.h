// The button of a menu field: a bar with one item, which opens the field's menu and
// shows its label, and the pop-up marker at its right.
#pragma once

#include "kits/interface/MenuBar.h"

class BMenuField;

class MenuFieldBar final : public BMenuBar {
public:
    MenuFieldBar(BRect frame, BMenuField* field);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

    void SetShowsMarker(bool shows);

private:
    BMenuField* fField;
    bool fShowsMarker = true;
};
