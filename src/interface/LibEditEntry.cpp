/*
 * Turns a text view into a single-line field with its own key handling. KeyDown deals with Tab,
 * Enter and Escape itself; other keys are re-cased, offered to CheckChar, passed to BTextView and
 * followed by ValueChanged. Typing sets fModified, and losing the focus validates the text and
 * posts the edit command if one is set. When a LibEditFrame is linked through SetParent, showing,
 * hiding, focus and editability are passed on to it as well.
 */
#include "interface/LibEditEntry.h"

#include "interface/LibEditFrame.h"
#include "kits/app/Message.h"
#include "kits/interface/Font.h"
#include "kits/interface/Window.h"

#include <string>

namespace {

// B_NAVIGABLE makes the entry a stop for the Tab search below, and B_FRAME_EVENTS is what gets
// FrameResized called.
constexpr uint32 kEntryFlags = B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS;

bool CanTakeFocus(const BView* view)
{
    return !view->IsHidden(nullptr) && (view->Flags() & B_NAVIGABLE) != 0;
}

// The children a view steps through: its parent's, or the window's for a view at the top.
struct Siblings {
    BView* parent = nullptr;
    BWindow* window = nullptr;

    int32 Count() const
    {
        return parent != nullptr ? parent->CountChildren() : window->CountChildren();
    }
    BView* At(int32 i) const { return parent != nullptr ? parent->ChildAt(i) : window->ChildAt(i); }
    int32 IndexOf(const BView* view) const
    {
        for (int32 i = 0; i < Count(); i++)
            if (At(i) == view)
                return i;
        return -1;
    }
};

BView* SearchFrom(BView* view, bool forward);

// Depth first in the direction: each child, then what it holds.
BView* SearchChildren(BView* view, bool forward)
{
    // Going backward reverses the order: with three children the indexes visited are 2, 1, 0.
    int32 count = view->CountChildren();
    for (int32 k = 0; k < count; k++)
        if (BView* found = SearchFrom(view->ChildAt(forward ? k : count - 1 - k), forward))
            return found;
    return nullptr;
}

BView* SearchFrom(BView* view, bool forward)
{
    // The view is tested before its contents in both directions, so a container that can take the
    // focus wins over the controls inside it.
    if (CanTakeFocus(view))
        return view;
    return SearchChildren(view, forward);
}

} // namespace

LibEditEntry::LibEditEntry(const BPoint& origin, const float& width, const char* name,
                           unsigned long resizingMode, const float& rightInset)
    : BTextView(BRect(origin.x, origin.y, origin.x + width, origin.y + 16), name,
                BRect(1, 1, width - rightInset, 14), uint32(resizingMode), kEntryFlags)
{
    Init();
}

LibEditEntry::LibEditEntry(const BRect& frame, const char* name, unsigned long resizingMode,
                           const float& rightInset)
    : BTextView(frame, name, BRect(1, -2, frame.Width() - rightInset, frame.Height() - 4),
                uint32(resizingMode), kEntryFlags)
{
    Init();
}

LibEditEntry::~LibEditEntry() {}

// Sets every field back to its default, so a later call also forgets the frame, the case rule and
// the edit command, and these must then be set again.
void LibEditEntry::Init()
{
    SetWordWrap(false);
    DisallowChar(B_DELETE);
    SetFontSize(12);
    fFrame = nullptr;
    fShown = true;
    fEditCommand = 0;
    fModified = false;
    fTabToParent = false;
    fSelectAllOnFocus = false;
    fCase = kCaseAsTyped;
}

void LibEditEntry::AttachedToWindow() {}

void LibEditEntry::SetFontSize(const float& size)
{
    BFont font;
    GetFontAndColor(0, &font);
    font.SetSize(size);
    // The mask applies the size alone and leaves the font's family and style as they were.
    SetFontAndColor(&font, B_FONT_SIZE);
}

// Limits the text to count bytes, so characters that take several UTF-8 bytes use up more of it.
// The text rectangle is widened when the view is narrower than count copies of sizingChar: 8 and
// 'W' measure "WWWWWWWW".
void LibEditEntry::SetMaxChars(const long& count, const char& sizingChar)
{
    SetMaxBytes(int32(count));
    BFont font;
    GetFontAndColor(0, &font);
    float width = font.StringWidth(std::string(size_t(count > 0 ? count : 0), sizingChar).c_str());
    if (Bounds().Width() < width) {
        BRect text = TextRect();
        text.right = text.left + width;
        SetTextRect(text);
    }
}

void LibEditEntry::SetEditable(const bool& editable)
{
    MakeEditable(editable);
    MakeSelectable(editable);
    // A field that can no longer be edited gives the focus away, if another control will take it.
    if (!editable && IsFocus())
        TabToNextControl(this);
    BFont font;
    rgb_color colour = {0, 0, 0, 255};
    GetFontAndColor(0, &font, &colour);
    // Editable text is black, read-only text is grey at level 100 in all three channels.
    uint8 level = editable ? 0 : 100;
    colour.red = colour.green = colour.blue = level;
    // A font mode of 0 changes no font attribute, so the existing text takes on the colour alone.
    SetFontAndColor(0, TextLength(), &font, 0, &colour);
    // Text typed later takes the same colour.
    SetFontAndColor(&font, 0, &colour);
    if (fFrame != nullptr)
        fFrame->SetEditable(editable);
    Invalidate();
}

void LibEditEntry::Show()
{
    // BView counts nested Show and Hide calls. The flag lets through just the calls that change
    // the state, so two Hides need one Show.
    if (fShown)
        return;
    // The entry is a child of its frame, so showing or hiding the frame takes the entry, box and
    // label together.
    if (fFrame != nullptr)
        fFrame->Show();
    else
        BTextView::Show();
    fShown = true;
}

void LibEditEntry::Hide()
{
    if (!fShown)
        return;
    if (fFrame != nullptr)
        fFrame->Hide();
    else
        BTextView::Hide();
    fShown = false;
}

void LibEditEntry::MakeFocus(bool focused)
{
    if (fFrame != nullptr)
        fFrame->FocusChange(focused);
    BTextView::MakeFocus(focused);
    if (!focused) {
        // Validate runs for a modified field even when there is no edit command, and the command
        // is posted if the text passes.
        if (fModified && Validate() && fEditCommand != 0)
            PostEditChange();
    } else if (fSelectAllOnFocus) {
        SelectAll();
    }
    // Cleared on gaining as well as on losing the focus, so a visit without a key press posts
    // nothing.
    fModified = false;
}

void LibEditEntry::KeyDown(const char* bytes, int32 count)
{
    if (bytes == nullptr || count <= 0)
        return;
    switch (bytes[0]) {
    case B_FUNCTION_KEY:
        return;
    case B_TAB:
        // Text that fails validation keeps the focus and is selected, ready to be typed over.
        if (Validate())
            TabToNextControl(this);
        else
            SelectAll();
        return;
    case B_ENTER:
        // Enter validates and selects the text but keeps the focus. No line break reaches the text
        // and no edit command is posted here.
        Validate();
        SelectAll();
        return;
    case B_ESCAPE:
        EscapeFromEdit();
        return;
    default:
        break;
    }
    // A copy is needed because the incoming bytes are const and the first one may be changed
    // below.
    std::string key(bytes, size_t(count));
    char& first = key[0];
    int32 start = 0, end = 0;
    GetSelection(&start, &end);
    bool lower = first >= 'a' && first <= 'z';
    bool raise = false;
    switch (fCase) {
    case kCaseUpper:
        raise = true;
        break;
    case kCaseFirstUpper:
        raise = start == 0;
        break;
    case kCaseWordsUpper:
        // In "new york" the y is typed at offset 4 and the byte at 3 is a space, so it becomes Y.
        raise = start == 0 || ByteAt(start - 1) == ' ';
        break;
    case kCaseLower:
        if (first >= 'A' && first <= 'Z')
            first = char(first - 'A' + 'a');
        break;
    default:
        break;
    }
    // The case rules touch ASCII letters only; the first byte of a multi-byte character passes
    // unchanged.
    if (raise && lower)
        first = char(first - 'a' + 'A');
    // CheckChar runs after re-casing and gets a reference, so a subclass may replace the byte as
    // well as refuse it. Backspace and the arrow keys come through here too.
    if (!CheckChar(first))
        return;
    fModified = true;
    BTextView::KeyDown(key.data(), int32(key.size()));
    ValueChanged();
}

void LibEditEntry::FrameResized(float width, float height)
{
    SetTextRect(BRect(1, -2, width - 2, height - 4));
}

bool LibEditEntry::CheckChar(char&)
{
    return true;
}

void LibEditEntry::ValueChanged() {}

bool LibEditEntry::Validate()
{
    return true;
}

// Moves the focus to the next control, or the previous one with Shift held. It looks through the
// later siblings and what they hold, climbs a level when they run out, and finally wraps round the
// window. The result is false when from is null or in no window, or when no view can take the
// focus.
bool LibEditEntry::TabToNextControl(BView* from)
{
    if (from == nullptr || from->Window() == nullptr)
        return false;
    const bool forward = (modifiers() & B_SHIFT_KEY) == 0;
    BWindow* window = from->Window();
    BView* current = from;
    // The search climbs while the view has a parent; the window's own children have the
    // window's top as theirs.
    while (current != nullptr) {
        Siblings siblings{current->Parent(), window};
        if (fTabToParent && siblings.parent != nullptr) {
            const char tab = B_TAB;
            siblings.parent->KeyDown(&tab, 1);
        }
        int32 index = siblings.IndexOf(current);
        int32 next = index + (forward ? 1 : -1);
        // With three children, going forward from index 2 gives 3, which is past the end, so the
        // search climbs. At the window's top the parent is null and the loop ends.
        if (index < 0 || next < 0 || next >= siblings.Count()) {
            current = siblings.parent;
            continue;
        }
        BView* sibling = siblings.At(next);
        if (BView* found = SearchFrom(sibling, forward)) {
            found->MakeFocus(true);
            return true;
        }
        // Nothing in that sibling takes the focus, so the search steps on from it at the same
        // level.
        current = sibling;
    }
    // At the top: wrap round to the window's first (or last) control.
    int32 count = window->CountChildren();
    for (int32 k = 0; k < count; k++) {
        BView* child = window->ChildAt(forward ? k : count - 1 - k);
        // The wrap covers the whole window, so it can come back to the starting view when that is
        // the sole stop.
        if (BView* found = SearchFrom(child, forward)) {
            found->MakeFocus(true);
            return true;
        }
    }
    return false;
}

void LibEditEntry::EscapeFromEdit()
{
    if (BView* parent = Parent()) {
        const char escape = B_ESCAPE;
        parent->KeyDown(&escape, 1);
    }
}

void LibEditEntry::PostEditChange()
{
    if (fEditCommand != 0 && Window() != nullptr)
        Window()->PostMessage(fEditCommand);
}

void LibEditEntry::RefreshFrame()
{
    if (fFrame != nullptr)
        fFrame->Invalidate();
}

void LibEditEntry::SetParent(LibEditFrame* frame)
{
    // Stores the link and nothing more; LibEditFrame's constructor adds the entry as a child
    // itself.
    fFrame = frame;
}

void LibEditEntry::DisallowNumbers()
{
    for (char c = '0'; c <= '9'; c++)
        DisallowChar(uint32(c));
}

void LibEditEntry::DisallowCharacters()
{
    for (char c = 'A'; c <= 'Z'; c++) {
        DisallowChar(uint32(c));
        DisallowChar(uint32(c - 'A' + 'a'));
    }
}

void LibEditEntry::DisallowAllSymbols()
{
    // The printable ASCII range starts with the space, so spaces are refused as well.
    for (uint32 c = 32; c <= 126; c++) {
        bool digit = c >= '0' && c <= '9';
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter)
            DisallowChar(c);
    }
}
