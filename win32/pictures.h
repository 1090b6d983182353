#pragma once
// The window's pictures. Each JPEG is decoded at build time to a bitmap resource of a
// quarter of its size (200 x 150, enough for a box of up to 4 times its size at 96 DPI),
// so that the program loads no image decoder when it starts; the bitmap is then averaged
// down to the size of its box: that is the stretch.
#include <windows.h>

namespace win32 {

// The BITMAP resource name of instance stretched to width x height pixels without keeping
// its proportions, each target pixel the average of the source pixels under it, as a
// top-down 32-bit DIB section. Returns null if the resource is missing or not a 24- or
// 32-bit bitmap; the caller owns the bitmap (DeleteObject).
HBITMAP stretchedPicture(HINSTANCE instance, const wchar_t* name, int width, int height);

}  // namespace win32
