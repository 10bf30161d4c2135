// A text view: text laid out in lines within its text rectangle (wrapped at words when
// asked), editable or not, selectable or not, in one style or, when stylable, in runs of
// fonts and colours.
//
// Editing: typing replaces the selection; the arrows (Ctrl for words), Home and End (Ctrl
// for the whole text), Page Up and Page Down move the caret, with Shift they extend the
// selection; Backspace and Delete delete; Enter inserts a line break and Tab a tab (Shift
// and Ctrl with Tab move the focus instead; an owner that wants other keys overrides
// KeyDown). Ctrl+A, C, X and V select all, copy, cut and paste through the desktop's
// clipboard (B_SELECT_ALL, B_COPY, B_CUT and B_PASTE do the same). The mouse places the
// caret, drags a selection, selects a word with a double click and a line with a triple.
//
// Limits: SetMaxBytes caps the text's length in bytes wherever text comes in (typing,
// pasting, Insert, SetText), cutting inserted text at a character boundary; characters
// refused with DisallowChar cannot be typed or pasted. Every change of the text goes
// through InsertText and DeleteText, which subclasses may watch.
//
// In a scroll view the text view keeps the bars' ranges and keeps the caret in view.
#pragma once

#include "kits/interface/View.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BFile;

struct text_run {
    int32 offset;
    BFont font;
    rgb_color color;
};

struct text_run_array {
    int32 count;
    text_run runs[1];
};

class BTextView : public BView {
public:
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
              const rgb_color* color, uint32 resizingMode, uint32 flags);
    virtual ~BTextView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void Pulse() override;
    void FrameResized(float width, float height) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;
    void MessageReceived(BMessage* message) override;
    void GetPreferredSize(float* width, float* height) override;
    void TargetedByScrollView(BScrollView* scrollView) override;

    // The text. SetText leaves the caret at the start.
    void SetText(const char* text, const text_run_array* runs = nullptr);
    void SetText(const char* text, int32 length, const text_run_array* runs = nullptr);
    // length bytes of the file from offset.
    void SetText(BFile* file, int32 offset, int32 length, const text_run_array* runs = nullptr);
    // At the start of the selection (which moves along with the text after it).
    void Insert(const char* text, const text_run_array* runs = nullptr);
    void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
    void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = nullptr);
    // The selection, or the bytes from start to end.
    void Delete();
    void Delete(int32 startOffset, int32 endOffset);
    const char* Text() const { return fText.c_str(); }
    int32 TextLength() const { return int32(fText.size()); }
    void GetText(int32 offset, int32 length, char* buffer) const;
    uint8 ByteAt(int32 offset) const;

    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    // Deletes the selection.
    void Clear();

    virtual void Select(int32 startOffset, int32 endOffset);
    void SelectAll();
    void GetSelection(int32* startOffset, int32* endOffset) const;

    // Not stylable: the whole text. Stylable: the selection, or the text typed next when
    // nothing is selected.
    void SetFontAndColor(const BFont* font, uint32 mask = B_FONT_ALL,
                         const rgb_color* color = nullptr);
    void SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
                         uint32 mask = B_FONT_ALL, const rgb_color* color = nullptr);
    void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = nullptr) const;
    // The selection's: the properties (B_FONT_*) and whether the colour are the same all
    // through it.
    void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr,
                         bool* sameColor = nullptr) const;
    void SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs);
    // The runs of that part of the text, offsets from its start; free with FreeRunArray.
    text_run_array* RunArray(int32 startOffset, int32 endOffset, int32* length = nullptr) const;
    static text_run_array* AllocRunArray(int32 entryCount, int32* outSize = nullptr);
    static void FreeRunArray(text_run_array* array);

    // Lines as laid out at the current text rectangle; there is always at least one.
    int32 CountLines() const { return int32(fLines.size()); }
    int32 CurrentLine() const;
    void GoToLine(int32 lineIndex);
    int32 LineAt(int32 offset) const;
    int32 LineAt(BPoint point) const;
    // The top left of the character at offset, and its line's height.
    BPoint PointAt(int32 offset, float* height = nullptr) const;
    int32 OffsetAt(BPoint point) const;
    int32 OffsetAt(int32 line) const;
    virtual void FindWord(int32 offset, int32* startOffset, int32* endOffset);
    // Whether a line may break before offset; the default allows it after a space or tab.
    virtual bool CanEndLine(int32 offset);
    float LineWidth(int32 lineIndex = 0) const;
    float LineHeight(int32 lineIndex = 0) const;
    float TextHeight(int32 startLine, int32 endLine) const;
    void GetTextRegion(int32 startOffset, int32 endOffset, BRegion* outRegion) const;
    virtual void ScrollToOffset(int32 offset);
    void ScrollToSelection();
    // Redraws that part of the text.
    void Highlight(int32 startOffset, int32 endOffset);

    void SetTextRect(BRect rect);
    BRect TextRect() const { return fTextRect; }
    void SetStylable(bool stylable);
    bool IsStylable() const { return fStylable; }
    void SetTabWidth(float width);
    float TabWidth() const { return fTabWidth; }
    void MakeSelectable(bool selectable = true);
    bool IsSelectable() const { return fSelectable; }
    void MakeEditable(bool editable = true);
    bool IsEditable() const { return fEditable; }
    void SetWordWrap(bool wrap);
    bool DoesWordWrap() const { return fWordWrap; }
    void SetMaxBytes(int32 max);
    int32 MaxBytes() const { return fMaxBytes; }
    void DisallowChar(uint32 character);
    void AllowChar(uint32 character);
    void SetAlignment(alignment flag);
    alignment Alignment() const { return fAlignment; }
    void SetAutoindent(bool on) { fAutoindent = on; }
    bool DoesAutoindent() const { return fAutoindent; }
    void SetColorSpace(color_space space) { fColorSpace = space; }
    color_space ColorSpace() const { return fColorSpace; }
    void MakeResizable(bool resize, BView* resizeView = nullptr);
    bool IsResizable() const { return fResizable; }
    // FIXME: undo is remembered as a setting only; nothing is undone.
    void SetDoesUndo(bool undo) { fDoesUndo = undo; }
    bool DoesUndo() const { return fDoesUndo; }
    // For secrets: every character shows as "*", and nothing can be copied or cut out.
    void HideTyping(bool enabled);
    bool IsTypingHidden() const { return fTypingHidden; }

protected:
    // Every insertion and deletion of text passes through these two; the defaults do the
    // work (InsertText keeps MaxBytes, shortening the text at a character boundary).
    virtual void InsertText(const char* text, int32 length, int32 offset,
                            const text_run_array* runs);
    virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
    struct Style {
        BFont font;
        rgb_color color;
        bool operator==(const Style& other) const
        {
            return font == other.font && color == other.color;
        }
    };
    struct Run {
        int32 offset;
        Style style;
    };
    struct Line {
        int32 offset;
        float top;
        float ascent;
        float height;
        float width;
    };
    enum class Unit { kCharacter, kWord, kLine };

    void Init(const BFont* font, const rgb_color* color);

    // Layout: lines and the x of every byte within its line.
    void Layout();
    void Changed();
    float Indent(const Line& line) const;
    int32 LineEnd(int32 line, bool forCaret) const;
    float CharacterWidth(int32 offset, int32 length, std::vector<std::pair<uint32, float>>& cache,
                         int32 run);

    // Styles.
    int32 RunAt(int32 offset) const;
    const Style& StyleAt(int32 offset) const;
    void ApplyStyle(int32 start, int32 end, const Style& style, uint32 mask, bool colour);
    void SplitRunAt(int32 offset);
    void MergeRuns();
    void ApplyRunArray(int32 offset, int32 length, const text_run_array* runs);

    // Text.
    int32 NextBoundary(int32 offset) const;
    int32 PreviousBoundary(int32 offset) const;
    int32 WordBoundary(int32 offset, int32 direction) const;
    bool IsAllowed(const char* text, int32 length) const;
    // The text without the refused characters.
    std::string Filtered(const char* text, int32 length) const;
    // The selection is replaced by text the user gave: typed (whole, or not at all) or
    // pasted (as much as fits).
    void ReplaceSelection(const char* text, int32 length, bool whole);

    // Selection and caret.
    void SetSelection(int32 anchor, int32 caret, bool scroll);
    void MoveCaret(char key, bool extend, bool byWord);
    void InvalidateRange(int32 start, int32 end);
    BRect CaretRect() const;
    bool ShowsCaret() const;
    // The word or line (by the tracking unit) around offset.
    void UnitAt(int32 offset, int32* start, int32* end);
    void ExtendTo(int32 offset);

    // Scrolling.
    void UpdateScrollBars();

    std::string fText;
    std::vector<Run> fRuns;
    std::optional<Style> fTypingStyle;
    std::vector<Line> fLines;
    std::vector<float> fX;
    BRect fTextRect;
    int32 fAnchor = 0;
    int32 fCaret = 0;
    // Where vertical caret moves aim, while they follow one another.
    float fGoalX = -1;
    bool fCaretOn = true;

    bool fEditable = true;
    bool fSelectable = true;
    bool fStylable = false;
    bool fWordWrap = true;
    bool fAutoindent = false;
    bool fResizable = false;
    bool fDoesUndo = false;
    bool fTypingHidden = false;
    alignment fAlignment = B_ALIGN_LEFT;
    color_space fColorSpace = B_RGB32;
    float fTabWidth = 28;
    int32 fMaxBytes = INT32_MAX;
    std::set<uint32> fDisallowed;
    BScrollView* fScrollView = nullptr;

    // A mouse selection under way: what it grows by and the part it started on.
    bool fTracking = false;
    Unit fTrackUnit = Unit::kCharacter;
    int32 fTrackStart = 0;
    int32 fTrackEnd = 0;
};
