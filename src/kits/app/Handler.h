// A handler: an object that receives messages on a looper's thread. Handlers belong to at
// most one looper and form chains: a message a handler does not understand goes on to its
// next handler, and from the last one back to the sender as "not understood".
#pragma once

#include "platform/SupportDefs.h"

#include <atomic>
#include <string>

class BLooper;
class BMessage;

class BHandler {
public:
    explicit BHandler(const char* name = NULL);
    virtual ~BHandler();

    // The default passes the message to the next handler; at the end of the chain a
    // sender that waits for a reply gets B_MESSAGE_NOT_UNDERSTOOD.
    virtual void MessageReceived(BMessage* message);

    // The looper this handler belongs to, or NULL.
    BLooper* Looper() const;

    void SetName(const char* name);
    const char* Name() const;

    // Adding a handler to a looper makes the looper its next handler. Change the chain
    // only with the looper locked.
    virtual void SetNextHandler(BHandler* handler);
    BHandler* NextHandler() const;

    // Locks the handler's looper; fails when the handler has no looper or it moved to
    // another looper while we waited.
    bool LockLooper();
    status_t LockLooperWithTimeout(bigtime_t timeout);
    void UnlockLooper();

private:
    friend class BApplication;
    friend class BLooper;
    friend class BMessenger;

    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    // A process-wide unique number, never reused: messengers and queued messages name
    // handlers by it, so a dead handler is never reached through a stale pointer.
    int32 Token() const { return fToken; }
    void SetLooper(BLooper* looper);

    std::string fName;
    bool fHasName;
    const int32 fToken;
    std::atomic<BLooper*> fLooper;
    BHandler* fNextHandler;
};
