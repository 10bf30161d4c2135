/*
 * Passes messages along a chain of handlers and ties each handler to the looper whose lock guards
 * it. The constructor registers a token by which loopers find the handler, and the destructor
 * withdraws it. BLooper sets fLooper when it adds or removes a handler; the field is atomic
 * because locking has to read it before any lock is held.
 */
#include "kits/app/Handler.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Looper.h"
#include "kits/app/LooperRegistry.h"
#include "kits/app/Message.h"

BHandler::BHandler(const char* name)
    : fName(name != NULL ? name : ""), fHasName(name != NULL),
      fToken(LooperRegistry::AddHandler(this)), fLooper(NULL), fNextHandler(NULL)
{
}

BHandler::~BHandler()
{
    // Goes first, so a queued message can no longer find this handler by its token while the
    // destructor waits for the looper's lock.
    LooperRegistry::RemoveHandler(fToken);
    // A looper has detached itself by now; any other handler leaves its looper.
    BLooper* looper = fLooper.load();
    if (looper != NULL && LockLooper()) {
        looper->RemoveHandler(this);
        looper->Unlock();
    }
}

void BHandler::MessageReceived(BMessage* message)
{
    if (fNextHandler != NULL) {
        fNextHandler->MessageReceived(message);
        return;
    }
    if (message->IsSourceWaiting())
        message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}

BLooper* BHandler::Looper() const
{
    return fLooper.load();
}

void BHandler::SetName(const char* name)
{
    // Kept apart from the text so that Name() can tell no name (NULL) from an empty one.
    fHasName = name != NULL;
    fName = name != NULL ? name : "";
}

const char* BHandler::Name() const
{
    return fHasName ? fName.c_str() : NULL;
}

void BHandler::SetNextHandler(BHandler* handler)
{
    // A handler that followed itself would make MessageReceived() recurse without end.
    if (handler == this)
        return;
    fNextHandler = handler;
}

BHandler* BHandler::NextHandler() const
{
    return fNextHandler;
}

bool BHandler::LockLooper()
{
    return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
    BLooper* looper = fLooper.load();
    if (looper == NULL)
        return B_BAD_VALUE;
    status_t status = looper->LockWithTimeout(timeout);
    if (status != B_OK)
        return status;
    // The handler may have moved while we waited for the lock.
    if (fLooper.load() != looper) {
        looper->Unlock();
        return B_MISMATCHED_VALUES;
    }
    return B_OK;
}

void BHandler::UnlockLooper()
{
    BLooper* looper = fLooper.load();
    if (looper != NULL)
        looper->Unlock();
}

void BHandler::SetLooper(BLooper* looper)
{
    fLooper.store(looper);
}
