// What apparent-dip.exe runs when started with no argument, Form1's window, as a program of
// the GUI subsystem like the baseline: the figure is then the window's alone, without the
// console Windows gives a console program.
#include "main/window.h"

int main(int argc, char** argv) { return openWindow(argc, argv); }
