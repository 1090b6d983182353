#pragma once
// The description of Form1: its window settings and one row per control, with every
// setting the window is built from. Each shell builds its own controls from it; the
// handlers name controls by their rows' names, checked against it when compiled.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace form {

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
  const char* picture = nullptr;      // file name among the program's assets, nullptr for none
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
  const char* icons[3];           // file names among the assets, 48, 16 and 32 pixels
  const char16_t* fontFace;
  int fontPixelSize;
};

namespace detail {

// The angle fields' format, said to those who cannot hover over Image2 for its tooltip.
inline constexpr const char16_t* kAngleHint = u"格式如 30d15'20\"，或以度为单位";

}  // namespace detail

inline constexpr FormDescription kForm1 = {
    "Form1",
    u"视倾角计算",
    6795,
    3345,
    kButtonFaceColor,
    {"icon-48.png", "icon-16.png", "icon-32.png"},
    u"宋体",
    // 12 pt at 96 dpi; pixels keep the text in step with the twips/15 layout at any DPI.
    16,
};

// Images and shapes paint no background of their own, so the window's shows through.
inline constexpr auto kForm1Controls = std::to_array<ControlDescription>({
    {.id = 1, .name = "Command1", .kind = ControlKind::CommandButton, .bounds = {3120, 2880, 975, 375},
     .caption = u"OK", .tabIndex = 0, .alignment = Alignment::Centre,
     .accessibleDescription = u"计算视倾角"},
    {.id = 2, .name = "Text8", .kind = ControlKind::TextBox, .bounds = {4680, 2400, 1740, 360},
     .caption = u"0d00'00\"", .tabIndex = 11, .backColor = kWindowBackgroundColor,
     .accessibleName = u"视倾角", .accessibleDescription = u"度分秒"},
    {.id = 3, .name = "Text7", .kind = ControlKind::TextBox, .bounds = {4680, 1680, 1740, 350},
     .caption = u"0.000000", .tabIndex = 10, .backColor = kWindowBackgroundColor,
     .accessibleDescription = u"十进制度数"},
    {.id = 4, .name = "Text6", .kind = ControlKind::TextBox, .bounds = {1320, 2520, 1500, 350},
     .caption = u"0d00'00\"", .tabIndex = 3, .backColor = kWindowBackgroundColor,
     .accessibleDescription = detail::kAngleHint},
    {.id = 5, .name = "Text5", .kind = ControlKind::TextBox, .bounds = {1320, 1800, 1500, 350},
     .caption = u"0d00'00\"", .tabIndex = 2, .backColor = kWindowBackgroundColor,
     .accessibleDescription = detail::kAngleHint},
    {.id = 6, .name = "Text4", .kind = ControlKind::TextBox, .bounds = {1320, 1080, 1500, 360},
     .caption = u"0d00'00\"", .tabIndex = 1, .backColor = kWindowBackgroundColor,
     .accessibleDescription = detail::kAngleHint},
    {.id = 7, .name = "Text3", .kind = ControlKind::TextBox, .bounds = {6120, 360, 495, 375},
     .caption = u"1", .tabIndex = 4, .backColor = kWindowBackgroundColor, .alignment = Alignment::Centre,
     .accessibleDescription = u"横向比例除以纵向比例，可直接输入"},
    {.id = 8, .name = "Text2", .kind = ControlKind::TextBox, .bounds = {4080, 360, 975, 375},
     .caption = u"", .tabIndex = 6, .backColor = kScrollBarColor,
     .accessibleDescription = u"横向比例尺的分母"},
    {.id = 9, .name = "Text1", .kind = ControlKind::TextBox, .bounds = {1560, 360, 975, 375},
     .caption = u"", .tabIndex = 5, .backColor = kScrollBarColor,
     .accessibleDescription = u"纵向比例尺的分母"},
    {.id = 10, .name = "Image2", .kind = ControlKind::Image, .bounds = {3120, 2100, 750, 495}, .stretch = true,
     .toolTip = u"格式请按示例或以度为单位输入", .picture = "image2.jpg"},
    {.id = 11, .name = "Image1", .kind = ControlKind::Image, .bounds = {3120, 1320, 750, 500}, .stretch = true,
     .toolTip = u"横纵比例可以不输而直接输纵横比", .picture = "image1.jpg"},
    {.id = 12, .name = "Shape6", .kind = ControlKind::Shape, .bounds = {4080, 1905, 495, 60},
     .fillColor = kRed, .fillStyle = FillStyle::Solid},
    {.id = 13, .name = "Shape5", .kind = ControlKind::Shape, .bounds = {2880, 1920, 1215, 30}},
    {.id = 14, .name = "Shape4", .kind = ControlKind::Shape, .bounds = {2880, 2700, 1215, 30}},
    {.id = 15, .name = "Shape3", .kind = ControlKind::Shape, .bounds = {4080, 1200, 30, 1530},
     .borderColor = kRed, .fillColor = kWindowFrameColor},
    {.id = 16, .name = "Shape2", .kind = ControlKind::Shape, .bounds = {4560, 1080, 2055, 1815}},
    {.id = 17, .name = "Shape1", .kind = ControlKind::Shape, .bounds = {2880, 1200, 1215, 30},
     .fillStyle = FillStyle::Solid},
    // The stored sizes of the captions are those AutoSize gave them in this face.
    {.id = 18, .name = "Label7", .kind = ControlKind::Label, .bounds = {5160, 1200, 735, 240},
     .caption = u"视倾角",
     .tabIndex = 15, .alignment = Alignment::Centre, .buddy = "Text7"},
    {.id = 19, .name = "Label6", .kind = ControlKind::Label, .bounds = {120, 2560, 1095, 375},
     .caption = u"剖面方向",
     .tabIndex = 14, .alignment = Alignment::Right, .buddy = "Text6"},
    {.id = 20, .name = "Label5", .kind = ControlKind::Label, .bounds = {240, 1840, 975, 375},
     .caption = u"岩层倾角",
     .tabIndex = 13, .alignment = Alignment::Right, .buddy = "Text5"},
    {.id = 21, .name = "Label4", .kind = ControlKind::Label, .bounds = {240, 1120, 975, 375},
     .caption = u"岩层倾向",
     .tabIndex = 12, .alignment = Alignment::Right, .buddy = "Text4"},
    {.id = 22, .name = "Label3", .kind = ControlKind::Label, .bounds = {5160, 405, 960, 240},
     .caption = u"横纵比1:",
     .tabIndex = 9, .alignment = Alignment::Right, .buddy = "Text3"},
    {.id = 23, .name = "Label2", .kind = ControlKind::Label, .bounds = {2760, 405, 1200, 240},
     .caption = u"横向比例1:",
     .tabIndex = 8, .alignment = Alignment::Right, .buddy = "Text2"},
    {.id = 24, .name = "Label1", .kind = ControlKind::Label, .bounds = {240, 400, 1200, 240},
     .caption = u"纵向比例1:",
     .tabIndex = 7, .alignment = Alignment::Right, .buddy = "Text1"},
});


// The row of the control named name, or kForm1Controls.size() for none.
constexpr std::size_t rowOf(std::string_view name) {
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i)
    if (kForm1Controls[i].name == name) return i;
  return kForm1Controls.size();
}

// True for the controls that take the focus, keys and clicks: text boxes and buttons.
constexpr bool takesEvents(const ControlDescription& row) {
  return row.kind == ControlKind::TextBox || row.kind == ControlKind::CommandButton;
}

// What a control is called as the user reads it: its own accessible name, or else the
// caption of the label that names it; nullptr for none.
constexpr const char16_t* captionOf(std::size_t row) {
  if (kForm1Controls[row].accessibleName) return kForm1Controls[row].accessibleName;
  for (const auto& label : kForm1Controls)
    if (label.buddy && std::string_view(label.buddy) == kForm1Controls[row].name) return label.caption;
  return nullptr;
}

}  // namespace form
