// The about-system window: what the machine is, on three tabs (Machine, Screen, CPU), from
// one snapshot taken when the window is built. Closing it tells its target ('SYSQ'),
// which forgets it, so that the next opening reads the machine anew.
#pragma once

#include "foundation/LibString.h"
#include "interface/LibWindow.h"

#include <vector>

class BLooper;
class LibSysInfo;

// Posted to the target when the window closes.
inline constexpr uint32 kAboutSysClosed = 'SYSQ';

class AboutSysWindow : public LibWindow {
public:
    // One line of a tab: the view's name, its place in its tab and its text.
    struct Line {
        const char* name;
        int tab;
        float left;
        float top;
        LibString text;
    };

    // Takes the snapshot of this machine, its host name and its OS version.
    explicit AboutSysWindow(BLooper* target);
    // The window for the given facts: hostName is null when the name could not be read,
    // osVersion empty when the version could not.
    AboutSysWindow(BLooper* target, const LibSysInfo& info, const char* hostName,
                   const char* osVersion);
    ~AboutSysWindow() override;

    bool QuitRequested() override;

    // The ten lines in the order they are filled.
    static std::vector<Line> Lines(const LibSysInfo& info, const char* hostName,
                                   const char* osVersion);

private:
    void Build(const LibSysInfo& info, const char* hostName, const char* osVersion);

    BLooper* fTarget;
};
