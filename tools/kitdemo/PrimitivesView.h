// Every drawing primitive of the interface kit, one to a cell, with its name.
#pragma once

#include "kits/interface/Bitmap.h"
#include "kits/interface/Picture.h"
#include "kits/interface/View.h"

#include <memory>

class PrimitivesView : public BView {
public:
    explicit PrimitivesView(BRect frame);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;

private:
    void Cell(int index, const char* name);
    void DrawCell(int index);

    std::unique_ptr<BBitmap> fPalette;
    BPicture fPicture;
    bool fReported = false;
};
