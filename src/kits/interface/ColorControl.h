// A colour control: the 256 colours of the system palette as cells in a grid (32 columns
// of 8 rows for B_CELLS_32x8). A click or a drag over the cells picks a colour, as do the
// arrow keys; each change sends the control's message. The value holds the colour as
// red, green, blue and alpha from the high byte down; a colour that is no palette cell is
// kept as it is, and the nearest cell is marked.
#pragma once

#include "kits/interface/Control.h"

enum color_control_layout {
    B_CELLS_4x64 = 4,
    B_CELLS_8x32 = 8,
    B_CELLS_16x16 = 16,
    B_CELLS_32x8 = 32,
    B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
    // The frame starts at leftTop and fits the cells; useOffscreen changes nothing here.
    BColorControl(BPoint leftTop, color_control_layout layout, float cellSide, const char* name,
                  BMessage* message = nullptr, bool useOffscreen = false);
    virtual ~BColorControl();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;
    void ResizeToPreferred() override;

    void SetValue(int32 value) override;
    void SetValue(rgb_color color);
    rgb_color ValueAsColor();

    virtual void SetCellSize(float size);
    float CellSize() const { return fCellSize; }
    virtual void SetLayout(color_control_layout layout);
    color_control_layout Layout() const { return fLayout; }

private:
    int32 Columns() const { return int32(fLayout); }
    int32 Rows() const { return 256 / int32(fLayout); }
    BRect CellFrame(int32 index) const;
    int32 CellAt(BPoint where) const;
    // The cell nearest the value.
    int32 MarkedCell() const;
    // The cell's colour becomes the value; a change is sent.
    void Pick(int32 index);

    color_control_layout fLayout;
    float fCellSize;
    bool fTracking = false;
};
