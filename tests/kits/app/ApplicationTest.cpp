/*
 * Runs a BApplication subclass on the test's own thread and checks the order of its hooks, its
 * pulses and the ways its loop ends. TestApp records what reaches it and hands control to
 * callbacks set before Run(), which post messages or call Quit(); in one test another thread ends
 * the loop. Once Run() returns, the test reads the records and deletes the application.
 */
#include "LoopTestSupport.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {

const char* kSignature = "application/x-vnd.pulsarion-test";

// Spells a message code as text, highest byte first: 'frst' gives the letters f, r, s and t from
// shifts of 24, 16, 8 and 0 bits.
std::string Code(uint32 what)
{
    std::string code(4, ' ');
    for (int i = 0; i < 4; i++)
        code[i] = static_cast<char>(what >> (24 - 8 * i));
    return code;
}

// Logs the hooks in the order they run; tests add behaviour through the callbacks.
class TestApp : public BApplication {
public:
    TestApp(std::vector<const char*> argv)
        : BApplication(kSignature, static_cast<int32>(argv.size()), argv.data())
    {
    }
    TestApp() : BApplication(kSignature) {}

    void ArgvReceived(int32 argc, char** argv) override
    {
        events.push_back("argv");
        for (int32 i = 0; i < argc; i++)
            args.push_back(argv[i]);
        // The vectors that tests pass in have no closing NULL, so this shows that BApplication
        // adds one.
        argvTerminated = argv[argc] == NULL;
    }
    void ReadyToRun() override
    {
        events.push_back("ready");
        launchingAtReady = IsLaunching();
        appWhileRunning = be_app;
        messengerValid = be_app_messenger.IsValid();
        if (onReady)
            onReady();
    }
    void Pulse() override
    {
        pulses++;
        if (onPulse)
            onPulse();
    }
    bool QuitRequested() override
    {
        quitAsks++;
        if (onQuitRequested)
            return onQuitRequested();
        return BApplication::QuitRequested();
    }
    void MessageReceived(BMessage* message) override
    {
        events.push_back(Code(message->what));
        if (onMessage && onMessage(message))
            return;
        BApplication::MessageReceived(message);
    }

    std::vector<std::string> events;
    std::vector<std::string> args;
    bool argvTerminated = false;
    bool launchingAtReady = false;
    BApplication* appWhileRunning = NULL;
    bool messengerValid = false;
    int pulses = 0;
    int quitAsks = 0;
    std::function<void()> onReady;
    std::function<void()> onPulse;
    std::function<bool()> onQuitRequested;
    std::function<bool(BMessage*)> onMessage;
};

// The command line comes first, when there is one, then ReadyToRun, then the messages
// posted before Run().
TEST(ApplicationTest, RunDeliversArgumentsAndReadyToRunFirst)
{
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::string> events;
    };
    // The program name alone brings no argv event. The quit request that ends each run is not in
    // these lists because it goes to QuitRequested rather than MessageReceived.
    const Case kCases[] = {
        {{"pulsarion"}, {"ready", "frst"}},
        {{"pulsarion", "-scmp"}, {"argv", "ready", "frst"}},
        {{"pulsarion", "-help", "Pulsarion.help"}, {"argv", "ready", "frst"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.argv.size());
        auto app = new TestApp(c.argv);
        EXPECT_EQ(app->InitCheck(), B_OK);
        EXPECT_STREQ(app->Signature(), kSignature);
        EXPECT_EQ(be_app, app);
        app->onMessage = [app](BMessage* message) {
            if (message->what == 'frst')
                app->PostMessage(B_QUIT_REQUESTED);
            return false;
        };
        app->PostMessage('frst');

        // The loop runs on the calling thread, so Run() returns that thread's id, and only after
        // the loop has ended.
        EXPECT_EQ(app->Run(), find_thread(NULL));
        EXPECT_EQ(app->events, c.events);
        if (c.argv.size() > 1) {
            EXPECT_EQ(app->args, std::vector<std::string>(c.argv.begin(), c.argv.end()));
            EXPECT_TRUE(app->argvTerminated);
        }
        EXPECT_TRUE(app->launchingAtReady);
        EXPECT_FALSE(app->IsLaunching());
        EXPECT_EQ(app->appWhileRunning, app);
        EXPECT_TRUE(app->messengerValid);
        // An application runs once: a second Run() is refused even though the loop has ended.
        EXPECT_EQ(app->Run(), B_ALREADY_RUNNING);
        delete app;
        EXPECT_EQ(be_app, nullptr);
        EXPECT_FALSE(be_app_messenger.IsValid());
    }
}

TEST(ApplicationTest, ArgumentsDefaultToTheProcessCommandLine)
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> expected;
    // Each argument ends with a null byte. For the bytes a, 0, b, 0 the loop cuts "a" at 0, goes
    // on at 2, cuts "b" and stops at 4, the size.
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\0', start);
        expected.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    auto app = new TestApp;
    app->onReady = [app] { app->Quit(); };
    app->Run();
    // A program name alone brings no call to ArgvReceived, so args then stays empty.
    if (expected.size() > 1)
        EXPECT_EQ(app->args, expected);
    else
        EXPECT_TRUE(app->args.empty());
    delete app;
}

// Pulses come at the set rate while the loop runs and stop when the rate is 0.
TEST(ApplicationTest, PulseFollowsThePulseRate)
{
    auto app = new TestApp({"pulsarion"});
    EXPECT_EQ(app->PulseRate(), 0);
    app->onReady = [app] { app->SetPulseRate(1000); };
    app->onPulse = [app] {
        // The third pulse turns pulses off from inside Pulse(), then starts the wait and done
        // messages, which keep the loop turning for five more intervals so that a fourth pulse
        // would be counted.
        if (app->pulses == 3) {
            app->SetPulseRate(0);
            app->PostMessage('wait');
        }
    };
    app->onMessage = [app](BMessage* message) {
        if (message->what == 'wait') {
            // Time for a stray pulse to fall due before the loop waits again.
            snooze(5000);
            app->PostMessage('done');
        } else if (message->what == 'done') {
            app->Quit();
        }
        return true;
    };
    app->Run();
    EXPECT_EQ(app->pulses, 3);
    EXPECT_EQ(app->PulseRate(), 0);
    delete app;
}

TEST(ApplicationTest, QuitRequestedMayRefuseOnce)
{
    auto app = new TestApp({"pulsarion"});
    app->onReady = [app] {
        app->PostMessage(B_QUIT_REQUESTED);
        app->PostMessage(B_QUIT_REQUESTED);
    };
    // quitAsks is 1 for the first request, which is refused, and 2 for the second, which ends the
    // loop.
    app->onQuitRequested = [app] { return app->quitAsks > 1; };
    app->Run();
    EXPECT_EQ(app->quitAsks, 2);
    delete app;
}

// The application asks each window under that window's lock, quits those that agree, and
// quits only when all have.
TEST(ApplicationTest, QuitRequestedAsksEveryWindow)
{
    auto app = new TestApp({"pulsarion"});
    Event firstGone, secondGone;
    auto agrees = new TestLooper("agrees");
    auto refuses = new TestLooper("refuses");
    bool lockedWhenAsked[2] = {false, false};
    int gonePerAsk[2] = {0, 0};
    TestLooper* windows[2] = {agrees, refuses};
    for (int i = 0; i < 2; i++) {
        TestLooper* window = windows[i];
        window->MarkAsWindow();
        // window and i are captured by value because both are gone when the callback runs;
        // lockedWhenAsked outlives the loop.
        window->onQuitRequested = [window, &lockedWhenAsked, i] {
            lockedWhenAsked[i] = window->IsLocked();
        };
        window->Run();
    }
    // The windows already run, but nothing asks them to quit before app->Run(), so their
    // destructors find these pointers set.
    agrees->deleted = &firstGone;
    refuses->deleted = &secondGone;
    refuses->allowQuit = false;
    EXPECT_EQ(BLooper::CountLoopers(true), 2);

    app->onReady = [app] { app->PostMessage(B_QUIT_REQUESTED); };
    app->onQuitRequested = [&] {
        // The qualified name calls the base version; a plain call would reach TestApp's override
        // and come back into this callback without end.
        bool all = app->BApplication::QuitRequested();
        // quitAsks - 1 is the index of this ask. After the first, only agrees has gone, giving 1 +
        // 0; after the second both have, giving 1 + 1.
        gonePerAsk[app->quitAsks - 1] = firstGone.IsSet() + secondGone.IsSet();
        if (!all) {
            refuses->allowQuit = true;
            app->PostMessage(B_QUIT_REQUESTED);
        }
        return all;
    };
    app->Run();
    EXPECT_EQ(app->quitAsks, 2);
    EXPECT_EQ(gonePerAsk[0], 1);
    EXPECT_EQ(gonePerAsk[1], 2);
    EXPECT_TRUE(lockedWhenAsked[0]);
    EXPECT_TRUE(lockedWhenAsked[1]);
    EXPECT_EQ(BLooper::CountLoopers(true), 0);
    delete app;
}

// Windows still open when the loop ends are quit without being asked.
TEST(ApplicationTest, EndOfLoopQuitsRemainingWindows)
{
    auto app = new TestApp({"pulsarion"});
    Event gone;
    auto window = new TestLooper("window");
    window->MarkAsWindow();
    window->allowQuit = false;
    bool asked = false;
    window->onQuitRequested = [&asked] { asked = true; };
    window->deleted = &gone;
    window->Run();
    app->onReady = [app] { app->Quit(); };
    app->Run();
    // Checked without waiting, so Run() must not return before the window has been destroyed.
    EXPECT_TRUE(gone.IsSet());
    EXPECT_FALSE(asked);
    delete app;
}

// Another thread talks to the application through be_app_messenger and ends it.
TEST(ApplicationTest, OtherThreadsReachAndQuitTheApplication)
{
    auto app = new TestApp({"pulsarion"});
    Event ready;
    app->onReady = [&ready] { ready.Signal(); };
    app->onMessage = [](BMessage* message) {
        if (message->what != 'ping')
            return false;
        message->SendReply('pong');
        return true;
    };
    uint32 answer = 0;
    std::thread other([&] {
        // Without this wait the thread could use be_app_messenger before Run() has started the
        // loop.
        ready.Wait();
        BMessage ping('ping'), reply;
        // Blocks until the loop replies. The test reads answer only after join(), so the two
        // threads never touch it at once.
        be_app_messenger.SendMessage(&ping, &reply);
        answer = reply.what;
        be_app->Quit();
    });
    app->Run();
    other.join();
    EXPECT_EQ(answer, 'pong');
    // The end of the loop already makes the messenger invalid, before the application is deleted.
    EXPECT_FALSE(be_app_messenger.IsValid());
    delete app;
}

} // namespace
