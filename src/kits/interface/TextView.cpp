// BTextView: construction and hooks, the clipboard and messages, settings. The text and
// its editing are in TextViewText.cpp, styles in TextViewStyles.cpp, layout, geometry and
// drawing in TextViewLayout.cpp, the selection, the mouse, the keyboard and scrolling in
// TextViewInput.cpp.
#include "kits/interface/TextView.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/TextViewChars.h"
#include "kits/interface/display/DisplayServer.h"

#include <algorithm>
#include <cstring>

using namespace textview;

// -- Construction and hooks --------------------------------------------------------------

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    Init(nullptr, nullptr);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    Init(font, color);
}

// Both constructors end here. The first run, at offset 0, gives even an empty text a style, and it
// is in place before Layout builds the lines.
void BTextView::Init(const BFont* font, const rgb_color* color)
{
    if (font != nullptr)
        BView::SetFont(font);
    // Read back from the view, so the run gets a complete font whether or not the caller passed
    // one.
    BFont initial;
    GetFont(&initial);
    fRuns.push_back(Run{0, Style{initial, color != nullptr ? *color : make_color(0, 0, 0)}});
    SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
    Layout();
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
    SetLowColor(ViewColor());
    UpdateScrollBars();
}

void BTextView::TargetedByScrollView(BScrollView* scrollView)
{
    // Kept so that MakeFocus can highlight the border around the text view.
    fScrollView = scrollView;
    UpdateScrollBars();
}

void BTextView::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    BView::MakeFocus(focus);
    // A change of focus restarts the blink at its visible phase.
    fCaretOn = true;
    if (fScrollView != nullptr)
        fScrollView->SetBorderHighlighted(focus);
    Invalidate();
}

void BTextView::WindowActivated(bool)
{
    Invalidate();
}

void BTextView::Pulse()
{
    // The caret blinks when the view asks for pulses.
    if (!ShowsCaret() && fCaretOn)
        return;
    // A caret that should not show is turned on again if it was in its off phase and then left
    // alone, so it is ready the moment it may show.
    fCaretOn = !fCaretOn;
    Invalidate(CaretRect());
}

void BTextView::FrameResized(float, float)
{
    // The text rectangle stays as it was, so the lines stand; only the visible size that the bars
    // measure has changed.
    UpdateScrollBars();
    Invalidate();
}

// The width is simply the present one. The height is the laid-out text plus the insets above and
// below the text rectangle: with bounds 100 high, a rectangle from 5 to 95 and 40 of text it is 5
// + 40 + 5 = 50.
void BTextView::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = Bounds().Width();
    if (height != nullptr)
        *height = fTextRect.top + TextHeight(0, CountLines() - 1) +
                  (Bounds().Height() - fTextRect.bottom);
}

// -- The clipboard and messages ----------------------------------------------------------

void BTextView::Copy()
{
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start < end && fSelectable && !fTypingHidden)
        display::DisplayServer::Get().SetClipboardText(
            fText.substr(size_t(start), size_t(end - start)));
}

void BTextView::Cut()
{
    // With typing hidden Copy puts nothing on the clipboard, so deleting here would lose the text.
    if (!fEditable || fTypingHidden)
        return;
    int32 start = std::min(fAnchor, fCaret), end = std::max(fAnchor, fCaret);
    if (start == end)
        return;
    // Copy reads the selection out of fText, so it has to run before the deletion.
    Copy();
    DeleteText(start, end);
    SetSelection(start, start, true);
}

void BTextView::Paste()
{
    if (!fEditable)
        return;
    std::string text = display::DisplayServer::Get().ClipboardText();
    // Refused characters are dropped first. If none remain the selection is left alone instead of
    // being replaced by nothing.
    std::string kept = Filtered(text.c_str(), int32(text.size()));
    if (!kept.empty())
        ReplaceSelection(kept.c_str(), int32(kept.size()), false);
}

void BTextView::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case B_CUT:
        Cut();
        return;
    case B_COPY:
        Copy();
        return;
    case B_PASTE:
        Paste();
        return;
    case B_SELECT_ALL:
        if (fSelectable)
            SelectAll();
        return;
    default:
        BView::MessageReceived(message);
    }
}

// -- Settings ----------------------------------------------------------------------------

void BTextView::SetTextRect(BRect rect)
{
    fTextRect = rect;
    Changed();
}

void BTextView::SetStylable(bool stylable)
{
    fStylable = stylable;
    if (!stylable && fRuns.size() > 1) {
        // The run at offset 0 survives, so the whole text takes on the style of its beginning.
        fRuns.resize(1);
        Changed();
    }
}

void BTextView::SetTabWidth(float width)
{
    fTabWidth = std::max(0.0f, width);
    Changed();
}

void BTextView::MakeSelectable(bool selectable)
{
    fSelectable = selectable;
    Invalidate();
}

void BTextView::MakeEditable(bool editable)
{
    fEditable = editable;
    Invalidate();
}

void BTextView::SetWordWrap(bool wrap)
{
    fWordWrap = wrap;
    Changed();
}

// Text that is already too long is shortened from its end, at a character boundary. With "aé" (3
// bytes) and a limit of 2, the byte at 2 continues the "é", so the cut moves back to 1 and only
// "a" remains.
void BTextView::SetMaxBytes(int32 max)
{
    fMaxBytes = std::max(int32(0), max);
    if (TextLength() > fMaxBytes) {
        int32 cut = fMaxBytes;
        while (cut > 0 && IsContinuation(fText[cut]))
            cut--;
        DeleteText(cut, TextLength());
    }
}

void BTextView::DisallowChar(uint32 character)
{
    // Only text typed or pasted later is affected; the character stays where the text already has
    // it.
    fDisallowed.insert(character);
}

void BTextView::AllowChar(uint32 character)
{
    fDisallowed.erase(character);
}

void BTextView::SetAlignment(alignment flag)
{
    fAlignment = flag;
    // Alignment shifts whole lines without changing their breaks or widths, so a redraw is enough.
    Invalidate();
}

void BTextView::HideTyping(bool enabled)
{
    fTypingHidden = enabled;
    // Asterisks have other widths than the characters they stand for, so the layout changes along
    // with the look.
    Changed();
}

void BTextView::MakeResizable(bool resize, BView*)
{
    fResizable = resize;
}
