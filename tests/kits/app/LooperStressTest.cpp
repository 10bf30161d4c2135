// Several loopers pass messages among themselves while many threads post to them, wait for
// replies and take their locks. Nothing may be lost, duplicated or reordered per sender,
// nothing may deadlock, and loopers quitting under this traffic must fail senders cleanly.
#include "LoopTestSupport.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Messenger.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

constexpr int32 kLoopers = 4;
constexpr int32 kPosters = 8;
constexpr int32 kPerPoster = 2000;
constexpr int32 kMaxHops = 3;
constexpr int32 kLockers = 2;

struct Traffic {
    std::vector<BMessenger> loopers;
    std::vector<std::atomic<int32>> arrivals =
        std::vector<std::atomic<int32>>(kPosters * kPerPoster);
    std::atomic<int32> finished{0};
    std::atomic<int32> orderErrors{0};
    std::atomic<int32> forwardErrors{0};
    std::atomic<int32> alive{0};
    // Set for the second round: failures of loopers that quit are expected.
    std::atomic<bool> quitting{false};
};

class HopLooper : public BLooper {
public:
    HopLooper(Traffic* traffic, int32 index)
        : BLooper("hop looper"), fTraffic(traffic), fIndex(index), fLastSeq(kPosters, -1)
    {
        fTraffic->alive++;
    }
    ~HopLooper() override { fTraffic->alive--; }

    void MessageReceived(BMessage* message) override
    {
        if (message->what == 'sync') {
            BMessage reply(B_REPLY);
            reply.AddInt32("looper", fIndex);
            message->SendReply(&reply);
            return;
        }
        if (message->what != 'hop ') {
            BLooper::MessageReceived(message);
            return;
        }
        int32 id = 0, poster = 0, seq = 0, hops = 0;
        bool direct = false;
        message->FindInt32("id", &id);
        message->FindInt32("poster", &poster);
        message->FindInt32("seq", &seq);
        message->FindInt32("hops", &hops);
        message->FindBool("direct", &direct);
        if (direct) {
            // What one thread posts to one looper arrives in the order posted.
            if (seq <= fLastSeq[poster])
                fTraffic->orderErrors++;
            fLastSeq[poster] = seq;
        }
        if (hops > 0) {
            message->ReplaceInt32("hops", hops - 1);
            message->ReplaceBool("direct", false);
            status_t status = fTraffic->loopers[(id + hops) % kLoopers].SendMessage(message);
            if (status != B_OK && !(fTraffic->quitting && status == B_BAD_PORT_ID))
                fTraffic->forwardErrors++;
            return;
        }
        fTraffic->arrivals[id]++;
        fTraffic->finished++;
    }

private:
    Traffic* fTraffic;
    int32 fIndex;
    std::vector<int32> fLastSeq;
};

BMessage HopMessage(int32 poster, int32 seq)
{
    BMessage message('hop ');
    message.AddInt32("id", poster * kPerPoster + seq);
    message.AddInt32("poster", poster);
    message.AddInt32("seq", seq);
    message.AddInt32("hops", seq % (kMaxHops + 1));
    message.AddBool("direct", true);
    return message;
}

// Takes and releases loopers' locks until told to stop; counts locks that misbehave.
void LockChurn(Traffic* traffic, int32 seed, std::atomic<bool>* stop, std::atomic<int32>* errors)
{
    std::minstd_rand random(seed);
    while (!stop->load()) {
        const BMessenger& target = traffic->loopers[random() % kLoopers];
        bigtime_t timeout = random() % 2 == 0 ? 0 : B_INFINITE_TIMEOUT;
        status_t status = target.LockTargetWithTimeout(timeout);
        if (status == B_OK) {
            BLooper* looper = NULL;
            target.Target(&looper);
            if (looper == NULL || !looper->IsLocked() || looper->CountLocks() != 1)
                (*errors)++;
            if (looper != NULL)
                looper->Unlock();
        } else if (status != B_TIMED_OUT && !traffic->quitting) {
            (*errors)++;
        }
    }
}

// Every looper's address is known before any of them runs and forwards.
std::vector<thread_id> StartLoopers(Traffic* traffic)
{
    for (int32 i = 0; i < kLoopers; i++)
        traffic->loopers.push_back(BMessenger(new HopLooper(traffic, i)));
    std::vector<thread_id> threads;
    for (const BMessenger& messenger : traffic->loopers) {
        BLooper* looper = NULL;
        messenger.Target(&looper);
        threads.push_back(looper->Run());
    }
    return threads;
}

TEST(LooperStressTest, HeavyTrafficLosesNothing)
{
    Traffic traffic;
    StartLoopers(&traffic);

    std::atomic<bool> stopLocking{false};
    std::atomic<int32> lockErrors{0}, sendErrors{0};
    std::vector<std::thread> lockers;
    for (int32 i = 0; i < kLockers; i++)
        lockers.emplace_back(LockChurn, &traffic, 100 + i, &stopLocking, &lockErrors);

    std::vector<std::thread> posters;
    for (int32 p = 0; p < kPosters; p++) {
        posters.emplace_back([&traffic, &sendErrors, p] {
            std::minstd_rand random(p + 1);
            for (int32 seq = 0; seq < kPerPoster; seq++) {
                const BMessenger& target = traffic.loopers[random() % kLoopers];
                if (seq % 100 == 0) {
                    BMessage question('sync'), reply;
                    if (target.SendMessage(&question, &reply) != B_OK || reply.what != B_REPLY)
                        sendErrors++;
                }
                // The same looper for a sender's direct messages would hide reordering
                // across loopers; each looper checks its own share.
                BMessage message = HopMessage(p, seq);
                if (target.SendMessage(&message) != B_OK)
                    sendErrors++;
            }
        });
    }
    for (std::thread& poster : posters)
        poster.join();
    // A looper answers a waiting sender only after everything queued before; each round
    // also moves every message still travelling one hop on, so after one round per hop
    // every message has arrived, or is lost.
    for (int32 round = 0; round <= kMaxHops; round++) {
        for (const BMessenger& messenger : traffic.loopers) {
            BMessage barrier('sync'), reply;
            EXPECT_EQ(messenger.SendMessage(&barrier, &reply), B_OK);
        }
    }
    EXPECT_EQ(traffic.finished, kPosters * kPerPoster);
    stopLocking = true;
    for (std::thread& locker : lockers)
        locker.join();

    EXPECT_EQ(sendErrors, 0);
    EXPECT_EQ(lockErrors, 0);
    EXPECT_EQ(traffic.orderErrors, 0);
    EXPECT_EQ(traffic.forwardErrors, 0);
    int32 wrong = 0;
    for (const std::atomic<int32>& arrivals : traffic.arrivals)
        wrong += arrivals != 1;
    EXPECT_EQ(wrong, 0) << "messages lost or delivered twice";

    for (const BMessenger& messenger : traffic.loopers) {
        ASSERT_TRUE(messenger.LockTarget());
        BLooper* looper = NULL;
        messenger.Target(&looper);
        looper->Quit();
    }
    EXPECT_EQ(traffic.alive, 0);
}

// Loopers quit, one asked through B_QUIT_REQUESTED and the others from outside, while
// senders and lockers keep going: every call returns, with success or B_BAD_PORT_ID.
TEST(LooperStressTest, QuittingUnderTrafficFailsCleanly)
{
    Traffic traffic;
    traffic.quitting = true;
    std::vector<thread_id> threads = StartLoopers(&traffic);

    std::atomic<bool> stopLocking{false};
    std::atomic<int32> lockErrors{0}, badResults{0}, started{0};
    std::vector<std::thread> lockers;
    for (int32 i = 0; i < kLockers; i++)
        lockers.emplace_back(LockChurn, &traffic, 200 + i, &stopLocking, &lockErrors);
    std::vector<std::thread> posters;
    for (int32 p = 0; p < kPosters; p++) {
        posters.emplace_back([&, p] {
            std::minstd_rand random(p + 50);
            for (int32 seq = 0; seq < kPerPoster / 2; seq++) {
                if (seq == 100)
                    started++;
                const BMessenger& target = traffic.loopers[random() % kLoopers];
                status_t status;
                if (seq % 50 == 0) {
                    BMessage question('sync'), reply;
                    status = target.SendMessage(&question, &reply);
                    if (status == B_OK && reply.what != B_REPLY && reply.what != B_NO_REPLY)
                        badResults++;
                } else if (p == 0 && seq == 300) {
                    status = traffic.loopers[0].SendMessage(B_QUIT_REQUESTED);
                } else {
                    BMessage message = HopMessage(p, seq);
                    status = target.SendMessage(&message);
                }
                if (status != B_OK && status != B_BAD_PORT_ID)
                    badResults++;
            }
        });
    }
    while (started < kPosters)
        snooze(1000);
    for (int32 i = 1; i < kLoopers; i++) {
        if (!traffic.loopers[i].LockTarget())
            continue;
        BLooper* looper = NULL;
        traffic.loopers[i].Target(&looper);
        looper->Quit();
    }
    for (std::thread& poster : posters)
        poster.join();
    stopLocking = true;
    for (std::thread& locker : lockers)
        locker.join();
    // Looper 0 quits when its request arrives, if it has not already.
    if (traffic.loopers[0].LockTarget()) {
        BLooper* looper = NULL;
        traffic.loopers[0].Target(&looper);
        looper->Quit();
    }
    // Quit() from outside has waited for its looper; looper 0 may still be ending.
    for (thread_id thread : threads)
        wait_for_thread(thread, NULL);
    EXPECT_EQ(traffic.alive, 0);
    EXPECT_EQ(badResults, 0);
    EXPECT_EQ(lockErrors, 0);
    EXPECT_EQ(traffic.forwardErrors, 0);
    EXPECT_EQ(traffic.orderErrors, 0);
    for (const BMessenger& messenger : traffic.loopers)
        EXPECT_FALSE(messenger.IsValid());
}

} // namespace
