// A small window with a colour palette and a swatch of the old colour over the new. Its
// close box only tells the target ('ColC'), which decides whether it hides.
#pragma once

#include "interface/LibWindow.h"
#include "kits/interface/View.h"

class BColorControl;
class BHandler;

// Sent straight to the target's MessageReceived when the chooser's close box is clicked.
inline constexpr uint32 kLibColorChooserClosed = 'ColC';
// The palette's change message.
inline constexpr uint32 kLibColorChanged = 1000;

class LibChooserView : public BView {
public:
    explicit LibChooserView(BRect frame);
    virtual ~LibChooserView();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

    void SetOldColor(const rgb_color& color) { fOldColor = color; }
    rgb_color OldColor() const { return fOldColor; }
    BColorControl* Palette() const { return fPalette; }
    BRect OldColorArea() const { return fOldArea; }
    BRect NewColorArea() const { return fNewArea; }

private:
    BRect fSwatchFrame;
    BRect fOldArea;
    BRect fNewArea;
    rgb_color fOldColor = {0, 0, 0, 255};
    BColorControl* fPalette;
};

class LibColorChooser : public LibWindow {
public:
    explicit LibColorChooser(BHandler* target);
    virtual ~LibColorChooser();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    void SetTarget(BHandler* target) { fTarget = target; }
    // Both lock the window themselves, so another window's thread may call them.
    void SetColor(const rgb_color& color);
    rgb_color Color();

    LibChooserView* ChooserView() const { return fView; }

private:
    LibChooserView* fView;
    BHandler* fTarget;
};
