/*
 * Holds a tab's label, state and owned view, and draws the tab for its owner. Select moves the
 * view into the container it is given and Deselect takes it out without deleting it, so the view
 * survives while other tabs are shown.
 */
#include "kits/interface/Tab.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include <cmath>

BTab::BTab(BView* contents) : fView(contents) {}

BTab::~BTab()
{
    delete fView;
}

const char* BTab::Label() const
{
    if (fHasLabel)
        return fLabel.c_str();
    return fView != nullptr && fView->Name() != nullptr ? fView->Name() : "";
}

void BTab::SetLabel(const char* label)
{
    // Null goes back to the view's name, while an empty string counts as a label and hides that
    // name.
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
}

void BTab::Select(BView* owner)
{
    if (owner != nullptr && fView != nullptr && fView->Parent() != owner) {
        // A view has one parent at a time, so it leaves the old one before it is added here.
        fView->RemoveSelf();
        owner->AddChild(fView);
    }
    fSelected = true;
}

void BTab::Deselect()
{
    if (fView != nullptr)
        fView->RemoveSelf();
    fSelected = false;
}

void BTab::SetEnabled(bool enabled)
{
    fEnabled = enabled;
}

void BTab::SetView(BView* view)
{
    if (view == fView)
        return;
    // The parent must be read before the old view is deleted; the new view then takes its place in
    // that container.
    BView* parent = fView != nullptr ? fView->Parent() : nullptr;
    delete fView;
    fView = view;
    if (parent != nullptr && view != nullptr)
        parent->AddChild(view);
}

void BTab::DrawFocusMark(BView* owner, BRect frame)
{
    float width = owner->StringWidth(Label());
    // The same formula as in DrawLabel, so the line sits under the text: in a frame from 0 to 79,
    // a label 30 wide starts at 25.
    float x = frame.left + std::floor((frame.Width() + 1 - width) / 2);
    look::DrawFocusLine(owner, x, width, look::CenteredBaseline(owner, frame));
}

void BTab::DrawLabel(BView* owner, BRect frame)
{
    owner->PushState();
    float width = owner->StringWidth(Label());
    float x = frame.left + std::floor((frame.Width() + 1 - width) / 2);
    owner->SetHighColor(fEnabled ? ui_color(B_CONTROL_TEXT_COLOR)
                                 : tint_color(owner->ViewColor(), B_DISABLED_LABEL_TINT));
    owner->DrawString(Label(), BPoint(x, look::CenteredBaseline(owner, frame)));
    owner->PopState();
}

void BTab::DrawTab(BView* owner, BRect frame, tab_position position, bool)
{
    uint32 flags = fEnabled ? uint32(look::kEnabled) : 0;
    if (position == B_TAB_FRONT)
        flags |= look::kMarked;
    look::DrawTab(owner, frame, nullptr, flags);
    DrawLabel(owner, frame);
    // The mark needs all three: this tab has the focus, the owner has the keyboard focus and its
    // window is active.
    if (fFocus && owner->IsFocus() && owner->Window() != nullptr && owner->Window()->IsActive())
        DrawFocusMark(owner, frame);
}
