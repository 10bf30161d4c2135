/*
 * Runs a LibThread subclass with and without waiting, and checks that its name and Action's return
 * value reach the messenger's target.
 */
#include "EngineTestSupport.h"

#include "engine/LibThread.h"

#include <atomic>

namespace {

class Worker : public LibThread {
public:
    int32 Action() override
    {
        fRan++;
        return 7;
    }
    // Atomic because Action writes it on the new thread and the test reads it from its own.
    std::atomic<int> fRan{0};
};

TEST(LibThread, ReportsItsEndWithNameAndStatus)
{
    for (bool wait : {true, false}) {
        CollectorScope collector;
        Worker worker;
        EXPECT_EQ(worker.Go("worker thread", collector.NewMessenger(), B_NORMAL_PRIORITY, wait),
                  B_OK);
        // With wait false, Go may return before Action ends, so the message has to arrive before
        // the fields are read.
        ASSERT_TRUE(collector->WaitFinished());
        EXPECT_EQ(collector->FinishedName(), "worker thread");
        EXPECT_EQ(collector->FinishedStatus(), 7);
        EXPECT_EQ(worker.fRan, 1);
    }
}

TEST(LibThread, WaitReturnsAfterTheActionAndABaseActionDoesNothing)
{
    Worker worker;
    EXPECT_EQ(worker.Go("worker", nullptr, B_NORMAL_PRIORITY, true), B_OK);
    // No message is needed here, since Go waited for Action.
    EXPECT_EQ(worker.fRan, 1);
    // The thread is gone: its state reads as unknown.
    testing::internal::CaptureStderr();
    worker.PrintToStream();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown\n");
    EXPECT_LT(worker.Status(), 0);

    LibThread base;
    EXPECT_EQ(base.Action(), 0);
    EXPECT_EQ(base.Go("base", nullptr, B_NORMAL_PRIORITY, true), B_OK);
}

} // namespace
