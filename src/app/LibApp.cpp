/*
 * Opens the application's windows on request and keeps track of quitting. The about and system
 * windows are made at the first request and then brought up again through the stored pointer. When
 * one closes, its message must come back here to clear that pointer, or the next request would use
 * a window that is gone.
 */
#include "app/LibApp.h"

#include "app/AppTrace.h"
#include "interface/LibAboutWindow.h"
#include "sysinfo/AboutSysWindow.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"

#include <cstdio>

LibApp::LibApp(const char* signature, const char* name, const char* date)
    : LibInterfaceApp(signature), fName(name), fDate(date), fMainWindowShown(false),
      fQuitting(false), fAboutWindow(nullptr), fSysWindow(nullptr), fReady(false)
{
}

LibApp::~LibApp() {}

void LibApp::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kShowAbout:
        DisplayAboutWindow();
        break;
    case kShowSystem:
        DisplaySysWindow();
        break;
    case kLibAboutClosed:
        fAboutWindow = nullptr;
        break;
    case kAboutSysClosed:
        fSysWindow = nullptr;
        break;
    default:
        LibInterfaceApp::MessageReceived(message);
    }
}

bool LibApp::QuitRequested()
{
    fQuitting = true;
    Help().SetQuitting(true);
    const bool answer = BApplication::QuitRequested();
    // A refused quit takes the flag back, here and in the help manager.
    fQuitting = answer;
    Help().SetQuitting(answer);
    return answer;
}

void LibApp::ReadyToRun()
{
    // A repeated call does not show the main window again.
    if (!fReady)
        ShowMainWindow();
    fReady = true;
}

void LibApp::ArgvReceived(int32 argc, char** argv)
{
    LibInterfaceApp::ArgvReceived(argc, argv);
}

BWindow* LibApp::Window()
{
    return nullptr;
}

void LibApp::ShowMainWindow()
{
    // Without a main window the application still counts as shown and reports itself ready.
    if (BWindow* window = Window())
        window->Show();
    fMainWindowShown = true;
    AppTrace("ready");
}

void LibApp::DisplayAboutWindow()
{
    if (fAboutWindow == nullptr) {
        fAboutWindow = new LibAboutWindow(this, fName, fDate);
        fAboutWindow->Run();
    }
    fAboutWindow->Pop();
}

void LibApp::DisplaySysWindow()
{
    if (fSysWindow == nullptr) {
        AboutSysWindow* window = new AboutSysWindow(this);
        window->Run();
        fSysWindow = window;
    }
    static_cast<AboutSysWindow*>(fSysWindow)->Pop();
}
