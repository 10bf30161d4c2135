// An invoker: a message and a target to send it to, for objects (controls, menu items)
// that fire a message when used. The invoker owns its message.
#pragma once

#include "kits/app/AppDefs.h"
#include "kits/app/Messenger.h"

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
    BInvoker();
    BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
    BInvoker(BMessage* message, BMessenger target);
    virtual ~BInvoker();

    // Takes ownership; the previous message is deleted.
    virtual status_t SetMessage(BMessage* message);
    BMessage* Message() const;
    // The message's what, or 0 without a message.
    uint32 Command() const;

    // As for BMessenger: a handler in its looper, or a looper's preferred handler.
    virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
    virtual status_t SetTarget(BMessenger messenger);
    bool IsTargetLocal() const;
    BHandler* Target(BLooper** looper = NULL) const;
    BMessenger Messenger() const;

    // Where replies to the invoked messages go (the application when NULL).
    virtual status_t SetHandlerForReply(BHandler* handler);
    BHandler* HandlerForReply() const;

    status_t SetTimeout(bigtime_t timeout);
    bigtime_t Timeout() const;

    // Sends message, or the invoker's own message when NULL (B_BAD_VALUE without one).
    virtual status_t Invoke(BMessage* message = NULL);
    // Invoke() with the kind of invocation recorded, for subclasses that tell their
    // target what happened; InvokeKind() reports it while the invocation runs.
    status_t InvokeNotify(BMessage* message, uint32 kind = B_CONTROL_INVOKED);
    uint32 InvokeKind(bool* notify = NULL);

protected:
    // What the controls' Invoke sends: a copy of message, or of the invoker's own when
    // NULL, stamped with "when" and with source (the object the target knows) as
    // "source". False when there is no message to copy.
    bool StampedCopy(const BMessage* message, const void* source, BMessage* copy) const;

private:
    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;

    BMessage* fMessage;
    BMessenger fMessenger;
    BHandler* fReplyTo;
    bigtime_t fTimeout;
    uint32 fNotifyKind;
    bool fNotifying;
};
