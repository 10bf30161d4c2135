/*
 * Exercises the life of a thread through the kit calls: spawned at a gate, resumed, suspended,
 * renamed, waited for or killed. The small thread functions share a Probe with the test, which
 * watches its flags and counter and compares them with what the kit and the system report. State
 * changes are polled with Eventually, since another thread reaches its next state in its own time.
 * A test that starts a looping or blocking thread must set stop and then wait, because the Probe
 * lives on the test's stack.
 */
#include "platform/OS.h"

#include "platform/ThreadProbe.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <pthread.h>
#include <set>
#include <sys/resource.h>
#include <thread>

namespace {

// exitValue is set before the thread starts and seenId is read after it has ended, so these two
// need no atomics.
struct Probe {
    std::atomic<bool> ran{false};
    std::atomic<bool> stop{false};
    std::atomic<int64> count{0};
    status_t exitValue = B_OK;
    thread_id seenId = 0;
};

// Ends by itself, so ran tells whether the thread ever got past its gate.
int32 Record(void* data)
{
    auto* probe = static_cast<Probe*>(data);
    probe->seenId = find_thread(nullptr);
    probe->ran = true;
    return probe->exitValue;
}

// The counter grows as long as the thread runs, so a count that stands still shows that it is
// stopped.
int32 Spin(void* data)
{
    auto* probe = static_cast<Probe*>(data);
    probe->ran = true;
    while (!probe->stop.load())
        probe->count.fetch_add(1);
    return 0;
}

// Looks at stop between naps of 2 ms, so it ends soon after the flag is set without being woken.
int32 Nap(void* data)
{
    auto* probe = static_cast<Probe*>(data);
    probe->ran = true;
    while (!probe->stop.load())
        snooze(2000);
    return 0;
}

// Blocks without a timeout until stop is true. Whoever sets the flag must also notify, or a thread
// already waiting here stays blocked.
int32 Block(void* data)
{
    auto* probe = static_cast<Probe*>(data);
    probe->ran = true;
    probe->stop.wait(false);
    return 0;
}

// Raises its flag when destroyed, which shows whether the stack was unwound.
struct Unwound {
    std::atomic<bool>* flag;
    ~Unwound() { *flag = true; }
};

// Global because the data pointer of ExitEarly is taken up by the exit value.
std::atomic<bool> gUnwound{false};

// exit_thread does not return, so no return statement follows; the guard can only be destroyed by
// unwinding.
int32 ExitEarly(void* data)
{
    Unwound guard{&gUnwound};
    exit_thread(*static_cast<status_t*>(data));
}

int32 Nothing(void*)
{
    return 0;
}

// Hands the outcome of waiting for itself to the test as its own exit value.
int32 SelfWait(void* data)
{
    return wait_for_thread(find_thread(nullptr), nullptr);
}

} // namespace

TEST(Threads, SpawnedThreadRunsOnlyAfterResume)
{
    Probe probe;
    probe.exitValue = 7;
    thread_id thread = spawn_thread(Record, "gated", B_NORMAL_PRIORITY, &probe);
    ASSERT_GT(thread, 0);
    pid_t tid = SystemIdOf(thread);
    ASSERT_GT(tid, 0);
    // Once the system has it blocked, it is at its gate: had it run, it would have ended.
    ASSERT_TRUE(Eventually([&] { return TaskState(tid) != 'R'; }));
    // The gate shows as a plain sleep to the system, while the kit reports the same thread as
    // suspended.
    EXPECT_EQ(TaskState(tid), 'S');
    EXPECT_FALSE(probe.ran.load());
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);

    EXPECT_EQ(resume_thread(thread), B_OK);
    // Starts with a value other than 7, so the comparison proves that the wait filled it in.
    status_t exitValue = B_ERROR;
    EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
    EXPECT_TRUE(probe.ran.load());
    EXPECT_EQ(exitValue, 7);
    EXPECT_EQ(probe.seenId, thread);
    // Once waited for, the id is gone.
    EXPECT_EQ(wait_for_thread(thread, &exitValue), B_BAD_THREAD_ID);
    EXPECT_EQ(get_thread_info(thread, &info), B_BAD_THREAD_ID);
}

// No case calls resume_thread: the wait alone has to let the thread go. The values include
// negative ones and both ends of the range, returned normally or passed to exit_thread.
TEST(Threads, WaitStartsTheThreadAndReturnsItsExitValue)
{
    struct Case {
        status_t value;
        bool viaExitThread;
    };
    const Case kCases[] = {{0, false}, {42, false}, {B_ERROR, false}, {INT32_MIN, false},
                           {0, true},  {-17, true}, {INT32_MAX, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.viaExitThread ? " exit_thread" : ""));
        Probe probe;
        probe.exitValue = c.value;
        status_t value = c.value;
        // Cleared for each case, or an earlier unwinding would hide a missing one.
        gUnwound = false;
        thread_id thread = c.viaExitThread ? spawn_thread(ExitEarly, "exiting", 10, &value)
                                           : spawn_thread(Record, "returning", 10, &probe);
        ASSERT_GT(thread, 0);
        // Flipping the lowest bit gives a start value that differs from the expected one in every
        // case, 42 becoming 43, so a result left unwritten is noticed.
        status_t exitValue = c.value ^ 1;
        ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
        EXPECT_EQ(exitValue, c.value);
        if (c.viaExitThread) {
            EXPECT_TRUE(gUnwound.load()) << "exit_thread skipped the destructors";
        }
    }
}

TEST(Threads, AThreadThatEndedUnwaitedKeepsItsValueForOneWait)
{
    Probe probe;
    probe.exitValue = 99;
    thread_id thread = spawn_thread(Record, "early", 10, &probe);
    ASSERT_EQ(resume_thread(thread), B_OK);
    thread_info info;
    // An ended thread is already unknown to get_thread_info, yet its exit value is kept until the
    // first wait collects it.
    ASSERT_TRUE(Eventually([&] { return get_thread_info(thread, &info) == B_BAD_THREAD_ID; }));
    status_t exitValue = 0;
    EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
    EXPECT_EQ(exitValue, 99);
    EXPECT_EQ(wait_for_thread(thread, &exitValue), B_BAD_THREAD_ID);
}

TEST(Threads, WrongIdsAreRefused)
{
    // An id that was valid once and has been used up by its wait must be refused like one that
    // never existed.
    thread_id ended = spawn_thread(Nothing, "ended", 10, nullptr);
    ASSERT_EQ(wait_for_thread(ended, nullptr), B_OK);
    thread_info info;
    for (thread_id id : {thread_id(0), thread_id(-1), thread_id(INT32_MAX), ended}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
        EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID);
        EXPECT_EQ(wait_for_thread(id, nullptr), B_BAD_THREAD_ID);
        EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID);
        EXPECT_EQ(rename_thread(id, "x"), B_BAD_THREAD_ID);
        EXPECT_EQ(set_thread_priority(id, 10), B_BAD_THREAD_ID);
        EXPECT_EQ(get_thread_info(id, &info), B_BAD_THREAD_ID);
    }
    EXPECT_EQ(spawn_thread(nullptr, "none", 10, nullptr), B_BAD_VALUE);
    // The id is valid here, so the error comes from the null pointer.
    EXPECT_EQ(get_thread_info(find_thread(nullptr), nullptr), B_BAD_VALUE);
}

TEST(Threads, IdsArePositiveAndNeverReused)
{
    std::set<thread_id> seen = {find_thread(nullptr)};
    thread_id last = 0;
    for (int i = 0; i < 200; i++) {
        thread_id thread = spawn_thread(Nothing, "short", 10, nullptr);
        // Each thread is waited for before the next is spawned, which would give a reused id its
        // chance to appear. Ids must rise strictly, and the set also guards against the id of the
        // calling thread.
        ASSERT_GT(thread, last);
        ASSERT_TRUE(seen.insert(thread).second);
        ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);
        last = thread;
    }
}

TEST(Threads, NamesAreKeptAndShownToTheSystem)
{
    Probe probe;
    // Seventeen characters, more than the fifteen the system keeps, so the full name must come
    // from the kit. The thread is still at its gate while its name and details are read.
    thread_id thread = spawn_thread(Record, "WhetstoneThread_3", B_NORMAL_PRIORITY, &probe);
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_STREQ(info.name, "WhetstoneThread_3");
    EXPECT_EQ(info.thread, thread);
    EXPECT_EQ(info.team, getpid());
    EXPECT_EQ(find_thread("WhetstoneThread_3"), thread);
    EXPECT_EQ(find_thread("no thread has this name"), B_NAME_NOT_FOUND);

    const char* longName = "a name longer than the thirty-one bytes kept";
    ASSERT_EQ(rename_thread(thread, longName), B_OK);
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(std::string(info.name), std::string(longName, B_OS_NAME_LENGTH - 1));
    TaskStat stat;
    ASSERT_TRUE(ReadTaskStat(SystemIdOf(thread), &stat));
    // The system's copy is cut to fifteen characters, while the kit's copy above keeps more of the
    // same name.
    EXPECT_STREQ(stat.name, "a name longer t");
    // A null name is refused.
    EXPECT_EQ(rename_thread(thread, nullptr), B_BAD_VALUE);
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
    EXPECT_EQ(find_thread(longName), B_NAME_NOT_FOUND);
}

TEST(Threads, StatesFollowWhatTheThreadDoes)
{
    struct Case {
        const char* what;
        thread_func func;
        int32 state;
    };
    const Case kCases[] = {
        {"spinning", Spin, B_THREAD_RUNNING},
        {"snoozing", Nap, B_THREAD_ASLEEP},
        {"blocked", Block, B_THREAD_WAITING},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Probe probe;
        thread_id thread = spawn_thread(c.func, c.what, B_NORMAL_PRIORITY, &probe);
        ASSERT_EQ(resume_thread(thread), B_OK);
        // Before this the thread may still be on its way out of the gate, and its state would say
        // nothing about its function.
        ASSERT_TRUE(Eventually([&] { return probe.ran.load(); }));
        thread_info info;
        // The flag is raised just before the thread naps or blocks, so the expected state may come
        // a little later.
        EXPECT_TRUE(Eventually([&] {
            return get_thread_info(thread, &info) == B_OK && info.state == c.state;
        })) << "state "
            << info.state;
        probe.stop = true;
        // Needed by Block, which sleeps on the flag; the other two functions read it by
        // themselves.
        probe.stop.notify_all();
        EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
    }
}

TEST(Threads, ASuspendedThreadStopsUntilResumed)
{
    Probe probe;
    thread_id thread = spawn_thread(Spin, "spinner", B_NORMAL_PRIORITY, &probe);
    EXPECT_EQ(resume_thread(thread), B_OK);
    // Resuming is valid only for a suspended thread.
    EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);
    ASSERT_TRUE(Eventually([&] { return probe.count.load() > 0; }));

    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        ASSERT_EQ(suspend_thread(thread), B_OK);
        // A second suspension succeeds but adds nothing, so the single resume below is enough to
        // set the thread going.
        EXPECT_EQ(suspend_thread(thread), B_OK); // not counted
        // Read as soon as suspend_thread has returned: the thread must be stopped by then, since
        // one more increment would fail the comparison after 20 ms.
        int64 parked = probe.count.load();
        snooze(20000);
        EXPECT_EQ(probe.count.load(), parked);
        thread_info info;
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
        ASSERT_EQ(resume_thread(thread), B_OK);
        // The counter must pass the parked value, which shows that the thread really runs again
        // before the next round.
        EXPECT_TRUE(Eventually([&] { return probe.count.load() > parked; }));
    }
    probe.stop = true;
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}

// The kit did not create this thread, so it can be suspended and resumed but neither killed nor
// waited for; std::thread keeps the right to join it.
TEST(Threads, ThreadsStartedElsewhereCanBeSuspended)
{
    Probe probe;
    std::thread other([&] {
        pthread_setname_np(pthread_self(), "foreign");
        probe.ran = true;
        while (!probe.stop.load())
            probe.count.fetch_add(1);
    });
    ASSERT_TRUE(Eventually([&] { return probe.ran.load(); }));
    // Found by its system name, as the team walk finds it.
    thread_id thread = find_thread("foreign");
    ASSERT_GT(thread, 0);
    // A second lookup must give the same id and not register the thread anew.
    EXPECT_EQ(find_thread("foreign"), thread);
    pid_t tid = SystemIdOf(thread);
    ASSERT_GT(tid, 0);

    ASSERT_EQ(suspend_thread(thread), B_OK);
    // The suspended thread shows as sleeping, not as stopped by a signal. The counter is read only
    // after that.
    ASSERT_TRUE(Eventually([&] { return TaskState(tid) == 'S'; }));
    int64 parked = probe.count.load();
    snooze(20000);
    EXPECT_EQ(probe.count.load(), parked);
    EXPECT_EQ(kill_thread(thread), B_NOT_ALLOWED);
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_NOT_ALLOWED);
    // Must come before the join, which could not finish while the thread is suspended.
    ASSERT_EQ(resume_thread(thread), B_OK);
    EXPECT_TRUE(Eventually([&] { return probe.count.load() > parked; }));
    probe.stop = true;
    other.join();
    thread_info info;
    EXPECT_TRUE(Eventually([&] { return get_thread_info(thread, &info) == B_BAD_THREAD_ID; }));
}

TEST(Threads, KillDropsAThreadAtItsGateAndRefusesARunningOne)
{
    Probe gated;
    thread_id thread = spawn_thread(Record, "dropped", 10, &gated);
    // Taken before the kill, because afterwards the id is no longer known and could not be turned
    // into a system id.
    pid_t tid = SystemIdOf(thread);
    EXPECT_EQ(kill_thread(thread), B_OK);
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_BAD_THREAD_ID);
    EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
    // A state of 0 means that the system has no such thread any more, so the kill ended the thread
    // at its gate and did not merely forget its id.
    EXPECT_TRUE(Eventually([&] { return TaskState(tid) == 0; })) << "the dropped thread lingers";
    EXPECT_FALSE(gated.ran.load());

    Probe running;
    thread = spawn_thread(Spin, "kept", 10, &running);
    ASSERT_EQ(resume_thread(thread), B_OK);
    // The refusal leaves the thread usable: it still stops on request and can be waited for.
    EXPECT_EQ(kill_thread(thread), B_NOT_ALLOWED);
    running.stop = true;
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}

TEST(Threads, FindThreadNamesTheCaller)
{
    thread_id main = find_thread(nullptr);
    ASSERT_GT(main, 0);
    EXPECT_EQ(find_thread(nullptr), main);
    // On Linux the main thread's system id equals the process id.
    EXPECT_EQ(SystemIdOf(main), getpid());

    thread_id fromOther = 0, again = 0;
    std::thread other([&] {
        // A thread the kit did not start gets an id when it asks for one, and keeps it for later
        // calls.
        fromOther = find_thread(nullptr);
        again = find_thread(nullptr);
    });
    other.join();
    EXPECT_GT(fromOther, 0);
    EXPECT_NE(fromOther, main);
    EXPECT_EQ(again, fromOther);

    // A thread may not wait for itself, as that wait could not end. The same is then tried from a
    // spawned thread, whose exit value brings the refusal back.
    EXPECT_EQ(wait_for_thread(main, nullptr), B_NOT_ALLOWED);
    thread_id selfWaiter = spawn_thread(SelfWait, "self-waiter", 10, nullptr);
    status_t result = B_OK;
    ASSERT_EQ(wait_for_thread(selfWaiter, &result), B_OK);
    EXPECT_EQ(result, B_NOT_ALLOWED);
}

TEST(Threads, PrioritiesMapToNiceness)
{
    // From 1 to 20 the listed values follow 10 minus the priority, so 15 gives -5. Above that they
    // move in steps: 99 is still -10, 100 and 110 give -15, and 120 gives -20. Zero and negative
    // priorities get the weakest niceness, 19.
    const struct {
        int32 priority;
        int32 nice;
    } kCases[] = {{0, 19},
                  {1, 9},
                  {B_LOW_PRIORITY, 5},
                  {B_NORMAL_PRIORITY, 0},
                  {15, -5},
                  {20, -10},
                  {99, -10},
                  {100, -15},
                  {110, -15},
                  {120, -20},
                  {-5, 19}};
    for (const auto& c : kCases)
        EXPECT_EQ(nice_for_priority(c.priority), c.nice) << c.priority;

    // Lowering is always allowed; raising may be refused, which is no error.
    Probe probe;
    thread_id thread = spawn_thread(Block, "low", B_LOW_PRIORITY, &probe);
    pid_t tid = SystemIdOf(thread);
    TaskStat stat;
    // The thread has not been resumed, so its niceness is already in force at the gate.
    ASSERT_TRUE(ReadTaskStat(tid, &stat));
    EXPECT_EQ(stat.nice, 5);
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.priority, B_LOW_PRIORITY);
    // On success the call returns the previous priority, not B_OK.
    EXPECT_EQ(set_thread_priority(thread, B_REAL_TIME_DISPLAY_PRIORITY), B_LOW_PRIORITY);
    ASSERT_TRUE(ReadTaskStat(tid, &stat));
    // Without the right to raise it, the system leaves the niceness at 5; both outcomes are
    // accepted.
    EXPECT_TRUE(stat.nice == -15 || stat.nice == 5) << stat.nice;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    // The kit reports the priority that was asked for, even if the system refused the niceness.
    EXPECT_EQ(info.priority, B_REAL_TIME_DISPLAY_PRIORITY);
    // Set before the wait lets the thread go, so Block finds the flag true and returns at once.
    probe.stop = true;
    probe.stop.notify_all();
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}
