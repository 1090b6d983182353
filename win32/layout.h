#pragma once
// Where Form1's rows go in device pixels at a given DPI. Twips are 1/1440 inch, so a row
// scales with the DPI; each edge is rounded on its own, so that rows that meet in twips
// meet in pixels. No Windows types: the arithmetic is tested on its own.
#include "form/form_description.h"

namespace win32 {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// A rectangle in pixels, right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// twips at dpi, rounded half up; dpi must be positive.
constexpr int twipsToPixels(int twips, int dpi) {
  return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

// A row's bounds in pixels at dpi.
constexpr PixelRect pixelRect(const form::TwipsRect& bounds, int dpi) {
  return {twipsToPixels(bounds.left, dpi), twipsToPixels(bounds.top, dpi),
          twipsToPixels(bounds.left + bounds.width, dpi),
          twipsToPixels(bounds.top + bounds.height, dpi)};
}

// The width of a shape's outline: one pixel at 96 DPI, scaled and rounded, never zero.
constexpr int lineWidth(int dpi) {
  const int scaled = (dpi + kDefaultDpi / 2) / kDefaultDpi;
  return scaled > 0 ? scaled : 1;
}

// The font's height in pixels at dpi, from its height at 96 DPI.
constexpr int fontPixels(int pixelsAt96, int dpi) {
  return (pixelsAt96 * dpi + kDefaultDpi / 2) / kDefaultDpi;
}

}  // namespace win32
