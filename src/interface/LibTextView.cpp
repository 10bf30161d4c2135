/*
 * Extends a text view with reports to its window, file drops and a plain rendering of help pages.
 * Key and focus events go to the base class first and are then posted, unless their command is 0
 * or there is no window. A dragged file is tested by SupportedDropFile twice, on entry to show the
 * outline and on the drop before loading.
 */
#include "interface/LibTextView.h"

#include "foundation/LibStorage.h"
#include "foundation/LibString.h"
#include "help/xmlTag.h"
#include "kits/app/Message.h"
#include "kits/interface/Font.h"
#include "kits/interface/Window.h"
#include "kits/storage/File.h"
#include "kits/storage/MimeType.h"

#include <cstring>

LibTextView::LibTextView(BRect frame, const char* name, const unsigned long& changeCommand,
                         const unsigned long& focusCommand)
    : BTextView(frame, name, BRect(frame.OffsetToCopy(0, 0)).InsetByCopy(3, 3), B_FOLLOW_ALL,
                B_WILL_DRAW | B_FRAME_EVENTS),
      fChangeCommand(uint32(changeCommand)), fFocusCommand(uint32(focusCommand))
{
}

LibTextView::~LibTextView() {}

void LibTextView::KeyDown(const char* bytes, int32 count)
{
    BTextView::KeyDown(bytes, count);
    // Sent after every key, including those that change no text, such as the arrows.
    if (fChangeCommand != 0 && Window() != nullptr)
        Window()->PostMessage(fChangeCommand);
}

void LibTextView::MakeFocus(bool focused)
{
    BTextView::MakeFocus(focused);
    if (fFocusCommand != 0 && Window() != nullptr) {
        BMessage message(fFocusCommand);
        message.AddBool("focus", focused);
        Window()->PostMessage(&message);
    }
}

bool LibTextView::SupportedDropFile(BMessage* message)
{
    entry_ref ref;
    // Only the first file of the message is examined, and its type must be exactly text/plain.
    if (message == nullptr || message->FindRef("refs", &ref) != B_OK)
        return false;
    char type[B_MIME_TYPE_LENGTH] = "";
    if (!LibGetMimeType(ref, type, false))
        return false;
    return std::strcmp(type, "text/plain") == 0;
}

void LibTextView::DrawDropOutline(bool on)
{
    rgb_color previous = HighColor();
    // Erasing means stroking the same rectangle in the background colour.
    SetHighColor(on ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : ViewColor());
    StrokeRect(Bounds());
    SetHighColor(previous);
}

void LibTextView::MessageReceived(BMessage* message)
{
    if (!message->WasDropped()) {
        BTextView::MessageReceived(message);
        return;
    }
    // A drop replaces the text with a plain-text file; anything else dropped is ignored.
    if (!SupportedDropFile(message))
        return;
    entry_ref ref;
    message->FindRef("refs", &ref);
    BFile file(&ref, B_READ_ONLY);
    off_t size = 0;
    // If the file can't be opened or measured, the present text stays.
    if (file.InitCheck() == B_OK && file.GetSize(&size) == B_OK)
        SetText(&file, 0, int32(size));
    // A drop ends the drag inside the view, so the outline drawn on entry has to be erased here.
    DrawDropOutline(false);
}

void LibTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragged)
{
    if (dragged == nullptr) {
        BTextView::MouseMoved(where, transit, dragged);
        return;
    }
    if (transit == B_ENTERED_VIEW && SupportedDropFile(const_cast<BMessage*>(dragged)))
        DrawDropOutline(true);
    else if (transit == B_EXITED_VIEW)
        DrawDropOutline(false);
}

void LibTextView::FrameResized(float width, float height)
{
    BRect text = TextRect();
    text.right = text.left + width;
    text.bottom = text.top + height;
    SetTextRect(text);
}

void LibTextView::SetFontSize(const float& size)
{
    BFont font;
    GetFontAndColor(0, &font);
    font.SetSize(size);
    // The mask limits the change to the size; the rest of the font read at offset 0 is ignored.
    SetFontAndColor(&font, B_FONT_SIZE);
}

LibString LibTextView::XmlText(xmlTag& page)
{
    LibString text(page.Contents());
    long shift = 0;
    LinkList<xmlTag>& children = page.Children();
    for (xmlTag* child = children.First(); child != nullptr; child = children.Next()) {
        // ParentLocation counts from 1 in the page's original contents, and shift is the length
        // inserted so far, so children must come in order of location. With contents "abcd", a BR
        // at 3 gives p = 2 and shift 1; a B at 5 then gives p = 5, the end of "ab\ncd". Children
        // of other names add neither text nor shift.
        int p = int(shift - 1 + child->ParentLocation());
        if (child->Name() == "BR") {
            text.Insert(p, "\n");
            shift += 1;
        } else if (child->Name() == "P") {
            text.Insert(p, "\n\n");
            shift += 2;
        } else if (child->Name() == "B") {
            text.Insert(p, child->Contents());
            shift += child->Contents().Length();
        }
    }
    return text;
}

void LibTextView::SetXml(xmlTag& page)
{
    LibString text = XmlText(page);
    SetText(static_cast<const char*>(text), nullptr);
}
