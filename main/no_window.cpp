#include "cli/run.h"
#include "window.h"

// A build without a window answers no arguments as the command line does.
int openWindow(int argc, char** argv) { return cli::run(argc, argv); }
