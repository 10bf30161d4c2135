/*
 * Draws twelve labelled cells, three across and four down, each showing a group of drawing calls.
 * Draw goes through the cells, and DrawCell picks the calls by index after Cell has moved the
 * origin and reset the drawing state, so each cell draws in coordinates of its own. The bitmap is
 * made in the constructor and the picture on attaching, so both are ready for the first Draw.
 * After that first Draw the view posts a single message to its window.
 */
#include "PrimitivesView.h"

#include "kits/app/Message.h"
#include "kits/interface/Screen.h"
#include "kits/interface/Window.h"

namespace {

// Three columns of 120 and four rows of 98 take up 360 x 392.
constexpr float kCellWidth = 120;
constexpr float kCellHeight = 98;
constexpr int kColumns = 3;

} // namespace

PrimitivesView::PrimitivesView(BRect frame)
    : BView(frame, "primitives", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(255, 255, 255);
    // The system palette, 16 x 16 entries.
    fPalette = std::make_unique<BBitmap>(BRect(0, 0, 15, 15), B_CMAP8);
    // Each byte is its own palette index. At 16 bytes to a row, entry i lands at column i % 16 and
    // row i / 16, so entry 35 is at (3, 2).
    uint8 indexes[256];
    for (int i = 0; i < 256; i++)
        indexes[i] = uint8(i);
    fPalette->SetBits(indexes, 256, 0, B_CMAP8);
}

void PrimitivesView::AttachedToWindow()
{
    // A picture recorded once and drawn twice.
    BeginPicture(&fPicture);
    // Recorded from (0, 0), so the point later given to DrawPicture is where the top left corner
    // lands.
    SetHighColor(0, 120, 0);
    FillRect(BRect(0, 0, 19, 19));
    SetHighColor(255, 255, 255);
    FillEllipse(BRect(4, 4, 15, 15));
    SetHighColor(0, 0, 0);
    StrokeRect(BRect(0, 0, 19, 19));
    EndPicture();
    SetHighColor(0, 0, 0);
}

// Starts a cell: places the origin, draws name and frame, and puts back the mode, pen, font and
// high colour that the cell before may have changed. It has to come before the cell's own drawing.
// The low colour is not touched; cells that use one set it themselves.
void PrimitivesView::Cell(int index, const char* name)
{
    // Cell 7 is in column 7 % 3 = 1 and row 7 / 3 = 2, so its origin is (120, 196). Each SetOrigin
    // call replaces the one before within the same pushed state, so the offsets do not add up.
    float left = (index % kColumns) * kCellWidth;
    float top = (index / kColumns) * kCellHeight;
    SetOrigin(left, top);
    SetHighColor(96, 96, 96);
    SetDrawingMode(B_OP_COPY);
    SetPenSize(1);
    SetFont(be_plain_font);
    DrawString(name, BPoint(6, kCellHeight - 6));
    SetHighColor(216, 216, 216);
    // One less than the cell size, because a BRect includes its right and bottom edges;
    // neighbouring frames then touch without overlapping.
    StrokeRect(BRect(0, 0, kCellWidth - 1, kCellHeight - 1));
    SetHighColor(0, 0, 0);
}

void PrimitivesView::DrawCell(int index)
{
    switch (index) {
    case 0:
        Cell(index, "StrokeLine, lines");
        for (int i = 0; i < 8; i++) {
            // With i up to 7 the values stay within a byte: red reaches 210, green falls to 60 and
            // blue reaches 175.
            SetHighColor(uint8(i * 30), uint8(200 - i * 20), uint8(i * 25));
            StrokeLine(BPoint(6, 6 + i * 4), BPoint(110, 40 - i * 4));
        }
        // The count is the most lines the array may take before EndLineArray() draws them
        // together.
        BeginLineArray(3);
        AddLine(BPoint(6, 50), BPoint(110, 50), make_color(255, 0, 0));
        AddLine(BPoint(6, 54), BPoint(110, 54), make_color(0, 160, 0));
        AddLine(BPoint(6, 58), BPoint(110, 58), make_color(0, 0, 255));
        EndLineArray();
        // Pens 1, 3 and 5, with the line starting at x 18, 42 and 66 so that the strokes stay
        // apart.
        for (float pen = 1; pen <= 5; pen += 2) {
            SetPenSize(pen);
            StrokeLine(BPoint(6 + pen * 12, 66), BPoint(40 + pen * 12, 78));
        }
        SetPenSize(1);
        break;
    case 1:
        Cell(index, "Rect, pattern, invert");
        StrokeRect(BRect(6, 6, 50, 40));
        SetHighColor(200, 40, 40);
        SetLowColor(255, 230, 120);
        // The pattern mixes high and low colour pixel by pixel, so both are set first.
        FillRect(BRect(60, 6, 110, 40), B_MIXED_COLORS);
        SetHighColor(40, 80, 200);
        // Right of left and below top: drawn between the same edges.
        FillRect(BRect(50, 80, 6, 46));
        // Overlaps all three rectangles above, so it must come after them to show the inversion on
        // each.
        InvertRect(BRect(30, 30, 80, 60));
        break;
    case 2:
        Cell(index, "Ellipse");
        StrokeEllipse(BRect(6, 6, 56, 46));
        SetHighColor(240, 140, 0);
        // The edges are swapped here as well: left 110 is right of 60, and top 80 is below 20.
        FillEllipse(BRect(110, 80, 60, 20));
        SetHighColor(0, 0, 0);
        // This form takes a centre and two radii, here reaching from 10 to 60 across and 54 to 78
        // down.
        StrokeEllipse(BPoint(35, 66), 25, 12);
        break;
    case 3:
        Cell(index, "RoundRect");
        StrokeRoundRect(BRect(6, 6, 56, 46), 8, 8);
        SetHighColor(120, 60, 200);
        FillRoundRect(BRect(62, 6, 112, 46), 12, 6);
        SetHighColor(0, 0, 0);
        StrokeRoundRect(BRect(6, 52, 112, 78), 4, 4);
        break;
    case 4:
        Cell(index, "Arc");
        // The angles are a start and an extent in degrees, counterclockwise from three o'clock, so
        // 270 leaves the lower right quarter open.
        StrokeArc(BRect(6, 6, 56, 56), 0, 270);
        SetHighColor(0, 150, 150);
        FillArc(BRect(60, 6, 110, 56), 45, 90);
        SetHighColor(200, 0, 0);
        // A negative extent runs clockwise, from 180 back to 120. The arc before covers 45 to 135,
        // so red lies over it between 120 and 135.
        FillArc(BRect(60, 6, 110, 56), 180, -60);
        break;
    case 5:
        Cell(index, "Triangle");
        StrokeTriangle(BPoint(30, 6), BPoint(56, 56), BPoint(6, 56));
        SetHighColor(0, 140, 60);
        FillTriangle(BPoint(110, 10), BPoint(100, 70), BPoint(62, 40));
        break;
    case 6: {
        Cell(index, "Polygon");
        const BPoint star[10] = {BPoint(30, 4),  BPoint(36, 22), BPoint(56, 22), BPoint(40, 34),
                                 BPoint(46, 54), BPoint(30, 42), BPoint(14, 54), BPoint(20, 34),
                                 BPoint(4, 22),  BPoint(24, 22)};
        StrokePolygon(star, 10);
        BPolygon filled(star, 10);
        // Both rectangles are 52 x 50, so the star is only moved 58 to the right: (30, 4) becomes
        // (88, 4).
        filled.MapTo(BRect(4, 4, 56, 54), BRect(62, 4, 114, 54));
        SetHighColor(220, 180, 0);
        FillPolygon(&filled);
        SetHighColor(0, 0, 0);
        // Four points left open give three lines, which fall on the outline already drawn.
        StrokePolygon(star, 4, false);
        break;
    }
    case 7: {
        Cell(index, "DrawString");
        DrawString("Pulsarion", BPoint(6, 16));
        SetFont(be_bold_font);
        DrawString("Bold 12", BPoint(6, 34));
        SetFont(be_fixed_font);
        DrawString("Fixed 12", BPoint(6, 52));
        BFont rotated(be_plain_font);
        // Rotation is counterclockwise in degrees, so the text climbs from its starting point near
        // the bottom of the cell.
        rotated.SetRotation(90);
        rotated.SetSize(12);
        SetFont(&rotated);
        SetHighColor(0, 0, 200);
        DrawString("Up 90", BPoint(104, 78));
        break;
    }
    case 8:
        Cell(index, "DrawBitmap");
        DrawBitmap(fPalette.get(), BPoint(6, 6));
        // The target is 64 pixels each way (30 to 93), so each of the 16 x 16 entries becomes a 4
        // x 4 block.
        DrawBitmap(fPalette.get(), fPalette->Bounds(), BRect(30, 6, 93, 69));
        break;
    case 9:
        Cell(index, "DrawPicture");
        DrawPicture(&fPicture, BPoint(10, 10));
        DrawPicture(&fPicture, BPoint(50, 30));
        break;
    case 10:
        Cell(index, "Modes: alpha, invert");
        SetHighColor(255, 0, 0);
        FillEllipse(BRect(6, 6, 56, 56));
        SetDrawingMode(B_OP_ALPHA);
        // An alpha of 128 out of 255 is about half, so the red shows through where the two circles
        // overlap.
        SetHighColor(0, 0, 255, 128);
        FillEllipse(BRect(30, 20, 80, 70));
        SetDrawingMode(B_OP_INVERT);
        FillRect(BRect(70, 10, 110, 50));
        SetDrawingMode(B_OP_COPY);
        break;
    case 11:
        Cell(index, "Region, low colour");
        {
            BRegion region(BRect(6, 6, 60, 60));
            // Cutting out the middle leaves a square ring 14 pixels wide, 6 to 19 on the left and
            // 47 to 60 on the right.
            region.Exclude(BRect(20, 20, 46, 46));
            SetHighColor(100, 100, 100);
            FillRegion(&region);
            SetLowColor(0, 200, 255);
            // B_SOLID_LOW paints with the low colour alone; the grey high colour plays no part.
            FillRect(BRect(70, 10, 110, 50), B_SOLID_LOW);
        }
        break;
    default:
        break;
    }
}

void PrimitivesView::Draw(BRect)
{
    // The saved state brings back the origin, colours and font after the last cell, so the next
    // Draw starts from the same place.
    PushState();
    for (int i = 0; i < 12; i++)
        DrawCell(i);
    PopState();
    // Later redraws post nothing, and a Draw without a window leaves the flag unset, so the
    // message can still go out.
    if (!fReported && Window() != nullptr) {
        // Handled after this update is on its way to the screen.
        fReported = true;
        Window()->PostMessage('rdy?');
    }
}
