#pragma once
// Start-up: shows Form1 and runs the event loop until the window is closed.

namespace app {

// Returns the program's exit code. Without a display, or with one named that cannot be
// used (no server, no such platform plugin), it says so in one line on standard error and
// ends with status 1 instead of letting the toolkit abort.
int start(int argc, char** argv);

}  // namespace app
