// Shared pieces of the engine tests: a looper that collects the run controller's messages,
// a made-up machine of any processor count, and a private scratch folder.
#pragma once

#include "engine/Benchmark.h"
#include "kits/app/Looper.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "support/FakeMachine.h"
#include "support/ScratchDir.h"
#include "sysinfo/LibSysInfo.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

// Collects 'BmkS' status texts and the 'LThC' message of a run.
class StatusCollector : public BLooper {
public:
    StatusCollector() : BLooper("status collector") {}

    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> lock(fLock);
        const char* text = nullptr;
        if (message->what == kBenchmarkStatusMessage &&
            message->FindString("status", &text) == B_OK) {
            fStatuses.push_back(text);
        } else if (message->what == kThreadFinishedMessage) {
            int32 status = -1;
            message->FindString("name", &text);
            message->FindInt32("status", &status);
            fFinishedName = text ? text : "";
            fFinishedStatus = status;
            fFinished++;
            fChanged.notify_all();
        } else {
            BLooper::MessageReceived(message);
        }
    }

    // Waits for the thread finished message (generously: a run of small counts takes a
    // fraction of a second).
    bool WaitFinished()
    {
        std::unique_lock<std::mutex> lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(120), [this] { return fFinished > 0; });
    }

    std::vector<std::string> Statuses()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fStatuses;
    }
    std::string FinishedName()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fFinishedName;
    }
    int32 FinishedStatus()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fFinishedStatus;
    }
    int FinishedCount()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fFinished;
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    std::vector<std::string> fStatuses;
    std::string fFinishedName;
    int32 fFinishedStatus = -1;
    int fFinished = 0;
};

// A running collector, quit and deleted at the end of the scope.
class CollectorScope {
public:
    CollectorScope() : fCollector(new StatusCollector) { fCollector->Run(); }
    ~CollectorScope()
    {
        fCollector->Lock();
        fCollector->Quit();
    }
    StatusCollector* operator->() { return fCollector; }
    BMessenger* NewMessenger() { return new BMessenger(fCollector); }

private:
    StatusCollector* fCollector;
};

// A fresh folder of its own for each test, removed with whatever the test left in it.
using test::ScratchDir;

// Counts lines of text that contain needle.
inline int CountLines(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        count++;
    return count;
}

// A clock that advances by gClockStep microseconds at every reading (Benchmark::SetClock).
inline bigtime_t gClockNow = 0;
inline bigtime_t gClockStep = 0;

inline bigtime_t SteppingClock()
{
    gClockNow += gClockStep;
    return gClockNow;
}
