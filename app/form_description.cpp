#include "form_description.h"

namespace app {

namespace {

using enum ControlKind;
using enum Alignment;
using enum FillStyle;

// The angle fields' format, said to those who cannot hover over Image2 for its tooltip.
constexpr const char16_t* kAngleHint = u"格式如 30d15'20\"，或以度为单位";

// One maker per kind holds that kind's defaults, so each row of the table below gives
// only what its control sets.

constexpr ControlDescription button(int id, const char* name, int left, int top, int width,
                                    int height, const char16_t* caption, int tabIndex,
                                    const char16_t* accessibleName,
                                    const char16_t* accessibleDescription) {
  return {id, name, CommandButton, left, top, width, height, caption, tabIndex,
          kButtonFaceColor, kWindowTextColor, kBlack, Transparent, Centre,
          /*stretch=*/false, /*toolTip=*/nullptr, /*picture=*/nullptr, /*buddy=*/nullptr,
          accessibleName, accessibleDescription};
}

// A field's accessible name is the caption of the label that names it.
constexpr ControlDescription textBox(int id, const char* name, int left, int top, int width,
                                     int height, const char16_t* text, int tabIndex,
                                     std::uint32_t backColor, Alignment alignment,
                                     const char16_t* accessibleName,
                                     const char16_t* accessibleDescription) {
  return {id, name, TextBox, left, top, width, height, text, tabIndex,
          backColor, kWindowTextColor, kBlack, Transparent, alignment,
          /*stretch=*/false, /*toolTip=*/nullptr, /*picture=*/nullptr, /*buddy=*/nullptr,
          accessibleName, accessibleDescription};
}

constexpr ControlDescription label(int id, const char* name, int left, int top, int width,
                                   int height, const char16_t* caption, int tabIndex,
                                   Alignment alignment, const char* buddy) {
  return {id, name, Label, left, top, width, height, caption, tabIndex,
          kButtonFaceColor, kWindowTextColor, kBlack, Transparent, alignment,
          /*stretch=*/false, /*toolTip=*/nullptr, /*picture=*/nullptr, buddy,
          /*accessibleName=*/nullptr, /*accessibleDescription=*/nullptr};
}

// Images and shapes paint no background of their own, so the window's shows through.
constexpr ControlDescription image(int id, const char* name, int left, int top, int width,
                                   int height, const char16_t* toolTip, const char* picture) {
  return {id, name, Image, left, top, width, height, /*caption=*/nullptr, /*tabIndex=*/-1,
          kButtonFaceColor, kWindowTextColor, kBlack, Transparent, Left,
          /*stretch=*/true, toolTip, picture, /*buddy=*/nullptr,
          /*accessibleName=*/nullptr, /*accessibleDescription=*/nullptr};
}

constexpr ControlDescription shape(int id, const char* name, int left, int top, int width,
                                   int height, std::uint32_t borderColor,
                                   std::uint32_t fillColor, FillStyle fillStyle) {
  return {id, name, Shape, left, top, width, height, /*caption=*/nullptr, /*tabIndex=*/-1,
          kButtonFaceColor, borderColor, fillColor, fillStyle, Left,
          /*stretch=*/false, /*toolTip=*/nullptr, /*picture=*/nullptr, /*buddy=*/nullptr,
          /*accessibleName=*/nullptr, /*accessibleDescription=*/nullptr};
}

}  // namespace

const FormDescription kForm1 = {
    "Form1",
    u"视倾角计算",
    6795,
    3345,
    kButtonFaceColor,
    {":/assets/icon-48.png", ":/assets/icon-16.png", ":/assets/icon-32.png"},
    u"宋体",
    // 12 pt at 96 dpi; pixels keep the text in step with the twips/15 layout at any DPI.
    16,
};

const std::array<ControlDescription, 24> kForm1Controls = {{
    //       id  name        left   top  width height
    button ( 1, "Command1",  3120, 2880,  975,  375, u"OK",          0,
             u"OK", u"计算视倾角"),
    textBox( 2, "Text8",     4680, 2400, 1740,  360, u"0d00'00\"",  11, kWindowBackgroundColor, Left,
             u"视倾角", u"度分秒"),
    textBox( 3, "Text7",     4680, 1680, 1740,  350, u"0.000000",   10, kWindowBackgroundColor, Left,
             u"视倾角", u"十进制度数"),
    textBox( 4, "Text6",     1320, 2520, 1500,  350, u"0d00'00\"",   3, kWindowBackgroundColor, Left,
             u"剖面方向", kAngleHint),
    textBox( 5, "Text5",     1320, 1800, 1500,  350, u"0d00'00\"",   2, kWindowBackgroundColor, Left,
             u"岩层倾角", kAngleHint),
    textBox( 6, "Text4",     1320, 1080, 1500,  360, u"0d00'00\"",   1, kWindowBackgroundColor, Left,
             u"岩层倾向", kAngleHint),
    textBox( 7, "Text3",     6120,  360,  495,  375, u"1",           4, kWindowBackgroundColor, Centre,
             u"横纵比1:", u"横向比例除以纵向比例，可直接输入"),
    textBox( 8, "Text2",     4080,  360,  975,  375, u"",            6, kScrollBarColor, Left,
             u"横向比例1:", u"横向比例尺的分母"),
    textBox( 9, "Text1",     1560,  360,  975,  375, u"",            5, kScrollBarColor, Left,
             u"纵向比例1:", u"纵向比例尺的分母"),
    image  (10, "Image2",    3120, 2100,  750,  495, u"格式请按示例或以度为单位输入", ":/assets/image2.jpg"),
    image  (11, "Image1",    3120, 1320,  750,  500, u"横纵比例可以不输而直接输纵横比", ":/assets/image1.jpg"),
    shape  (12, "Shape6",    4080, 1905,  495,   60, kWindowTextColor, kRed,              Solid),
    shape  (13, "Shape5",    2880, 1920, 1215,   30, kWindowTextColor, kBlack,            Transparent),
    shape  (14, "Shape4",    2880, 2700, 1215,   30, kWindowTextColor, kBlack,            Transparent),
    shape  (15, "Shape3",    4080, 1200,   30, 1530, kRed,             kWindowFrameColor, Transparent),
    shape  (16, "Shape2",    4560, 1080, 2055, 1815, kWindowTextColor, kBlack,            Transparent),
    shape  (17, "Shape1",    2880, 1200, 1215,   30, kWindowTextColor, kBlack,            Solid),
    label  (18, "Label7",    5160, 1200,  735,  240, u"视倾角",      15, Centre, "Text7"),
    label  (19, "Label6",     120, 2560, 1095,  375, u"剖面方向",    14, Right, "Text6"),
    label  (20, "Label5",     240, 1840,  975,  375, u"岩层倾角",    13, Right, "Text5"),
    label  (21, "Label4",     240, 1120,  975,  375, u"岩层倾向",    12, Right, "Text4"),
    label  (22, "Label3",    5160,  405,  960,  240, u"横纵比1:",     9, Right, "Text3"),
    label  (23, "Label2",    2760,  405, 1200,  240, u"横向比例1:",   8, Right, "Text2"),
    label  (24, "Label1",     240,  400, 1200,  240, u"纵向比例1:",   7, Right, "Text1"),
}};

}  // namespace app
