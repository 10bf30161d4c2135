// The results window's side of the comparison window: defined here, above both, and
// installed into the results window by InstallCompareWindow.
#include "compare/CompareWin.h"
#include "export/ResultsWin.h"
#include "results/Results.h"

#include <cstdio>

void ResultsWin::CompareResults()
{
    if (fCompareWin == nullptr) {
        fCompareWin = new CompareWin(this, fAllowSavingComparisons);
        fCompareWin->Run();
        if (fCompareWin->Lock()) {
            fCompareWin->SetPosition(LibWindow::kCentre, nullptr);
            fCompareWin->Unlock();
        }
    }
    fCompareWin->SetResults(*fResults);
    fprintf(stderr, "time 2: %.3f 1: %.3f\n", static_cast<double>(fResults->Time(0)),
            static_cast<double>(fResults->Time(1)));
    fCompareWin->Show();
}

void ResultsWin::QuitCompare()
{
    if (fCompareWin != nullptr && fCompareWin->Lock())
        fCompareWin->Quit();
    fCompareWin = nullptr;
}

void InstallCompareWindow()
{
    ResultsWin::InstallCompare(&ResultsWin::CompareResults, &ResultsWin::QuitCompare);
}
