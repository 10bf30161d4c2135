// Sections: starting and stopping, windows, presenting, the pointer, the clipboard and
// the capture, the loop, events.
#include "kits/interface/display/DisplayServer.h"

#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/display/Desktop.h"
#include "kits/interface/display/LeakSuppressions.h"
#include "platform/OS.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

// Clicks closer than this in time (microseconds) and space (pixels) count as one
// multiple click.
constexpr bigtime_t kClickSpeed = 500000;
// The limit is inclusive and applies to each axis alone: a press 4 pixels right and 4 pixels down
// of the last one still counts, one 5 pixels to the right starts a new count.
constexpr float kClickSlop = 4;

// Stays null until the constructor has returned, so StopAtExit has a server to stop only when one
// has really started.
DisplayServer* sServer = nullptr;

void StopAtExit()
{
    if (sServer != nullptr)
        sServer->Stop();
}

// The override is looked at first, so it gives the headless backend even on a desktop. With any
// other value the two display variables decide, and one that is set but empty counts as absent.
bool WantsSdl()
{
    const char* choice = std::getenv("PULSARION_DISPLAY");
    if (choice != nullptr && std::strcmp(choice, "headless") == 0)
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

bool IsModal(window_feel feel)
{
    return feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL ||
           feel == B_MODAL_SUBSET_WINDOW_FEEL;
}

bool IsFloating(window_feel feel)
{
    return feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_ALL_WINDOW_FEEL ||
           feel == B_FLOATING_SUBSET_WINDOW_FEEL;
}

} // namespace

// -- Starting and stopping -----------------------------------------------------------

DisplayServer& DisplayServer::Get()
{
    // Never deleted: windows may still talk to it while the process ends.
    static DisplayServer* server = [] {
        auto* s = new DisplayServer();
        // The pointer and the exit handler are set only after the constructor. A failed start
        // calls std::exit inside the constructor, when there is no handler yet that would call
        // Stop.
        sServer = s;
        std::atexit(StopAtExit);
        InstallDesktop();
        return s;
    }();
    return *server;
}

DisplayServer::DisplayServer()
{
    KeepLeakSuppressions();
    fThread = std::thread([this] { Run(); });
    std::unique_lock<std::mutex> lock(fLock);
    // Queue, Present and Sync use fBackend without the lock. That works because no caller gets the
    // server before Run has set fBackend and then fReady. The predicate also covers a thread that
    // was ready before this wait began.
    fChanged.wait(lock, [this] { return fReady; });
    if (!fStartError.empty()) {
        lock.unlock();
        // Run has returned by now, and the join has to come without the lock, which Run holds
        // until its very end.
        fThread.join();
        std::fprintf(stderr, "pulsarion: %s\n", fStartError.c_str());
        std::exit(1);
    }
}

void DisplayServer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fStopping)
            return;
        fStopping = true;
        // Callers blocked in Present, WaitPresented, ClipboardText or Sync test fStopping in their
        // predicates, so this lets them go even though their work will not be served any more.
        fChanged.notify_all();
    }
    // The loop may be blocked in WaitForEvents; the wake makes it look at fStopping at once
    // instead of when the timeout ends.
    if (fBackend != nullptr)
        fBackend->Wake();
    // The process can end from the server's own thread (a library calling exit): it
    // cannot wait for itself, and the windows go with the process anyway.
    if (fThread.joinable() && fThread.get_id() != std::this_thread::get_id())
        fThread.join();
}

const char* DisplayServer::BackendName()
{
    // Read without the lock because the name is written once, before fReady. The pointer stays
    // valid since the server is never deleted.
    return fBackendName.c_str();
}

bool DisplayServer::IsHeadless()
{
    return fBackendName == "headless";
}

ScreenMode DisplayServer::Screen()
{
    std::lock_guard<std::mutex> lock(fLock);
    // A copy of what the loop last saw; the backend itself is asked only on the server's thread.
    return fScreen;
}

// Requests run on the server's thread in the order they were queued. Do not call this with fLock
// held: the mutex is not recursive. Code that already holds the lock pushes to fRequests directly.
void DisplayServer::Queue(std::function<void(Backend&)> request)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fStopping)
            return;
        fRequests.push_back(std::move(request));
    }
    fBackend->Wake();
}

// -- Windows -------------------------------------------------------------------------

int32 DisplayServer::CreateWindow(WindowClient* client, const WindowSpec& spec)
{
    int32 id;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Ids start at 1, which leaves 0 free to mean no window in fActive, fMouseWindow and
        // fCapture.
        id = fNextId++;
        // The record exists before the request is queued, so calls such as SetTitle find the id at
        // once, and their requests run after the creation.
        Record& record = fWindows[id];
        record.client = client;
        record.spec = spec;
    }
    // The closure has its own copy of spec. By the time it runs the record may hold a newer title
    // or frame, which arrives through its own later request.
    Queue([id, spec](Backend& backend) {
        if (!backend.CreateWindow(id, spec))
            std::fprintf(stderr, "display: cannot create the window <%s>\n", spec.title.c_str());
    });
    return id;
}

void DisplayServer::DestroyWindow(int32 id)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Deliver looks up the record and calls the client under this same lock. Once the record
        // is gone no call can be under way or begin, so the caller may delete the client after
        // this returns.
        fWindows.erase(id);
        if (fActive == id)
            fActive = 0;
        if (fMouseWindow == id)
            fMouseWindow = 0;
        if (fCapture == id) {
            fCapture = 0;
            // Pushed directly because the lock is held. It lands ahead of the destroy request
            // queued below, whose Wake serves both.
            fRequests.push_back([](Backend& backend) { backend.CaptureMouse(false); });
        }
        // Presenters still waiting on this window give up.
        fChanged.notify_all();
    }
    Queue([id](Backend& backend) { backend.DestroyWindow(id); });
}

void DisplayServer::SetTitle(int32 id, const std::string& title)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fWindows.find(id);
        if (found == fWindows.end())
            return;
        found->second.spec.title = title;
    }
    Queue([id, title](Backend& backend) { backend.SetTitle(id, title); });
}

uint64 DisplayServer::SetFrame(int32 id, BRect frame)
{
    uint64 serial;
    {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fWindows.find(id);
        if (found == fWindows.end())
            return 0;
        found->second.spec.frame = frame;
        // The first serial is 1, so the 0 returned for an unknown window cannot be mistaken for
        // one. After two quick calls framesSet is 2, and while framesApplied is still 0 or 1
        // Deliver drops the window's move and resize reports.
        serial = ++found->second.framesSet;
    }
    Queue([this, id, frame, serial](Backend& backend) {
        backend.SetFrame(id, frame);
        std::lock_guard<std::mutex> lock(fLock);
        // Looked up again because the window may have been destroyed since the request was queued.
        auto found = fWindows.find(id);
        if (found != fWindows.end())
            found->second.framesApplied = serial;
    });
    return serial;
}

void DisplayServer::SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight,
                                  float maxHeight)
{
    WindowSpec spec;
    {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fWindows.find(id);
        if (found == fWindows.end())
            return;
        WindowSpec& s = found->second.spec;
        s.minWidth = minWidth;
        s.maxWidth = maxWidth;
        s.minHeight = minHeight;
        s.maxHeight = maxHeight;
        // The backend takes a whole WindowSpec, so the record's spec is copied under the lock, new
        // limits included.
        spec = s;
    }
    Queue([id, spec](Backend& backend) { backend.SetSizeLimits(id, spec); });
}

void DisplayServer::SetVisible(int32 id, bool visible)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fWindows.find(id);
        if (found == fWindows.end())
            return;
        // BlockedByModal reads this flag: a modal window holds back the others only while it is
        // marked visible.
        found->second.visible = visible;
        if (!visible && fActive == id)
            fActive = 0;
    }
    Queue([id, visible](Backend& backend) { backend.SetVisible(id, visible); });
}

void DisplayServer::Activate(int32 id)
{
    // fActive is not touched here; it changes when the backend reports kActivated, so ActiveWindow
    // may lag behind this call.
    Queue([id](Backend& backend) { backend.Activate(id); });
}

int32 DisplayServer::ActiveWindow()
{
    std::lock_guard<std::mutex> lock(fLock);
    return fActive;
}

// -- Presenting ----------------------------------------------------------------------

uint64 DisplayServer::Present(int32 id, const PixelSource& source, const BRegion& area)
{
    std::unique_lock<std::mutex> lock(fLock);
    auto found = fWindows.find(id);
    // The 0 returned here suits WaitPresented: shown starts at 0, so waiting for it ends at once.
    if (found == fWindows.end() || fStopping || area.IsEmpty())
        return 0;
    Record& record = found->second;
    // A presentation still on its way is waited for: its pixels must be copied before
    // these are handed over.
    uint64 sequence = ++record.requested;
    // The source is only a pointer to the caller's pixels, which must stay valid and unchanged
    // until this call returns. Calling it from the server's own thread would wait for ever, as
    // that thread does the copying.
    record.source = source;
    record.pending.Include(&area);
    fPresentsPending = true;
    lock.unlock();
    fBackend->Wake();
    lock.lock();
    fChanged.wait(lock, [&] {
        // Found afresh on each wake-up: the lock was released, so DestroyWindow may have erased
        // the record and the earlier reference may dangle.
        auto again = fWindows.find(id);
        return fStopping || again == fWindows.end() || again->second.copied >= sequence;
    });
    return sequence;
}

void DisplayServer::WaitPresented(int32 id, uint64 sequence)
{
    std::unique_lock<std::mutex> lock(fLock);
    fChanged.wait(lock, [&] {
        auto found = fWindows.find(id);
        return fStopping || found == fWindows.end() || found->second.shown >= sequence;
    });
}

// Works in three steps: collect under the lock, copy and release the presenters, then show and
// release WaitPresented. The backend calls run without the lock, so other threads can go on
// queueing meanwhile.
void DisplayServer::ServePresents()
{
    struct Work {
        int32 id;
        PixelSource source;
        BRegion area;
        uint64 sequence;
    };
    std::vector<Work> work;
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (!fPresentsPending)
            return;
        fPresentsPending = false;
        for (auto& [id, record] : fWindows) {
            // Taking the area and emptying pending under one lock means that an area added later
            // belongs to the next pass.
            if (record.requested > record.copied) {
                work.push_back({id, record.source, record.pending, record.requested});
                record.pending.MakeEmpty();
            }
        }
    }
    // The presenters wait until the copies are done, so their pixels hold still.
    for (Work& w : work)
        fBackend->Copy(w.id, w.source, w.area);
    {
        std::lock_guard<std::mutex> lock(fLock);
        for (Work& w : work) {
            auto found = fWindows.find(w.id);
            // The collected number is stored, not the current requested. If 5 was collected and
            // another thread has since asked for 6, copied becomes 5 and 6 is still due in the
            // next pass.
            if (found != fWindows.end())
                found->second.copied = w.sequence;
        }
        // Wakes Present before the Show calls, so the callers can draw their next picture while
        // this one goes to the screen.
        fChanged.notify_all();
    }
    for (Work& w : work)
        fBackend->Show(w.id, w.area);
    {
        std::lock_guard<std::mutex> lock(fLock);
        for (Work& w : work) {
            auto found = fWindows.find(w.id);
            if (found != fWindows.end())
                found->second.shown = w.sequence;
        }
        fChanged.notify_all();
    }
}

// -- The pointer ---------------------------------------------------------------------

void DisplayServer::SetCursorNow(Backend& backend)
{
    // Uses the state at the time it runs, not when it was queued: after a quick HideCursor and
    // ShowCursor both requests may simply find the pointer visible.
    std::shared_ptr<CursorImage> cursor;
    bool visible;
    {
        std::lock_guard<std::mutex> lock(fLock);
        cursor = fCursor;
        visible = fHideCount <= 0 && !fObscured;
    }
    backend.SetCursor(cursor);
    backend.SetCursorVisible(visible);
}

void DisplayServer::SetCursor(std::shared_ptr<CursorImage> cursor)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        fCursor = std::move(cursor);
    }
    Queue([this](Backend& backend) { SetCursorNow(backend); });
}

void DisplayServer::HideCursor()
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Hiding nests: after two calls the count is 2, and one ShowCursor leaves it at 1, still
        // hidden.
        fHideCount++;
    }
    Queue([this](Backend& backend) { SetCursorNow(backend); });
}

void DisplayServer::ShowCursor()
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Surplus calls are ignored, so the count does not go below 0 and the next HideCursor
        // takes effect at once.
        if (fHideCount > 0)
            fHideCount--;
    }
    Queue([this](Backend& backend) { SetCursorNow(backend); });
}

void DisplayServer::ObscureCursor()
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        fObscured = true;
    }
    Queue([this](Backend& backend) { SetCursorNow(backend); });
}

bool DisplayServer::IsCursorHidden()
{
    std::lock_guard<std::mutex> lock(fLock);
    // An obscured pointer does not count as hidden here.
    return fHideCount > 0;
}

uint32 DisplayServer::Modifiers()
{
    std::lock_guard<std::mutex> lock(fLock);
    return fModifiers;
}

bool DisplayServer::GetMouse(int32 id, BPoint* where, uint32* buttons)
{
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fWindows.find(id);
    if (found == fWindows.end())
        return false;
    // With the frame's corner at (100, 50) and the mouse at (110, 60) on the screen, where becomes
    // (10, 10). A mouse left of or above the window gives negative values.
    const BRect& frame = found->second.spec.frame;
    if (where != nullptr)
        *where = fScreenMouse - frame.LeftTop();
    if (buttons != nullptr)
        *buttons = fButtons;
    return true;
}

// -- The clipboard and the capture ---------------------------------------------------

void DisplayServer::SetClipboardText(const std::string& text)
{
    Queue([text](Backend& backend) { backend.SetClipboardText(text); });
}

std::string DisplayServer::ClipboardText()
{
    struct Answer {
        std::string text;
        bool done = false;
    };
    // Shared between the caller and the request: when the server stops, the caller may return
    // while the closure still exists, so the answer cannot live on the caller's stack.
    auto answer = std::make_shared<Answer>();
    Queue([this, answer](Backend& backend) {
        // The backend is asked before the lock is taken, so other threads are not held up by a
        // slow clipboard.
        std::string text = backend.ClipboardText();
        std::lock_guard<std::mutex> lock(fLock);
        answer->text = std::move(text);
        answer->done = true;
        fChanged.notify_all();
    });
    std::unique_lock<std::mutex> lock(fLock);
    // If the server stops first, the text returned is empty. As with Present, the server's own
    // thread must not wait here.
    fChanged.wait(lock, [&] { return answer->done || fStopping; });
    return answer->text;
}

void DisplayServer::SetCapture(int32 id)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        // An unknown id leaves the present capture as it is, while 0 is let through to end it.
        if (id != 0 && fWindows.find(id) == fWindows.end())
            return;
        fCapture = id;
    }
    Queue([id](Backend& backend) { backend.CaptureMouse(id != 0); });
}

int32 DisplayServer::Capture()
{
    std::lock_guard<std::mutex> lock(fLock);
    return fCapture;
}

// -- The loop ------------------------------------------------------------------------

void DisplayServer::InjectEvent(const InputEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fStopping)
            return;
        fInjected.push_back(event);
    }
    fBackend->Wake();
}

void DisplayServer::Sync()
{
    std::unique_lock<std::mutex> lock(fLock);
    if (fStopping)
        return;
    // Each caller waits for its own number. With 3 and 4 outstanding, the loop setting fSyncDone
    // to 4 releases both.
    uint64 ticket = ++fSyncRequested;
    lock.unlock();
    fBackend->Wake();
    lock.lock();
    fChanged.wait(lock, [&] { return fStopping || fSyncDone >= ticket; });
}

void DisplayServer::ServeRequests()
{
    std::vector<std::function<void(Backend&)>> requests;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Swapped out so that the requests run unlocked: those of SetFrame, ClipboardText and
        // SetCursor take fLock themselves and would deadlock. Whatever is queued meanwhile waits
        // for the next call.
        requests.swap(fRequests);
    }
    for (auto& request : requests)
        request(*fBackend);
}

void DisplayServer::Run()
{
    std::unique_ptr<Backend> backend;
    if (WantsSdl()) {
        // A display that is named but cannot be opened is the user's to hear about:
        // going headless instead would leave every window invisible.
        backend = CreateSdlBackend();
        if (backend == nullptr || !backend->Init()) {
            std::string error = backend != nullptr ? backend->InitError() : std::string();
            if (backend != nullptr)
                backend->Shutdown();
            std::lock_guard<std::mutex> lock(fLock);
            // Must not be empty, because the constructor takes an empty fStartError for a
            // successful start.
            fStartError = error.empty() ? "cannot open the display" : error;
            fReady = true;
            fChanged.notify_all();
            return;
        }
    }
    if (backend == nullptr) {
        backend = CreateHeadlessBackend();
        backend->Init();
    }
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Backend, name and screen are set under one lock before fReady, so the constructor
        // returns with all three in place.
        fBackend = std::move(backend);
        fBackendName = fBackend->Name();
        fScreen = fBackend->Screen();
        fReady = true;
        fChanged.notify_all();
    }

    std::vector<InputEvent> events;
    for (;;) {
        bool idle;
        {
            std::lock_guard<std::mutex> lock(fLock);
            if (fStopping)
                break;
            // With work already waiting the timeout is 0 and the pass only picks up events;
            // otherwise it sleeps for at most a quarter of a second.
            idle = fRequests.empty() && fInjected.empty() && !fPresentsPending &&
                   fSyncDone == fSyncRequested;
        }
        // The screen is looked at now and then: not every backend reports mode changes.
        fBackend->WaitForEvents(idle ? 250000 : 0);
        // Runs before the events are delivered, so frames applied here are already counted when
        // Deliver compares framesApplied with framesSet.
        ServeRequests();
        events.clear();
        fBackend->PollEvents(events);
        ScreenMode screen = fBackend->Screen();
        {
            std::lock_guard<std::mutex> lock(fLock);
            for (InputEvent& e : fInjected)
                events.push_back(std::move(e));
            fInjected.clear();
            bool changed = screen.width != fScreen.width || screen.height != fScreen.height ||
                           screen.space != fScreen.space;
            fScreen = screen;
            if (changed) {
                InputEvent e;
                e.type = EventType::kScreenChanged;
                // BRect includes its right and bottom edges: an 800 x 600 screen gives (0, 0, 799,
                // 599).
                e.frame = BRect(0, 0, screen.width - 1, screen.height - 1);
                e.mode = int32(screen.space);
                e.when = system_time();
                events.push_back(e);
            }
            for (InputEvent& e : events)
                Deliver(e);
        }
        // Serves what Deliver itself has pushed, such as showing an obscured pointer again, in
        // this same pass.
        ServeRequests();
        ServePresents();
        {
            std::lock_guard<std::mutex> lock(fLock);
            if (fSyncDone != fSyncRequested) {
                fSyncDone = fSyncRequested;
                fChanged.notify_all();
            }
        }
    }

    // Called on the thread that initialised the backend, and without the lock. Requests still
    // queued when the loop ends are not run.
    fBackend->Shutdown();
    std::lock_guard<std::mutex> lock(fLock);
    fStopped = true;
    fChanged.notify_all();
}

// -- Events --------------------------------------------------------------------------

bool DisplayServer::BlockedByModal(int32 id)
{
    auto target = fWindows.find(id);
    if (target == fWindows.end())
        return false;
    // Modal and floating windows are never held back, so a second modal window or a floating
    // palette stays usable beside a modal one.
    if (IsModal(target->second.spec.feel) || IsFloating(target->second.spec.feel))
        return false;
    for (auto& [otherId, record] : fWindows) {
        // The map is ordered by id, so among several visible modal windows the one created first
        // is brought forward.
        if (otherId != id && record.visible && IsModal(record.spec.feel)) {
            // Called directly, not through Activate: this is already the server's thread and the
            // lock is held, so Queue would deadlock.
            fBackend->Activate(otherId);
            return true;
        }
    }
    return false;
}

// With the server locked, on its thread.
void DisplayServer::Deliver(InputEvent& event)
{
    if (event.when == 0)
        event.when = system_time();

    // Handled ahead of the lookup because it concerns no single window; each client gets a copy
    // carrying its own id.
    if (event.type == EventType::kScreenChanged) {
        for (auto& [id, record] : fWindows) {
            InputEvent copy = event;
            copy.window = id;
            record.client->DisplayEvent(copy);
        }
        return;
    }

    // Keys go to the window that has the keyboard.
    bool isKey = event.type == EventType::kKeyDown || event.type == EventType::kKeyUp ||
                 event.type == EventType::kModifiersChanged;
    if (isKey) {
        fModifiers = event.modifiers;
        // The capture comes first, then the active window, then the one last under the mouse. If
        // all are 0 the lookup below finds nothing and the key is dropped.
        if (event.window == 0)
            event.window = fCapture != 0 ? fCapture : fActive != 0 ? fActive : fMouseWindow;
    }

    auto found = fWindows.find(event.window);
    // Events can still arrive for a window that DestroyWindow has removed; they end here.
    if (found == fWindows.end())
        return;
    Record& record = found->second;
    // A reference, not a copy: after a move or resize the screenWhere computed below uses the new
    // frame.
    const BRect& frame = record.spec.frame;

    switch (event.type) {
    case EventType::kMouseDown:
    case EventType::kMouseUp:
    case EventType::kMouseMoved:
    case EventType::kMouseWheel:
        fModifiers = event.modifiers;
        fButtons = event.buttons;
        fMouseWindow = event.window;
        record.mouse = event.where;
        record.mouseInside = true;
        // Kept in screen coordinates so that GetMouse can answer for any window, not just the one
        // that got the event.
        fScreenMouse = frame.LeftTop() + event.where;
        if (fObscured && event.type == EventType::kMouseMoved) {
            fObscured = false;
            // Queue would lock again, so the request is pushed directly.
            fRequests.push_back([this](Backend& backend) { SetCursorNow(backend); });
        }
        break;
    case EventType::kMouseLeft:
        record.mouseInside = false;
        break;
    case EventType::kActivated:
        // A deactivation clears fActive only if it still names that window. If window 2 is
        // activated before window 1 reports its loss, 2 stays active.
        if (event.active)
            fActive = event.window;
        else if (fActive == event.window)
            fActive = 0;
        break;
    case EventType::kMoved:
    case EventType::kResized:
        // Read before a frame the program has set reached the native window: the native
        // window is about to be where the program put it, not where this says.
        if (record.framesApplied != record.framesSet)
            return;
        record.spec.frame = event.frame;
        // Tells the client which of its own SetFrame calls this report follows, so it can compare
        // it with the serial it was given.
        event.frameSerial = record.framesSet;
        break;
    default:
        break;
    }
    event.screenWhere = frame.LeftTop() + event.where;

    if (event.type == EventType::kMouseDown) {
        // Each press is compared with the one before, not with the first: presses at 0, 400000 and
        // 800000 microseconds on one spot count 1, 2 and 3.
        BPoint d = event.screenWhere - fLastClickWhere;
        bool again = fClicks > 0 && event.button == fLastClickButton &&
                     event.window == fLastClickWindow &&
                     event.when - fLastClickTime <= kClickSpeed && std::fabs(d.x) <= kClickSlop &&
                     std::fabs(d.y) <= kClickSlop;
        fClicks = again ? fClicks + 1 : 1;
        fLastClickTime = event.when;
        fLastClickWhere = event.screenWhere;
        fLastClickButton = event.button;
        fLastClickWindow = event.window;
        event.clicks = fClicks;
    }

    // An open menu takes every press, move and key, wherever it happened.
    bool isInput = event.type == EventType::kMouseDown || event.type == EventType::kMouseUp ||
                   event.type == EventType::kMouseMoved || event.type == EventType::kMouseWheel ||
                   event.type == EventType::kKeyDown || event.type == EventType::kKeyUp;
    if (isInput && fCapture != 0) {
        auto capture = fWindows.find(fCapture);
        if (capture != fWindows.end()) {
            event.window = fCapture;
            // Rebased through the screen: (10, 10) in a window at (100, 50) is (110, 60) on the
            // screen, and (20, 20) in a capturing window at (90, 40). Returning here also skips
            // the modal test below.
            event.where = event.screenWhere - capture->second.spec.frame.LeftTop();
            capture->second.client->DisplayEvent(event);
            return;
        }
    }

    // While a modal window shows, the other windows take no clicks and no keys.
    if ((event.type == EventType::kMouseDown || event.type == EventType::kKeyDown ||
         event.type == EventType::kKeyUp || event.type == EventType::kMouseWheel ||
         event.type == EventType::kFilesDropped) &&
        BlockedByModal(event.window))
        return;

    // Mouse moves and releases reach a window even while a modal one shows, so a button pressed
    // before the modal window appeared still gets its release.
    record.client->DisplayEvent(event);
}

} // namespace display
