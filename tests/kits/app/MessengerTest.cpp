/*
 * Runs BMessenger against live loopers: how targets resolve and die, what a waiting sender gets
 * back, and where replies to posted messages go. Most tests give a TestLooper an onMessage hook,
 * run it, send from the test thread and let the hook record into the test's locals. The hook runs
 * on the looper's thread, so those locals are read after a synchronous send, an event or taking
 * the looper's lock. A running looper must be locked before Quit().
 */
#include "LoopTestSupport.h"

#include "kits/app/AppDefs.h"
#include "kits/app/MessageDelivery.h"
#include "kits/app/Messenger.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessengerTest, ConstructionErrors)
{
    auto looper = new TestLooper("L");
    auto other = new TestLooper("other");
    BHandler inLooper("in"), loose("loose");
    looper->AddHandler(&inLooper);

    struct Case {
        const BHandler* handler;
        const BLooper* looper;
        status_t error;
        bool valid;
    };
    // The handler's own looper decides the outcome. loose has none, so it is a bad handler;
    // inLooper belongs to looper, so naming other is a mismatch. A looper given alone is enough,
    // and a looper also passes as a handler, as in the last row.
    const Case kCases[] = {
        {NULL, NULL, B_BAD_VALUE, false},
        {&loose, NULL, B_BAD_HANDLER, false},
        {&inLooper, other, B_MISMATCHED_VALUES, false},
        {&inLooper, NULL, B_OK, true},
        {&inLooper, looper, B_OK, true},
        {NULL, looper, B_OK, true},
        {looper, NULL, B_OK, true},
    };
    for (const Case& c : kCases) {
        // No row expects 1, so a constructor that left the status unwritten would fail the
        // comparison.
        status_t error = 1;
        BMessenger messenger(c.handler, c.looper, &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(messenger.IsValid(), c.valid);
    }
    EXPECT_FALSE(BMessenger().IsValid());
    looper->Quit();
    other->Quit();
}

TEST(MessengerTest, TargetsEqualityAndDeath)
{
    auto looper = new TestLooper("L");
    BHandler handler("H");
    looper->AddHandler(&handler);
    thread_id loopThread = looper->Run();

    BMessenger toHandler(&handler);
    // A NULL handler aims at the looper's preferred handler, not at the looper itself. That is why
    // this differs from toLooper and why Target() gives null for it while still reporting the
    // looper.
    BMessenger toPreferred(NULL, looper);
    BMessenger toLooper(looper);
    BMessenger copy = toHandler;
    EXPECT_TRUE(copy == toHandler);
    EXPECT_TRUE(toHandler != toPreferred);
    EXPECT_TRUE(toLooper != toPreferred);
    // Which of the two sorts first is left open; unequal messengers only have to be ordered one
    // way or the other.
    EXPECT_TRUE(toHandler < toPreferred || toPreferred < toHandler);
    EXPECT_TRUE(toHandler.IsTargetLocal());

    BLooper* found = NULL;
    EXPECT_EQ(toHandler.Target(&found), &handler);
    EXPECT_EQ(found, looper);
    EXPECT_EQ(toPreferred.Target(&found), nullptr);
    EXPECT_EQ(found, looper);
    EXPECT_EQ(toLooper.Target(NULL), looper);

    ASSERT_TRUE(toHandler.LockTarget());
    EXPECT_TRUE(looper->IsLocked());
    // The lock nests: this thread already holds it from LockTarget(), so a zero timeout succeeds
    // and the count becomes 2. The single Unlock() below leaves one lock for RemoveHandler() and
    // Quit().
    EXPECT_EQ(toHandler.LockTargetWithTimeout(0), B_OK);
    EXPECT_EQ(looper->CountLocks(), 2);
    looper->Unlock();
    looper->RemoveHandler(&handler);
    looper->Quit();
    // The loop thread has to be finished before the messengers are tested as dead.
    wait_for_thread(loopThread, NULL);

    // Everything through a dead target fails cleanly.
    for (const BMessenger& messenger : {toHandler, toPreferred, toLooper}) {
        EXPECT_FALSE(messenger.IsValid());
        EXPECT_EQ(messenger.Target(&found), nullptr);
        // On the first pass found still holds the old looper pointer, so null here shows that a
        // failing Target() clears it.
        EXPECT_EQ(found, nullptr);
        EXPECT_FALSE(messenger.LockTarget());
        EXPECT_EQ(messenger.SendMessage('dead'), B_BAD_PORT_ID);
        BMessage message('dead'), reply;
        EXPECT_EQ(messenger.SendMessage(&message, &reply), B_BAD_PORT_ID);
    }
    // Equality compares what the messengers were aimed at, so it outlives the target.
    EXPECT_TRUE(copy == toHandler);
}

// How a receiver treats a message decides what a sender that waits gets back.
TEST(MessengerTest, SynchronousReplies)
{
    struct Case {
        uint32 what;
        status_t sendResult;
        uint32 replyWhat;
        status_t secondReply; // when the receiver answers twice
    };
    // Every send returns B_OK, because B_NO_REPLY and B_MESSAGE_NOT_UNDERSTOOD arrive as replies
    // too; only reply.what tells the outcomes apart. For 'pass' the hook returns false and the
    // default handling answers.
    const Case kCases[] = {
        {'repl', B_OK, 'ansr', B_DUPLICATE_REPLY}, // answers
        {'ignr', B_OK, B_NO_REPLY, B_OK},          // takes it and says nothing
        {'pass', B_OK, B_MESSAGE_NOT_UNDERSTOOD, B_OK},
        {'keep', B_OK, B_NO_REPLY, B_OK}, // keeps it a while, then drops it unanswered
    };
    std::vector<status_t> secondReplies;
    BMessage* kept = NULL;
    Event keptIt;
    bool sawWaiting = false;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        switch (message->what) {
        case 'repl': {
            // Sampled before replying, while the sender is still blocked in SendMessage().
            sawWaiting = message->IsSourceWaiting();
            BMessage answer('ansr');
            answer.AddInt32("value", 42);
            message->SendReply(&answer);
            secondReplies.push_back(message->SendReply('agin'));
            return true;
        }
        case 'ignr':
            return true;
        case 'keep':
            // Detaching keeps the looper from deleting the message when the hook returns. The hook
            // now owns it, and the sender stays blocked until it is answered or deleted.
            kept = looper->DetachCurrentMessage();
            keptIt.Signal();
            return true;
        case 'drop':
            // Deleting an unanswered message is what sends B_NO_REPLY. It has to be triggered by a
            // second sender, since the test thread is the one waiting.
            delete kept;
            kept = NULL;
            return true;
        }
        return false;
    };
    looper->Run();
    BMessenger messenger(looper);

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BMessage message(c.what), reply;
        std::thread dropper;
        if (c.what == 'keep') {
            // The drop comes from another sender while this one waits.
            dropper = std::thread([&] {
                // If 'drop' were handled before 'keep', it would delete a null pointer and nothing
                // would ever release the waiting sender.
                keptIt.Wait();
                messenger.SendMessage('drop');
            });
        }
        EXPECT_EQ(messenger.SendMessage(&message, &reply), c.sendResult);
        if (dropper.joinable())
            dropper.join();
        EXPECT_EQ(reply.what, c.replyWhat);
        EXPECT_TRUE(reply.IsReply());
        EXPECT_FALSE(reply.IsSourceWaiting());
    }
    EXPECT_TRUE(sawWaiting);
    // The last reply left from inside the hook, at the delete, so the looper may still be busy
    // there. The lock waits for it to leave, and Quit() needs it.
    looper->Lock();
    EXPECT_EQ(secondReplies, std::vector<status_t>{B_DUPLICATE_REPLY});
    looper->Quit();
}

TEST(MessengerTest, ReplyFieldsArrive)
{
    auto looper = new TestLooper;
    looper->onMessage = [](BMessage* message) {
        int32 n = 0;
        message->FindInt32("n", &n);
        BMessage answer(B_REPLY);
        // The test sends 21 and expects 42, so an echoed field could not pass for a computed
        // answer.
        answer.AddInt32("twice", 2 * n);
        message->SendReply(&answer);
        return true;
    };
    looper->Run();
    BMessage message('dubl'), reply;
    message.AddInt32("n", 21);
    ASSERT_EQ(BMessenger(looper).SendMessage(&message, &reply), B_OK);
    int32 twice = 0;
    EXPECT_EQ(reply.FindInt32("twice", &twice), B_OK);
    EXPECT_EQ(twice, 42);
    // The sender's own message is untouched by the delivery.
    EXPECT_FALSE(message.IsSourceWaiting());
    EXPECT_FALSE(message.IsReply());
    looper->Lock();
    looper->Quit();
}

// A sender that stops waiting is not answered later; the late reply says so.
TEST(MessengerTest, ReplyTimeoutAndLateReply)
{
    BMessage* kept = NULL;
    Event keptIt;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        if (message->what == 'keep') {
            kept = looper->DetachCurrentMessage();
            keptIt.Signal();
        }
        return true;
    };
    looper->Run();
    // The reply starts as 'none' so the test can see that a timed-out send leaves it alone.
    BMessage message('keep'), reply('none');
    // Delivery may take as long as it needs, but the wait for the reply ends after 1000
    // microseconds.
    EXPECT_EQ(BMessenger(looper).SendMessage(&message, &reply, B_INFINITE_TIMEOUT, 1000),
              B_TIMED_OUT);
    EXPECT_EQ(reply.what, 'none');
    // The send can time out before the looper has picked up the message, so kept is not usable
    // until the hook signals.
    keptIt.Wait();
    looper->Lock();
    EXPECT_FALSE(kept->IsSourceWaiting());
    // The message outlives its sender's wait, but the port for the reply is gone. Once detached it
    // belongs to the test, which deletes it below.
    EXPECT_EQ(kept->SendReply(B_REPLY), B_BAD_PORT_ID);
    delete kept;
    looper->Quit();
}

TEST(MessengerTest, WaitingOnOwnThreadIsRefused)
{
    status_t result = B_OK;
    Event done;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage*) {
        BMessage message('self'), reply;
        // The looper cannot dispatch this message while it is still inside the hook, so waiting
        // for a reply would never end. The send is refused instead.
        result = BMessenger(looper).SendMessage(&message, &reply);
        done.Signal();
        return true;
    };
    looper->Run();
    looper->PostMessage('go');
    // PostMessage() does not wait for the hook, so the event marks when result is set.
    done.Wait();
    EXPECT_EQ(result, B_MESSAGE_TO_SELF);
    looper->Lock();
    looper->Quit();
}

// A sender waiting for a message still queued when its looper goes gets B_NO_REPLY.
TEST(MessengerTest, QueuedMessageOfAQuittingLooperAnswersNoReply)
{
    auto looper = new TestLooper; // never run: messages stay queued
    BMessenger messenger(looper);
    status_t result = B_ERROR;
    BMessage reply;
    // The send blocks until Quit() disposes of the queue, so it needs a thread of its own.
    std::thread sender([&] {
        BMessage message('wait');
        result = messenger.SendMessage(&message, &reply);
    });
    // Quitting before the message is queued would make the send fail on a dead target instead of
    // getting B_NO_REPLY.
    WaitForQueued(looper, 1);
    looper->Quit();
    sender.join();
    EXPECT_EQ(result, B_OK);
    EXPECT_EQ(reply.what, static_cast<uint32>(B_NO_REPLY));
}

// The receiver answers and waits for the sender's answer to its reply.
TEST(MessengerTest, ReplyToAReply)
{
    status_t replyResult = B_ERROR;
    uint32 finalWhat = 0;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        BMessage answer('ansr'), answerToAnswer;
        // This blocks the looper's thread until the test answers the answer. The test must
        // therefore send 'thx!' before it locks the looper, or both threads would wait for each
        // other.
        replyResult = message->SendReply(&answer, &answerToAnswer);
        finalWhat = answerToAnswer.what;
        return true;
    };
    looper->Run();
    BMessage message('ask?'), reply;
    ASSERT_EQ(BMessenger(looper).SendMessage(&message, &reply), B_OK);
    EXPECT_EQ(reply.what, 'ansr');
    EXPECT_TRUE(reply.IsSourceWaiting());
    EXPECT_EQ(reply.SendReply('thx!'), B_OK);
    // The first answer used up the reply, so a second one is refused.
    EXPECT_EQ(reply.SendReply('thx!'), B_DUPLICATE_REPLY);
    // The hook stores its results only after 'thx!' wakes it; the lock waits until it has done so.
    looper->Lock();
    EXPECT_EQ(replyResult, B_OK);
    EXPECT_EQ(finalWhat, 'thx!');
    looper->Quit();
}

// Replies to posted messages go to the handler the sender named; without one (and without
// an application) there is nowhere to reply to.
TEST(MessengerTest, AsynchronousRepliesGoToReplyTo)
{
    MessageLog log;
    auto replies = new TestLooper("replies", &log);
    TestHandler replyHandler("R", &log);
    replies->AddHandler(&replyHandler);
    replies->Run();

    std::vector<status_t> results;
    std::vector<bool> returnAddressMatches;
    BMessenger expectedReturn(&replyHandler);
    auto looper = new TestLooper("L", &log);
    looper->onMessage = [&](BMessage* message) {
        // 'sync' only marks the end of the queue: it records nothing and goes unanswered, which
        // still releases its sender with B_NO_REPLY.
        if (message->what == 'sync')
            return true;
        returnAddressMatches.push_back(message->ReturnAddress() == expectedReturn);
        results.push_back(message->SendReply('rply'));
        return true;
    };
    looper->Run();
    BMessenger messenger(looper);
    EXPECT_EQ(messenger.SendMessage('ask1', &replyHandler), B_OK);
    EXPECT_EQ(looper->PostMessage('ask2', looper, &replyHandler), B_OK);
    BMessage noReturn('ask3');
    EXPECT_EQ(messenger.SendMessage(&noReturn), B_OK);

    // R logs each reply and passes it on to its looper, which logs it too.
    std::vector<MessageLog::Entry> expected = {
        {"R", 'rply'}, {"replies", 'rply'}, {"R", 'rply'}, {"replies", 'rply'}};
    EXPECT_EQ(log.WaitFor(4), expected);
    BMessage sync('sync'), reply;
    // 'ask3' produces no reply and so no log entry to wait for. This message is queued behind it,
    // so once the send returns all three results are recorded.
    messenger.SendMessage(&sync, &reply);
    looper->Lock();
    // 'ask1' and 'ask2' named replyHandler, one through the messenger and one through
    // PostMessage(). 'ask3' named nobody, so its reply fails with B_BAD_REPLY.
    EXPECT_EQ(results, (std::vector<status_t>{B_OK, B_OK, B_BAD_REPLY}));
    EXPECT_EQ(returnAddressMatches, (std::vector<bool>{true, true, false}));
    looper->Quit();
    replies->Lock();
    replies->RemoveHandler(&replyHandler);
    replies->Quit();
}

TEST(MessengerTest, DropInformationTravelsWithTheMessage)
{
    struct Seen {
        bool dropped;
        BPoint where;
        BPoint offset;
    };
    std::vector<Seen> seen;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        // (-1, -1) shows whether DropPoint() wrote the offset. For a message that was not dropped
        // it stays as it is, and the returned point is B_ORIGIN.
        BPoint offset(-1, -1);
        BPoint where = message->DropPoint(&offset);
        seen.push_back({message->WasDropped(), where, offset});
        return true;
    };
    looper->Run();
    BMessage dropped(B_SIMPLE_DATA), plain(B_SIMPLE_DATA);
    MessageDelivery::SetDropped(&dropped, BPoint(120, 45), BPoint(3, 4));
    // Copying keeps the drop data, so the copy can test the synchronous route while the original
    // is posted.
    BMessage copy(dropped);
    EXPECT_TRUE(copy.WasDropped());
    looper->PostMessage(&dropped);
    BMessenger(looper).SendMessage(&plain);
    BMessage reply;
    // Sent last and waited for, so the two messages queued before it have been handled as well.
    BMessenger(looper).SendMessage(&copy, &reply);

    looper->Lock();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].dropped);
    EXPECT_EQ(seen[0].where, BPoint(120, 45));
    EXPECT_EQ(seen[0].offset, BPoint(3, 4));
    EXPECT_FALSE(seen[1].dropped);
    EXPECT_EQ(seen[1].where, B_ORIGIN);
    EXPECT_EQ(seen[1].offset, BPoint(-1, -1));
    EXPECT_TRUE(seen[2].dropped);
    looper->Quit();
}

} // namespace
