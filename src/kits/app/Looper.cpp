// Sections: construction and life cycle; the loop; posting and dispatching; handlers;
// locking; the registry queries.
#include "kits/app/Looper.h"

#include "kits/app/AppDefs.h"
#include "kits/app/LooperPort.h"
#include "kits/app/LooperRegistry.h"
#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"

#include <algorithm>
#include <cstdio>

// [SECTION] Construction and life cycle

BLooper::BLooper(const char* name, int32 priority)
    : BHandler(name), fPort(std::make_shared<LooperPort>(this, Token())), fPriority(priority),
      fPreferred(NULL), fCurrentMessage(NULL), fLoopOnCaller(false)
{
    // Locked by its maker until Run(), so no one reaches a half-built looper.
    fPort->Lock(find_thread(NULL), B_INFINITE_TIMEOUT);
    AddHandler(this);
    LooperRegistry::AddLooper(fPort, this);
}

BLooper::~BLooper()
{
    thread_id me = find_thread(NULL);
    thread_id thread = fPort->Thread();
    if (thread >= 0 && thread != me && !fLoopOnCaller) {
        // Deleted from outside while its thread may still loop (Quit() is the way to end
        // a running looper): end the loop and wait, so the thread never runs on a dead
        // object.
        fPort->SetDetached();
        DiscardQueue();
        fPort->UnlockAll(me);
        status_t exitValue;
        wait_for_thread(thread, &exitValue);
    }
    LooperRegistry::RemoveLooper(this);
    DiscardQueue();

    for (BHandler* handler : fHandlers) {
        if (handler == this)
            continue;
        handler->SetLooper(NULL);
        if (handler->fNextHandler == this)
            handler->fNextHandler = NULL;
    }
    fHandlers.clear();
    SetLooper(NULL);
    delete fCurrentMessage;
    fPort->ForgetLooper();
    fPort->ReleaseAll();
}

thread_id BLooper::Run()
{
    if (fPort->Thread() >= 0)
        return B_ALREADY_RUNNING;
    thread_id thread =
        spawn_thread(LoopThreadEntry, Name() != NULL ? Name() : "looper", fPriority, this);
    if (thread < 0)
        return thread;
    fPort->SetThread(thread);
    status_t status = resume_thread(thread);
    if (status != B_OK) {
        fPort->SetThread(B_ERROR);
        return status;
    }
    // The maker's lock; once it is gone the looper may quit and vanish at any moment.
    thread_id me = find_thread(NULL);
    if (fPort->IsLockedBy(me))
        fPort->Unlock(me);
    return thread;
}

void BLooper::Quit()
{
    thread_id me = find_thread(NULL);
    thread_id thread = fPort->Thread();
    if (thread < 0) {
        // Never run: nothing to stop.
        delete this;
        return;
    }
    if (thread == me) {
        // The loop ends after the current message; the thread deletes the looper.
        DiscardQueue();
        return;
    }
    if (!fPort->IsLockedBy(me)) {
        std::fprintf(stderr, "BLooper::Quit: <%s> quit from another thread without its lock\n",
                     Name() != NULL ? Name() : "");
        if (fPort->Lock(me, B_INFINITE_TIMEOUT) != B_OK)
            return; // quitting already
    }
    DiscardQueue();
    fPort->UnlockAll(me);
    // From here on the looper belongs to its thread, which deletes it.
    status_t exitValue;
    wait_for_thread(thread, &exitValue);
}

bool BLooper::QuitRequested()
{
    return true;
}

void BLooper::DiscardQueue()
{
    // Deleting the messages answers senders that wait; it happens outside the port's lock.
    std::vector<QueuedMessage> rest = fPort->Close();
    rest.clear();
}

// [SECTION] The loop

int32 BLooper::LoopThreadEntry(void* data)
{
    BLooper* looper = static_cast<BLooper*>(data);
    std::shared_ptr<LooperPort> port = looper->fPort;
    thread_id me = find_thread(NULL);
    looper->RunLoopHere();
    port->LockForLoop(me);
    if (port->IsDetached()) {
        // The looper is being deleted by another thread, which waits for us.
        port->Unlock(me);
        return B_OK;
    }
    looper->EndLoop();
    return B_OK;
}

void BLooper::RunLoopHere()
{
    thread_id me = find_thread(NULL);
    std::vector<QueuedMessage> batch;
    for (;;) {
        bool task = false;
        bool pulse = false;
        batch.clear();
        if (!fPort->WaitForWork(&batch, &task, &pulse))
            return;
        for (QueuedMessage& queued : batch) {
            fPort->LockForLoop(me);
            if (fPort->IsClosed()) {
                fPort->Unlock(me);
                return;
            }
            DispatchOne(queued.message.release(), queued.handlerToken);
            fPort->Unlock(me);
        }
        if (pulse) {
            fPort->LockForLoop(me);
            if (!fPort->IsClosed())
                DispatchOne(new BMessage(B_PULSE), Token());
            fPort->Unlock(me);
        }
        if (task) {
            fPort->LockForLoop(me);
            if (!fPort->IsClosed())
                LoopTask();
            fPort->Unlock(me);
        }
    }
}

void BLooper::EndLoop()
{
    // On the looper's thread, locked.
    DiscardQueue();
    LoopEnding();
    delete this;
}

void BLooper::LoopEnding() {}

void BLooper::RequestLoopTask()
{
    fPort->RequestTask();
}

void BLooper::LoopTask() {}

void BLooper::SetLoopPulse(bigtime_t interval)
{
    fPort->SetPulse(interval);
}

bigtime_t BLooper::LoopPulse() const
{
    return fPort->Pulse();
}

void BLooper::MarkAsWindow()
{
    fPort->MarkAsWindow();
}

// [SECTION] Posting and dispatching

status_t BLooper::PostMessage(uint32 command)
{
    BMessage message(command);
    return Post(&message, this, false, NULL);
}

status_t BLooper::PostMessage(BMessage* message)
{
    return Post(message, this, false, NULL);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
    BMessage message(command);
    return Post(&message, handler, handler == NULL, replyTo);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
    return Post(message, handler, handler == NULL, replyTo);
}

status_t BLooper::Post(BMessage* message, BHandler* handler, bool preferred, BHandler* replyTo)
{
    if (message == NULL)
        return B_BAD_VALUE;
    int32 token = kPreferredToken;
    if (!preferred) {
        if (handler->Looper() != this)
            return B_MISMATCHED_VALUES;
        token = handler->Token();
    }
    std::shared_ptr<MessageDelivery> delivery = MessageDelivery::ForSending(*message);
    delivery->replyTo = MessageDelivery::ReplyAddress(replyTo);
    auto copy = std::make_unique<BMessage>(*message);
    MessageDelivery::Attach(copy.get(), std::move(delivery));
    return fPort->Post(std::move(copy), token);
}

BHandler* BLooper::ResolveHandler(int32 handlerToken)
{
    if (handlerToken == kPreferredToken)
        return fPreferred != NULL ? fPreferred : this;
    if (handlerToken == Token())
        return this;
    return LooperRegistry::HandlerIn(handlerToken, this);
}

void BLooper::DispatchOne(BMessage* message, int32 handlerToken)
{
    BHandler* handler = ResolveHandler(handlerToken);
    if (handler == NULL) {
        // The target left the looper after the message was sent.
        delete message;
        return;
    }
    BMessage* outer = fCurrentMessage;
    fCurrentMessage = message;
    DispatchMessage(message, handler);
    // NULL when the handler detached it.
    BMessage* current = fCurrentMessage;
    fCurrentMessage = outer;
    delete current;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        bool quit = QuitRequested();
        if (message->IsSourceWaiting()) {
            BMessage reply(B_REPLY);
            reply.AddBool("result", quit);
            message->SendReply(&reply);
        }
        if (quit)
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
    BHandler::MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const
{
    return fCurrentMessage;
}

BMessage* BLooper::DetachCurrentMessage()
{
    BMessage* message = fCurrentMessage;
    fCurrentMessage = NULL;
    return message;
}

// [SECTION] Handlers

void BLooper::AddHandler(BHandler* handler)
{
    if (handler == NULL || handler->Looper() != NULL)
        return;
    fHandlers.push_back(handler);
    handler->SetLooper(this);
    if (handler != this)
        handler->SetNextHandler(this);
}

bool BLooper::RemoveHandler(BHandler* handler)
{
    if (handler == NULL || handler == this || handler->Looper() != this)
        return false;
    auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
    if (found == fHandlers.end())
        return false;
    fHandlers.erase(found);
    handler->SetLooper(NULL);
    // No chain keeps pointing at a handler that is free to die now, nor from it into us.
    for (BHandler* other : fHandlers) {
        if (other->fNextHandler == handler)
            other->fNextHandler = this;
    }
    if (handler->fNextHandler == this)
        handler->fNextHandler = NULL;
    if (fPreferred == handler)
        fPreferred = NULL;
    return true;
}

int32 BLooper::CountHandlers() const
{
    return static_cast<int32>(fHandlers.size());
}

BHandler* BLooper::HandlerAt(int32 index) const
{
    if (index < 0 || index >= CountHandlers())
        return NULL;
    return fHandlers[index];
}

int32 BLooper::IndexOf(BHandler* handler) const
{
    auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
    return found == fHandlers.end() ? -1 : static_cast<int32>(found - fHandlers.begin());
}

void BLooper::SetPreferredHandler(BHandler* handler)
{
    fPreferred = handler != NULL && handler->Looper() == this ? handler : NULL;
}

BHandler* BLooper::PreferredHandler() const
{
    return fPreferred;
}

// [SECTION] Locking

bool BLooper::Lock()
{
    return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
    // Found through the registry, not through this: locking a looper that has gone
    // fails instead of touching freed memory.
    std::shared_ptr<LooperPort> port = LooperRegistry::PortOf(this);
    if (port == nullptr)
        return B_BAD_VALUE;
    return port->Lock(find_thread(NULL), timeout);
}

void BLooper::Unlock()
{
    if (!fPort->Unlock(find_thread(NULL))) {
        std::fprintf(stderr, "BLooper::Unlock: <%s> unlocked by a thread that does not hold it\n",
                     Name() != NULL ? Name() : "");
    }
}

bool BLooper::IsLocked() const
{
    return fPort->IsLockedBy(find_thread(NULL));
}

thread_id BLooper::LockingThread() const
{
    return fPort->Owner();
}

int32 BLooper::CountLocks() const
{
    return fPort->Count();
}

thread_id BLooper::Thread() const
{
    return fPort->Thread();
}

// [SECTION] Registry queries

BLooper* BLooper::LooperForThread(thread_id thread)
{
    std::shared_ptr<LooperPort> port = LooperRegistry::PortForThread(thread);
    return port != nullptr ? port->Looper() : NULL;
}

int32 BLooper::CountLoopers(bool windowsOnly)
{
    return static_cast<int32>(LooperRegistry::Ports(windowsOnly).size());
}

BLooper* BLooper::LooperAt(int32 index, bool windowsOnly)
{
    std::vector<std::shared_ptr<LooperPort>> ports = LooperRegistry::Ports(windowsOnly);
    if (index < 0 || index >= static_cast<int32>(ports.size()))
        return NULL;
    return ports[index]->Looper();
}
