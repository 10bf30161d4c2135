// A messenger: the address of a looper (and of one of its handlers, or of its preferred
// handler). It names its target by token, never by pointer, so it may outlive the target:
// it then becomes invalid and sending through it gives B_BAD_PORT_ID.
#pragma once

#include "platform/SupportDefs.h"

#include <memory>

class BHandler;
class BLooper;
class BMessage;
class LooperPort;

class BMessenger {
public:
    BMessenger();
    // Targets handler in its looper, or with a NULL handler the preferred handler of
    // looper. error: B_OK, B_BAD_VALUE (neither given), B_BAD_HANDLER (the handler has no
    // looper) or B_MISMATCHED_VALUES (the handler belongs to another looper).
    BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* error = NULL);
    BMessenger(const BMessenger& other) = default;
    BMessenger& operator=(const BMessenger& other) = default;
    ~BMessenger();

    // The target still lives and accepts messages.
    bool IsValid() const;
    // True for a valid messenger: every looper lives in this process.
    bool IsTargetLocal() const;
    // The target handler (NULL when it is the preferred handler or gone); *looper gets the
    // looper or NULL. The pointers may go stale as soon as they are returned.
    BHandler* Target(BLooper** looper) const;
    bool LockTarget() const;
    status_t LockTargetWithTimeout(bigtime_t timeout) const;

    // Posts a copy and returns at once (the queue has no limit, so the timeout never
    // expires). Replies go to replyTo, or to the application when it is NULL.
    status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
    status_t SendMessage(BMessage* message, BHandler* replyTo = NULL,
                         bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    // Posts a copy and waits for the answer, which lands in *reply. A receiver that drops
    // the message unanswered, or that quits first, answers B_NO_REPLY. B_TIMED_OUT when
    // replyTimeout passes first; B_MESSAGE_TO_SELF when sent from the target's own thread.
    status_t SendMessage(uint32 command, BMessage* reply) const;
    status_t SendMessage(BMessage* message, BMessage* reply,
                         bigtime_t sendTimeout = B_INFINITE_TIMEOUT,
                         bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

    bool operator==(const BMessenger& other) const;
    bool operator!=(const BMessenger& other) const { return !(*this == other); }
    // An order for maps and sets of messengers.
    bool operator<(const BMessenger& other) const;

private:
    friend struct MessageDelivery;

    // Posts a copy of message carrying the given delivery information.
    status_t Deliver(const BMessage& message,
                     const std::shared_ptr<struct MessageDelivery>& delivery) const;
    status_t SendAndWait(const BMessage& message, bool isReply, BMessage* reply,
                         bigtime_t replyTimeout) const;

    std::weak_ptr<LooperPort> fPort;
    int32 fLooperToken;
    int32 fHandlerToken;
};
