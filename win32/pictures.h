#pragma once
// The window's pictures, stored as JPEG resources and decoded with the Windows Imaging
// Component straight to the size of their box: that is the stretch.
#include <windows.h>

namespace win32 {

// Decodes the RCDATA resource name of instance into a top-down 32-bit DIB section of
// width x height pixels, stretched without keeping proportions. Returns null if the
// resource is missing or does not decode; the caller owns the bitmap (DeleteObject).
HBITMAP decodePicture(HINSTANCE instance, const wchar_t* name, int width, int height);

}  // namespace win32
