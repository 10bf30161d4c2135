/*
 * Posts the new tab's index to the window each time a tab is selected, provided a message code has
 * been set and the view is attached.
 */
#include "interface/LibTabView.h"

#include "kits/app/Message.h"
#include "kits/interface/Window.h"

LibTabView::LibTabView(BRect frame, const char* name, button_width width,
                       unsigned long resizingMode)
    : BTabView(frame, name, width, uint32(resizingMode),
               B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS |
                   B_NAVIGABLE)
{
}

LibTabView::~LibTabView() {}

void LibTabView::FrameResized(float width, float height)
{
    BTabView::FrameResized(width, height);
}

void LibTabView::Select(int32 index)
{
    // Code 0 means no report. The message is posted before the base class switches, so the index
    // comes from the argument, not from the view's current selection.
    if (fTabSelection != 0 && Window() != nullptr) {
        BMessage message(fTabSelection);
        message.AddInt32("tab", index);
        Window()->PostMessage(&message);
    }
    BTabView::Select(index);
}
