/*
 * Holds the constant data Form1 is built from: kForm1 for the window, and kForm1Controls with one
 * row per control, each giving only the fields that differ from ControlDescription's defaults.
 * buildForm makes one widget per row, building from the last row up so that earlier rows lie on
 * top where they overlap. wireEvents takes kForm1Controls[i] as the row of controls[i], so this
 * array's order must match the span buildForm was given. Text boxes and the button join the focus
 * order by tabIndex; Command1, at 0, holds the first focus. Each label with a buddy lends its
 * caption as that field's accessible name unless the row gives one, as Text8's does.
 */
#include "form_description.h"

namespace app {

namespace {

using enum ControlKind;
using enum Alignment;
using enum FillStyle;

// The angle fields' format, said to those who cannot hover over Image2 for its tooltip.
constexpr const char16_t* kAngleHint = u"格式如 30d15'20\"，或以度为单位";

}  // namespace

// Positional, in FormDescription's field order: name, caption, client width and height in twips,
// back colour, icon paths, font face and pixel size. buildForm divides the size by kTwipsPerPixel
// and fixes the window at 6795 / 15 = 453 by 3345 / 15 = 223 pixels; integer division drops any
// remainder, though these two leave none. The back colour has its top bit set, so colorFromValue
// takes it as a system colour index. The icon files are given in the 48, 16, 32 order the header
// names.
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

// Images and shapes paint no background of their own, so the window's shows through.
const std::array<ControlDescription, 24> kForm1Controls = {{
    {.id = 1, .name = "Command1", .kind = CommandButton, .bounds = {3120, 2880, 975, 375},
     .caption = u"OK", .tabIndex = 0, .alignment = Centre,
     .accessibleDescription = u"计算视倾角"},
    {.id = 2, .name = "Text8", .kind = TextBox, .bounds = {4680, 2400, 1740, 360},
     .caption = u"0d00'00\"", .tabIndex = 11, .backColor = kWindowBackgroundColor,
     .accessibleName = u"视倾角", .accessibleDescription = u"度分秒"},
    {.id = 3, .name = "Text7", .kind = TextBox, .bounds = {4680, 1680, 1740, 350},
     .caption = u"0.000000", .tabIndex = 10, .backColor = kWindowBackgroundColor,
     .accessibleDescription = u"十进制度数"},
    {.id = 4, .name = "Text6", .kind = TextBox, .bounds = {1320, 2520, 1500, 350},
     .caption = u"0d00'00\"", .tabIndex = 3, .backColor = kWindowBackgroundColor,
     .accessibleDescription = kAngleHint},
    {.id = 5, .name = "Text5", .kind = TextBox, .bounds = {1320, 1800, 1500, 350},
     .caption = u"0d00'00\"", .tabIndex = 2, .backColor = kWindowBackgroundColor,
     .accessibleDescription = kAngleHint},
    {.id = 6, .name = "Text4", .kind = TextBox, .bounds = {1320, 1080, 1500, 360},
     .caption = u"0d00'00\"", .tabIndex = 1, .backColor = kWindowBackgroundColor,
     .accessibleDescription = kAngleHint},
    {.id = 7, .name = "Text3", .kind = TextBox, .bounds = {6120, 360, 495, 375},
     .caption = u"1", .tabIndex = 4, .backColor = kWindowBackgroundColor, .alignment = Centre,
     .accessibleDescription = u"横向比例除以纵向比例，可直接输入"},
    {.id = 8, .name = "Text2", .kind = TextBox, .bounds = {4080, 360, 975, 375},
     .caption = u"", .tabIndex = 6, .backColor = kScrollBarColor,
     .accessibleDescription = u"横向比例尺的分母"},
    {.id = 9, .name = "Text1", .kind = TextBox, .bounds = {1560, 360, 975, 375},
     .caption = u"", .tabIndex = 5, .backColor = kScrollBarColor,
     .accessibleDescription = u"纵向比例尺的分母"},
    {.id = 10, .name = "Image2", .kind = Image, .bounds = {3120, 2100, 750, 495}, .stretch = true,
     .toolTip = u"格式请按示例或以度为单位输入", .picture = ":/assets/image2.jpg"},
    {.id = 11, .name = "Image1", .kind = Image, .bounds = {3120, 1320, 750, 500}, .stretch = true,
     .toolTip = u"横纵比例可以不输而直接输纵横比", .picture = ":/assets/image1.jpg"},
    {.id = 12, .name = "Shape6", .kind = Shape, .bounds = {4080, 1905, 495, 60},
     .fillColor = kRed, .fillStyle = Solid},
    {.id = 13, .name = "Shape5", .kind = Shape, .bounds = {2880, 1920, 1215, 30}},
    {.id = 14, .name = "Shape4", .kind = Shape, .bounds = {2880, 2700, 1215, 30}},
    {.id = 15, .name = "Shape3", .kind = Shape, .bounds = {4080, 1200, 30, 1530},
     .borderColor = kRed, .fillColor = kWindowFrameColor},
    {.id = 16, .name = "Shape2", .kind = Shape, .bounds = {4560, 1080, 2055, 1815}},
    {.id = 17, .name = "Shape1", .kind = Shape, .bounds = {2880, 1200, 1215, 30},
     .fillStyle = Solid},
    // The stored sizes of the captions are those AutoSize gave them in this face.
    {.id = 18, .name = "Label7", .kind = Label, .bounds = {5160, 1200, 735, 240},
     .caption = u"视倾角",
     .tabIndex = 15, .alignment = Centre, .buddy = "Text7"},
    {.id = 19, .name = "Label6", .kind = Label, .bounds = {120, 2560, 1095, 375},
     .caption = u"剖面方向",
     .tabIndex = 14, .alignment = Right, .buddy = "Text6"},
    {.id = 20, .name = "Label5", .kind = Label, .bounds = {240, 1840, 975, 375},
     .caption = u"岩层倾角",
     .tabIndex = 13, .alignment = Right, .buddy = "Text5"},
    {.id = 21, .name = "Label4", .kind = Label, .bounds = {240, 1120, 975, 375},
     .caption = u"岩层倾向",
     .tabIndex = 12, .alignment = Right, .buddy = "Text4"},
    {.id = 22, .name = "Label3", .kind = Label, .bounds = {5160, 405, 960, 240},
     .caption = u"横纵比1:",
     .tabIndex = 9, .alignment = Right, .buddy = "Text3"},
    {.id = 23, .name = "Label2", .kind = Label, .bounds = {2760, 405, 1200, 240},
     .caption = u"横向比例1:",
     .tabIndex = 8, .alignment = Right, .buddy = "Text2"},
    {.id = 24, .name = "Label1", .kind = Label, .bounds = {240, 400, 1200, 240},
     .caption = u"纵向比例1:",
     .tabIndex = 7, .alignment = Right, .buddy = "Text1"},
}};

}  // namespace app
