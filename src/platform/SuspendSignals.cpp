#include "platform/SuspendSignals.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <mutex>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Both read by the signal handlers: constant-initialised, so no lazy set-up runs there.
constinit thread_local std::atomic<int>* tParkWord = nullptr;
constinit thread_local volatile sig_atomic_t tWake = 0;

void OnSuspend(int)
{
    int savedErrno = errno;
    std::atomic<int>* word = tParkWord;
    if (word != nullptr) {
        word->fetch_add(1);
        FutexWakeAll(word);
    }
    // The resume signal is blocked while this handler runs and let through only inside
    // sigsuspend, so a resume that comes before the wait is not lost. A resume that came
    // even before this signal left tWake set: then the thread does not park at all.
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    sigdelset(&mask, ResumeSignal());
    while (!tWake)
        sigsuspend(&mask);
    tWake = 0;
    errno = savedErrno;
}

void OnResume(int)
{
    tWake = 1;
}

} // namespace

int SuspendSignal()
{
    return SIGRTMIN + 6;
}

int ResumeSignal()
{
    return SIGRTMIN + 7;
}

void InstallSuspendHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_handler = OnSuspend;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, ResumeSignal());
        sigaction(SuspendSignal(), &action, nullptr);
        action.sa_handler = OnResume;
        sigemptyset(&action.sa_mask);
        sigaction(ResumeSignal(), &action, nullptr);
    });
}

SuspendShield::SuspendShield()
{
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SuspendSignal());
    pthread_sigmask(SIG_BLOCK, &block, &fPrevious);
}

SuspendShield::~SuspendShield()
{
    pthread_sigmask(SIG_SETMASK, &fPrevious, nullptr);
}

void SetParkWord(std::atomic<int>* word)
{
    tParkWord = word;
}

static_assert(sizeof(std::atomic<int>) == sizeof(int), "futex words are plain ints");

void FutexWait(std::atomic<int>* word, int value, int milliseconds)
{
    timespec timeout = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, value, milliseconds < 0 ? nullptr : &timeout,
            nullptr, 0);
}

void FutexWakeAll(std::atomic<int>* word)
{
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
