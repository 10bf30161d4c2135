// The tabs page: a tab view of three tabs that the keyboard can reach, logging each tab
// chosen.
#pragma once

#include "DemoPage.h"

class BTabView;

class TabsPage : public DemoPage {
public:
    explicit TabsPage(BRect frame);

    void Report() override;

private:
    BTabView* fTabs;
};
