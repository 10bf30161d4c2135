/*
 * Switches processors off and on through the kernel-style calls and checks the effect in two ways:
 * the affinity mask the system reports for a thread, and the processor numbers that busy threads
 * sample while they run. Processor number k is an index into the shared CpuSet, and CpuOf turns it
 * into the system's own number, so expected sets are built by that mapping. The switch state
 * belongs to the whole process, which is why the fixture turns the processors back on after a
 * test.
 */
#include "platform/CpuSet.h"
#include "platform/OS.h"

#include "platform/ThreadProbe.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>
#include <thread>
#include <vector>

namespace {

// Uses a mask of 4096 bits, since sched_getaffinity fails when the mask is smaller than the
// kernel's own. On failure the result is an empty set, which cannot equal an expected set that
// holds a processor.
std::set<int> AffinityOf(pid_t tid)
{
    cpu_set_t* set = CPU_ALLOC(4096);
    size_t size = CPU_ALLOC_SIZE(4096);
    std::set<int> cpus;
    if (sched_getaffinity(tid, size, set) == 0) {
        for (int cpu = 0; cpu < 4096; cpu++) {
            if (CPU_ISSET_S(cpu, size, set))
                cpus.insert(cpu);
        }
    }
    CPU_FREE(set);
    return cpus;
}

std::set<int> StartSet()
{
    std::set<int> cpus;
    for (int32 k = 0; k < CpuSet::Shared().Count(); k++)
        cpus.insert(CpuSet::Shared().CpuOf(k));
    return cpus;
}

// A busy thread that notes where it runs, by phase: a sample counts for a phase only when
// the phase did not change while it was taken.
struct Sampler {
    // Also the index into samples, so it may be 0 or 1 only.
    std::atomic<int> phase{0};
    std::atomic<bool> stop{false};
    // Stays 0 until Run has begun, so a nonzero value tells the test that the thread exists.
    std::atomic<pid_t> tid{0};
    std::atomic<int> samples[2] = {};
    std::atomic<uint64> outside{0}; // bit per CPU seen in phase 1 other than the allowed one
    int allowed = -1;

    // Reads the phase on both sides of sched_getcpu and drops the sample if it changed. A sample
    // counted for phase 1 was therefore taken wholly after the test announced the switch.
    // Processor 70 would set bit 6 of outside, as the number is taken modulo 64.
    void Run()
    {
        tid = gettid();
        while (!stop.load()) {
            int before = phase.load();
            int cpu = sched_getcpu();
            if (phase.load() != before)
                continue;
            samples[before].fetch_add(1);
            if (before == 1 && cpu != allowed)
                outside.fetch_or(uint64(1) << (cpu % 64));
        }
    }
};

int32 RunSampler(void* data)
{
    static_cast<Sampler*>(data)->Run();
    return 0;
}

class CpuSwitching : public testing::Test {
protected:
    void SetUp() override
    {
        fCount = CpuSet::Shared().Count();
        system_info info;
        ASSERT_EQ(get_system_info(&info), B_OK);
        ASSERT_EQ(info.cpu_count, fCount);
        // The count is stored before the skip because TearDown still runs; with a count of 1 its
        // loop does nothing.
        if (fCount < 2)
            GTEST_SKIP() << "the process may use one processor only: nothing to switch";
    }
    void TearDown() override
    {
        for (int32 k = 1; k < fCount; k++)
            _kset_cpu_state_(k, true);
    }

    int32 fCount = 0;
};

} // namespace

TEST_F(CpuSwitching, OffDownToOneLeavesBusyThreadsOnProcessorZeroAndOnRestoresAll)
{
    const std::set<int> all = StartSet();
    const int cpu0 = CpuSet::Shared().CpuOf(0);
    // One thread of ours and one started elsewhere, which only the walk of the process's
    // threads can reach.
    Sampler spawned, foreign;
    spawned.allowed = foreign.allowed = cpu0;
    thread_id thread = spawn_thread(RunSampler, "sampler", B_NORMAL_PRIORITY, &spawned);
    ASSERT_EQ(resume_thread(thread), B_OK);
    std::thread other([&] { foreign.Run(); });
    // The masks can be read only once both threads have published their system ids.
    ASSERT_TRUE(Eventually([&] { return spawned.tid.load() != 0 && foreign.tid.load() != 0; }));
    EXPECT_EQ(AffinityOf(spawned.tid), all);

    for (int32 k = fCount - 1; k >= 1; k--) {
        _kset_cpu_state_(k, false);
        EXPECT_FALSE(_kget_cpu_state_(k));
    }
    EXPECT_TRUE(_kget_cpu_state_(0));
    for (Sampler* sampler : {&spawned, &foreign}) {
        EXPECT_EQ(AffinityOf(sampler->tid), std::set<int>{cpu0});
        // Phase 1 begins only after the mask has been read back, so earlier samples on other
        // processors do not count against the thread.
        sampler->phase = 1;
    }
    EXPECT_EQ(AffinityOf(gettid()), std::set<int>{cpu0});
    for (Sampler* sampler : {&spawned, &foreign}) {
        // Waits for 2000 samples taken after the switch, so that a thread still running elsewhere
        // has many chances to show it.
        ASSERT_TRUE(Eventually([&] { return sampler->samples[1].load() >= 2000; }));
        EXPECT_EQ(sampler->outside.load(), 0u) << "ran off processor 0 after the switch";
    }

    for (int32 k = fCount - 1; k >= 1; k--) {
        _kset_cpu_state_(k, true);
        EXPECT_TRUE(_kget_cpu_state_(k));
    }
    EXPECT_EQ(AffinityOf(spawned.tid), all);
    EXPECT_EQ(AffinityOf(foreign.tid), all);
    EXPECT_EQ(AffinityOf(gettid()), all);
    // Both loops must be told to stop before the join and the wait, which would otherwise block
    // for good.
    spawned.stop = foreign.stop = true;
    other.join();
    EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}

TEST_F(CpuSwitching, AThreadSpawnedWhileProcessorsAreOffRunsOnTheEnabledOnesOnly)
{
    // Half the processors off, the highest first, as a run does.
    std::set<int> enabled = StartSet();
    // Rounding up keeps the larger half: with 5 processors, 4 and 3 go off and 0 to 2 stay; with
    // 2, only processor 1 goes off.
    for (int32 k = fCount - 1; k >= (fCount + 1) / 2; k--) {
        _kset_cpu_state_(k, false);
        enabled.erase(CpuSet::Shared().CpuOf(k));
    }
    const std::vector<int> current = CpuSet::Shared().EnabledCpus();
    EXPECT_EQ(std::set<int>(current.begin(), current.end()), enabled);

    // The spawning thread runs on processor 0 only: the new thread gets the current set,
    // not its creator's mask.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(CpuSet::Shared().CpuOf(0), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);

    struct Seen {
        std::set<int> affinity;
        std::set<int> cpus;
    } seen;
    // The thread writes into a local of this test, which stays alive because the wait below
    // returns only after the thread has ended. No resume is needed, as waiting starts the thread.
    thread_id thread = spawn_thread(
        [](void* data) -> int32 {
            auto* s = static_cast<Seen*>(data);
            s->affinity = AffinityOf(gettid());
            for (int i = 0; i < 10000; i++)
                s->cpus.insert(sched_getcpu());
            return 0;
        },
        "late", B_NORMAL_PRIORITY, &seen);
    ASSERT_EQ(wait_for_thread(thread, nullptr), B_OK);
    EXPECT_EQ(seen.affinity, enabled);
    for (int cpu : seen.cpus)
        EXPECT_TRUE(enabled.count(cpu)) << "ran on processor " << cpu << ", which is off";
}

// Uses no fixture, so it also runs where the process has a single processor. Processor 0 must
// still read as on after the attempt, and the other numbers read as off because they name no
// processor. count itself is the first number past the end.
TEST(CpuSet, ProcessorZeroAndNumbersOutOfRangeAreNeverSwitched)
{
    const int32 count = CpuSet::Shared().Count();
    ASSERT_GE(count, 1);
    const std::set<int> before = AffinityOf(gettid());
    for (int32 k : {int32(0), int32(-1), count, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(k);
        _kset_cpu_state_(k, false);
        EXPECT_EQ(_kget_cpu_state_(k), k == 0);
        EXPECT_EQ(AffinityOf(gettid()), before);
    }
    EXPECT_EQ(CpuSet::Shared().CpuOf(count), -1);
    EXPECT_EQ(CpuSet::Shared().EnabledCpus().size(), size_t(count));
}
