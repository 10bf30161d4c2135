// A line of blue text that opens a web or mail link when clicked; it turns red while
// pressed and magenta once visited.
#pragma once

#include "foundation/LibString.h"
#include "kits/interface/StringView.h"

// The kind of link a WebLinkStringView opens: 2 a web page, anything else a mail address.
inline constexpr int kWebLinkKind = 2;
inline constexpr int kEmailLinkKind = 1;

class WebLinkStringView : public BStringView {
public:
    WebLinkStringView(BRect frame, const char* name, const char* text, const char* link,
                      const int& kind, const long& fontSize,
                      unsigned long resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                      unsigned long flags = B_WILL_DRAW);
    virtual ~WebLinkStringView();

    void MouseDown(BPoint where) override;

    const LibString& Link() const { return fLink; }
    int32 Kind() const { return fKind; }

private:
    int32 fKind;
    LibString fLink;
};
