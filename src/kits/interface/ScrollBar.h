// A scroll bar: a value between a minimum and a maximum that scrolls its target view (its
// bounds' top for a vertical bar, left for a horizontal one). The arrows step by the small
// step and repeat while held; a press in the trough pages by the large step towards the
// pointer; the thumb can be dragged, and its length shows the proportion of the content
// in view. The wheel scrolls by three small steps a notch. A bar whose range is empty
// shows no thumb and takes no clicks.
#pragma once

#include "kits/interface/View.h"

#include <memory>
#include <string>

class AutoRepeat;

inline constexpr float B_V_SCROLL_BAR_WIDTH = 14;
inline constexpr float B_H_SCROLL_BAR_HEIGHT = 14;

class BScrollBar : public BView {
public:
    BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
               orientation direction);
    virtual ~BScrollBar();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MessageReceived(BMessage* message) override;
    void DetachedFromWindow() override;
    void GetPreferredSize(float* width, float* height) override;

    // Kept within the range; the target scrolls there.
    void SetValue(float value);
    float Value() const { return fValue; }
    // The default scrolls the target.
    virtual void ValueChanged(float newValue);
    // The part of the content in view, 0 to 1; 0 draws a thumb of a fixed size.
    void SetProportion(float proportion);
    float Proportion() const { return fProportion; }
    void SetRange(float min, float max);
    void GetRange(float* min, float* max) const;
    void SetSteps(float smallStep, float largeStep);
    void GetSteps(float* smallStep, float* largeStep) const;
    void SetTarget(BView* target);
    // The view of that name in the window, looked up when the bar is attached.
    void SetTarget(const char* targetName);
    BView* Target() const { return fTarget; }
    orientation Orientation() const { return fOrientation; }

private:
    friend class BView;

    // The target scrolled by itself: the bar follows without scrolling it back.
    void TargetScrolled(float value);
    void ScrollByWheel(float notches);
    BRect Trough() const;
    BRect ThumbFrame() const;
    int32 PartAt(BPoint where) const;
    // One step of the part held down; false when the thumb has reached the pointer.
    bool StepHeldPart();
    bool CanScroll() const { return fMax > fMin; }

    float fMin;
    float fMax;
    float fValue;
    float fProportion = 0;
    float fSmallStep = 1;
    float fLargeStep = 10;
    orientation fOrientation;
    BView* fTarget = nullptr;
    std::string fTargetName;
    bool fFollowingTarget = false;

    int32 fPressed = 0;
    BPoint fPointer;
    BPoint fDragStart;
    float fDragValue = 0;
    std::unique_ptr<AutoRepeat> fRepeat;
};
