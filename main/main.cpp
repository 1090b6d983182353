#include "cli/run.h"
#include "window.h"

// Any argument means the command line, which needs no display and makes no window.
int main(int argc, char** argv) { return argc > 1 ? cli::run(argc, argv) : openWindow(argc, argv); }
