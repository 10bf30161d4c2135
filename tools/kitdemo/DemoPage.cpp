/*
 * Gives a page the panel background and, on request, logs the screen frames of the views it has
 * named.
 */
#include "DemoPage.h"

#include "DemoLog.h"

DemoPage::DemoPage(BRect frame, const char* name)
    : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

void DemoPage::Report()
{
    // Names are looked up at this moment, and one without a view is skipped silently.
    for (const std::string& name : fReported)
        if (BView* view = FindView(name.c_str()))
            LogFrame(name.c_str(), view->ConvertToScreen(view->Bounds()));
}
