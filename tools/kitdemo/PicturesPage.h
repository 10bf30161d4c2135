// The pictures page: picture buttons, one-state, two-state and disabled.
#pragma once

#include "DemoPage.h"

class PicturesPage : public DemoPage {
public:
    explicit PicturesPage(BRect frame);

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;
};
