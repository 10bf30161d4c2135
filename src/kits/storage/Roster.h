// The roster: what this process knows of running applications and how it starts others.
// On Linux only the application itself is known to be running. Its file is the running
// executable (/proc/self/exe, followed to the file even after that has been replaced), or,
// for tests only, the file that the environment variable PULSARION_APP_FILE names: tests
// point it at a copy of an executable so that writing "the application file" never
// touches the test binary. The signature is be_app's, else the one stored in the file.
//
// The platform's own programs map to the desktop's:
//   the browser (B_BROWSER_SIGNATURE) and any plain file type: xdg-open, once per target;
//   the mail program (B_MAIL_SIGNATURE): xdg-email;
//   the desktop shell (B_TRACKER_SIGNATURE): B_REFS_RECEIVED opens each entry with
//   xdg-open, 'Tinf' (show an entry's information) opens the folder that holds it.
// xdg-open and xdg-email are looked up along $PATH and started without a shell and without
// waiting; each target is one argument, and a target that begins with '-' (which the tools
// would read as an option) is refused with B_BAD_VALUE.
#pragma once

#include "kits/support/EntryRef.h"
#include "kits/storage/StorageDefs.h"
#include "platform/SupportDefs.h"

#include <string>

class BMessage;

#define B_BROWSER_SIGNATURE "application/x-vnd.Be-NPOS"
#define B_MAIL_SIGNATURE "application/x-vnd.Be-MAIL"
#define B_TRACKER_SIGNATURE "application/x-vnd.Be-TRAK"

// Asks the desktop shell to show an entry's information (field "refs").
enum : uint32 { B_TRACKER_GET_INFO = 'Tinf' };

struct app_info {
    app_info();

    thread_id thread;
    team_id team;
    int32 port;
    uint32 flags;
    entry_ref ref;
    char signature[B_MIME_TYPE_LENGTH];
};

class BRoster {
public:
    BRoster();
    virtual ~BRoster();

    bool IsRunning(const char* signature) const;
    bool IsRunning(const entry_ref* ref) const;
    // B_ERROR for an application that is not running.
    status_t GetAppInfo(const char* signature, app_info* info) const;
    status_t GetAppInfo(const entry_ref* ref, app_info* info) const;
    // B_CURRENT_TEAM or this process; B_BAD_TEAM_ID for any other.
    status_t GetRunningAppInfo(team_id team, app_info* info) const;

    // B_LAUNCH_FAILED_APP_NOT_FOUND when nothing here handles mimeType.
    status_t FindApp(const char* mimeType, entry_ref* app) const;

    // The message is B_ARGV_RECEIVED ("argv" strings, the first the program's name),
    // B_REFS_RECEIVED or 'Tinf' ("refs"). B_ALREADY_RUNNING for this application itself;
    // B_BAD_VALUE for a message with nothing to open; B_LAUNCH_FAILED when a tool does not
    // start. *appTeam: the process id of the last tool started.
    status_t Launch(const char* mimeType, BMessage* initialMessage = NULL,
                    team_id* appTeam = NULL) const;
    // args are the arguments after the program's name.
    status_t Launch(const char* mimeType, int argc, const char* const* args,
                    team_id* appTeam = NULL) const;
};

extern const BRoster* be_roster;

namespace storage {
// The application's own file: PULSARION_APP_FILE when set (tests only), else the running
// executable. Empty when neither can be found.
std::string AppFilePath();
} // namespace storage
