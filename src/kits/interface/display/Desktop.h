// Installs the interface kit's desktop for BApplication (the pointer and the windows).
#pragma once

namespace display {

void InstallDesktop();

} // namespace display
