/*
 * Addresses a looper, or a handler in it, through a weak reference to the looper's port and two
 * tokens. Operations that need the target first turn the weak reference into a shared one, which
 * keeps the port object alive for the call but does not stop it from closing. The SendMessage
 * variants all end in Deliver, which posts a copy of the message with a delivery record attached.
 * Those that want an answer go through SendAndWait, which puts a reply slot in the record and
 * blocks on it.
 */
#include "kits/app/Messenger.h"

#include "kits/app/Looper.h"
#include "kits/app/LooperPort.h"
#include "kits/app/LooperRegistry.h"
#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"

#include <tuple>

BMessenger::BMessenger() : fLooperToken(kNullToken), fHandlerToken(kNullToken) {}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* error)
    : fLooperToken(kNullToken), fHandlerToken(kNullToken)
{
    // On each error path the port stays empty and both tokens stay kNullToken, so the result
    // equals a default messenger.
    status_t status = B_OK;
    if (handler != NULL) {
        BLooper* owner = handler->Looper();
        if (owner == NULL)
            status = B_BAD_HANDLER;
        else if (looper != NULL && looper != owner)
            status = B_MISMATCHED_VALUES;
        else {
            fPort = owner->fPort;
            fLooperToken = owner->Token();
            fHandlerToken = handler->Token();
        }
    } else if (looper != NULL) {
        fPort = looper->fPort;
        fLooperToken = looper->Token();
        fHandlerToken = kPreferredToken;
    } else {
        status = B_BAD_VALUE;
    }
    if (error != NULL)
        *error = status;
}

BMessenger::~BMessenger() = default;

bool BMessenger::IsValid() const
{
    std::shared_ptr<LooperPort> port = fPort.lock();
    // The port object can outlive its closing while others hold it, so both tests are needed.
    return port != nullptr && !port->IsClosed();
}

bool BMessenger::IsTargetLocal() const
{
    return IsValid();
}

BHandler* BMessenger::Target(BLooper** looper) const
{
    std::shared_ptr<LooperPort> port = fPort.lock();
    BLooper* target = port != nullptr ? port->Looper() : NULL;
    if (looper != NULL)
        *looper = target;
    // *looper has been set by now, so a caller can tell a preferred handler (looper given) from a
    // target that is gone (NULL).
    if (target == NULL || fHandlerToken == kPreferredToken)
        return NULL;
    // Equal tokens mean that the looper itself is the handler, and no lookup is needed.
    if (fHandlerToken == fLooperToken)
        return target;
    return LooperRegistry::HandlerIn(fHandlerToken, target);
}

bool BMessenger::LockTarget() const
{
    return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
    std::shared_ptr<LooperPort> port = fPort.lock();
    if (port == nullptr)
        return B_BAD_PORT_ID;
    return port->Lock(find_thread(NULL), timeout);
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
    BMessage message(command);
    return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
    if (message == NULL)
        return B_BAD_VALUE;
    std::shared_ptr<MessageDelivery> delivery = MessageDelivery::ForSending(*message);
    delivery->replyTo = MessageDelivery::ReplyAddress(replyTo);
    return Deliver(*message, delivery);
}

status_t BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
    BMessage message(command);
    return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(BMessage* message, BMessage* reply, bigtime_t sendTimeout,
                                 bigtime_t replyTimeout) const
{
    if (message == NULL || reply == NULL)
        return B_BAD_VALUE;
    return SendAndWait(*message, false, reply, replyTimeout);
}

status_t BMessenger::Deliver(const BMessage& message,
                             const std::shared_ptr<MessageDelivery>& delivery) const
{
    std::shared_ptr<LooperPort> port = fPort.lock();
    if (port == nullptr)
        return B_BAD_PORT_ID;
    // The record goes on the copy, so the caller's message stays unchanged and remains the
    // caller's to reuse or destroy.
    auto copy = std::make_unique<BMessage>(message);
    MessageDelivery::Attach(copy.get(), delivery);
    return port->Post(std::move(copy), fHandlerToken);
}

status_t BMessenger::SendAndWait(const BMessage& message, bool isReply, BMessage* reply,
                                 bigtime_t replyTimeout) const
{
    std::shared_ptr<LooperPort> port = fPort.lock();
    if (port == nullptr || port->IsClosed())
        return B_BAD_PORT_ID;
    // The target's thread would wait for itself.
    if (port->Thread() == find_thread(NULL))
        return B_MESSAGE_TO_SELF;
    auto slot = std::make_shared<ReplySlot>();
    {
        // Only the queued copy may keep the record: when it dies unanswered, the slot
        // gets B_NO_REPLY.
        std::shared_ptr<MessageDelivery> delivery = MessageDelivery::ForSending(message);
        // Must be set before Deliver: the receiver runs in another thread and may answer at once.
        delivery->waiter = slot;
        delivery->isReply = isReply;
        status_t status = Deliver(message, delivery);
        if (status != B_OK)
            return status;
    }
    return slot->Wait(replyTimeout, reply);
}

bool BMessenger::operator==(const BMessenger& other) const
{
    // The tokens alone decide; two default messengers are equal.
    return fLooperToken == other.fLooperToken && fHandlerToken == other.fHandlerToken;
}

bool BMessenger::operator<(const BMessenger& other) const
{
    // Looper first, then handler: (3, 9) sorts before (4, 1). It uses the same two tokens as ==,
    // so maps and equality agree.
    return std::tie(fLooperToken, fHandlerToken) <
           std::tie(other.fLooperToken, other.fHandlerToken);
}
