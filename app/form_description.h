#pragma once
// The description of Form1: its window settings and one row per control, with every
// setting the window is built from. The builder (form_builder.h) turns it into widgets.
#include <array>
#include <cstdint>

namespace app {

enum class ControlKind { CommandButton, TextBox, Label, Image, Shape };
enum class Alignment { Left, Right, Centre };
enum class FillStyle { Transparent, Solid };

// Colours as 32-bit values: top bit set means a system colour index in the low byte,
// otherwise red (lowest byte), green, blue.
constexpr std::uint32_t kScrollBarColor = 0x80000000u;
constexpr std::uint32_t kWindowBackgroundColor = 0x80000005u;
constexpr std::uint32_t kWindowFrameColor = 0x80000006u;
constexpr std::uint32_t kWindowTextColor = 0x80000008u;
constexpr std::uint32_t kButtonFaceColor = 0x8000000Fu;
constexpr std::uint32_t kRed = 0x000000FFu;
constexpr std::uint32_t kBlack = 0x00000000u;

constexpr int kTwipsPerPixel = 15;

// A rectangle in twips, from the client area's top-left corner.
struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// One control. A row gives what its control sets; the rest keeps these defaults.
struct ControlDescription {
  int id = 0;
  const char* name = nullptr;  // objectName: "Command1", "Text8", ...
  ControlKind kind = ControlKind::Label;
  TwipsRect bounds;
  const char16_t* caption = nullptr;  // caption or initial text; nullptr for none
  int tabIndex = -1;                  // -1 for controls outside the focus order
  std::uint32_t backColor = kButtonFaceColor;
  std::uint32_t borderColor = kWindowTextColor;
  std::uint32_t fillColor = kBlack;
  FillStyle fillStyle = FillStyle::Transparent;
  Alignment alignment = Alignment::Left;
  bool stretch = false;
  const char16_t* toolTip = nullptr;  // nullptr for none
  const char* picture = nullptr;      // Qt resource path, nullptr for none
  const char* buddy = nullptr;  // for a caption label, the field it names; nullptr otherwise
  // What a screen reader says for the control. A field named by a caption label takes
  // that caption, a button its own; nullptr leaves it so.
  const char16_t* accessibleName = nullptr;
  const char16_t* accessibleDescription = nullptr;
};

struct FormDescription {
  const char* name;
  const char16_t* caption;
  int clientWidth, clientHeight;  // twips
  std::uint32_t backColor;
  const char* icons[3];           // resource paths, 48, 16 and 32 pixels
  const char16_t* fontFace;
  int fontPixelSize;
};

extern const FormDescription kForm1;
extern const std::array<ControlDescription, 24> kForm1Controls;

}  // namespace app
