/*
 * Defines openWindow as a direct call to app::start, returning its result.
 */
#include "start.h"
#include "window.h"

int openWindow(int argc, char** argv) { return app::start(argc, argv); }
