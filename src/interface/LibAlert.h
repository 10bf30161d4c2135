// One-line alerts with printf-style formatting: a text and an "OK" button (key O).
// LibError, LibInfo and LibWarning wait for the user and return the button's index;
// LibInfoNoWait shows the alert and returns at once.
#pragma once

#include "kits/interface/Alert.h"
#include "platform/SupportDefs.h"

#include <cstdarg>
#include <cstddef>

// The longest text an alert shows, in bytes; a longer one is cut at a character boundary.
inline constexpr size_t kLibAlertTextSize = 1024;

int32 LibError(const char* format, ...) __attribute__((format(printf, 1, 2)));
int32 LibInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
int32 LibInfoNoWait(const char* format, ...) __attribute__((format(printf, 1, 2)));
int32 LibWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into buffer (size bytes, size > 0) and, when the text is longer, cuts it before
// the first UTF-8 character that would not fit whole; returns the length kept.
size_t LibFormatAlertText(char* buffer, size_t size, const char* format, va_list args);

// The alert the four functions show: an empty title, the text, one "OK" button of the
// usual width with the key O.
BAlert* LibBuildAlert(alert_type type, const char* text);
