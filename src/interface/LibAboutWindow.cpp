/*
 * Builds a box of centred text lines and a link, then fits its width to what they say. The window
 * fills in the name, version and date first, measures all the lines, resizes itself and finally
 * stretches the link. Texts changed later through the view's setters do not resize the window. On
 * closing, the owner is told by a message.
 */
#include "interface/LibAboutWindow.h"

#include "foundation/LibApplication.h"
#include "foundation/LibString.h"
#include "interface/LibGeometry.h"
#include "interface/WebLinkStringView.h"
#include "interface/WebUtils.h"
#include "kits/app/Looper.h"
#include "kits/interface/Font.h"
#include "kits/interface/StringView.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr const char* kMaker = "Kelvaris";
// The first year of the rights notice's span.
constexpr int kFirstYear = 1999;

// The parent must have its view colour before this is called, since the line copies it both as
// background and as the low colour that text edges blend with. The parent owns the line once it is
// added.
BStringView* MakeLine(BView* parent, BRect frame, const char* name, const BFont& font,
                      const char* text = "")
{
    auto* line = new BStringView(frame, name, text, B_FOLLOW_H_CENTER, B_WILL_DRAW);
    line->SetFont(&font);
    line->SetAlignment(B_ALIGN_CENTER);
    parent->AddChild(line);
    line->SetViewColor(parent->ViewColor());
    line->SetLowColor(parent->ViewColor());
    return line;
}

// Works on a copy, because the base fonts are shared by the whole application.
BFont Sized(const BFont* base, float size)
{
    BFont font(base);
    font.SetSize(size);
    return font;
}

int ThisYear()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // The C library counts years from 1900, so 2024 arrives as 124.
    return local.tm_year + 1900;
}

} // namespace

LibAboutView::LibAboutView(BRect frame) : BView(frame, "about_view", B_FOLLOW_ALL, B_WILL_DRAW)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    const float r = frame.Width();
    BFont plain12 = Sized(be_plain_font, 12);
    fAppName = MakeLine(this, BRect(10, 10, r - 10, 45), "app_name", Sized(be_plain_font, 36));
    fVersion = MakeLine(this, BRect(10, 45, r - 10, 60), "version", plain12);
    fReleaseDate = MakeLine(this, BRect(10, 60, r - 10, 75), "rel_date", plain12);
    fCompany =
        MakeLine(this, BRect(10, 77, r - 10, 117), "company", Sized(be_bold_font, 36), kMaker);
    fCompany->SetHighColor(0, 99, 0);

    const char* web = LibMakerWebAddress();
    auto* url = fLink =
        new WebLinkStringView(BRect(20, 115, r - 20, 130), "url", web, web, kWebLinkKind, 12,
                              B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    url->SetAlignment(B_ALIGN_CENTER);
    AddChild(url);
    url->SetViewColor(ViewColor());
    url->SetLowColor(ViewColor());

    LibString rights;
    rights.Formatted("Copyright \xc2\xa9 %d-%d %s. All rights reserved.", kFirstYear, ThisYear(),
                     kMaker);
    fRights =
        MakeLine(this, BRect(10, 135, r - 10, 150), "rights", Sized(be_plain_font, 10), rights);
    LibString email;
    email.Formatted("e-mail: %s", LibMakerSupportEmail());
    fEmail = MakeLine(this, BRect(10, 155, r - 10, 170), "email", plain12, email);
}

LibAboutView::~LibAboutView() {}

void LibAboutView::SetAppName(const char* name)
{
    fAppName->SetText(name);
}

void LibAboutView::SetVersion(const char* version)
{
    LibString line;
    // A null pointer must not reach %s, so it is shown as an empty version.
    line.Formatted("Version: %s", version != nullptr ? version : "");
    fVersion->SetText(line);
}

void LibAboutView::SetReleaseDate(const char* date)
{
    LibString line;
    line.Formatted("%s: %s", "Released", date != nullptr ? date : "");
    fReleaseDate->SetText(line);
}

namespace {

// Measures in the line's own font, since the lines differ in size and weight and their character
// counts say little about width.
float TextWidth(BStringView* line)
{
    BFont font;
    line->GetFont(&font);
    return font.StringWidth(line->Text());
}

} // namespace

float LibAboutView::WidestString()
{
    float widest = 0;
    for (BStringView* line : {fAppName, fVersion, fReleaseDate, fCompany})
        widest = std::max(widest, TextWidth(line));
    return widest;
}

float LibAboutView::NeededWidth()
{
    float width = WidestString() + 20;
    // The margins follow the layout: text lines are inset by 10 on both sides, the link by 20. A
    // widest line of 200 asks for 220, but a link of 190 asks for 230, and the larger wins.
    width = std::max(width, TextWidth(fLink) + 40);
    width = std::max(width, TextWidth(fRights) + 20);
    return std::max(width, TextWidth(fEmail) + 20);
}

// The link keeps its left edge and width when the box is resized, unlike the text lines, which
// follow the centre. A width of 330 gives a link of 290, from 20 to 310; the lower limit of 1
// keeps the width positive in a very narrow box.
void LibAboutView::FitLink()
{
    fLink->MoveTo(20, 115);
    fLink->ResizeTo(std::max(Bounds().Width() - 40, 1.0f), fLink->Bounds().Height());
}

LibAboutWindow::LibAboutWindow(BLooper* owner, const char* appName, const char* releaseDate)
    : LibWindow(LibRect(100, 50, 330, 175), "AboutWindow", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE,
                B_CURRENT_WORKSPACE),
      fOwner(owner)
{
    LibString title;
    title.Formatted("%s %s", "About", appName != nullptr ? appName : "");
    SetTitle(title);
    Lock();
    fView = new LibAboutView(Bounds());
    AddChild(fView);
    fView->SetAppName(appName != nullptr ? appName : "");
    LibString version = LibGetAppVersion(nullptr);
    fView->SetVersion(version);
    fView->SetReleaseDate(releaseDate);
    // This must come after the setters, whose texts are measured, and before FitLink, which reads
    // the new bounds.
    ResizeTo(fView->NeededWidth(), 175);
    fView->FitLink();
    Unlock();
}

LibAboutWindow::~LibAboutWindow() {}

// Returning true lets the window go away, so the owner should drop its pointer when the message
// arrives. The owner is held as a plain pointer and has to outlive the window; a null owner is
// simply not told.
bool LibAboutWindow::QuitRequested()
{
    if (fOwner != nullptr)
        fOwner->PostMessage(kLibAboutClosed);
    return true;
}

void LibAboutWindow::UpdateWorkspace(const long& workspaces)
{
    // The workspaces stay as they are when the lock cannot be had.
    if (Lock()) {
        SetWorkspaces(uint32(workspaces));
        Unlock();
    }
}
