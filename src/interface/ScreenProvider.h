// The display server's main screen as the machine snapshot's screen.
#pragma once

// Installs the provider that answers LibSysInfo snapshots with the main screen of the
// display server. The desktop application calls it before it takes its first snapshot;
// the command line never does, so that it runs without a display.
void InstallScreenProvider();
