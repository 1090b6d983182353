// On the include path of the toolkit-free layers, ahead of the system's: they must not
// reach the Windows API, which only a shell may use.
#error "a toolkit-free layer includes windows.h"
