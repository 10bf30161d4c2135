// kitdemo's log: one line on standard output for each thing worth telling a test or a
// person watching, flushed at once.
#pragma once

#include "kits/support/Rect.h"

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "frame NAME left top right bottom", in screen coordinates; spaces in the name become
// underscores.
void LogFrame(const char* name, BRect screen);
