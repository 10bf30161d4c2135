// Every live looper and handler of the process, by token. Tokens are never reused, so a
// token that is not found names an object that has gone. Internal to the application kit.
#pragma once

#include "platform/OS.h"

#include <memory>
#include <vector>

class BHandler;
class BLooper;
class LooperPort;

class LooperRegistry {
public:
    static void AddLooper(const std::shared_ptr<LooperPort>& port, const BLooper* looper);
    static void RemoveLooper(const BLooper* looper);
    static std::shared_ptr<LooperPort> PortOf(const BLooper* looper);
    static std::shared_ptr<LooperPort> PortForThread(thread_id thread);
    // In creation order.
    static std::vector<std::shared_ptr<LooperPort>> Ports(bool windowsOnly);

    // Registers a handler and returns its new token.
    static int32 AddHandler(BHandler* handler);
    static void RemoveHandler(int32 token);
    // The handler with that token if it belongs to looper, else NULL. It stays valid while
    // the caller holds looper's lock.
    static BHandler* HandlerIn(int32 token, const BLooper* looper);
};
