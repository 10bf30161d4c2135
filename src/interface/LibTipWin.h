// The one floating, borderless pale-yellow window that shows a tool tip.
#pragma once

#include "interface/LibWindow.h"

class LibTipString;

class LibTipWin : public LibWindow {
public:
    LibTipWin();
    virtual ~LibTipWin();

    void WindowActivated(bool active) override;
    void Hide() override;

    // Sets the text and sizes the window to it: one line when width is below 1, else
    // wrapped at width pixels.
    void SetText(const char* text, const long& width);
    void PopTo(const BPoint& where, const int& number);

    LibTipString* TextView() const { return fText; }
    int32 Number() const { return fNumber; }

private:
    friend class LibTipManager;
    int32 fNumber = 0;
    LibTipString* fText;
};
