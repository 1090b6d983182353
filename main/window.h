#pragma once
// The window the program opens when started with no arguments: one source file per
// front end (window_module.cpp, win32_window.cpp, or no_window.cpp in a build without
// one) defines it.

// Shows the window until it is closed; returns the program's exit code.
int openWindow(int argc, char** argv);
