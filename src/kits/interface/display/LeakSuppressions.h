// Blocks that system libraries keep for the life of the process without pointing at
// them: fontconfig's initialisation, the X and SDL libraries. The leak checker of
// sanitizer builds ignores them; our own leaks still show. Code that starts one of
// these libraries calls KeepLeakSuppressions() so that the list is linked in.
#pragma once

namespace display {

void KeepLeakSuppressions();

} // namespace display
