/*
 * Turns a format and its arguments into an alert. The four public functions differ only in the
 * alert's type and in whether they wait; each collects its variable arguments and passes them to
 * ShowAlert, which formats into a fixed buffer, builds the alert and runs it.
 */
#include "interface/LibAlert.h"

#include "kits/interface/Alert.h"

#include <cstdio>

size_t LibFormatAlertText(char* buffer, size_t size, const char* format, va_list args)
{
    // The result is the length the whole text would need, without the terminator, so a value of
    // size or more means the text was cut.
    int wanted = std::vsnprintf(buffer, size, format != nullptr ? format : "", args);
    if (wanted < 0) {
        buffer[0] = '\0';
        return 0;
    }
    size_t length = static_cast<size_t>(wanted);
    if (length < size)
        return length;
    // Cut: keep whole characters only. The last kept character starts at the last byte
    // that is not a continuation byte; drop it when its sequence runs past the cut.
    length = size - 1;
    // With a size of 8, six letters and a two-byte character leave 7 bytes, the last being a lone
    // lead byte. It sits at index 6 and needs 2 bytes, 6 + 2 > 7, so the length becomes 6.
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xc0) == 0x80)
        start--;
    if (start > 0) {
        unsigned char lead = static_cast<unsigned char>(buffer[start - 1]);
        // The lead byte alone tells how many bytes its character takes.
        size_t need = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (start - 1 + need > length)
            length = start - 1;
    }
    buffer[length] = '\0';
    return length;
}

BAlert* LibBuildAlert(alert_type type, const char* text)
{
    BAlert* alert = new BAlert("", text, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, type);
    alert->SetShortcut(0, 'o');
    return alert;
}

namespace {

enum class Waiting { kYes, kNo };

int32 ShowAlert(alert_type type, Waiting waiting, const char* format, va_list args)
{
    char text[kLibAlertTextSize];
    LibFormatAlertText(text, sizeof(text), format, args);
    BAlert* alert = LibBuildAlert(type, text);
    if (waiting == Waiting::kNo) {
        // The alert runs by itself from here and deletes itself when closed, so it must not be
        // used again; the 0 returned is not the user's answer.
        alert->Go(nullptr);
        return 0;
    }
    return alert->Go();
}

} // namespace

int32 LibError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The arguments are read inside this call, so va_end has to wait until it returns.
    int32 result = ShowAlert(B_STOP_ALERT, Waiting::kYes, format, args);
    va_end(args);
    return result;
}

int32 LibInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32 result = ShowAlert(B_INFO_ALERT, Waiting::kYes, format, args);
    va_end(args);
    return result;
}

int32 LibInfoNoWait(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32 result = ShowAlert(B_INFO_ALERT, Waiting::kNo, format, args);
    va_end(args);
    return result;
}

int32 LibWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int32 result = ShowAlert(B_WARNING_ALERT, Waiting::kYes, format, args);
    va_end(args);
    return result;
}
