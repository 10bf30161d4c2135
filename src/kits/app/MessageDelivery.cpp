// The delivery half of BMessage: drops and replies.
#include "kits/app/MessageDelivery.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/LooperPort.h"
#include "kits/app/Message.h"

// [SECTION] Reply slots and delivery records

status_t ReplySlot::Answer(std::unique_ptr<BMessage> message)
{
    {
        // Both tests and the store happen under one lock, so a slot takes a single answer: if two
        // copies of a message are replied to at once, the later call finds done set and its
        // message is freed on return.
        std::lock_guard lock(mutex);
        if (abandoned)
            return B_BAD_PORT_ID;
        if (done)
            return B_DUPLICATE_REPLY;
        reply = std::move(message);
        done = true;
    }
    // An answer that comes before Wait starts is not lost, because Wait tests done before it
    // sleeps.
    answered.notify_all();
    return B_OK;
}

bool ReplySlot::IsOpen()
{
    std::lock_guard lock(mutex);
    return !done && !abandoned;
}

status_t ReplySlot::Wait(bigtime_t timeout, BMessage* out)
{
    std::unique_lock lock(mutex);
    std::chrono::steady_clock::time_point deadline;
    auto isDone = [this] { return done; };
    if (DeadlineFor(timeout, &deadline)) {
        // The result is done itself, so an answer stored just as the deadline passes still counts.
        // Setting abandoned under the same lock leaves no gap where Answer could return B_OK after
        // the sender gave up.
        if (!answered.wait_until(lock, deadline, isDone)) {
            abandoned = true;
            return B_TIMED_OUT;
        }
    } else {
        answered.wait(lock, isDone);
    }
    *out = std::move(*reply);
    return B_OK;
}

// Runs when the last holder of the record lets go, so a kept copy of the message delays
// B_NO_REPLY. After a real reply or a timeout the slot refuses this answer, and the result is
// ignored.
MessageDelivery::~MessageDelivery()
{
    if (waiter == nullptr)
        return;
    auto noReply = std::make_unique<BMessage>(B_NO_REPLY);
    // This record has no waiter, so destroying it later answers nobody.
    auto delivery = std::make_shared<MessageDelivery>();
    delivery->isReply = true;
    noReply->fDelivery = std::move(delivery);
    waiter->Answer(std::move(noReply));
}

void MessageDelivery::SetDropped(BMessage* message, BPoint where, BPoint offset)
{
    if (message == NULL)
        return;
    // A new record is attached instead of editing the old one, which copies of the message may
    // share; they would become dropped too.
    auto delivery = std::make_shared<MessageDelivery>();
    delivery->wasDropped = true;
    delivery->dropPoint = where;
    delivery->dropOffset = offset;
    message->fDelivery = std::move(delivery);
}

std::shared_ptr<MessageDelivery> MessageDelivery::ForSending(const BMessage& message)
{
    // replyTo, waiter and isReply keep their defaults. With the old waiter carried over, deleting
    // the new message could answer the old sender.
    auto delivery = std::make_shared<MessageDelivery>();
    const MessageDelivery* old = message.fDelivery.get();
    if (old != nullptr && old->wasDropped) {
        delivery->wasDropped = true;
        delivery->dropPoint = old->dropPoint;
        delivery->dropOffset = old->dropOffset;
    }
    return delivery;
}

void MessageDelivery::Attach(BMessage* message, std::shared_ptr<MessageDelivery> delivery)
{
    message->fDelivery = std::move(delivery);
}

BMessenger MessageDelivery::ReplyAddress(BHandler* replyTo)
{
    if (replyTo != NULL)
        return BMessenger(replyTo);
    return be_app != NULL ? be_app_messenger : BMessenger();
}

// [SECTION] BMessage: drops

bool BMessage::WasDropped() const
{
    return fDelivery != nullptr && fDelivery->wasDropped;
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
    // *offset is left untouched when the message was not dropped.
    if (!WasDropped())
        return B_ORIGIN;
    if (offset != NULL)
        *offset = fDelivery->dropOffset;
    return fDelivery->dropPoint;
}

// [SECTION] Replies

status_t MessageDelivery::Reply(BMessage* message, BMessage* reply, BHandler* replyTo)
{
    if (reply == NULL)
        return B_BAD_VALUE;
    const std::shared_ptr<MessageDelivery>& original = message->fDelivery;
    if (original == nullptr)
        return B_BAD_REPLY;
    std::shared_ptr<MessageDelivery> delivery = ForSending(*reply);
    delivery->isReply = true;
    delivery->replyTo = ReplyAddress(replyTo);
    // A waiting sender takes precedence over replyTo. waiter stays set after the answer, so a
    // second reply gets B_DUPLICATE_REPLY and does not fall through to replyTo.
    if (original->waiter != nullptr) {
        auto copy = std::make_unique<BMessage>(*reply);
        copy->fDelivery = std::move(delivery);
        return original->waiter->Answer(std::move(copy));
    }
    if (original->replyTo.fLooperToken == kNullToken)
        return B_BAD_REPLY;
    return original->replyTo.Deliver(*reply, delivery);
}

status_t MessageDelivery::ReplyAndWait(BMessage* message, BMessage* reply, BMessage* replyToReply,
                                       bigtime_t replyTimeout)
{
    if (reply == NULL || replyToReply == NULL)
        return B_BAD_VALUE;
    const std::shared_ptr<MessageDelivery>& original = message->fDelivery;
    if (original == nullptr)
        return B_BAD_REPLY;
    if (original->waiter != nullptr) {
        auto slot = std::make_shared<ReplySlot>();
        {
            // Only the copy handed over keeps the record, as for any sent message.
            std::shared_ptr<MessageDelivery> delivery = ForSending(*reply);
            delivery->isReply = true;
            // If the receiver deletes this reply unanswered, the record's destructor puts
            // B_NO_REPLY in slot and Wait returns B_OK with it. A reference to the record kept
            // here would hold that back until the timeout.
            delivery->waiter = slot;
            auto copy = std::make_unique<BMessage>(*reply);
            copy->fDelivery = std::move(delivery);
            status_t status = original->waiter->Answer(std::move(copy));
            if (status != B_OK)
                return status;
        }
        return slot->Wait(replyTimeout, replyToReply);
    }
    if (original->replyTo.fLooperToken == kNullToken)
        return B_BAD_REPLY;
    return original->replyTo.SendAndWait(*reply, true, replyToReply, replyTimeout);
}

// [SECTION] BMessage: replies

bool BMessage::IsSourceWaiting() const
{
    // This is a snapshot: the sender can time out right afterwards, and SendReply then returns
    // B_BAD_PORT_ID.
    return fDelivery != nullptr && fDelivery->waiter != nullptr && fDelivery->waiter->IsOpen();
}

bool BMessage::IsReply() const
{
    return fDelivery != nullptr && fDelivery->isReply;
}

BMessenger BMessage::ReturnAddress() const
{
    // A reply that ReplyAndWait hands to a waiting sender has only waiter set, so this gives a
    // default messenger although SendReply still works.
    return fDelivery != nullptr ? fDelivery->replyTo : BMessenger();
}

status_t BMessage::SendReply(uint32 command, BHandler* replyTo)
{
    BMessage reply(command);
    // A waiting sender receives a copy, so the local reply can end with this call.
    return MessageDelivery::Reply(this, &reply, replyTo);
}

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
    return MessageDelivery::Reply(this, reply, replyTo);
}

status_t BMessage::SendReply(BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout,
                             bigtime_t replyTimeout)
{
    return MessageDelivery::ReplyAndWait(this, reply, replyToReply, replyTimeout);
}
