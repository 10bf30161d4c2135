#include "DemoLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

void LogFrame(const char* name, BRect r)
{
    // One word, so that a reader can split the line at spaces.
    std::string word = name;
    for (char& c : word)
        if (c == ' ')
            c = '_';
    Log("frame %s %.0f %.0f %.0f %.0f", word.c_str(), r.left, r.top, r.right, r.bottom);
}
