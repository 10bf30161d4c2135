// The window an open menu is shown in: borderless, above the other windows, never the
// keyboard's. It only draws the menu; the input goes to the menu session that opened it.
#pragma once

#include "kits/interface/Window.h"

class MenuWindow final : public BWindow {
public:
    explicit MenuWindow(BRect frame);

    // The application's quit does not close an open menu behind its session's back.
    bool QuitRequested() override { return false; }
};
