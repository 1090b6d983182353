#pragma once
// Turns the window's 32-bit colour values into QColors: a value with the top bit set
// names a system colour by the index in its low byte and is taken from a palette;
// any other value is red (lowest byte), green and blue.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace app {

// System colour indices map to palette roles: 0 scroll bar (the average of Button and
// Base, a grey between the two), 5 window background (Base), 6 window frame (Shadow),
// 8 window text (WindowText), 15 button face (Button). Any other index gives
// WindowText. Never fails.
QColor colorFromValue(std::uint32_t value, const QPalette& palette);

// The colour a field whose text does not read is tinted with: base blended toward red,
// light enough to keep the text legible. Never fails.
QColor unreadableTint(const QColor& base);

// The property that holds a text box's 32-bit BackColor value, for anyone who needs
// the value rather than the colour shown.
inline constexpr char kBackColorProperty[] = "backColorValue";

}  // namespace app
