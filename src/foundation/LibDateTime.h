// LibDateTime: a calendar day and a time of day together. Moving the time moves the date:
// whole days carry into the date in both directions, so one second before midnight of
// 1 January is 23:59:59 on 31 December.
#pragma once

#include "foundation/LibDate.h"
#include "foundation/LibTime.h"

#include <ctime>

class BMessage;
class LibString;

class LibDateTime : public LibDate, public LibTime {
public:
    // All fields 0.
    LibDateTime();
    // That date at 00:00:00.
    LibDateTime(const unsigned& day, const unsigned& month, const unsigned& year);
    // Now, local or in UTC.
    explicit LibDateTime(const bool& local);
    ~LibDateTime() override;

    // The fields of both: "date", "hours", "minutes", "seconds".
    status_t Archive(BMessage& archive) const override;
    status_t Restore(const BMessage& archive) override;

    // Date and time of one moment, local or in UTC.
    void SetNow(const bool& local) override;
    void SetDateTime(const long& seconds, const bool& local);
    // Through tm; the date follows LibDate's reading of tm_year.
    void SetDateTime(const tm* time);
    void GetDateTime(tm* time) const;

    void AddHours(const long& hours) override;
    void AddMinutes(const long& minutes) override;
    void AddSeconds(const long& seconds) override;

    // Days times 1440 plus the difference of the times of day, truncated.
    long MinutesSince(const LibDateTime& other) const;
    // The difference as a time of day: whole days are lost.
    LibTime operator-(const LibDateTime& other) const;

    bool operator==(const LibDateTime& other) const { return Compare(other) == 0; }
    bool operator!=(const LibDateTime& other) const { return Compare(other) != 0; }
    bool operator<(const LibDateTime& other) const { return Compare(other) < 0; }
    bool operator<=(const LibDateTime& other) const { return Compare(other) <= 0; }
    bool operator>(const LibDateTime& other) const { return Compare(other) > 0; }
    bool operator>=(const LibDateTime& other) const { return Compare(other) >= 0; }

    // ISO 8601 basic form, YYYYMMDDTHHMMSS. A zoneHours other than 0 writes the moment moved
    // by that many hours (date included) and appends "Z".
    void GetIso8601(LibString& text, const short& zoneHours) const;
    // False when text is shorter than 15 bytes. A 16-byte text ending in Z (or z) is then
    // moved by zoneHours hours, date included.
    bool SetIso8601(const LibString& text, const short& zoneHours);
    // Reads a free-form date and time relative to now (see k_parsedate.h); a text that
    // names a zone is converted to local time. On failure writes "Error with date time
    // value" to standard error and answers false, the value unchanged.
    bool Set(const LibString& text);

    void PrintToStream() const;

private:
    // Moves the moment by whole days and seconds.
    void Move(int64 days, int64 seconds);
    int Compare(const LibDateTime& other) const;
};
