// The text page: an editable text in a scroll view that logs every change, a one-line
// entry that takes at most 12 bytes and no digits, and a text in several styles.
#pragma once

#include "DemoPage.h"

class TextPage : public DemoPage {
public:
    explicit TextPage(BRect frame);
};
