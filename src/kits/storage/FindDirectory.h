// The platform's standard folders by constant. On Linux they map to the XDG and FHS folders:
//
//   0     Desktop                $HOME/Desktop
//   1     Trash                  $XDG_DATA_HOME/Trash/files (the freedesktop trash)
//   1000  BeOS                   /usr
//   1001  BeOS System            /usr/lib
//   1002  BeOS Add-Ons           /usr/lib
//   1003  BeOS Boot              /boot
//   1004  BeOS Fonts             /usr/share/fonts
//   1005  BeOS Libraries         /usr/lib
//   1006  BeOS Servers           /usr/libexec
//   1007  BeOS Applications      /usr/bin
//   1008  BeOS Bin               /usr/bin (cp, mv, rm, ln and tar live there)
//   1009  BeOS Etc               /etc
//   1010  BeOS Documentation     /usr/share/doc
//   1011  BeOS Preferences       /usr/bin
//   1012  BeOS Translators       /usr/lib
//   1013  BeOS Media Nodes       /usr/lib
//   1014  BeOS Sounds            /usr/share/sounds
//   2000  Common                 the install prefix P (default /usr/local)
//   2001  Common System          P/lib
//   2002  Common Add-Ons         P/lib
//   2003  Common Boot            /boot
//   2004  Common Fonts           P/share/fonts
//   2005  Common Libraries       P/lib
//   2006  Common Servers         P/libexec
//   2007  Common Bin             P/bin
//   2008  Common Etc             /etc
//   2009  Common Documentation   P/share/doc
//   2010  Common Settings        /etc
//   2011  Common Develop         P/include
//   2012  Common Log             /var/log
//   2013  Common Spool           /var/spool
//   2014  Common Temporary       $TMPDIR/pulsarion-<uid> (default /tmp): private, see below
//   2015  Common Var             /var
//   2016  Common Translators     P/lib
//   2017  Common Media Nodes     P/lib
//   2018  Common Sounds          P/share/sounds
//   3000  User                   $HOME
//   3001  User Configuration     $XDG_CONFIG_HOME (default ~/.config)
//   3002  User Add-Ons           $XDG_DATA_HOME (default ~/.local/share)
//   3003  User Boot              $XDG_CONFIG_HOME/autostart
//   3004  User Fonts             $XDG_DATA_HOME/fonts
//   3005  User Libraries         ~/.local/lib
//   3006  User Settings          $XDG_CONFIG_HOME
//   3007  User Deskbar           $XDG_DATA_HOME/applications
//   3008  User Printers          $XDG_CONFIG_HOME/printers
//   3009  User Translators       $XDG_DATA_HOME
//   3010  User Media Nodes       $XDG_DATA_HOME
//   3011  User Sounds            $XDG_DATA_HOME/sounds
//   4000  Applications           /usr/share/applications
//   4001  Preferences            /usr/bin
//   4002  Utilities              /usr/bin
//
// The temporary folder is the user's own: other users may create entries under /tmp, so it
// is made with mode 0700 when missing, and a folder of that name that is a symbolic link,
// not a folder, or owned by someone else is refused (B_PERMISSION_DENIED, with a line on
// standard error); one of ours with a wider mode is narrowed to 0700. It is always created.
// The environment is read on every call.
#pragma once

#include "platform/SupportDefs.h"

#include <sys/types.h>

class BPath;
class BVolume;

enum directory_which : int32 {
    B_DESKTOP_DIRECTORY = 0,
    B_TRASH_DIRECTORY,

    B_BEOS_DIRECTORY = 1000,
    B_BEOS_SYSTEM_DIRECTORY,
    B_BEOS_ADDONS_DIRECTORY,
    B_BEOS_BOOT_DIRECTORY,
    B_BEOS_FONTS_DIRECTORY,
    B_BEOS_LIB_DIRECTORY,
    B_BEOS_SERVERS_DIRECTORY,
    B_BEOS_APPS_DIRECTORY,
    B_BEOS_BIN_DIRECTORY,
    B_BEOS_ETC_DIRECTORY,
    B_BEOS_DOCUMENTATION_DIRECTORY,
    B_BEOS_PREFERENCES_DIRECTORY,
    B_BEOS_TRANSLATORS_DIRECTORY,
    B_BEOS_MEDIA_NODES_DIRECTORY,
    B_BEOS_SOUNDS_DIRECTORY,

    B_COMMON_DIRECTORY = 2000,
    B_COMMON_SYSTEM_DIRECTORY,
    B_COMMON_ADDONS_DIRECTORY,
    B_COMMON_BOOT_DIRECTORY,
    B_COMMON_FONTS_DIRECTORY,
    B_COMMON_LIB_DIRECTORY,
    B_COMMON_SERVERS_DIRECTORY,
    B_COMMON_BIN_DIRECTORY,
    B_COMMON_ETC_DIRECTORY,
    B_COMMON_DOCUMENTATION_DIRECTORY,
    B_COMMON_SETTINGS_DIRECTORY,
    B_COMMON_DEVELOP_DIRECTORY,
    B_COMMON_LOG_DIRECTORY,
    B_COMMON_SPOOL_DIRECTORY,
    B_COMMON_TEMP_DIRECTORY,
    B_COMMON_VAR_DIRECTORY,
    B_COMMON_TRANSLATORS_DIRECTORY,
    B_COMMON_MEDIA_NODES_DIRECTORY,
    B_COMMON_SOUNDS_DIRECTORY,

    B_USER_DIRECTORY = 3000,
    B_USER_CONFIG_DIRECTORY,
    B_USER_ADDONS_DIRECTORY,
    B_USER_BOOT_DIRECTORY,
    B_USER_FONTS_DIRECTORY,
    B_USER_LIB_DIRECTORY,
    B_USER_SETTINGS_DIRECTORY,
    B_USER_DESKBAR_DIRECTORY,
    B_USER_PRINTERS_DIRECTORY,
    B_USER_TRANSLATORS_DIRECTORY,
    B_USER_MEDIA_NODES_DIRECTORY,
    B_USER_SOUNDS_DIRECTORY,

    B_APPS_DIRECTORY = 4000,
    B_PREFERENCES_DIRECTORY,
    B_UTILITIES_DIRECTORY,
};

// The folder for which. With create, a missing folder is made (mode 0700 for the user's
// own folders, 0755 for the others); without it the path is given whether it exists or
// not. B_BAD_VALUE for an unknown constant or a null path. volume is not used.
status_t find_directory(directory_which which, BPath* path, bool create = false,
                        BVolume* volume = NULL);
// The same into a buffer of length bytes; B_NAME_TOO_LONG when the path does not fit
// (the buffer is then emptied).
status_t find_directory(directory_which which, dev_t volume, bool create, char* returnedPath,
                        int32 length);

// The user's private temporary folder (B_COMMON_TEMP_DIRECTORY), made and checked as
// find_directory does, opened: the descriptor (close-on-exec; the caller closes it) is the
// folder that was checked, so work done through it with openat and the like cannot be sent
// elsewhere by a rename of the path. Its path, for messages, goes to returnedPath (may be
// null), also when it cannot be used. -1 with errno set when there is no such folder.
int open_temp_directory(char* returnedPath, int32 length);
