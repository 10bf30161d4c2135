// A page of kitdemo: one tab of its window, showing one part of the kit. A page reports
// the screen frames of its named views when it is shown, for a test that drives it.
#pragma once

#include "kits/interface/View.h"

#include <string>
#include <vector>

class DemoPage : public BView {
public:
    DemoPage(BRect frame, const char* name);

    // Logs "frame NAME ..." for each view named with Reports().
    virtual void Report();
    void Reports(const char* viewName) { fReported.push_back(viewName); }

private:
    std::vector<std::string> fReported;
};
