// The window program's start-up path without the command line, for the Windows start-up
// benchmark while the command line does not yet build for Windows: what apparent-dip.exe
// runs when started with no arguments.
#include "main/window.h"

int main(int argc, char** argv) { return openWindow(argc, argv); }
