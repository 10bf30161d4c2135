/*
 * Maps looper addresses and handler tokens to what is still registered, so that callers can keep
 * an address or a token without keeping the object alive. Loopers and handlers have separate
 * tables with separate mutexes, and no function here takes both. Looper lookups share their mutex
 * and return ports by shared_ptr, so a port stays usable after its looper has been removed.
 */
#include "kits/app/LooperRegistry.h"

#include "kits/app/Handler.h"
#include "kits/app/LooperPort.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

struct Registry {
    std::shared_mutex loopersMutex;
    // Ordered by token, that is by creation.
    std::map<int32, std::shared_ptr<LooperPort>> ports;
    // Keyed by the bare address, which is compared and never followed, so PortOf can be asked
    // about a looper that has gone.
    std::unordered_map<const BLooper*, std::shared_ptr<LooperPort>> byLooper;

    std::mutex handlersMutex;
    std::unordered_map<int32, BHandler*> handlers;
    int32 nextToken = 1;
};

Registry& TheRegistry()
{
    // Never destroyed: loopers may still end while static objects are torn down.
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void LooperRegistry::AddLooper(const std::shared_ptr<LooperPort>& port, const BLooper* looper)
{
    Registry& r = TheRegistry();
    std::unique_lock lock(r.loopersMutex);
    r.ports[port->token] = port;
    r.byLooper[looper] = port;
}

void LooperRegistry::RemoveLooper(const BLooper* looper)
{
    Registry& r = TheRegistry();
    // Declared before the lock and so released after it: if this is the last reference, the port
    // is destroyed outside the mutex. It also keeps the token readable once the first table entry
    // is erased.
    std::shared_ptr<LooperPort> port;
    std::unique_lock lock(r.loopersMutex);
    auto found = r.byLooper.find(looper);
    if (found == r.byLooper.end())
        return;
    port = found->second;
    r.byLooper.erase(found);
    r.ports.erase(port->token);
}

std::shared_ptr<LooperPort> LooperRegistry::PortOf(const BLooper* looper)
{
    Registry& r = TheRegistry();
    std::shared_lock lock(r.loopersMutex);
    auto found = r.byLooper.find(looper);
    return found == r.byLooper.end() ? nullptr : found->second;
}

std::shared_ptr<LooperPort> LooperRegistry::PortForThread(thread_id thread)
{
    Registry& r = TheRegistry();
    std::shared_lock lock(r.loopersMutex);
    for (auto& [token, port] : r.ports) {
        if (port->Thread() == thread)
            return port;
    }
    return nullptr;
}

std::vector<std::shared_ptr<LooperPort>> LooperRegistry::Ports(bool windowsOnly)
{
    Registry& r = TheRegistry();
    // The result is a snapshot; loopers added or removed later do not change it.
    std::vector<std::shared_ptr<LooperPort>> result;
    std::shared_lock lock(r.loopersMutex);
    for (auto& [token, port] : r.ports) {
        if (!windowsOnly || port->IsWindow())
            result.push_back(port);
    }
    return result;
}

int32 LooperRegistry::AddHandler(BHandler* handler)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.handlersMutex);
    // Numbering starts at 1, clear of the special tokens -1 and -2.
    int32 token = r.nextToken++;
    r.handlers[token] = handler;
    return token;
}

void LooperRegistry::RemoveHandler(int32 token)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.handlersMutex);
    r.handlers.erase(token);
}

BHandler* LooperRegistry::HandlerIn(int32 token, const BLooper* looper)
{
    Registry& r = TheRegistry();
    // The check runs under the mutex: a handler leaves the table first thing in its
    // destructor, so the pointer is alive while we look at it.
    std::lock_guard lock(r.handlersMutex);
    auto found = r.handlers.find(token);
    if (found == r.handlers.end() || found->second->Looper() != looper)
        return NULL;
    return found->second;
}
