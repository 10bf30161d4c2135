/*
 * Checks how BInvoker holds a message and a target, sends the one to the other and reports the
 * kind of each invocation. The delivery test runs two loopers on their own threads that share one
 * log, so it waits for entries and compares each looper's order separately. Loopers end through
 * Quit() and are not deleted here.
 */
#include "LoopTestSupport.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Invoker.h"

#include <gtest/gtest.h>

namespace {

TEST(InvokerTest, MessageAndCommand)
{
    BInvoker invoker;
    EXPECT_EQ(invoker.Message(), nullptr);
    EXPECT_EQ(invoker.Command(), 0u);
    // The missing message is reported before the missing target: with a message set, the same call
    // below gives B_BAD_PORT_ID.
    EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);
    auto message = new BMessage('clck');
    invoker.SetMessage(message);
    EXPECT_EQ(invoker.Message(), message);
    EXPECT_EQ(invoker.SetMessage(message), B_OK); // the same message is kept, not deleted
    EXPECT_EQ(invoker.Command(), 'clck');
    // The invoker owns its message, so the earlier one is deleted here and must not be used again.
    invoker.SetMessage(new BMessage('next'));
    EXPECT_EQ(invoker.Command(), 'next');
    // No target yet.
    EXPECT_FALSE(invoker.IsTargetLocal());
    EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
}

TEST(InvokerTest, SetTargetErrors)
{
    auto looper = new TestLooper("L");
    auto other = new TestLooper("other");
    BHandler loose("loose"), inLooper("in");
    looper->AddHandler(&inLooper);
    BInvoker invoker;
    EXPECT_EQ(invoker.SetTarget(&loose), B_BAD_HANDLER);
    EXPECT_EQ(invoker.SetTarget(&inLooper, other), B_MISMATCHED_VALUES);
    EXPECT_EQ(invoker.SetTarget(&inLooper), B_OK);
    BLooper* found = NULL;
    EXPECT_EQ(invoker.Target(&found), &inLooper);
    EXPECT_EQ(found, looper);
    // A NULL handler stands for the looper's preferred one, looked up at dispatch, so Target() has
    // no handler to return.
    EXPECT_EQ(invoker.SetTarget(NULL, looper), B_OK);
    EXPECT_EQ(invoker.Target(), nullptr);
    EXPECT_EQ(invoker.Messenger(), BMessenger(NULL, looper));
    looper->Quit();
    other->Quit();
}

// Invoking sends the invoker's message (or the one given) to the target; replies go to the
// handler for replies; a dead target is an error, not a crash.
TEST(InvokerTest, InvokeSendsToTheTarget)
{
    MessageLog log;
    auto target = new TestLooper("target", &log);
    TestHandler control("control", &log);
    target->AddHandler(&control);
    target->onMessage = [](BMessage* message) {
        if (message->what == 'clck')
            message->SendReply('seen');
        // Returning false lets the looper log the message after the reply has gone, so R may log
        // 'seen' before target logs 'clck'.
        return false;
    };
    thread_id targetThread = target->Run();

    auto replies = new TestLooper("replies", &log);
    TestHandler replyHandler("R", &log);
    replies->AddHandler(&replyHandler);
    replies->Run();

    BInvoker invoker(new BMessage('clck'), &control);
    invoker.SetHandlerForReply(&replyHandler);
    EXPECT_EQ(invoker.HandlerForReply(), &replyHandler);
    EXPECT_TRUE(invoker.IsTargetLocal());
    EXPECT_EQ(invoker.Invoke(), B_OK);
    BMessage other('othr');
    EXPECT_EQ(invoker.Invoke(&other), B_OK);

    // control logs and passes each message to its looper; the reply reaches R and its
    // looper.
    std::vector<MessageLog::Entry> entries = log.WaitFor(6);
    std::vector<MessageLog::Entry> atTarget, atReplies;
    // Two threads write the log, so only the order within one looper is fixed. The six entries are
    // two each for 'clck', 'othr' and 'seen'.
    for (const MessageLog::Entry& entry : entries)
        (entry.first == "control" || entry.first == "target" ? atTarget : atReplies)
            .push_back(entry);
    std::vector<MessageLog::Entry> expectedTarget = {
        {"control", 'clck'}, {"target", 'clck'}, {"control", 'othr'}, {"target", 'othr'}};
    std::vector<MessageLog::Entry> expectedReplies = {{"R", 'seen'}, {"replies", 'seen'}};
    EXPECT_EQ(atTarget, expectedTarget);
    EXPECT_EQ(atReplies, expectedReplies);

    target->Lock();
    target->RemoveHandler(&control);
    target->Quit();
    wait_for_thread(targetThread, NULL);
    // control itself is still alive, but the looper it was reached through is gone, which ends the
    // target.
    EXPECT_FALSE(invoker.IsTargetLocal());
    EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
    replies->Lock();
    replies->RemoveHandler(&replyHandler);
    replies->Quit();
}

// A subclass sees the kind of invocation while it runs.
TEST(InvokerTest, InvokeNotifyReportsTheKind)
{
    class KindInvoker : public BInvoker {
    public:
        // InvokeNotify arrives here through the virtual call, and InvokeKind tells it from a plain
        // Invoke.
        status_t Invoke(BMessage* message) override
        {
            bool notify = false;
            kind = InvokeKind(&notify);
            notified = notify;
            return B_OK;
        }
        uint32 kind = 0;
        bool notified = false;
    };
    KindInvoker invoker;
    invoker.Invoke(NULL);
    EXPECT_EQ(invoker.kind, static_cast<uint32>(B_CONTROL_INVOKED));
    EXPECT_FALSE(invoker.notified);
    invoker.InvokeNotify(NULL, B_VALUE_CHANGED);
    EXPECT_EQ(invoker.kind, static_cast<uint32>(B_VALUE_CHANGED));
    EXPECT_TRUE(invoker.notified);
    // Starts as true so that the false must come from InvokeKind; the kind given to InvokeNotify
    // lasts only for that call.
    bool notify = true;
    EXPECT_EQ(invoker.InvokeKind(&notify), static_cast<uint32>(B_CONTROL_INVOKED));
    EXPECT_FALSE(notify);
}

} // namespace
