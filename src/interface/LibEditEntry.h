// A one-line entry field: never wraps, filters and re-cases what is typed, moves the focus
// on with Tab and Shift+Tab, reports a finished edit with a message and greys itself when
// it is not editable. Subclasses refine input through CheckChar, ValueChanged, SetEditable
// and Validate.
#pragma once

#include "kits/interface/TextView.h"

class LibEditFrame;

// How typed letters are re-cased.
enum FormattedCase {
    kCaseAsTyped = 0,
    kCaseUpper = 1,
    kCaseFirstUpper = 2,
    kCaseWordsUpper = 3,
    kCaseLower = 4,
};

class LibEditEntry : public BTextView {
public:
    LibEditEntry(const BPoint& origin, const float& width, const char* name,
                 unsigned long resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 const float& rightInset = 2);
    LibEditEntry(const BRect& frame, const char* name,
                 unsigned long resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 const float& rightInset = 2);
    virtual ~LibEditEntry();

    void AttachedToWindow() override;
    void KeyDown(const char* bytes, int32 count) override;
    void FrameResized(float width, float height) override;
    void MakeFocus(bool focused = true) override;
    void Show() override;
    void Hide() override;
    virtual bool CheckChar(char& c);
    virtual void ValueChanged();
    virtual void SetEditable(const bool& editable);
    virtual bool Validate();

    void Init();
    void SetMaxChars(const long& count, const char& sizingChar = 'W');
    bool TabToNextControl(BView* from);
    void EscapeFromEdit();
    void PostEditChange();
    void RefreshFrame();
    void SetParent(LibEditFrame* frame);
    void SetFontSize(const float& size);

    void SetEditCommand(const unsigned long& command) { fEditCommand = uint32(command); }
    void SetCase(const FormattedCase& formattedCase) { fCase = formattedCase; }
    void SetSelectAllOnFocus(const bool& on) { fSelectAllOnFocus = on; }
    void SetTabToParent(const bool& on) { fTabToParent = on; }

    void DisallowNumbers();
    void DisallowCharacters();
    void DisallowAllSymbols();

    LibEditFrame* EditFrame() const { return fFrame; }
    bool IsModified() const { return fModified; }
    bool IsShown() const { return fShown; }
    uint32 EditCommand() const { return fEditCommand; }
    FormattedCase Case() const { return fCase; }

private:
    LibEditFrame* fFrame = nullptr;
    bool fShown = true;
    uint32 fEditCommand = 0;
    bool fModified = false;
    bool fTabToParent = false;
    bool fSelectAllOnFocus = false;
    FormattedCase fCase = kCaseAsTyped;
};
