// The application's about box: name, version, release date, the maker with its web link,
// the rights notice and the support address. Closing it tells the owner ('ABTQ').
#pragma once

#include "interface/LibWindow.h"
#include "kits/interface/View.h"

class BLooper;
class BStringView;

inline constexpr uint32 kLibAboutClosed = 'ABTQ';

class LibAboutView : public BView {
public:
    explicit LibAboutView(BRect frame);
    virtual ~LibAboutView();

    void SetAppName(const char* name);
    void SetVersion(const char* version);
    void SetReleaseDate(const char* date);
    // The widest of the name, version, date and maker lines, each in its own font.
    float WidestString();
    // The width the box needs: the widest of those lines and 20 pixels, or more when the
    // link, rights or e-mail line would otherwise be cut.
    float NeededWidth();
    // Lays the link out across the box's width again once the box has its size.
    void FitLink();

private:
    BStringView* fAppName;
    BStringView* fVersion;
    BStringView* fReleaseDate;
    BStringView* fCompany;
    BStringView* fLink;
    BStringView* fRights;
    BStringView* fEmail;
};

class LibAboutWindow : public LibWindow {
public:
    LibAboutWindow(BLooper* owner, const char* appName, const char* releaseDate);
    virtual ~LibAboutWindow();

    bool QuitRequested() override;
    void UpdateWorkspace(const long& workspaces);

    LibAboutView* AboutView() const { return fView; }

private:
    LibAboutView* fView;
    BLooper* fOwner;
};
