// The two signals that suspend and resume threads, and a shield that keeps a thread from
// being parked while it holds one of the kits' own locks (a thread parked there would
// keep resume_thread itself from running).
#pragma once

#include <signal.h>

int SuspendSignal();
int ResumeSignal();
// Installs the handlers; safe to call often.
void InstallSuspendHandlers();

class SuspendShield {
public:
    SuspendShield();
    ~SuspendShield();
    SuspendShield(const SuspendShield&) = delete;
    SuspendShield& operator=(const SuspendShield&) = delete;

private:
    sigset_t fPrevious;
};

#include <atomic>

// The calling thread's park count: its handler adds one each time the thread parks and
// wakes whoever waits on the word, so that suspend_thread can return once the thread has
// stopped. nullptr for none.
void SetParkWord(std::atomic<int>* word);

// Waits while the word holds the value: until woken, for at most the given milliseconds
// (none: -1). May return early.
void FutexWait(std::atomic<int>* word, int value, int milliseconds);
void FutexWakeAll(std::atomic<int>* word);
