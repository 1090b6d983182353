/*
 * Loads the named bitmap resource as a DIB section and reads its pixels in place. It checks that
 * the pixels are reachable and 24 or 32 bits deep, then makes a top-down 32-bit target. Each
 * target pixel is filled with the rounded mean of the block of source pixels that maps onto it.
 * The source is deleted whatever the outcome.
 */
#include "pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace win32 {

HBITMAP stretchedPicture(HINSTANCE instance, const wchar_t* name, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* source =
      static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!source) return nullptr;
  DIBSECTION dib{};
  // GetObjectW fills the whole DIBSECTION only for a DIB section, and bmBits must be set to read
  // pixels directly.
  const bool readable = GetObjectW(source, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits &&
                        (dib.dsBm.bmBitsPixel == 24 || dib.dsBm.bmBitsPixel == 32);
  HBITMAP target = nullptr;
  void* targetBits = nullptr;
  if (readable) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &targetBits, nullptr, 0);
  }
  if (target) {
    const int sw = dib.dsBm.bmWidth, sh = dib.dsBm.bmHeight;
    const int bytes = dib.dsBm.bmBitsPixel / 8;
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    auto* out = static_cast<std::uint8_t*>(targetBits);
    for (int y = 0; y < height; ++y) {
      const int top = y * sh / height;
      // The source rows for target row y are kept to at least one when enlarging: with sh 150 and
      // height 300, y 0 gives rows 0 up to 1.
      const int bottom = std::max(top + 1, (y + 1) * sh / height);
      for (int x = 0; x < width; ++x) {
        const int left = x * sw / width;
        const int right = std::max(left + 1, (x + 1) * sw / width);
        unsigned sum[3] = {0, 0, 0};
        for (int sy = top; sy < bottom; ++sy) {
          // A bottom-up DIB stores its last row first. bmWidthBytes includes each row's padding.
          const std::uint8_t* row =
              bits +
              static_cast<std::ptrdiff_t>(bottomUp ? sh - 1 - sy : sy) * dib.dsBm.bmWidthBytes;
          for (int sx = left; sx < right; ++sx)
            for (int c = 0; c < 3; ++c) sum[c] += row[sx * bytes + c];
        }
        const auto count = static_cast<unsigned>((bottom - top) * (right - left));
        std::uint8_t* pixel = out + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
        for (int c = 0; c < 3; ++c)
          pixel[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        pixel[3] = 0;
      }
    }
  }
  // target is null here if the source was unreadable or CreateDIBSection failed.
  DeleteObject(source);
  return target;
}

}  // namespace win32
