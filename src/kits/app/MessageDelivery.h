// What a message carries about its delivery: where replies go, whether its sender waits
// for one, whether it is itself a reply, and where it was dropped. Loopers and messengers
// give every message they queue a fresh record; copies of a message share it.
#pragma once

#include "kits/app/Messenger.h"
#include "kits/support/Point.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class BHandler;
class BMessage;

// Where a sender that waits gets its answer. It outlives the wait: a late answer to a
// sender that timed out lands here and is dropped with the slot.
struct ReplySlot {
    std::mutex mutex;
    std::condition_variable answered;
    std::unique_ptr<BMessage> reply;
    bool done = false;
    // The sender stopped waiting (timed out).
    bool abandoned = false;

    // B_OK; B_DUPLICATE_REPLY when answered already; B_BAD_PORT_ID when the sender has
    // stopped waiting.
    status_t Answer(std::unique_ptr<BMessage> message);
    bool IsOpen();
    // Waits for the answer and moves it into *out: B_OK, or B_TIMED_OUT.
    status_t Wait(bigtime_t timeout, BMessage* out);
};

struct MessageDelivery {
    // Asynchronous replies go here (the sender's replyTo, or the application).
    BMessenger replyTo;
    // Set when the sender waits; answered once.
    std::shared_ptr<ReplySlot> waiter;
    bool isReply = false;
    bool wasDropped = false;
    BPoint dropPoint;
    BPoint dropOffset;

    MessageDelivery() = default;
    MessageDelivery(const MessageDelivery&) = delete;
    MessageDelivery& operator=(const MessageDelivery&) = delete;
    // A message deleted while its sender still waits answers B_NO_REPLY.
    ~MessageDelivery();

    // Marks message as dropped at where (screen coordinates), offset from the dragged
    // image's corner; the interface kit calls it before posting a drop.
    static void SetDropped(BMessage* message, BPoint where, BPoint offset);

    // A fresh record for a message about to be queued: the drop information of the old
    // one travels on, the reply information is new.
    static std::shared_ptr<MessageDelivery> ForSending(const BMessage& message);
    static void Attach(BMessage* message, std::shared_ptr<MessageDelivery> delivery);
    // The work of BMessage::SendReply.
    static status_t Reply(BMessage* message, BMessage* reply, BHandler* replyTo);
    static status_t ReplyAndWait(BMessage* message, BMessage* reply, BMessage* replyToReply,
                                 bigtime_t replyTimeout);
    // Where replies go for a sender that names replyTo (or NULL: the application).
    static BMessenger ReplyAddress(BHandler* replyTo);
};
