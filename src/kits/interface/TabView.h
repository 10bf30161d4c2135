// A tab view: a row of tabs along its top and, below them, the selected tab's view in a
// raised box. A click on a tab selects it; with the keyboard focus the left and right
// arrows, Home and End select the neighbouring, first and last tabs.
//
// The tabs' widths: B_WIDTH_FROM_WIDEST makes every tab as wide as the widest label needs,
// B_WIDTH_FROM_LABEL each as wide as its own, B_WIDTH_AS_USUAL as its own but no narrower
// than the usual width.
#pragma once

#include "kits/interface/Tab.h"
#include "kits/interface/View.h"

#include <vector>

class BTabView : public BView {
public:
    BTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
             uint32 resizingMode = B_FOLLOW_ALL,
             uint32 flags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP |
                            B_FRAME_EVENTS | B_NAVIGABLE);
    virtual ~BTabView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;
    void FrameResized(float width, float height) override;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

    // Selects the tab: its view goes into the container in place of the last one's.
    virtual void Select(int32 index);
    int32 Selection() const { return fSelection; }
    virtual void SetFocusTab(int32 tab, bool focused);
    int32 FocusTab() const { return fFocus; }

    // The tabs, the selected one last; returns its frame.
    virtual BRect DrawTabs();
    virtual void DrawBox(BRect selectedTabFrame);
    virtual BRect TabFrame(int32 index) const;

    // Without a tab a new one is made. The tab view owns its tabs; RemoveTab gives the
    // tab (and so its view) back.
    virtual void AddTab(BView* target, BTab* tab = nullptr);
    virtual BTab* RemoveTab(int32 index);
    virtual BTab* TabAt(int32 index) const;
    int32 CountTabs() const { return int32(fTabs.size()); }
    BView* ViewForTab(int32 index) const;
    BView* ContainerView() const { return fContainer; }

    virtual void SetTabWidth(button_width width);
    button_width TabWidth() const { return fTabWidth; }
    virtual void SetTabHeight(float height);
    float TabHeight() const { return fTabHeight; }

private:
    void LayoutContainer();
    float WidthOf(int32 index) const;
    int32 Neighbour(int32 from, int32 direction) const;

    std::vector<BTab*> fTabs;
    BView* fContainer;
    int32 fSelection = -1;
    int32 fFocus = -1;
    button_width fTabWidth;
    float fTabHeight;
};
