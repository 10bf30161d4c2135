// What the application shows, as lines on standard output for the end-to-end tests and the
// start-up benchmark: on only when PULSARION_APP_TRACE is 1 ("frame NAME l t r b", "text
// TEXT", "cursor N", "results ROWS" and a "row NAME<TAB>UNITS<TAB>RATES" line for each,
// "ready").
#pragma once

bool AppTraceOn();
void AppTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
