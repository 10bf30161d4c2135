// What the kits know of one thread. Shared between the registry and the thread itself, so
// that a record outlives whichever of them lets go first.
#pragma once

#include "platform/OS.h"

#include <atomic>
#include <condition_variable>
#include <sys/types.h>

struct ThreadRecord {
    enum class Kind {
        Spawned,    // by spawn_thread
        Adopted,    // started elsewhere, and has called into the kits (main, for one)
        Discovered, // started elsewhere, only seen in /proc
    };
    enum class Phase { Gated, Running, Finished };

    thread_id id = 0;
    Kind kind = Kind::Spawned;
    thread_func func = nullptr;
    void* data = nullptr;

    // Guarded by the registry's lock.
    char name[B_OS_NAME_LENGTH] = {};
    int32 priority = B_NORMAL_PRIORITY;
    pid_t tid = 0;        // the system's id; 0 until the thread runs
    uint64 startTime = 0; // with tid, names the system's thread for good
    Phase phase = Phase::Gated;
    bool released = false; // the gate is open
    bool killed = false;   // dropped at the gate
    bool suspended = false;
    int32 waiters = 0;
    std::condition_variable changed; // tid known, gate opened or killed

    // Set by the thread itself before finishedWord becomes 1.
    status_t exitValue = B_OK;
    std::atomic<int> finishedWord{0};
    std::atomic<int> parkCount{0}; // see SetParkWord
    std::atomic<bool> snoozing{false};
};
