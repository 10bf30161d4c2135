// The application: the looper of the main thread. Run() delivers the command line
// (B_ARGV_RECEIVED, when there are arguments beyond the program name) and B_READY_TO_RUN
// before any other message, then loops on the calling thread until the application
// quits. be_app and be_app_messenger name it while it lives; only one exists at a time.
//
// Quitting: B_QUIT_REQUESTED asks QuitRequested(). The default asks every looper marked
// as a window (BLooper::MarkAsWindow), each under its own lock, quits those that agree and
// answers true only when all agree. When the loop ends, windows still open are quit
// without being asked.
#pragma once

#include "kits/app/Looper.h"
#include "kits/app/Messenger.h"

#include <string>
#include <vector>

class BCursor;
class BWindow;

class BApplication : public BLooper {
public:
    // The arguments are those of the process (/proc/self/cmdline).
    explicit BApplication(const char* signature, status_t* error = NULL);
    // The arguments are given: argv[0] is the program, as main() receives it.
    BApplication(const char* signature, int32 argc, const char* const* argv,
                 status_t* error = NULL);
    virtual ~BApplication();

    // B_OK, or B_BAD_VALUE for a missing signature.
    status_t InitCheck() const;
    const char* Signature() const;

    // Runs on the calling thread and returns its id when the application has quit;
    // B_ALREADY_RUNNING when called again.
    thread_id Run() override;
    // On the application's thread the loop ends after the current message; from another
    // thread it tells the loop to end and returns at once (the object stays until main
    // deletes it).
    void Quit() override;
    bool QuitRequested() override;

    virtual void ArgvReceived(int32 argc, char** argv);
    virtual void ReadyToRun();
    virtual void RefsReceived(BMessage* message);
    virtual void AppActivated(bool active);
    virtual void AboutRequested();
    virtual void Pulse();

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    // B_PULSE at this interval (microseconds) while the loop runs; 0, the default, stops it.
    void SetPulseRate(bigtime_t rate);
    bigtime_t PulseRate() const;
    // True until ReadyToRun() has returned.
    bool IsLaunching() const;

    // Cursors and windows: defined by the interface kit.
    void SetCursor(const void* cursorData);
    void SetCursor(const BCursor* cursor, bool sync = true);
    void HideCursor();
    void ShowCursor();
    void ObscureCursor();
    bool IsCursorHidden() const;
    int32 CountWindows() const;
    BWindow* WindowAt(int32 index) const;

protected:
    void LoopEnding() override;

private:
    void Init(const char* signature, status_t* error);
    // Asks (or, with force, just tells) every window to quit; true when all have.
    bool QuitWindows(bool force);

    std::string fSignature;
    std::vector<std::string> fArgs;
    status_t fInitStatus;
    bool fRunCalled;
    bool fLaunching;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
