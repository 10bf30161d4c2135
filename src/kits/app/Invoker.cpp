/*
 * Holds a message with its target, reply handler and timeout, and sends it on Invoke().
 * InvokeNotify() wraps Invoke() and records a kind in the object, which an override can read
 * through InvokeKind() during the call. StampedCopy() prepares a message for such overrides
 * without changing the original.
 */
#include "kits/app/Invoker.h"

#include "kits/app/Handler.h"
#include "kits/app/Message.h"
#include "platform/OS.h"

BInvoker::BInvoker()
    : fMessage(NULL), fReplyTo(NULL), fTimeout(B_INFINITE_TIMEOUT), fNotifyKind(B_CONTROL_INVOKED),
      fNotifying(false)
{
}

// Delegating first sets fMessage to NULL, which SetMessage() needs because it deletes the message
// it replaces.
BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper) : BInvoker()
{
    SetMessage(message);
    SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target) : BInvoker()
{
    SetMessage(message);
    SetTarget(target);
}

BInvoker::~BInvoker()
{
    delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
    // Setting the same message again must not delete it, as it stays in use.
    if (message != fMessage) {
        delete fMessage;
        fMessage = message;
    }
    return B_OK;
}

BMessage* BInvoker::Message() const
{
    return fMessage;
}

uint32 BInvoker::Command() const
{
    return fMessage != NULL ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
    status_t status = B_OK;
    // Two NULLs clear the target and count as success; otherwise status comes from the messenger's
    // constructor, and fMessenger is replaced whatever it reports.
    fMessenger =
        handler == NULL && looper == NULL ? BMessenger() : BMessenger(handler, looper, &status);
    return status;
}

status_t BInvoker::SetTarget(BMessenger messenger)
{
    fMessenger = messenger;
    return B_OK;
}

bool BInvoker::IsTargetLocal() const
{
    return fMessenger.IsTargetLocal();
}

BHandler* BInvoker::Target(BLooper** looper) const
{
    return fMessenger.Target(looper);
}

BMessenger BInvoker::Messenger() const
{
    return fMessenger;
}

status_t BInvoker::SetHandlerForReply(BHandler* handler)
{
    // Not owned: the destructor deletes only fMessage.
    fReplyTo = handler;
    return B_OK;
}

BHandler* BInvoker::HandlerForReply() const
{
    return fReplyTo;
}

status_t BInvoker::SetTimeout(bigtime_t timeout)
{
    fTimeout = timeout;
    return B_OK;
}

bigtime_t BInvoker::Timeout() const
{
    return fTimeout;
}

status_t BInvoker::Invoke(BMessage* message)
{
    // A message passed in stays the caller's; it is neither stored nor deleted here.
    if (message == NULL)
        message = fMessage;
    if (message == NULL)
        return B_BAD_VALUE;
    return fMessenger.SendMessage(message, fReplyTo, fTimeout);
}

bool BInvoker::StampedCopy(const BMessage* message, const void* source, BMessage* copy) const
{
    if (message == NULL)
        message = fMessage;
    if (message == NULL)
        return false;
    *copy = *message;
    copy->AddInt64("when", system_time());
    copy->AddPointer("source", source);
    return true;
}

status_t BInvoker::InvokeNotify(BMessage* message, uint32 kind)
{
    // Set before Invoke() so that overrides see them, and put back afterwards so that a later
    // plain Invoke() reports the defaults.
    fNotifying = true;
    fNotifyKind = kind;
    status_t status = Invoke(message);
    fNotifying = false;
    fNotifyKind = B_CONTROL_INVOKED;
    return status;
}

uint32 BInvoker::InvokeKind(bool* notify)
{
    // Tells InvokeNotify() with B_CONTROL_INVOKED from a plain Invoke(), for which the returned
    // kind is the same.
    if (notify != NULL)
        *notify = fNotifying;
    return fNotifyKind;
}
