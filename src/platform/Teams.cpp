// The team calls: the calling process only, read from /proc/self.
#include "platform/OS.h"

#include "platform/TaskStat.h"
#include "platform/ThreadRegistry.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsCallingTeam(team_id team)
{
    return team == B_CURRENT_TEAM || team == getpid();
}

// The command line, its arguments joined by blanks and cut to fit.
void ReadArguments(char* args, size_t size)
{
    args[0] = '\0';
    int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ssize_t length = read(fd, args, size - 1);
    close(fd);
    if (length <= 0)
        return;
    // The last argument ends in a zero byte; the ones before it become blanks.
    while (length > 0 && args[length - 1] == '\0')
        length--;
    for (ssize_t i = 0; i < length; i++) {
        if (args[i] == '\0')
            args[i] = ' ';
    }
    args[length] = '\0';
}

} // namespace

status_t get_team_info(team_id team, team_info* info)
{
    if (!IsCallingTeam(team))
        return B_BAD_TEAM_ID;
    if (info == nullptr)
        return B_BAD_VALUE;
    info->team = getpid();
    info->thread_count = int32(ListProcessThreads().size());
    ReadArguments(info->args, sizeof(info->args));
    return B_OK;
}

status_t get_next_thread_info(team_id team, int32* cookie, thread_info* info)
{
    if (!IsCallingTeam(team))
        return B_BAD_TEAM_ID;
    return ThreadRegistry::Shared().GetNextInfo(cookie, info);
}
