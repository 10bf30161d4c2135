/*
 * Answers questions about running applications and starts programs by handing work to desktop
 * tools. A MIME type or signature is first sorted into one of four outcomes: nothing, the opener,
 * the mailer or this process itself. Launch then turns the message into plain string arguments,
 * checks them and starts the tool, without waiting for it to finish. Queries about running
 * applications compare against this process alone, whose details are gathered afresh on each call,
 * so no state is kept between calls.
 */
#include "kits/storage/Roster.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/Entry.h"
#include "kits/storage/File.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageUtil.h"

#include <climits>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storage {

std::string AppFilePath()
{
    const char* forced = getenv("PULSARION_APP_FILE");
    if (forced != NULL && forced[0] != '\0')
        return CleanPath(forced);
    char buffer[PATH_MAX + 1];
    // readlink adds no terminator and returns the count of bytes, so the string below is built
    // from that length.
    ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (length <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(length));
    // Once the file has been replaced (a rewrite of its resources), the link names the old,
    // deleted copy; the application's file is the one now at that path.
    static const std::string kDeleted = " (deleted)";
    // The suffix is cut only when nothing exists at the full path, so a file really named that way
    // keeps its name. With "/opt/app (deleted)" absent from disk, the last 10 characters go and
    // "/opt/app" is returned.
    struct stat st;
    if (path.size() > kDeleted.size() &&
        path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0 &&
        lstat(path.c_str(), &st) != 0)
        path.resize(path.size() - kDeleted.size());
    return path;
}

} // namespace storage

namespace {

enum class Tool { None, Open, Email, Self };

// Compares without regard to case. A null matches nothing, not even another null.
bool SameType(const char* a, const char* b)
{
    return a != NULL && b != NULL && strcasecmp(a, b) == 0;
}

// Asks the running application object first and opens the executable only when that has no
// signature. The result is empty when neither source gives one, and IsSelf then matches nothing.
std::string OwnSignature()
{
    if (be_app != NULL && be_app->Signature() != NULL && be_app->Signature()[0] != '\0')
        return be_app->Signature();
    std::string path = storage::AppFilePath();
    BFile file(path.c_str(), B_READ_ONLY);
    BAppFileInfo info(&file);
    char signature[B_MIME_TYPE_LENGTH];
    if (info.InitCheck() == B_OK && info.GetSignature(signature) == B_OK)
        return signature;
    return std::string();
}

bool IsSelf(const char* signature)
{
    if (signature == NULL || signature[0] == '\0')
        return false;
    std::string own = OwnSignature();
    return !own.empty() && SameType(own.c_str(), signature);
}

// The order of the tests matters. This process comes first, so an application carrying one of the
// signatures below is reported as itself. The known signatures must precede the prefix test, since
// they share the prefix and would otherwise end as None. So "text/plain" gives Open, while an
// unknown "application/x-vnd." signature gives None.
Tool ToolFor(const char* mimeType)
{
    if (mimeType == NULL || !BMimeType::IsValid(mimeType))
        return Tool::None;
    if (IsSelf(mimeType))
        return Tool::Self;
    if (SameType(mimeType, B_MAIL_SIGNATURE))
        return Tool::Email;
    if (SameType(mimeType, B_BROWSER_SIGNATURE) || SameType(mimeType, B_TRACKER_SIGNATURE))
        return Tool::Open;
    // Any other application signature is a program this platform does not have; a plain
    // file type is opened by whatever the desktop prefers for it.
    if (strncasecmp(mimeType, "application/x-vnd.", 18) == 0)
        return Tool::None;
    return Tool::Open;
}

// Callers rule out None and Self beforehand; anything but Email yields the opener here.
const char* ToolName(Tool tool)
{
    return tool == Tool::Email ? "xdg-email" : "xdg-open";
}

status_t OwnInfo(app_info* info)
{
    std::string path = storage::AppFilePath();
    if (path.empty())
        return B_ERROR;
    // Filled in a local first, so the caller's structure is untouched when a step fails.
    app_info made;
    made.team = getpid();
    // On Linux the main thread's id equals the process id.
    made.thread = getpid();
    status_t result = get_ref_for_path(path.c_str(), &made.ref);
    if (result != B_OK)
        return result;
    std::string signature = OwnSignature();
    // strncpy may leave out the terminator; the constructor has zeroed the array and the last byte
    // is never written, so the text always ends.
    strncpy(made.signature, signature.c_str(), sizeof(made.signature) - 1);
    *info = made;
    return B_OK;
}

// "-subject \"text\"" as the mail program's argument message carries it: the text.
bool OptionValue(const std::string& arg, const char* option, std::string* value)
{
    // The character after the option must be a space, so "-subjects x" does not match "-subject".
    // For -subject "Hi" the length is 8, the text starts at index 9, and the surrounding quotes
    // are dropped to leave Hi. A lone quote is kept, as stripping needs two characters.
    size_t length = strlen(option);
    if (arg.compare(0, length, option) != 0 || arg.size() <= length || arg[length] != ' ')
        return false;
    std::string text = arg.substr(length + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    *value = text;
    return true;
}

// Success means the tool was started, not that it managed to open anything: its exit status is not
// reported. The caller's team id is written only on success.
status_t Start(Tool tool, const std::vector<std::string>& args, team_id* appTeam)
{
    std::string path = storage::FindInPath(ToolName(tool));
    pid_t pid = -1;
    storage::ToolRun how;
    how.wait = false;
    if (path.empty() || storage::RunTool(path, args, how, &pid) != 0)
        return B_LAUNCH_FAILED;
    if (appTeam != NULL)
        *appTeam = pid;
    return B_OK;
}

status_t OpenEach(const std::vector<std::string>& targets, team_id* appTeam)
{
    if (targets.empty())
        return B_BAD_VALUE;
    // All targets are checked before the first is started, so a bad one in the list opens nothing.
    // A failure to start in the second loop leaves the earlier ones open.
    for (const std::string& target : targets) {
        if (target.empty() || target[0] == '-')
            return B_BAD_VALUE;
    }
    for (const std::string& target : targets) {
        status_t result = Start(Tool::Open, {target}, appTeam);
        if (result != B_OK)
            return result;
    }
    return B_OK;
}

// Accepts subject and body options in any order around exactly one address. Whatever is not a
// recognised option counts as the address, so an unknown option such as "-cc x" is caught by the
// leading dash test, and a second address is refused.
status_t Email(const std::vector<std::string>& args, team_id* appTeam)
{
    std::vector<std::string> command;
    std::string address;
    for (const std::string& arg : args) {
        std::string value;
        if (OptionValue(arg, "-subject", &value)) {
            command.insert(command.end(), {"--subject", value});
        } else if (OptionValue(arg, "-body", &value)) {
            command.insert(command.end(), {"--body", value});
        } else if (address.empty()) {
            address = arg;
        } else {
            return B_BAD_VALUE;
        }
    }
    if (address.empty() || address[0] == '-')
        return B_BAD_VALUE;
    command.push_back(address);
    return Start(Tool::Email, command, appTeam);
}

// Refs that cannot be turned into a path are skipped. If none is left, OpenEach turns the empty
// list into B_BAD_VALUE. Two entries in one folder give that folder twice when folders is set.
std::vector<std::string> RefPaths(const BMessage& message, bool folders)
{
    std::vector<std::string> paths;
    entry_ref ref;
    for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++) {
        std::string path;
        if (storage::PathFromRef(ref, &path) != B_OK)
            continue;
        paths.push_back(folders ? storage::ParentOf(path) : path);
    }
    return paths;
}

} // namespace

app_info::app_info() : thread(-1), team(-1), port(-1), flags(0)
{
    memset(signature, 0, sizeof(signature));
}

// The class has no fields and its methods are const, so one shared object serves every caller.
static const BRoster sRoster;
const BRoster* be_roster = &sRoster;

BRoster::BRoster() {}

BRoster::~BRoster() {}

bool BRoster::IsRunning(const char* signature) const
{
    return IsSelf(signature);
}

bool BRoster::IsRunning(const entry_ref* ref) const
{
    app_info own;
    return ref != NULL && OwnInfo(&own) == B_OK && own.ref == *ref;
}

status_t BRoster::GetAppInfo(const char* signature, app_info* info) const
{
    if (info == NULL)
        return B_BAD_VALUE;
    return IsSelf(signature) ? OwnInfo(info) : B_ERROR;
}

status_t BRoster::GetAppInfo(const entry_ref* ref, app_info* info) const
{
    if (info == NULL || ref == NULL)
        return B_BAD_VALUE;
    return IsRunning(ref) ? OwnInfo(info) : B_ERROR;
}

status_t BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
    if (info == NULL)
        return B_BAD_VALUE;
    if (team != B_CURRENT_TEAM && team != getpid())
        return B_BAD_TEAM_ID;
    return OwnInfo(info);
}

status_t BRoster::FindApp(const char* mimeType, entry_ref* app) const
{
    if (mimeType == NULL || app == NULL)
        return B_BAD_VALUE;
    Tool tool = ToolFor(mimeType);
    if (tool == Tool::Self) {
        app_info own;
        status_t result = OwnInfo(&own);
        if (result == B_OK)
            *app = own.ref;
        return result;
    }
    if (tool == Tool::None)
        return B_LAUNCH_FAILED_APP_NOT_FOUND;
    // The entry found is the desktop tool itself, not the program the desktop would finally choose
    // for the type.
    std::string path = storage::FindInPath(ToolName(tool));
    if (path.empty())
        return B_LAUNCH_FAILED_APP_NOT_FOUND;
    return get_ref_for_path(path.c_str(), app);
}

status_t BRoster::Launch(const char* mimeType, BMessage* initialMessage, team_id* appTeam) const
{
    if (mimeType == NULL)
        return B_BAD_VALUE;
    // The type is judged before the message, so a null message still yields the more telling error
    // for this application or an unknown one.
    Tool tool = ToolFor(mimeType);
    if (tool == Tool::Self)
        return B_ALREADY_RUNNING;
    if (tool == Tool::None)
        return B_LAUNCH_FAILED_APP_NOT_FOUND;
    if (initialMessage == NULL)
        return B_BAD_VALUE;

    if (initialMessage->what == B_ARGV_RECEIVED) {
        std::vector<std::string> args;
        const char* arg = NULL;
        // argv[0] is the program's own name.
        for (int32 i = 1; initialMessage->FindString("argv", i, &arg) == B_OK; i++)
            args.push_back(arg);
        return tool == Tool::Email ? Email(args, appTeam) : OpenEach(args, appTeam);
    }
    // Refs are only for the opener; the mail program given refs falls through to B_BAD_VALUE.
    if (tool == Tool::Open &&
        (initialMessage->what == B_REFS_RECEIVED || initialMessage->what == B_TRACKER_GET_INFO)) {
        bool folders = initialMessage->what == B_TRACKER_GET_INFO;
        return OpenEach(RefPaths(*initialMessage, folders), appTeam);
    }
    return B_BAD_VALUE;
}

status_t BRoster::Launch(const char* mimeType, int argc, const char* const* args,
                         team_id* appTeam) const
{
    if (argc < 0 || (argc > 0 && args == NULL))
        return B_BAD_VALUE;
    BMessage message(B_ARGV_RECEIVED);
    // Fills slot 0, which the other Launch skips when it reads the arguments. Two arguments
    // therefore make three strings and an argc of 3.
    message.AddString("argv", "");
    for (int i = 0; i < argc; i++) {
        if (args[i] == NULL)
            return B_BAD_VALUE;
        message.AddString("argv", args[i]);
    }
    message.AddInt32("argc", argc + 1);
    return Launch(mimeType, &message, appTeam);
}
