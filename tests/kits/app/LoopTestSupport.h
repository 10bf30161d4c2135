// Helpers for the message-loop tests: a one-shot event, a shared log of deliveries, and a
// looper and a handler that write to it. Waits have no time limit: a lost message or a
// deadlock shows as a hung test, which CTest's time-out ends.
#pragma once

#include "kits/app/Handler.h"
#include "kits/app/Looper.h"
#include "kits/app/LooperPort.h"
#include "kits/app/LooperRegistry.h"
#include "kits/app/Message.h"
#include "platform/OS.h"
#include "support/Event.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using test::Event;

// Who received what, in order.
class MessageLog {
public:
    using Entry = std::pair<std::string, uint32>;

    void Add(const char* who, uint32 what)
    {
        std::lock_guard lock(fMutex);
        fEntries.emplace_back(who != NULL ? who : "", what);
        fChanged.notify_all();
    }
    // Waits for count entries and returns them all.
    std::vector<Entry> WaitFor(size_t count)
    {
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [&] { return fEntries.size() >= count; });
        return fEntries;
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::vector<Entry> fEntries;
};

// A handler that logs what reaches it, then lets the chain go on.
class TestHandler : public BHandler {
public:
    TestHandler(const char* name, MessageLog* log) : BHandler(name), fLog(log) {}
    void MessageReceived(BMessage* message) override
    {
        fLog->Add(Name(), message->what);
        BHandler::MessageReceived(message);
    }

private:
    MessageLog* fLog;
};

// A looper that logs what reaches its MessageReceived and can run a test's code on its
// thread. Its destructor reports where it ran through the test's own variables, since the
// looper is gone by the time the test reads them.
class TestLooper : public BLooper {
public:
    explicit TestLooper(const char* name = "test looper", MessageLog* log = NULL)
        : BLooper(name), log(log != NULL ? log : &ownLog)
    {
    }
    ~TestLooper() override
    {
        if (deletedOn != NULL)
            *deletedOn = find_thread(NULL);
        if (deleted != NULL)
            deleted->Signal();
    }

    void MessageReceived(BMessage* message) override
    {
        if (onMessage && onMessage(message))
            return;
        log->Add(Name(), message->what);
        BLooper::MessageReceived(message);
    }
    bool QuitRequested() override
    {
        if (onQuitRequested)
            onQuitRequested();
        return allowQuit.load();
    }
    void LoopEnding() override
    {
        if (onEnding)
            onEnding();
    }

    using BLooper::MarkAsWindow;
    using BLooper::RequestLoopTask;
    using BLooper::SetLoopPulse;

    // Return true to take the message; false lets it be logged and go to the base class.
    // Set these before Run().
    std::function<bool(BMessage*)> onMessage;
    std::function<void()> onEnding;
    std::function<void()> onQuitRequested;
    std::atomic<bool> allowQuit{true};
    Event* deleted = NULL;
    thread_id* deletedOn = NULL;
    MessageLog ownLog;
    MessageLog* log;
};

// Waits until the looper's queue holds count messages (nothing else shows that a sender
// that waits has posted).
inline void WaitForQueued(BLooper* looper, int32 count)
{
    std::shared_ptr<LooperPort> port = LooperRegistry::PortOf(looper);
    while (port->CountQueued() < count)
        snooze(1000);
}
