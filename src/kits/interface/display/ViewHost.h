// What views draw on: a cairo surface with a root view, owned by a window or by a bitmap
// that accepts views. Views set up their painters against the host and redo it whenever
// the host's generation changes (a view moved, resized, hid or came and went; an update
// began or ended; the surface was replaced).
#pragma once

#include "kits/interface/Region.h"

#include <cairo.h>

#include <memory>
#include <vector>

class BView;
class BWindow;

namespace display {

class ViewHost {
public:
    ViewHost() = default;
    virtual ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    cairo_surface_t* Surface() const { return fSurface; }
    BRect Bounds() const;
    uint32 Generation() const { return fGeneration; }
    void Changed()
    {
        if (++fGeneration == 0)
            fGeneration = 1;
    }
    BView* Root() const { return fRoot.get(); }

    // The region being updated while the window thread calls Draw, else null.
    const BRegion* UpdateRegion() const { return fUpdate; }

    // A view drew outside an update: remembered until CollectDrawn.
    void NoteDrawing(BView* view);
    void ForgetView(BView* view);
    // Drawn by a painter that is being set up again.
    void KeepDrawn(BRect hostRect) { fKept.Include(hostRect); }
    // What the noted views drew, in host coordinates; forgets them.
    BRegion CollectDrawn();

    virtual void InvalidateRect(BRect hostRect);
    virtual void FlushDrawing() = 0;
    virtual void SyncDrawing() = 0;

protected:
    virtual void DrawingNoted() {}
    // Makes the root view for a host of this size.
    void MakeRoot(BWindow* window, BRect bounds);
    void DestroyRoot();

    cairo_surface_t* fSurface = nullptr;
    uint32 fGeneration = 1;
    const BRegion* fUpdate = nullptr;
    std::vector<BView*> fDrawing;
    BRegion fKept;
    std::unique_ptr<BView> fRoot;
};

} // namespace display
