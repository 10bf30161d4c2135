/*
 * Plays a set of cursor images in a loop from a separate thread, and draws the frames of a turning
 * disc. The owner fills the frames with SetCursor and then calls Run; the loop hands one frame
 * after another to fShow until Quit clears fRunning. Quit also waits for the thread, after which
 * Run can start a new one.
 */
#include "app/AnimateCursor.h"

#include "kits/app/Application.h"
#include "kits/interface/Cursor.h"

#include <cmath>
#include <cstring>

namespace {

void ShowOnApplication(const void* image)
{
    if (be_app != nullptr)
        be_app->SetCursor(image);
}

} // namespace

AnimateCursor::AnimateCursor(const char* name, const long& frameCount)
    : fRunning(false), fPeriod(0.1f), fFrameCount(frameCount > 0 ? int32(frameCount) : 0),
      fFrames(nullptr), fThread(-1), fName(), fShow(ShowOnApplication)
{
    if (name != nullptr) {
        strncpy(fName, name, sizeof(fName) - 1);
        fName[sizeof(fName) - 1] = '\0';
    }
    if (fFrameCount > 0) {
        fFrames = new unsigned char*[fFrameCount];
        // The empty parentheses zero each image, so a frame that was never set holds no stray
        // bytes.
        for (int32 i = 0; i < fFrameCount; i++)
            fFrames[i] = new unsigned char[kCursorImageSize]();
    }
}

AnimateCursor::~AnimateCursor()
{
    Quit();
    for (int32 i = 0; i < fFrameCount; i++)
        delete[] fFrames[i];
    delete[] fFrames;
}

void AnimateCursor::SetCursor(const long& index, const unsigned char* image)
{
    if (index < 0 || index >= fFrameCount || image == nullptr)
        return;
    memcpy(fFrames[index], image, kCursorImageSize);
}

const unsigned char* AnimateCursor::Frame(int32 index) const
{
    return index >= 0 && index < fFrameCount ? fFrames[index] : nullptr;
}

void AnimateCursor::SetCursorFunction(cursor_func function)
{
    fShow = function != nullptr ? function : ShowOnApplication;
}

void AnimateCursor::Run(const float& period)
{
    // fThread stays set until Quit, even if the loop ended by itself for want of frames, so
    // another Run needs a Quit first.
    if (fName[0] == '\0' || fThread >= 0)
        return;
    if (period > 0)
        fPeriod = period;
    // Set before the thread starts, because the loop ends at once when it finds the flag false.
    fRunning.store(true);
    fThread = spawn_thread(RunLoop, fName, B_LOW_PRIORITY, this);
    if (fThread < 0) {
        fRunning.store(false);
        return;
    }
    resume_thread(fThread);
}

void AnimateCursor::Quit()
{
    fRunning.store(false);
    if (fThread >= 0) {
        status_t result;
        wait_for_thread(fThread, &result);
        fThread = -1;
    }
    Show(B_HAND_CURSOR);
}

int32 AnimateCursor::RunLoop(void* cookie)
{
    return static_cast<AnimateCursor*>(cookie)->LoopCursors();
}

int32 AnimateCursor::LoopCursors()
{
    // Seconds to microseconds: 0.1 becomes 100000.
    const bigtime_t pause = bigtime_t(fPeriod * 1000000);
    while (fRunning.load() && fFrameCount != 0) {
        for (int32 i = 0; i < fFrameCount; i++) {
            if (fFrames[i] != nullptr)
                Show(fFrames[i]);
            snooze(pause);
            // Tested after each pause, so Quit waits about one period and not a whole round.
            if (!fRunning.load())
                return 0;
        }
    }
    return 0;
}

void AnimateCursor::Show(const void* image)
{
    fShow(image);
}

void MakeTurningDisc(int32 frame, unsigned char image[kCursorImageSize])
{
    memset(image, 0, kCursorImageSize);
    image[0] = 16;
    image[1] = 1;
    image[2] = 7;
    image[3] = 7;
    // 45 degrees a frame. Opposite quarters match, so four steps (half a turn) bring back the
    // first picture.
    const double turn = M_PI / 4 * (frame % 4);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            const double dx = x - 7, dy = y - 7;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > 7.4)
                continue;
            // A black rim, then quarters: black where the turned angle falls in the first
            // or third quarter, white elsewhere; the centre pixel is black.
            double angle = std::atan2(dy, dx) - turn;
            // atan2 can be negative and the turn lowers it further; the quarter needs an angle
            // from 0 up.
            while (angle < 0)
                angle += 2 * M_PI;
            const int quarter = int(angle / (M_PI / 2)) % 4;
            const bool black = r > 6.2 || r < 0.5 || quarter % 2 == 0;
            // Two bytes a row, leftmost pixel in the high bit: x 10, y 3 gives byte 7, bit 0x20.
            const int byte = y * 2 + x / 8;
            const unsigned char bit = 0x80 >> (x % 8);
            // The mask follows 4 header bytes and 32 image bytes. Mask alone shows white, mask and
            // image black.
            image[36 + byte] |= bit;
            if (black)
                image[4 + byte] |= bit;
        }
    }
}
