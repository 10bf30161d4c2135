// The strip of 24 x 24 picture buttons under a main window's menus.
#pragma once

#include "kits/interface/View.h"

class LibPictureButton;

class ToolbarView : public BView {
public:
    explicit ToolbarView(BRect frame);
    virtual ~ToolbarView();

    void Draw(BRect updateRect) override;

    // Images are raw 8-bit colour-map pixels, 24 x 24; gap leaves 4 more pixels before
    // the button.
    void AddButton(const char* name, const void* upBits, const void* downBits, const uint32& what,
                   bool gap = false, const void* disabledBits = nullptr);
    void SetTip(const char* name, const uint32& what, const char* tip);
    void Enable(const uint32& what);
    void Disable(const uint32& what);

    LibPictureButton* ButtonFor(const uint32& what) const;

private:
    rgb_color fShade;
    rgb_color fLight;
};
