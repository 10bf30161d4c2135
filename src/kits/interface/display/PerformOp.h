// BView::Perform, for the files of BView that hand it operations.
#pragma once

#include "kits/interface/Picture.h"
#include "kits/interface/View.h"
#include "kits/interface/display/PictureData.h"

#include <type_traits>

// Every primitive and state change: kept in the picture being recorded, or painted now.
template <class Op>
void BView::Perform(const Op& operation)
{
    if (Recording()) {
        fPicture->fData->Record(operation);
        operation.Apply(fState);
        return;
    }
    if constexpr (std::is_same_v<Op, display::op::Picture>) {
        operation.picture.Get()->Play(this, operation.where);
        return;
    } else if constexpr (display::PaintedOp<Op>) {
        if (display::Painter* painter = PainterForDrawing()) {
            operation.Paint(*painter, fState);
            NoteDrawn();
            return;
        }
    }
    operation.Apply(fState);
}
