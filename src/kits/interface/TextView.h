// A text view: text laid out in lines within its text rectangle, wrapped at words when
// asked, in one font and colour.
//
// FIXME: this is the read-only core the alerts need; editing, selection, styles and
// scrolling come with the full text view.
#pragma once

#include "kits/interface/View.h"

#include <string>
#include <vector>

class BTextView : public BView {
public:
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
              const rgb_color* color, uint32 resizingMode, uint32 flags);
    virtual ~BTextView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float width, float height) override;
    void GetPreferredSize(float* width, float* height) override;

    void SetText(const char* text);
    void SetText(const char* text, int32 length);
    const char* Text() const { return fText.c_str(); }
    int32 TextLength() const { return static_cast<int32>(fText.size()); }

    void SetTextRect(BRect rect);
    BRect TextRect() const { return fTextRect; }
    void SetFontAndColor(const BFont* font, uint32 mask = B_FONT_ALL,
                         const rgb_color* color = nullptr);
    void GetFontAndColor(BFont* font, rgb_color* color) const;
    void SetAlignment(alignment flag);
    alignment Alignment() const { return fAlignment; }
    void SetWordWrap(bool wrap);
    bool DoesWordWrap() const { return fWordWrap; }
    void MakeEditable(bool editable = true) { fEditable = editable; }
    bool IsEditable() const { return fEditable; }
    void MakeSelectable(bool selectable = true) { fSelectable = selectable; }
    bool IsSelectable() const { return fSelectable; }
    void SetStylable(bool stylable) { fStylable = stylable; }
    bool IsStylable() const { return fStylable; }

    // Lines as laid out at the current text rectangle.
    int32 CountLines() const;
    float LineHeight(int32 line = 0) const;
    float TextHeight(int32 startLine, int32 endLine) const;

private:
    void Layout();

    std::string fText;
    BRect fTextRect;
    rgb_color fTextColor = {0, 0, 0, 255};
    alignment fAlignment = B_ALIGN_LEFT;
    bool fWordWrap = true;
    bool fEditable = true;
    bool fSelectable = true;
    bool fStylable = false;
    // Start offset and length of each line.
    std::vector<std::pair<int32, int32>> fLines;
};
