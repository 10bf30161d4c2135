// A text view that reports keystrokes and focus changes with messages, takes plain-text
// files dropped on it, and shows help pages.
#pragma once

#include "foundation/LibString.h"
#include "kits/interface/TextView.h"

class xmlTag;

class LibTextView : public BTextView {
public:
    LibTextView(BRect frame, const char* name, const unsigned long& changeCommand = 0,
                const unsigned long& focusCommand = 0);
    virtual ~LibTextView();

    void MessageReceived(BMessage* message) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
    void KeyDown(const char* bytes, int32 count) override;
    void FrameResized(float width, float height) override;
    void MakeFocus(bool focused = true) override;

    bool SupportedDropFile(BMessage* message);
    void SetFontSize(const float& size);
    // The page's text with its line breaks and paragraphs, without styles.
    void SetXml(xmlTag& page);

    // The text SetXml shows for a page.
    static LibString XmlText(xmlTag& page);

private:
    void DrawDropOutline(bool on);

    uint32 fChangeCommand;
    uint32 fFocusCommand;
};
