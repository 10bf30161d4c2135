// LibThread: the base of the program's worker objects. Go() runs the virtual Action() on
// a new named thread and, when it returns, tells the messenger with 'LThC' ("name", the
// thread's name; "status", Action's value).
//
// A POSIX thread cannot be killed in the middle of C++ code, so Kill() only drops a thread
// that has not started. An object whose Action is running is not destroyed under it: the
// destructor waits for the thread. Subclasses that must stop early stop cooperatively
// (Benchmark does, between tests).
#pragma once

#include "platform/OS.h"
#include "platform/SupportDefs.h"

class BMessenger;

// The thread finished message.
inline constexpr uint32 kThreadFinishedMessage = 'LThC';

class LibThread {
public:
    LibThread();

    virtual int32 Action();
    virtual ~LibThread();
    virtual status_t Suspend();
    virtual status_t Resume();
    virtual status_t Kill();
    // Takes ownership of messenger (which may be null: then nothing is sent), once the
    // thread of the previous Go, if it still runs, has ended. With wait the
    // call returns when the thread has ended, with the wait's result; otherwise it resumes
    // the thread and returns the resume's result.
    virtual status_t Go(const char* name, BMessenger* messenger, const long& priority,
                        const bool& wait);
    virtual void PrintToStream();

    status_t SetPriority(long priority);
    // The thread's state (B_THREAD_RUNNING ...), or a negative error when there is none.
    int32 Status();
    thread_id Thread() const { return fThread; }

    static int32 StaticAction(void* object);

protected:
    int32 StartAction();
    // Waits for the thread of the last Go to end, unless it is the calling thread. For the
    // destructors of subclasses, before the state the thread uses goes away.
    void WaitForAction();
    BMessenger* Messenger() const { return fMessenger; }

private:
    thread_id fThread;
    BMessenger* fMessenger;
};
