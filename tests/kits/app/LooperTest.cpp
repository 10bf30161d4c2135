#include "LoopTestSupport.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Messenger.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Where each kind of post lands: the looper itself, the preferred handler, a named
// handler, or nowhere when the handler belongs to another looper.
TEST(LooperTest, PostsReachTheirTargetsInOrder)
{
    MessageLog log;
    auto looper = new TestLooper("L", &log);
    TestHandler handler("H", &log);
    TestHandler preferred("P", &log);
    looper->AddHandler(&handler);
    looper->AddHandler(&preferred);
    looper->SetPreferredHandler(&preferred);
    auto other = new TestLooper("other");
    TestHandler foreign("X", &log);
    other->AddHandler(&foreign);

    EXPECT_EQ(looper->PostMessage('self'), B_OK);
    EXPECT_EQ(looper->PostMessage('pref', NULL), B_OK);
    EXPECT_EQ(looper->PostMessage('hndl', &handler), B_OK);
    EXPECT_EQ(looper->PostMessage('frgn', &foreign), B_MISMATCHED_VALUES);
    EXPECT_EQ(looper->PostMessage(static_cast<BMessage*>(NULL)), B_BAD_VALUE);
    for (int32 i = 0; i < 50; i++)
        looper->PostMessage(static_cast<uint32>('n000' + i));
    looper->Run();

    // A handler passes what it does not take on to its looper, which logs it too.
    std::vector<MessageLog::Entry> expected = {
        {"L", 'self'}, {"P", 'pref'}, {"L", 'pref'}, {"H", 'hndl'}, {"L", 'hndl'}};
    for (int32 i = 0; i < 50; i++)
        expected.push_back({"L", static_cast<uint32>('n000' + i)});
    EXPECT_EQ(log.WaitFor(expected.size()), expected);

    looper->Lock();
    looper->RemoveHandler(&handler);
    looper->RemoveHandler(&preferred);
    looper->Quit();
    other->Quit();
}

// A handler that leaves its looper after a message was sent to it never gets it; the
// preferred handler is looked up when the message is dispatched.
TEST(LooperTest, MessagesForDepartedHandlersAreDropped)
{
    MessageLog log;
    auto looper = new TestLooper("L", &log);
    TestHandler handler("H", &log);
    looper->AddHandler(&handler);
    looper->SetPreferredHandler(&handler);
    looper->PostMessage('gone', &handler);
    looper->PostMessage('pref', NULL);
    looper->RemoveHandler(&handler);
    EXPECT_EQ(looper->PreferredHandler(), nullptr);
    looper->PostMessage('last');
    looper->Run();

    std::vector<MessageLog::Entry> expected = {{"L", 'pref'}, {"L", 'last'}};
    EXPECT_EQ(log.WaitFor(2), expected);
    looper->Lock();
    looper->Quit();
}

TEST(LooperTest, HandlerListAndChains)
{
    MessageLog log;
    auto looper = new TestLooper("L", &log);
    TestHandler a("A", &log), b("B", &log);
    auto c = new TestHandler("C", &log);
    looper->AddHandler(&a);
    looper->AddHandler(&b);
    looper->AddHandler(c);
    EXPECT_EQ(looper->CountHandlers(), 4);
    EXPECT_EQ(looper->HandlerAt(0), looper);
    EXPECT_EQ(looper->HandlerAt(2), &b);
    EXPECT_EQ(looper->HandlerAt(4), nullptr);
    EXPECT_EQ(looper->IndexOf(c), 3);
    EXPECT_EQ(a.Looper(), looper);
    EXPECT_EQ(a.NextHandler(), looper);
    EXPECT_EQ(looper->NextHandler(), nullptr);

    // A handler already in a looper is not taken by another; the looper never leaves itself.
    auto other = new TestLooper("other");
    other->AddHandler(&a);
    EXPECT_EQ(a.Looper(), looper);
    EXPECT_FALSE(looper->RemoveHandler(looper));

    // Chain A -> B -> C -> looper; removing B repairs the chain; deleting C detaches it.
    a.SetNextHandler(&b);
    b.SetNextHandler(c);
    EXPECT_TRUE(looper->RemoveHandler(&b));
    EXPECT_EQ(b.Looper(), nullptr);
    EXPECT_EQ(a.NextHandler(), looper);
    EXPECT_EQ(b.NextHandler(), c);
    delete c;
    EXPECT_EQ(looper->CountHandlers(), 2);

    // The looper's death leaves its handlers free.
    looper->Quit();
    EXPECT_EQ(a.Looper(), nullptr);
    EXPECT_EQ(a.NextHandler(), nullptr);
    other->Quit();
}

// Handlers pass what they do not understand along the chain to the looper; at its end a
// sender that waits is told so.
TEST(LooperTest, UnderstoodByNoOneAnswersNotUnderstood)
{
    MessageLog log;
    auto looper = new TestLooper("L", &log);
    TestHandler a("A", &log), b("B", &log);
    looper->AddHandler(&a);
    looper->AddHandler(&b);
    a.SetNextHandler(&b);
    looper->Run();

    BMessage reply;
    BMessage question('what');
    ASSERT_EQ(BMessenger(&a).SendMessage(&question, &reply), B_OK);
    EXPECT_EQ(reply.what, static_cast<uint32>(B_MESSAGE_NOT_UNDERSTOOD));
    std::vector<MessageLog::Entry> expected = {{"A", 'what'}, {"B", 'what'}, {"L", 'what'}};
    EXPECT_EQ(log.WaitFor(3), expected);

    looper->Lock();
    looper->RemoveHandler(&a);
    looper->RemoveHandler(&b);
    looper->Quit();
}

TEST(LooperTest, OtherThreadsWaitWhileTheLoopHoldsTheLock)
{
    Event inside, release;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        if (message->what != 'hold')
            return false;
        inside.Signal();
        release.Wait();
        return true;
    };
    thread_id loopThread = looper->Run();
    EXPECT_GT(loopThread, 0);
    EXPECT_EQ(looper->Thread(), loopThread);
    EXPECT_FALSE(looper->IsLocked());

    looper->PostMessage('hold');
    inside.Wait();
    EXPECT_EQ(looper->LockWithTimeout(0), B_TIMED_OUT);
    EXPECT_EQ(looper->LockWithTimeout(2000), B_TIMED_OUT);
    EXPECT_FALSE(looper->IsLocked());
    EXPECT_EQ(looper->LockingThread(), loopThread);

    release.Signal();
    ASSERT_TRUE(looper->Lock());
    EXPECT_TRUE(looper->IsLocked());
    EXPECT_EQ(looper->LockingThread(), find_thread(NULL));
    ASSERT_TRUE(looper->Lock());
    EXPECT_EQ(looper->CountLocks(), 2);
    looper->Unlock();
    EXPECT_EQ(looper->CountLocks(), 1);
    looper->Unlock();
    EXPECT_FALSE(looper->IsLocked());

    looper->Lock();
    looper->Quit();
}

TEST(LooperTest, HoldingTheLockHoldsTheLoopOff)
{
    auto looper = new TestLooper;
    std::atomic<bool> handled{false};
    Event done;
    looper->onMessage = [&](BMessage*) {
        handled = true;
        done.Signal();
        return true;
    };
    looper->Run();
    ASSERT_TRUE(looper->Lock());
    looper->PostMessage('work');
    snooze(20000);
    // However long we hold the lock, the loop cannot have dispatched.
    EXPECT_FALSE(handled.load());
    looper->Unlock();
    done.Wait();
    EXPECT_TRUE(handled.load());
    looper->Lock();
    looper->Quit();
}

// The ways a looper ends: asked through B_QUIT_REQUESTED, Quit() on its own thread (the
// code after it still runs on a live object), Quit() under the lock from another thread,
// and Quit() of a looper that never ran.
TEST(LooperTest, QuitDeletesTheLooperOnItsOwnThread)
{
    enum Way { kQuitRequested, kQuitInHandler, kQuitFromOutside, kNeverRun };
    for (Way way : {kQuitRequested, kQuitInHandler, kQuitFromOutside, kNeverRun}) {
        SCOPED_TRACE(way);
        Event deleted;
        thread_id deletedOn = B_ERROR;
        thread_id endedOn = B_ERROR;
        bool lockedAtEnd = false;
        auto looper = new TestLooper;
        looper->deleted = &deleted;
        looper->deletedOn = &deletedOn;
        looper->onEnding = [&] {
            endedOn = find_thread(NULL);
            lockedAtEnd = looper->IsLocked();
        };
        looper->onMessage = [looper](BMessage* message) {
            if (message->what != 'quit')
                return false;
            looper->Quit();
            looper->SetName("still alive");
            return true;
        };
        BMessenger messenger(looper);

        if (way == kNeverRun) {
            looper->Quit();
            EXPECT_TRUE(deleted.IsSet());
            EXPECT_EQ(deletedOn, find_thread(NULL));
            EXPECT_EQ(endedOn, B_ERROR);
            EXPECT_FALSE(messenger.IsValid());
            continue;
        }
        thread_id loopThread = looper->Run();
        if (way == kQuitRequested) {
            EXPECT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
            deleted.Wait();
        } else if (way == kQuitInHandler) {
            EXPECT_EQ(messenger.SendMessage('quit'), B_OK);
            deleted.Wait();
        } else {
            ASSERT_TRUE(looper->Lock());
            looper->Quit();
            // Quit() from outside returns once the looper is gone.
            EXPECT_TRUE(deleted.IsSet());
        }
        EXPECT_EQ(deletedOn, loopThread);
        EXPECT_EQ(endedOn, loopThread);
        EXPECT_TRUE(lockedAtEnd);
        EXPECT_FALSE(messenger.IsValid());
        EXPECT_EQ(messenger.SendMessage('late'), B_BAD_PORT_ID);
        EXPECT_FALSE(messenger.LockTarget());
        // The thread ends too (Quit() from outside has waited for it already).
        status_t waited = wait_for_thread(loopThread, NULL);
        EXPECT_TRUE(waited == B_OK || waited == B_BAD_THREAD_ID) << waited;
    }
}

// Quit() is the way to end a running looper; deleting it (locked) instead still stops its
// thread before the object goes, rather than leaving the thread to run on freed memory.
TEST(LooperTest, DeletingARunningLooperStopsItsThread)
{
    Event deleted;
    bool ending = false;
    auto looper = new TestLooper;
    looper->deleted = &deleted;
    looper->onEnding = [&ending] { ending = true; };
    thread_id loopThread = looper->Run();
    BMessenger messenger(looper);
    looper->PostMessage('work');
    ASSERT_TRUE(looper->Lock());
    delete looper;
    EXPECT_TRUE(deleted.IsSet());
    EXPECT_FALSE(ending);
    EXPECT_FALSE(messenger.IsValid());
    status_t waited = wait_for_thread(loopThread, NULL);
    EXPECT_TRUE(waited == B_OK || waited == B_BAD_THREAD_ID) << waited;
}

TEST(LooperTest, QuitRequestedCanRefuse)
{
    Event deleted;
    auto looper = new TestLooper;
    looper->deleted = &deleted;
    looper->allowQuit = false;
    thread_id loopThread = looper->Run();
    BMessenger messenger(looper);

    for (bool allow : {false, true}) {
        looper->allowQuit = allow;
        BMessage reply;
        BMessage request(B_QUIT_REQUESTED);
        ASSERT_EQ(messenger.SendMessage(&request, &reply), B_OK);
        EXPECT_EQ(reply.what, static_cast<uint32>(B_REPLY));
        bool result = !allow;
        EXPECT_EQ(reply.FindBool("result", &result), B_OK);
        EXPECT_EQ(result, allow);
    }
    deleted.Wait();
    EXPECT_FALSE(messenger.IsValid());
    wait_for_thread(loopThread, NULL);
}

// From the moment a looper quits it refuses messages and locks, while its thread still
// finishes.
TEST(LooperTest, AQuittingLooperRefusesMessagesAndLocks)
{
    Event ending, finish, deleted;
    auto looper = new TestLooper;
    looper->deleted = &deleted;
    looper->onEnding = [&] {
        ending.Signal();
        finish.Wait();
    };
    thread_id loopThread = looper->Run();
    BMessenger messenger(looper);
    looper->PostMessage(B_QUIT_REQUESTED);
    ending.Wait();

    EXPECT_EQ(looper->PostMessage('late'), B_BAD_PORT_ID);
    EXPECT_EQ(looper->LockWithTimeout(B_INFINITE_TIMEOUT), B_BAD_VALUE);
    EXPECT_FALSE(messenger.IsValid());
    BMessage reply;
    BMessage late('late');
    EXPECT_EQ(messenger.SendMessage(&late, &reply), B_BAD_PORT_ID);
    finish.Signal();
    deleted.Wait();
    wait_for_thread(loopThread, NULL);
}

TEST(LooperTest, CurrentMessageCanBeDetached)
{
    BMessage* kept = NULL;
    bool wasCurrent = false;
    Event done;
    auto looper = new TestLooper;
    looper->onMessage = [&](BMessage* message) {
        wasCurrent = looper->CurrentMessage() == message;
        kept = looper->DetachCurrentMessage();
        done.Signal();
        return true;
    };
    looper->Run();
    BMessage message('keep');
    message.AddInt32("n", 7);
    looper->PostMessage(&message);
    done.Wait();
    looper->Lock();
    EXPECT_EQ(looper->CurrentMessage(), nullptr);
    looper->Quit();

    EXPECT_TRUE(wasCurrent);
    ASSERT_NE(kept, nullptr);
    int32 n = 0;
    EXPECT_EQ(kept->FindInt32("n", &n), B_OK);
    EXPECT_EQ(n, 7);
    delete kept;
}

TEST(LooperTest, RegistryFindsLoopersByThreadAndKind)
{
    int32 before = BLooper::CountLoopers();
    int32 windowsBefore = BLooper::CountLoopers(true);
    auto plain = new TestLooper("plain");
    auto window = new TestLooper("window");
    window->MarkAsWindow();
    BLooper* foundOnThread = NULL;
    Event done;
    plain->onMessage = [&](BMessage*) {
        foundOnThread = BLooper::LooperForThread(find_thread(NULL));
        done.Signal();
        return true;
    };
    plain->Run();
    plain->PostMessage('find');
    done.Wait();

    EXPECT_EQ(foundOnThread, plain);
    EXPECT_EQ(BLooper::LooperForThread(find_thread(NULL)), nullptr);
    EXPECT_EQ(BLooper::CountLoopers(), before + 2);
    EXPECT_EQ(BLooper::CountLoopers(true), windowsBefore + 1);
    EXPECT_EQ(BLooper::LooperAt(windowsBefore, true), window);
    EXPECT_EQ(BLooper::LooperAt(before + 1), window);
    EXPECT_EQ(BLooper::LooperAt(before + 2), nullptr);

    plain->Lock();
    plain->Quit();
    window->Quit();
    EXPECT_EQ(BLooper::CountLoopers(), before);
}

// A loop task runs on the looper's thread, locked, however often it was asked for.
TEST(LooperTest, LoopTaskRunsOnTheLoopThread)
{
    class TaskLooper : public TestLooper {
    public:
        void LoopTask() override
        {
            ranOn = find_thread(NULL);
            wasLocked = IsLocked();
            done.Signal();
        }
        thread_id ranOn = B_ERROR;
        bool wasLocked = false;
        Event done;
    };
    auto looper = new TaskLooper;
    thread_id loopThread = looper->Run();
    std::thread asker([looper] { looper->RequestLoopTask(); });
    asker.join();
    looper->done.Wait();
    looper->Lock();
    EXPECT_EQ(looper->ranOn, loopThread);
    EXPECT_TRUE(looper->wasLocked);
    looper->Quit();
}

} // namespace
