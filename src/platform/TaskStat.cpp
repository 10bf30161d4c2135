/*
 * Turns the text the kernel keeps under /proc/self/task into thread ids, names, states and times.
 * ListProcessThreads supplies the ids, ReadTaskStat fetches the line for one of them and hands it
 * to ParseTaskStat, and the remaining functions convert the raw state letter and tick counts into
 * the kits' terms. Nothing is locked or cached apart from the tick rate, so a thread may end
 * between being listed and being read, and callers must expect ReadTaskStat to fail.
 */
#include "platform/TaskStat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

// Fields after the name, counted from the state (field 3 of proc(5)).
const int kUserTimeField = 14 - 3;
const int kKernelTimeField = 15 - 3;
const int kNiceField = 19 - 3;
const int kStartTimeField = 22 - 3;

// Accepts a token only if the number uses all of it: "12" passes, "12x" and an empty token fail.
template <typename T>
bool Field(std::string_view token, T* value)
{
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), *value);
    return error == std::errc() && end == token.data() + token.size();
}

} // namespace

// On false, stat may already be partly filled, since each field is stored as soon as it is read.
bool ParseTaskStat(const char* line, TaskStat* stat)
{
    if (line == nullptr)
        return false;
    // The name may hold blanks and parentheses itself: it ends at the last ')'.
    const char* open = std::strchr(line, '(');
    const char* close = std::strrchr(line, ')');
    if (open == nullptr || close == nullptr || close < open)
        return false;
    size_t nameLength = std::min<size_t>(close - open - 1, sizeof(stat->name) - 1);
    std::memcpy(stat->name, open + 1, nameLength);
    stat->name[nameLength] = '\0';

    // Counting starts after the name, so blanks inside it can't shift the fields: in "7 (a) b) S
    // 1" the token at index 0 is "S".
    std::string_view rest(close + 1);
    int index = 0;
    bool haveTimes = false, haveStart = false;
    while (!rest.empty()) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\n'))
            rest.remove_prefix(1);
        // For the last token this is npos, and substr then takes all that remains.
        size_t length = rest.find_first_of(" \n");
        std::string_view token = rest.substr(0, length);
        rest.remove_prefix(token.size());
        if (token.empty())
            break;
        if (index == 0) {
            if (token.size() != 1)
                return false;
            stat->state = token[0];
        } else if (index == kUserTimeField) {
            if (!Field(token, &stat->userTicks))
                return false;
        } else if (index == kKernelTimeField) {
            if (!Field(token, &stat->kernelTicks))
                return false;
            haveTimes = true;
        } else if (index == kNiceField) {
            if (!Field(token, &stat->nice))
                return false;
        } else if (index == kStartTimeField) {
            if (!Field(token, &stat->startTime))
                return false;
            haveStart = true;
            break;
        }
        index++;
    }
    // haveTimes is set at the kernel time, which is reached only after the user time has parsed,
    // so it vouches for both. A line that ends before the start time is refused.
    return haveTimes && haveStart;
}

bool ReadTaskStat(pid_t tid, TaskStat* stat)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/task/%d/stat", int(tid));
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A stat line is a few hundred bytes; the name is at most 64 of them.
    char line[1024];
    // One byte is kept back for the terminator that the parser's string searches need.
    ssize_t length = read(fd, line, sizeof(line) - 1);
    close(fd);
    if (length <= 0)
        return false;
    line[length] = '\0';
    return ParseTaskStat(line, stat);
}

int32 StateForTask(char state, bool snoozing)
{
    switch (state) {
    case 'R':
        return B_THREAD_RUNNING;
    case 'S':
        return snoozing ? B_THREAD_ASLEEP : B_THREAD_WAITING;
    case 'T':
    case 't':
        return B_THREAD_SUSPENDED; // stopped by a signal or a debugger
    case 'Z':
    case 'X':
        return 0;
    default:
        return B_THREAD_WAITING; // D (disk), I (idle), P (parked), W, ...
    }
}

bigtime_t TicksToMicroseconds(int64 ticks)
{
    // The rate is asked for once, with 100 as the fallback. Multiplying before dividing keeps the
    // fraction of a second: 7 ticks at 100 per second are 70000.
    static const long perSecond = sysconf(_SC_CLK_TCK) > 0 ? sysconf(_SC_CLK_TCK) : 100;
    return ticks * 1000000 / perSecond;
}

std::vector<pid_t> ListProcessThreads()
{
    std::vector<pid_t> threads;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr)
        return threads;
    while (dirent* entry = readdir(dir)) {
        char* end;
        long tid = std::strtol(entry->d_name, &end, 10);
        // Drops "." and "..", where strtol stops at the first character and leaves end on a dot.
        if (*end == '\0' && tid > 0)
            threads.push_back(pid_t(tid));
    }
    closedir(dir);
    // The registry relies on this order: GetNextInfo resumes after the last id it returned, and
    // PruneLocked does a binary search.
    std::sort(threads.begin(), threads.end());
    return threads;
}
