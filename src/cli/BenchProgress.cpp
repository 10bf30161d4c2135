/*
 * Keeps the state of a run from the messages it receives and renders it as a progress line.
 * MessageReceived stores the status and counts the tests started, then calls Draw; the finish
 * message wakes whoever waits in WaitFinished. State and output stream share fLock, so a Print
 * from another thread can't land inside a progress line.
 */
#include "cli/BenchProgress.h"

#include "engine/Benchmark.h"
#include "kits/app/Message.h"
#include "platform/OS.h"

#include <chrono>
#include <unistd.h>

BenchProgress::BenchProgress(FILE* out, int32 total, float estimateSeconds)
    : BLooper("bench progress"), fOut(out), fTerminal(isatty(fileno(out)) != 0), fTotal(total),
      fEstimate(estimateSeconds), fStart(system_time()), fStarted(0), fFinished(false),
      fNewStatus(false)
{
}

void BenchProgress::MessageReceived(BMessage* message)
{
    if (message->what == kBenchmarkStatusMessage) {
        const char* status = nullptr;
        if (message->FindString("status", &status) == B_OK) {
            std::lock_guard<std::mutex> lock(fLock);
            fStatus = status;
            fStarted++;
            fNewStatus = true;
        }
        // Outside the block above because Draw takes fLock itself, and a std::mutex must not be
        // locked twice by one thread.
        Draw();
    } else if (message->what == kThreadFinishedMessage) {
        std::lock_guard<std::mutex> lock(fLock);
        fFinished = true;
        fChanged.notify_all();
    } else {
        BLooper::MessageReceived(message);
    }
}

bool BenchProgress::WaitFinished(bigtime_t timeout)
{
    std::unique_lock<std::mutex> lock(fLock);
    // The predicate makes a finish that came before the wait return at once and ignores spurious
    // wakeups.
    return fChanged.wait_for(lock, std::chrono::microseconds(timeout),
                             [this] { return fFinished; });
}

std::string BenchProgress::FormatTime(float seconds)
{
    if (seconds < 0)
        seconds = 0;
    int total = static_cast<int>(seconds);
    char text[32];
    // Minutes run on past an hour: 125.9 seconds give "2:05", 3600 give "60:00".
    snprintf(text, sizeof(text), "%d:%2.2d", total / 60, total % 60);
    return text;
}

std::string BenchProgress::Bar(int32 done, int32 total, int width)
{
    // Widened before multiplying so large counts don't overflow; 3 of 8 at width 30 gives 90 / 8 =
    // 11 marks.
    int filled = total > 0 ? static_cast<int>(int64(done) * width / total) : 0;
    // More statuses than total would otherwise make width - filled negative, which std::string
    // takes as a huge length.
    filled = filled < 0 ? 0 : filled > width ? width : filled;
    return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
}

void BenchProgress::Draw()
{
    std::lock_guard<std::mutex> lock(fLock);
    // Off a terminal, repeated calls print nothing until another status arrives.
    if (!fTerminal && !fNewStatus)
        return;
    fNewStatus = false;
    float elapsed = (system_time() - fStart) / 1e6f;
    // The test that is running is not done yet.
    int32 done = fStarted > 0 ? fStarted - 1 : 0;
    std::string line = Bar(done, fTotal, 30) + " " + FormatTime(elapsed) + " / " +
                       FormatTime(fEstimate) + "  " + fStatus;
    if (fTerminal)
        fprintf(fOut, "\r%s\033[K", line.c_str());
    else
        fprintf(fOut, "%s\n", line.c_str());
    fflush(fOut);
}

void BenchProgress::Finish()
{
    std::lock_guard<std::mutex> lock(fLock);
    float elapsed = (system_time() - fStart) / 1e6f;
    std::string line = Bar(fTotal, fTotal, 30) + " " + FormatTime(elapsed) + " / " +
                       FormatTime(fEstimate) + "  done";
    if (fTerminal)
        fprintf(fOut, "\r%s\033[K\n", line.c_str());
    else
        fprintf(fOut, "%s\n", line.c_str());
    fflush(fOut);
}

void BenchProgress::Print(const std::string& line)
{
    std::lock_guard<std::mutex> lock(fLock);
    if (fTerminal)
        fputs("\r\033[K", fOut);
    fputs(line.c_str(), fOut);
    // The empty test comes first because back() on an empty string is undefined.
    if (line.empty() || line.back() != '\n')
        fputc('\n', fOut);
    fflush(fOut);
}

void BenchProgress::EndLine()
{
    std::lock_guard<std::mutex> lock(fLock);
    if (fTerminal) {
        fputs("\r\033[K", fOut);
        fflush(fOut);
    }
}
