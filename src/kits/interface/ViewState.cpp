// BView: the drawing state (colours, modes, pen, origin, font) and clipping.
#include "kits/interface/View.h"

#include "kits/interface/display/PerformOp.h"
#include "kits/interface/display/ViewHost.h"

#include <atomic>

namespace display {

// Changes and reports a view's drawing state and clipping. Setters for the high and low colours,
// modes, pen, origin and font wrap their values in an op for Perform, while the getters read
// fState, which PushState and PopState save and restore as a whole. Clipping is kept apart from
// that stack. Font serials come from an atomic counter, so threads asking at once get different
// numbers.
uint32 NextFontSerial()
{
    static std::atomic<uint32> serial{1};
    return serial.fetch_add(1, std::memory_order_relaxed);
}

} // namespace display

// -- Drawing state -------------------------------------------------------------------

void BView::SetViewColor(rgb_color color)
{
    // The view colour is not part of fState, so PopState leaves it alone; a real change needs a
    // repaint because DrawTree fills the background with it.
    if (color == fViewColor)
        return;
    fViewColor = color;
    Invalidate();
}

void BView::SetHighColor(rgb_color color)
{
    Perform(display::op::HighColor{color});
}

void BView::SetLowColor(rgb_color color)
{
    Perform(display::op::LowColor{color});
}

void BView::SetDrawingMode(drawing_mode mode)
{
    Perform(display::op::Mode{mode});
}

void BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
    Perform(display::op::Blending{srcAlpha, alphaFunc});
}

void BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
    if (srcAlpha != nullptr)
        *srcAlpha = fState.alphaSource;
    if (alphaFunc != nullptr)
        *alphaFunc = fState.alphaFunction;
}

void BView::SetPenSize(float size)
{
    Perform(display::op::PenSize{size});
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
    Perform(display::op::LineMode{lineCap, lineJoin, miterLimit});
}

void BView::SetOrigin(BPoint origin)
{
    Perform(display::op::Origin{origin});
}

void BView::PushState()
{
    fStateStack.push_back(fState);
}

void BView::PopState()
{
    // A PopState without a matching PushState changes nothing.
    if (fStateStack.empty())
        return;
    fState = fStateStack.back();
    fStateStack.pop_back();
}

void BView::SetFont(const BFont* font, uint32 mask)
{
    if (font == nullptr)
        return;
    Perform(display::op::Font{display::Held<BFont>(font), mask});
}

void BView::GetFont(BFont* font) const
{
    if (font != nullptr)
        *font = fState.font;
}

void BView::SetFontSize(float size)
{
    BFont font;
    font.SetSize(size);
    // The mask names the size alone, as the other attributes of this temporary font are just
    // defaults.
    SetFont(&font, B_FONT_SIZE);
}

float BView::StringWidth(const char* string) const
{
    return fState.font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
    return fState.font.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
    fState.font.GetHeight(height);
}

void BView::ConstrainClippingRegion(BRegion* region)
{
    if (region == nullptr)
        fClipping.reset();
    else
        fClipping = std::make_unique<BRegion>(*region);
    // Zero differs from a nonzero host generation, so PainterForDrawing runs SetUpPainter again
    // and takes in the new clip.
    fPainterGeneration = 0;
}

void BView::GetClippingRegion(BRegion* region) const
{
    if (region == nullptr)
        return;
    // Emptied first, so a view that cannot be seen reports an empty region.
    region->MakeEmpty();
    BRect visible = VisibleInHost();
    if (!visible.IsValid())
        return;
    region->Set(visible);
    if (fHost != nullptr && fHost->UpdateRegion() != nullptr)
        region->IntersectWith(fHost->UpdateRegion());
    // The visible area and update region are in host coordinates, but fClipping is in the view's
    // own, so the shift must come between the two steps.
    BPoint offset = OffsetInHost();
    region->OffsetBy(-offset.x, -offset.y);
    if (fClipping != nullptr)
        region->IntersectWith(fClipping.get());
}
