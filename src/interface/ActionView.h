// The strip of evenly spaced push buttons along the bottom or the right edge of a dialog,
// set off from the content by an etched line.
#pragma once

#include "kits/interface/View.h"

class ActionView : public BView {
public:
    // count and size are at most 127; only their low eight bits are kept.
    ActionView(BRect frame, const char* name, const short& count, const short& size,
               orientation posture);
    virtual ~ActionView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;

    // Adds the index-th button (0 for the first), sending a message with what when pressed.
    void CreateButton(const short& index, const char* name, const char* label, const uint32& what);
    BView* ButtonAt(const int& index) const;
    // A name that is not a button of the strip changes nothing.
    void SetLabel(const char* name, const char* label);
    void SetEnabled(const char* name, const bool& enabled);
    // The last button of the laid-out strip becomes the window's default button.
    void MakeDefault();

    int8 ButtonCount() const { return fCount; }
    orientation Orientation() const { return fOrientation; }
    int8 ButtonSize() const { return fSize; }

private:
    int8 fCount;
    orientation fOrientation;
    int8 fSize;
};
