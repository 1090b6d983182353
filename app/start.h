#pragma once
// Start-up: shows Form1 and runs the event loop until the window is closed.

namespace app {

// Returns the program's exit code. Without a display it says so on standard error and
// returns 1 instead of letting the toolkit abort.
int start(int argc, char** argv);

}  // namespace app
