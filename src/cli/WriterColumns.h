// What the table, JSON and CSV writers show of a set, alike in all three: the metrics with
// a code and a name, as many configuration columns as those hold times (labelled from the
// larger of that and the set's processor count down), and numbers only where they are a
// measurement.
#pragma once

#include "results/Results.h"

#include <algorithm>
#include <cmath>
#include <string>

// A metric the writers list.
inline bool Listed(const Metric& metric)
{
    return metric.Index() != 0 && metric.Description()[0] != '\0';
}

struct WriterColumns {
    int32 count; // entries 0 to count - 1
    int32 top;   // processors of entry 0; entry k has top - k
};

inline WriterColumns ColumnsOf(Results& set)
{
    int32 count = 0;
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (Listed(*metric))
            count = std::max(count, metric->Count());
    }
    return {count, std::max(count, set.NbrCpus())};
}

// Finite and not negative: anything else is shown as no value.
inline bool Measured(double value)
{
    return std::isfinite(value) && value >= 0;
}

// A description from a file of any origin, fit for a terminal: control bytes (escape
// sequences among them) become "?".
inline std::string Printable(const char* text)
{
    std::string shown = text ? text : "";
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return shown;
}

// Columns the terminal shows: UTF-8 continuation bytes take none.
inline size_t TerminalWidth(const std::string& text)
{
    size_t width = 0;
    for (unsigned char c : text)
        width += (c & 0xC0) != 0x80;
    return width;
}

// text in width terminal columns, filled out with spaces after it (or before it, right).
inline std::string Padded(const std::string& text, size_t width, bool right = false)
{
    const size_t columns = TerminalWidth(text);
    const std::string fill(width > columns ? width - columns : 0, ' ');
    return right ? fill + text : text + fill;
}
