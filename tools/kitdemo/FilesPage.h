// The files page: a button that opens the save panel, and the last file saved.
#pragma once

#include "DemoPage.h"

class BStringView;

class FilesPage : public DemoPage {
public:
    explicit FilesPage(BRect frame);

    void SetSaved(const char* path);

private:
    BStringView* fSaved;
};
