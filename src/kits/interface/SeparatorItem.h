// A line between groups of menu items. It can be neither chosen nor enabled.
#pragma once

#include "kits/interface/MenuItem.h"

class BSeparatorItem : public BMenuItem {
public:
    BSeparatorItem();
    virtual ~BSeparatorItem();

    void SetEnabled(bool enabled) override;

protected:
    void GetContentSize(float* width, float* height) override;
    void Draw() override;

private:
    bool Separates() const override { return true; }
};
