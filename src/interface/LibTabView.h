// A tab view that tells its window which tab was chosen.
#pragma once

#include "kits/interface/TabView.h"

class LibTabView : public BTabView {
public:
    LibTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
               unsigned long resizingMode = B_FOLLOW_ALL);
    virtual ~LibTabView();

    void FrameResized(float width, float height) override;
    void Select(int32 index) override;

    void SetTabSelection(const unsigned long& what) { fTabSelection = uint32(what); }
    uint32 TabSelection() const { return fTabSelection; }

private:
    uint32 fTabSelection = 0;
};
