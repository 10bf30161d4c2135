/*
 * Sets up the one application object, runs its message loop on the thread that calls Run() and
 * quits its windows at the end. Both constructors fill fArgs and finish in Init(), which publishes
 * be_app. Run() first dispatches the start-up messages itself under the port's lock, then hands
 * over to RunLoopHere(). Quit() only closes the port, which every later step of Run() checks or
 * reacts to. Messages for the application pass through DispatchMessage(), which turns them into
 * hook calls.
 */
#include "kits/app/Application.h"

#include "kits/app/AppDefs.h"
#include "kits/app/LooperPort.h"
#include "kits/app/LooperRegistry.h"
#include "kits/app/Message.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

BApplication* be_app = NULL;
BMessenger be_app_messenger;

namespace {

// The process's own arguments, as the kernel keeps them: NUL-separated.
std::vector<std::string> ProcessArguments()
{
    std::vector<std::string> args;
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t start = 0;
    // "prog\0-x\0" has 8 bytes: start goes 0, 5, 8 and the loop stops, so the final NUL adds no
    // empty argument, while an empty one in the middle is kept.
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

} // namespace

BApplication::BApplication(const char* signature, status_t* error)
    : BLooper(signature), fArgs(ProcessArguments())
{
    Init(signature, error);
}

BApplication::BApplication(const char* signature, int32 argc, const char* const* argv,
                           status_t* error)
    : BLooper(signature)
{
    // A null entry becomes "" so that later arguments keep their positions.
    for (int32 i = 0; argv != NULL && i < argc; i++)
        fArgs.push_back(argv[i] != NULL ? argv[i] : "");
    Init(signature, error);
}

void BApplication::Init(const char* signature, status_t* error)
{
    // Two applications would make be_app ambiguous for every window and messenger.
    PULSARION_ASSERT(be_app == NULL);
    fSignature = signature != NULL ? signature : "";
    fInitStatus = fSignature.empty() ? B_BAD_VALUE : B_OK;
    fRunCalled = false;
    fLaunching = true;
    be_app = this;
    be_app_messenger = BMessenger(NULL, this);
    if (error != NULL)
        *error = fInitStatus;
}

BApplication::~BApplication()
{
    // Windows of an application that never ran, or made after its loop ended.
    QuitWindows(true);
    // Cleared after the windows have quit, because their code may still use be_app.
    be_app_messenger = BMessenger();
    be_app = NULL;
}

status_t BApplication::InitCheck() const
{
    return fInitStatus;
}

const char* BApplication::Signature() const
{
    return fSignature.c_str();
}

thread_id BApplication::Run()
{
    if (fRunCalled)
        return B_ALREADY_RUNNING;
    fRunCalled = true;
    thread_id me = find_thread(NULL);
    // Keeps ~BLooper() from waiting for this thread, which the looper did not spawn.
    fLoopOnCaller = true;
    fPort->SetThread(me);
    // The lock the application was made with.
    if (fPort->IsLockedBy(me))
        fPort->Unlock(me);

    // One lock spans both start-up dispatches; messages posted meanwhile stay queued until
    // RunLoopHere().
    fPort->LockForLoop(me);
    if (!fPort->IsClosed() && fArgs.size() > 1) {
        auto argv = new BMessage(B_ARGV_RECEIVED);
        argv->AddInt32("argc", static_cast<int32>(fArgs.size()));
        for (const std::string& arg : fArgs)
            argv->AddString("argv", arg.c_str());
        char cwd[B_PATH_NAME_LENGTH];
        if (getcwd(cwd, sizeof(cwd)) != NULL)
            argv->AddString("cwd", cwd);
        DispatchOne(argv, Token());
    }
    // Checked again because ArgvReceived() may have called Quit(); ReadyToRun() is then skipped.
    if (!fPort->IsClosed())
        DispatchOne(new BMessage(B_READY_TO_RUN), Token());
    fLaunching = false;
    fPort->Unlock(me);

    RunLoopHere();

    // The same ending as BLooper::EndLoop(), but without deleting the object, since Run() still
    // has to return through it.
    fPort->LockForLoop(me);
    DiscardQueue();
    LoopEnding();
    fPort->Unlock(me);
    return me;
}

// Replaces BLooper::Quit(), which would delete a looper that never ran and make another thread
// wait for the loop's end.
void BApplication::Quit()
{
    // Whichever thread asks, the loop ends on its own thread and Run() returns; main()
    // deletes the application.
    DiscardQueue();
}

bool BApplication::QuitRequested()
{
    return QuitWindows(false);
}

bool BApplication::QuitWindows(bool force)
{
    thread_id me = find_thread(NULL);
    bool all = true;
    for (const std::shared_ptr<LooperPort>& port : LooperRegistry::Ports(true)) {
        // A window that has gone or is quitting on its own refuses the lock.
        if (port->Lock(me, B_INFINITE_TIMEOUT) != B_OK)
            continue;
        BLooper* window = port->Looper();
        // A port can outlive its looper, so the lock alone does not prove that the window still
        // exists.
        if (window == NULL) {
            port->Unlock(me);
            continue;
        }
        // A refusal does not stop the walk: if the second of three windows refuses, the first and
        // third still quit and the result is false.
        if (force || window->QuitRequested()) {
            // No unlock follows, because BLooper::Quit() gives up the lock of a calling thread
            // other than the window's own.
            window->Quit();
        } else {
            port->Unlock(me);
            all = false;
        }
    }
    return all;
}

void BApplication::LoopEnding()
{
    QuitWindows(true);
    BLooper::LoopEnding();
}

void BApplication::ArgvReceived(int32 argc, char** argv) {}

void BApplication::ReadyToRun() {}

void BApplication::RefsReceived(BMessage* message) {}

void BApplication::AppActivated(bool active) {}

void BApplication::AboutRequested() {}

void BApplication::Pulse() {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The hooks serve only the application itself; B_PULSE sent to another handler reaches that
    // handler's MessageReceived().
    if (handler != this) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    switch (message->what) {
    case B_ARGV_RECEIVED: {
        std::vector<char*> argv;
        const char* arg;
        // The vector's size is the next index to read: with two strings, indices 0 and 1 succeed,
        // 2 fails, and argc is 2.
        while (message->FindString("argv", static_cast<int32>(argv.size()), &arg) == B_OK)
            argv.push_back(const_cast<char*>(arg));
        int32 argc = static_cast<int32>(argv.size());
        // Added after argc is taken, so argv[argc] is NULL, as in main().
        argv.push_back(NULL);
        ArgvReceived(argc, argv.data());
        break;
    }
    case B_READY_TO_RUN:
        ReadyToRun();
        break;
    case B_PULSE:
        Pulse();
        break;
    case B_REFS_RECEIVED:
        RefsReceived(message);
        break;
    case B_APP_ACTIVATED: {
        bool active = true;
        message->FindBool("active", &active);
        AppActivated(active);
        break;
    }
    case B_ABOUT_REQUESTED:
        AboutRequested();
        break;
    default:
        // B_QUIT_REQUESTED comes here too; BLooper asks QuitRequested() and calls Quit() if it
        // agrees.
        BLooper::DispatchMessage(message, handler);
        break;
    }
}

void BApplication::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

void BApplication::SetPulseRate(bigtime_t rate)
{
    SetLoopPulse(rate);
}

bigtime_t BApplication::PulseRate() const
{
    return LoopPulse();
}

bool BApplication::IsLaunching() const
{
    return fLaunching;
}
