// The colours page: the palette of the colour control and a swatch of the colour picked.
#pragma once

#include "DemoPage.h"

class BColorControl;

class ColoursPage : public DemoPage {
public:
    explicit ColoursPage(BRect frame);

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;

private:
    BColorControl* fPalette;
    BView* fSwatch;
};
