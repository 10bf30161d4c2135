/*
 * Covers the parser for a thread's stat line, the mapping from the system's state letters to
 * thread states, and the reading of live threads. The parser gets handmade lines, so field
 * positions can be checked with known numbers; the last test uses the calling thread itself.
 */
#include "platform/TaskStat.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(TaskStat, ParsesTheFieldsTheThreadCallsUse)
{
    // Fields 14 and 15 are the times, 19 the niceness, 22 the start time.
    const char* kTail = " 1 2 3 4 5 6 7 8 9 10 1234 56 0 0 20 -5 1 0 987654 99 100\n";
    struct Case {
        const char* head;
        bool ok;
        const char* name;
        char state;
    };
    // The name may hold spaces and parentheses, so it cannot be split off by words. Without
    // parentheses, or with a state longer than one letter, the line is refused.
    const Case kCases[] = {
        {"4242 (benchmark) R", true, "benchmark", 'R'},
        {"4242 (a (b) c) S", true, "a (b) c", 'S'}, // the name ends at the last ')'
        {"4242 () D", true, "", 'D'},
        {"4242 (spaces here) t", true, "spaces here", 't'},
        {"4242 benchmark R", false, "", 0},
        {"4242 (benchmark) RS", false, "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.head);
        std::string line = std::string(c.head) + kTail;
        TaskStat stat;
        ASSERT_EQ(ParseTaskStat(line.c_str(), &stat), c.ok);
        if (!c.ok)
            continue;
        EXPECT_STREQ(stat.name, c.name);
        EXPECT_EQ(stat.state, c.state);
        EXPECT_EQ(stat.userTicks, 1234);
        EXPECT_EQ(stat.kernelTicks, 56);
        EXPECT_EQ(stat.nice, -5);
        EXPECT_EQ(stat.startTime, 987654u);
    }
    TaskStat stat;
    // This line ends after field 14. The next one has enough fields, but its user time is not a
    // number.
    EXPECT_FALSE(ParseTaskStat("4242 (cut) R 1 2 3 4 5 6 7 8 9 10 1234", &stat));
    EXPECT_FALSE(ParseTaskStat("4242 (cut) R 1 2 3 4 5 6 7 8 9 10 x 56 0 0 20 0 1 0 9", &stat));
    EXPECT_FALSE(ParseTaskStat("", &stat));
    EXPECT_FALSE(ParseTaskStat(nullptr, &stat));
}

TEST(TaskStat, SystemStatesMapToThreadStates)
{
    // The snoozing flag matters for 'S', where it separates a timed sleep from a wait; a running
    // thread stays running with it. Ended tasks map to 0, which stands for no state.
    const struct {
        char state;
        bool snoozing;
        int32 expected;
    } kCases[] = {
        {'R', false, B_THREAD_RUNNING},
        {'R', true, B_THREAD_RUNNING},
        {'S', false, B_THREAD_WAITING},
        {'S', true, B_THREAD_ASLEEP},
        {'D', false, B_THREAD_WAITING},
        {'T', false, B_THREAD_SUSPENDED},
        {'t', false, B_THREAD_SUSPENDED},
        {'I', false, B_THREAD_WAITING},
        {'Z', false, 0},
        {'X', false, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StateForTask(c.state, c.snoozing), c.expected) << c.state << c.snoozing;
}

TEST(TaskStat, ReadsTheCallingThreadAndListsThreads)
{
    TaskStat stat;
    ASSERT_TRUE(ReadTaskStat(gettid(), &stat));
    // A thread that reads its own entry is running at that moment.
    EXPECT_EQ(stat.state, 'R');
    EXPECT_FALSE(ReadTaskStat(0, &stat));
    std::vector<pid_t> threads = ListProcessThreads();
    EXPECT_TRUE(std::find(threads.begin(), threads.end(), gettid()) != threads.end());
    EXPECT_TRUE(std::is_sorted(threads.begin(), threads.end()));
}
