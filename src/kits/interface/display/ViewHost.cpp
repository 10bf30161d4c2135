/*
 * Collects what views drew outside an update into one region to present. NoteDrawing lists a view
 * and, for the first one, signals the subclass through DrawingNoted; CollectDrawn later empties
 * the list together with the kept region. The list holds raw pointers that CollectDrawn follows,
 * so ForgetView has to run before a listed view is deleted.
 */
#include "kits/interface/display/ViewHost.h"

#include "kits/interface/View.h"
#include "kits/interface/display/Painter.h"

#include <algorithm>

namespace display {

ViewHost::~ViewHost()
{
    if (fSurface != nullptr)
        cairo_surface_destroy(fSurface);
}

BRect ViewHost::Bounds() const
{
    if (fSurface == nullptr)
        return BRect();
    // BRect edges are inclusive: a surface 100 pixels wide has its right edge at 99.
    return BRect(0, 0, cairo_image_surface_get_width(fSurface) - 1,
                 cairo_image_surface_get_height(fSurface) - 1);
}

void ViewHost::MakeRoot(BWindow* window, BRect bounds)
{
    fRoot = std::make_unique<BView>(bounds, "top view", B_FOLLOW_ALL_SIDES, 0);
    fRoot->fIsRoot = true;
    fRoot->fHost = this;
    fRoot->fWindow = window;
}

void ViewHost::DestroyRoot()
{
    if (fRoot == nullptr)
        return;
    // Children are detached with their hooks and deleted; the root goes last.
    while (fRoot->CountChildren() > 0) {
        BView* child = fRoot->ChildAt(fRoot->CountChildren() - 1);
        fRoot->RemoveChild(child);
        delete child;
    }
    fRoot->ResetPainter();
    fRoot.reset();
    fDrawing.clear();
}

void ViewHost::NoteDrawing(BView* view)
{
    bool first = fDrawing.empty();
    fDrawing.push_back(view);
    if (first)
        DrawingNoted();
}

void ViewHost::ForgetView(BView* view)
{
    auto found = std::find(fDrawing.begin(), fDrawing.end(), view);
    if (found != fDrawing.end())
        fDrawing.erase(found);
    // Cleared even when the view was not listed.
    view->fNotedDrawing = false;
}

BRegion ViewHost::CollectDrawn()
{
    BRegion drawn;
    drawn.Include(&fKept);
    fKept.MakeEmpty();
    for (BView* view : fDrawing) {
        view->fNotedDrawing = false;
        // A view without a painter adds nothing here; what a replaced painter drew comes in
        // through fKept.
        if (view->fPainter != nullptr) {
            BRect r = view->fPainter->TakeDrawn();
            if (r.IsValid())
                drawn.Include(r);
        }
    }
    fDrawing.clear();
    return drawn;
}

void ViewHost::InvalidateRect(BRect) {}

} // namespace display
