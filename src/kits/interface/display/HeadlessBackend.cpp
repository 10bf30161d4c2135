// The backend without a display: windows exist only as records, the screen is a fixed
// 1024 x 768 in 32 bits, and every event comes from InjectEvent.
#include "kits/interface/display/Backend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace display {

namespace {

// Keeps just enough state to behave like a desktop: the active window, a queue of events, the
// clipboard text and a wake flag. Calls that would only change something visible do nothing.
class HeadlessBackend final : public Backend {
public:
    const char* Name() const override { return "headless"; }
    bool Init() override { return true; }
    void Shutdown() override {}
    ScreenMode Screen() override { return ScreenMode{}; }

    void WaitForEvents(bigtime_t timeout) override
    {
        std::unique_lock<std::mutex> lock(fLock);
        // A Wake that came before this call has left fWoken set, so the wait is skipped and the
        // wake is not lost. A timeout of 0 or less does not block. The predicate keeps spurious
        // wakeups from ending the wait early.
        if (!fWoken && timeout > 0)
            fWake.wait_for(lock, std::chrono::microseconds(timeout), [this] { return fWoken; });
        // Clearing the flag here folds several wakes since the last wait into one.
        fWoken = false;
    }
    void Wake() override
    {
        std::lock_guard<std::mutex> lock(fLock);
        fWoken = true;
        fWake.notify_one();
    }
    void PollEvents(std::vector<InputEvent>& events) override
    {
        // Appends to the caller's vector, keeping what it already holds, and empties the queue so
        // that each event is delivered once.
        events.insert(events.end(), fEvents.begin(), fEvents.end());
        fEvents.clear();
    }

    bool CreateWindow(int32, const WindowSpec&) override { return true; }
    void DestroyWindow(int32 id) override
    {
        // A destroyed window gets no deactivation event, unlike a hidden one, which goes through
        // SetActive.
        if (fActive == id)
            fActive = 0;
    }
    void SetTitle(int32, const std::string&) override {}
    void SetFrame(int32, BRect) override {}
    void SetSizeLimits(int32, const WindowSpec&) override {}
    void SetVisible(int32 id, bool visible) override
    {
        if (!visible && fActive == id)
            SetActive(0);
    }
    // As a window manager would: one active window, told when it changes.
    void Activate(int32 id) override { SetActive(id); }
    void Copy(int32, const PixelSource&, const BRegion&) override {}
    void Show(int32, const BRegion&) override {}
    void SetCursor(const std::shared_ptr<CursorImage>&) override {}
    void SetCursorVisible(bool) override {}
    void SetClipboardText(const std::string& text) override { fClipboard = text; }
    std::string ClipboardText() override { return fClipboard; }
    void CaptureMouse(bool) override {}

private:
    // Queues the loss before the gain: going from window 3 to 5 gives an inactive event for 3,
    // then an active one for 5. An id of 0 means no active window and gets no event; activating
    // the active window again queues nothing.
    void SetActive(int32 id)
    {
        if (id == fActive)
            return;
        if (fActive != 0) {
            InputEvent off;
            off.type = EventType::kActivated;
            off.window = fActive;
            off.active = false;
            fEvents.push_back(off);
        }
        fActive = id;
        if (id != 0) {
            InputEvent on;
            on.type = EventType::kActivated;
            on.window = id;
            on.active = true;
            fEvents.push_back(on);
        }
    }

    int32 fActive = 0;
    std::vector<InputEvent> fEvents;
    std::string fClipboard;
    std::mutex fLock;
    std::condition_variable fWake;
    bool fWoken = false;
};

} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

} // namespace display
