// AnimateCursor: the busy pointer. A few 16 x 16 cursor images shown in turn, each for a
// period, on a low-priority thread of their own, until Quit puts the hand back.
#pragma once

#include "platform/OS.h"
#include "platform/SupportDefs.h"

#include <atomic>

// The 68 bytes of one cursor image: size, bits per pixel, hot spot, image rows, mask rows.
inline constexpr int32 kCursorImageSize = 68;

class AnimateCursor {
public:
    // What shows an image; the application's cursor by default.
    typedef void (*cursor_func)(const void* image);

    AnimateCursor(const char* name, const long& frameCount);
    virtual ~AnimateCursor();

    // Copies an image into a frame; an index outside the frames is ignored.
    void SetCursor(const long& index, const unsigned char* image);
    // Starts the thread; a period above 0 replaces the one in use. Nothing happens for an
    // empty name or while the animation already runs.
    void Run(const float& period);
    // Stops the thread, waits for it, then shows the hand: no frame comes after it.
    void Quit();

    static int32 RunLoop(void* cookie);

    bool IsRunning() const { return fRunning.load(); }
    float Period() const { return fPeriod; }
    int32 CountFrames() const { return fFrameCount; }
    const unsigned char* Frame(int32 index) const;
    const char* Name() const { return fName; }
    void SetCursorFunction(cursor_func function);

private:
    int32 LoopCursors();
    void Show(const void* image);

    std::atomic<bool> fRunning;
    float fPeriod;
    int32 fFrameCount;
    unsigned char** fFrames;
    thread_id fThread;
    char fName[36];
    cursor_func fShow;
};

// Frame index of the turning disc (0 to 3): a disc 15 pixels across with its hot spot in
// the middle, in black and white quarters turned by an eighth of a turn a frame.
void MakeTurningDisc(int32 frame, unsigned char image[kCursorImageSize]);
