// BenchProgress: receives the run controller's messages and shows the run on standard
// error: a bar with the share of tests done, the elapsed time against the estimate (the
// main window's: each selected test's seconds per processor, times the processors), and
// the last status text. On a terminal the line is redrawn in place; otherwise each status
// becomes a line of its own.
#pragma once

#include "kits/app/Looper.h"
#include "platform/SupportDefs.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

class BenchProgress : public BLooper {
public:
    // total: the tests the run will perform (selected tests x configurations).
    BenchProgress(FILE* out, int32 total, float estimateSeconds);

    void MessageReceived(BMessage* message) override;

    // Waits up to timeout for the thread finished message; true once it has come.
    bool WaitFinished(bigtime_t timeout);
    // Draws the line now (a terminal only gets a redraw).
    void Draw();
    // Ends the line.
    void Finish();
    // A line of its own on the same stream: on a terminal the progress line is cleared
    // first and drawn again at the next Draw.
    void Print(const std::string& line);
    // Clears an unfinished line on a terminal, so that what follows starts a line.
    void EndLine();

    // "m:ss".
    static std::string FormatTime(float seconds);
    // A bar of width characters, filled for done of total.
    static std::string Bar(int32 done, int32 total, int width);

private:
    FILE* fOut;
    bool fTerminal;
    int32 fTotal;
    float fEstimate;
    bigtime_t fStart;

    std::mutex fLock;
    std::condition_variable fChanged;
    std::string fStatus;
    int32 fStarted;
    bool fFinished;
    bool fNewStatus;
};
