/*
 * Go spawns a thread that enters at StaticAction, which turns the object pointer back into a call
 * of StartAction; that runs the virtual Action and reports its value through the messenger. The
 * thread id and the messenger are shared by the caller and the thread, so both Go and the
 * destructor let the old thread end before they replace or delete anything it uses.
 */
#include "engine/LibThread.h"

#include "kits/app/Message.h"
#include "kits/app/Messenger.h"

#include <cstdio>

LibThread::LibThread() : fThread(-1), fMessenger(nullptr) {}

LibThread::~LibThread()
{
    // A thread that never started is dropped; one that runs is waited for, since it still
    // uses this object.
    if (Kill() != B_OK)
        WaitForAction();
    // Deleted last, because StartAction sends through it after Action has returned.
    delete fMessenger;
}

int32 LibThread::Action()
{
    return 0;
}

status_t LibThread::Suspend()
{
    return suspend_thread(fThread);
}

status_t LibThread::Resume()
{
    return resume_thread(fThread);
}

status_t LibThread::Kill()
{
    if (fThread < 0)
        return B_BAD_THREAD_ID;
    return kill_thread(fThread);
}

status_t LibThread::Go(const char* name, BMessenger* messenger, const long& priority,
                       const bool& wait)
{
    // A thread of the previous Go may still be sending through the old messenger: it ends
    // first (at once when it has already ended).
    WaitForAction();
    // The caller may pass the same messenger again; it must then survive for the new thread.
    if (messenger != fMessenger)
        delete fMessenger;
    fMessenger = messenger;
    fThread = spawn_thread(StaticAction, name, static_cast<int32>(priority), this);
    // The negative error stays in fThread, where Kill and WaitForAction take it for "no thread".
    if (fThread < 0)
        return fThread;
    if (wait) {
        // No resume is needed on this path: waiting for the spawned thread also starts it.
        // Action's value is dropped here and travels only in the message.
        status_t exitValue = 0;
        return wait_for_thread(fThread, &exitValue);
    }
    return resume_thread(fThread);
}

int32 LibThread::StaticAction(void* object)
{
    return static_cast<LibThread*>(object)->StartAction();
}

int32 LibThread::StartAction()
{
    int32 status = Action();
    if (fMessenger) {
        thread_info info;
        const char* name = "";
        if (get_thread_info(find_thread(NULL), &info) == B_OK)
            name = info.name;
        BMessage message(kThreadFinishedMessage);
        message.AddString("name", name);
        message.AddInt32("status", status);
        // The send has no time limit, so whoever waits for this thread also waits until the
        // message has been accepted.
        fMessenger->SendMessage(&message, static_cast<BHandler*>(NULL), B_INFINITE_TIMEOUT);
    }
    return status;
}

void LibThread::WaitForAction()
{
    // A thread that waited for itself would never return.
    if (fThread < 0 || fThread == find_thread(NULL))
        return;
    status_t exitValue = 0;
    wait_for_thread(fThread, &exitValue);
}

status_t LibThread::SetPriority(long priority)
{
    return set_thread_priority(fThread, static_cast<int32>(priority));
}

int32 LibThread::Status()
{
    thread_info info;
    status_t error = get_thread_info(fThread, &info);
    if (error != B_OK)
        return error;
    return info.state;
}

void LibThread::PrintToStream()
{
    static const char* const kStates[] = {"Running\n", "Ready\n",     "Receiving\n",
                                          "Asleep\n",  "Suspended\n", "Waiting\n"};
    // States count from 1 and the table from 0, so state 4 prints "Asleep"; a negative error from
    // Status falls to "Unknown".
    int32 state = Status();
    if (state >= 1 && state <= 6)
        fputs(kStates[state - 1], stderr);
    else
        fputs("Unknown\n", stderr);
}
