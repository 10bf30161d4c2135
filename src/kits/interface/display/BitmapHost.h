// The drawing surface behind a bitmap that accepts views: the bitmap's own pixels for
// 32-bit bitmaps, otherwise a 32-bit shadow that is filled from the pixels when the
// bitmap is locked and written back by Sync and by the last Unlock.
#pragma once

#include "kits/interface/Bitmap.h"
#include "kits/interface/display/ViewHost.h"

#include <atomic>
#include <mutex>

namespace display {

class BitmapHost final : public ViewHost {
public:
    explicit BitmapHost(BBitmap* bitmap);
    ~BitmapHost() override;

    bool Lock();
    void Unlock();
    bool IsLocked() const;

    void FlushDrawing() override { SyncDrawing(); }
    void SyncDrawing() override;

private:
    void LoadShadow();

    BBitmap* fBitmap;
    bool fShadow = false;
    std::recursive_mutex fLock;
    std::atomic<thread_id> fOwner{-1};
    std::atomic<int32> fLockCount{0};
};

} // namespace display
