// A looper: a handler with its own thread, a message queue and a lock.
//
// The thread takes everything queued at once and dispatches each message with the looper
// locked, so a thread that holds the lock (for instance one drawing into a window) holds
// the loop off until it unlocks. The lock is recursive and any thread may take it.
//
// Life cycle. A new looper is locked by the thread that made it; Run() starts its thread
// and releases that lock. Quit() ends it:
//   - on the looper's own thread, the loop ends once the current message is handled and
//     the thread deletes the looper (code after Quit() still runs on a live object);
//   - on another thread, the caller must hold the lock: Quit() ends the loop, waits for the
//     thread and returns when the looper has been deleted (by its own thread);
//   - a looper that was never run is deleted at once.
// Delete a running looper only through Quit() (deleting one, locked, still stops its
// thread first, but skips LoopEnding()). From the moment Quit() is called the queue is
// closed: posting fails with B_BAD_PORT_ID and queued messages are discarded (a sender
// waiting for a reply gets B_NO_REPLY). Delete a handler with its looper locked, or after
// removing it.
//
// For subclasses (windows): DispatchMessage is virtual; LoopEnding() runs on the looper's
// thread, locked, after its last message and before it is deleted; RequestLoopTask() wakes
// the loop from any thread to call LoopTask(); SetLoopPulse() makes the loop dispatch
// B_PULSE to itself at a rate; MarkAsWindow() lists the looper among the windows that the
// application asks before it quits (see Application.h).
#pragma once

#include "kits/app/Handler.h"
#include "platform/OS.h"

#include <memory>
#include <vector>

class BMessage;
class LooperPort;

class BLooper : public BHandler {
public:
    explicit BLooper(const char* name = NULL, int32 priority = B_NORMAL_PRIORITY);
    virtual ~BLooper();

    // Starts the thread (named after the looper, at its priority) and returns its id, or
    // an error: B_ALREADY_RUNNING when it runs already.
    virtual thread_id Run();
    virtual void Quit();
    // Asked when B_QUIT_REQUESTED reaches the looper itself; true lets it quit.
    virtual bool QuitRequested();

    // Posting copies the message (the caller keeps its own). Without a handler argument
    // the message goes to the looper itself; with a NULL handler to the preferred handler.
    // Replies go to replyTo, or to the application when it is NULL. The handler must
    // belong to this looper (B_MISMATCHED_VALUES otherwise).
    status_t PostMessage(uint32 command);
    status_t PostMessage(BMessage* message);
    status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
    status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

    // Called on the looper's thread, locked, for each message. B_QUIT_REQUESTED for the
    // looper asks QuitRequested() and quits on true (answering a waiting sender with
    // B_REPLY and "result"); everything else goes to the handler's MessageReceived.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    virtual void MessageReceived(BMessage* message);

    // The message being dispatched; the loop deletes it afterwards unless detached.
    BMessage* CurrentMessage() const;
    BMessage* DetachCurrentMessage();

    // Handlers; change them with the looper locked. The looper is its own first handler.
    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const;
    BHandler* HandlerAt(int32 index) const;
    int32 IndexOf(BHandler* handler) const;
    // Where messages posted with a NULL handler go; the looper itself when none.
    void SetPreferredHandler(BHandler* handler);
    BHandler* PreferredHandler() const;

    // Locking. Lock() fails (false) once the looper is quitting or gone; LockWithTimeout
    // gives B_TIMED_OUT or B_BAD_VALUE for that. IsLocked() asks about the calling thread.
    bool Lock();
    status_t LockWithTimeout(bigtime_t timeout);
    void Unlock();
    bool IsLocked() const;
    thread_id LockingThread() const;
    int32 CountLocks() const;

    // The looper's thread once it runs, else B_ERROR.
    thread_id Thread() const;

    // The live looper whose loop runs on that thread, or NULL.
    static BLooper* LooperForThread(thread_id thread);
    // The live loopers in creation order; with windowsOnly, those marked as windows.
    // The pointers are as safe as the caller's knowledge of the loopers' lives: lock
    // before use and expect Lock() to fail for one that has gone.
    static int32 CountLoopers(bool windowsOnly = false);
    static BLooper* LooperAt(int32 index, bool windowsOnly = false);

protected:
    // On the looper's thread, locked, once no more messages will come; the looper is
    // still whole (for a window: tear down what lives on its thread).
    virtual void LoopEnding();
    // Any thread, any number of times: the loop calls LoopTask() once, locked, after the
    // messages already taken (for a window: draw what was invalidated).
    void RequestLoopTask();
    virtual void LoopTask();
    // B_PULSE to the looper itself at this interval (microseconds); 0 stops it.
    void SetLoopPulse(bigtime_t interval);
    bigtime_t LoopPulse() const;
    // Counts the looper among the windows (CountLoopers(true), LooperAt(i, true)) that the
    // application asks before quitting. Call it in the constructor.
    void MarkAsWindow();

private:
    friend class BApplication;
    friend class BMessenger;

    // Runs the loop on the calling thread until the looper quits; returns with the looper
    // alive and unlocked.
    void RunLoopHere();

    static int32 LoopThreadEntry(void* looper);
    void DispatchOne(BMessage* message, int32 handlerToken);
    BHandler* ResolveHandler(int32 handlerToken);
    status_t Post(BMessage* message, BHandler* handler, bool preferred, BHandler* replyTo);
    void EndLoop();
    void DiscardQueue();

    const std::shared_ptr<LooperPort> fPort;
    int32 fPriority;
    std::vector<BHandler*> fHandlers;
    BHandler* fPreferred;
    BMessage* fCurrentMessage;
    // Set when the loop ran on the calling thread (the application): no one deletes it.
    bool fLoopOnCaller;
};
