// LibApp: an application with a name and release date, one about window and one system
// window at most, and a main window shown once when the application is ready.
#pragma once

#include "app/LibInterfaceApp.h"

class BWindow;
class LibAboutWindow;

inline constexpr uint32 kShowAbout = 'sabt';
inline constexpr uint32 kShowSystem = 'ssys';
inline constexpr uint32 kShowHelp = 'Help';

class LibApp : public LibInterfaceApp {
public:
    LibApp(const char* signature, const char* name, const char* date);
    virtual ~LibApp();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;
    void ReadyToRun() override;
    void ArgvReceived(int32 argc, char** argv) override;
    // The main window, made and started but not shown; none in this class.
    virtual BWindow* Window();

    void ShowMainWindow();
    void DisplayAboutWindow();
    // The about-system window joins here.
    void DisplaySysWindow();

    const LibString& Name() const { return fName; }
    const LibString& Date() const { return fDate; }
    bool MainWindowShown() const { return fMainWindowShown; }
    bool IsQuitting() const { return fQuitting; }
    LibAboutWindow* AboutWindow() const { return fAboutWindow; }
    BWindow* SysWindow() const { return fSysWindow; }
    bool IsReady() const { return fReady; }

private:
    LibString fName;
    LibString fDate;
    bool fMainWindowShown;
    bool fQuitting;
    LibAboutWindow* fAboutWindow;
    BWindow* fSysWindow;
    bool fReady;
};
