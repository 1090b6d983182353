#include "colors.h"

namespace app {

namespace {

constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

int channel(std::uint32_t value, int shift) {
  return static_cast<int>((value >> shift) & 0xFFu);
}

// The palette has no scroll-bar role; a grey between button face and field background
// stays distinct from both, the two other colours the scale fields switch between.
QColor scrollBarColor(const QPalette& palette) {
  const QColor button = palette.color(QPalette::Button);
  const QColor base = palette.color(QPalette::Base);
  return QColor((button.red() + base.red()) / 2, (button.green() + base.green()) / 2,
                (button.blue() + base.blue()) / 2);
}

}  // namespace

QColor colorFromValue(std::uint32_t value, const QPalette& palette) {
  if ((value & kSystemColorFlag) == 0) {
    return QColor(channel(value, 0), channel(value, 8), channel(value, 16));
  }
  switch (value & 0xFFu) {
    case 0:
      return scrollBarColor(palette);
    case 5:
      return palette.color(QPalette::Base);
    case 6:
      return palette.color(QPalette::Shadow);
    case 15:
      return palette.color(QPalette::Button);
    case 8:
    default:
      return palette.color(QPalette::WindowText);
  }
}

QColor unreadableTint(const QColor& base) {
  // A quarter of red over the base: white becomes a pale pink, a dark base a dark red.
  return QColor((base.red() * 3 + 255) / 4, base.green() * 3 / 4, base.blue() * 3 / 4);
}

}  // namespace app
