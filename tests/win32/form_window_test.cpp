// Form1's native window: built from the description table at 96 and 192 DPI, its fonts,
// colours, pictures, lines, tooltips and resources, and the events real window
// messages raise.
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <string>

#include "form1_window.h"
#include "layout.h"
#include "window_fixture.h"

namespace {

using form::ControlKind;
using form::kForm1;
using form::kForm1Controls;
using win32::PixelRect;

// On Windows char16_t and wchar_t are both UTF-16 code units, so the pointer is reinterpreted, not
// converted.
const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// Two calls: the first asks for the UTF-8 byte count, and the second fills a string of exactly
// that size.
std::string utf8(std::u16string_view text) {
  std::string out(static_cast<std::size_t>(WideCharToMultiByte(
                      CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text.data()),
                      static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text.data()),
                      static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()),
                      nullptr, nullptr);
  return out;
}

// The window rectangle in screen coordinates; MapWindowPoints with a count of two converts both
// corners into the parent's client coordinates.
PixelRect placeOf(HWND control, HWND parent) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// The window's own painting (images and shapes) as pixels, drawn into a bitmap.
class Painted {
 public:
  // WM_PRINTCLIENT has the window paint its client area, background included, into the memory DC,
  // so pixels are read from the bitmap rather than from the screen.
  explicit Painted(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    // The DC's own bitmap is kept in old_ and selected back in the destructor before the bitmap is
    // deleted.
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_),
                 PRF_CLIENT | PRF_ERASEBKGND);
  }
  ~Painted() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Each layout test runs once for every DPI in the instantiation below.
class LayoutTest : public WindowTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LayoutTest, places_every_control_at_its_twips) {
  const unsigned dpi = GetParam();
  open(dpi);
  const int d = static_cast<int>(dpi);
  RECT client;
  GetClientRect(form->handle(), &client);
  // 453 by 223 pixels at 96 DPI, scaled linearly: 906 by 446 at 192 DPI.
  EXPECT_EQ(client.right, 453 * d / 96);
  EXPECT_EQ(client.bottom, 223 * d / 96);
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    SCOPED_TRACE(kForm1Controls[i].name);
    // Bounds are checked for every row. Only rows with their own window (control not null) are
    // also checked for placement and visibility.
    const PixelRect expected = win32::pixelRect(kForm1Controls[i].bounds, d);
    EXPECT_EQ(form->bounds(i), expected);
    if (HWND control = form->control(i)) {
      EXPECT_EQ(placeOf(control, form->handle()), expected);
      EXPECT_TRUE(IsWindowVisible(control));
    }
  }
}

TEST_P(LayoutTest, draws_the_lines_the_frame_and_the_pictures_scaled) {
  const unsigned dpi = GetParam();
  open(dpi);
  const int d = static_cast<int>(dpi);
  const Painted painted(form->handle());
  const auto px = [d](int twips) { return win32::twipsToPixels(twips, d); };
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Middles of the three black lines, the red vertical line and the red bar.
  EXPECT_EQ(painted.at(px(3500), px(1215)), text);
  EXPECT_EQ(painted.at(px(3500), px(1935)), text);
  EXPECT_EQ(painted.at(px(3500), px(2715)), text);
  EXPECT_EQ(painted.at(px(4095), px(1600)), red);
  EXPECT_EQ(painted.at(px(4300), px(1935)), red);
  // Every line is as thick as its twips say, and the frame's outline one line wide.
  const int thick = px(1200 + 30) - px(1200);
  EXPECT_EQ(painted.at(px(3500), px(1200) + thick - 1), text);
  EXPECT_EQ(painted.at(px(3500), px(1200) + thick), face);
  // line is the outline width in pixels at this DPI.
  const int frameLeft = px(4560), line = win32::lineWidth(d);
  EXPECT_EQ(painted.at(frameLeft + line - 1, px(1560)), text);
  EXPECT_EQ(painted.at(frameLeft + line, px(1560)), face);
  // The pictures cover their boxes.
  for (const char* image : {"Image1", "Image2"}) {
    SCOPED_TRACE(image);
    const PixelRect r = form->bounds(row(image));
    int covered = 0;
    // Samples every other pixel both ways, and more than 90% of the samples must differ from
    // button face. A 40 by 30 box gives 20 × 15 = 300 samples and needs more than 270.
    for (int y = r.top; y < r.bottom; y += 2)
      for (int x = r.left; x < r.right; x += 2) covered += painted.at(x, y) != face;
    EXPECT_GT(covered, (r.width() / 2) * (r.height() / 2) * 9 / 10);
  }
}

TEST_P(LayoutTest, sets_the_song_face_at_the_tables_size_on_every_control) {
  const unsigned dpi = GetParam();
  open(dpi);
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    if (!form->control(i)) continue;
    SCOPED_TRACE(kForm1Controls[i].name);
    LOGFONTW font{};
    auto* handle = reinterpret_cast<HFONT>(SendMessageW(form->control(i), WM_GETFONT, 0, 0));
    ASSERT_TRUE(GetObjectW(handle, sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, wide(kForm1.fontFace));
    // A negative lfHeight is a character height scaled from 96 DPI; the DPI-change test expects
    // -32 at 192.
    EXPECT_EQ(font.lfHeight, -kForm1.fontPixelSize * static_cast<int>(dpi) / 96);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  }
}

// Names the instances at_96_dpi and at_192_dpi instead of numeric indices.
std::string dpiName(const ::testing::TestParamInfo<unsigned>& dpi) {
  return "at_" + std::to_string(dpi.param) + "_dpi";
}

INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, ::testing::Values(96u, 192u), dpiName);

TEST_F(WindowTest, opens_with_the_tables_texts_and_the_focus_on_ok) {
  std::array<wchar_t, 64> caption{};
  GetWindowTextW(form->handle(), caption.data(), 64);
  EXPECT_STREQ(caption.data(), L"视倾角计算");
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    if (!form->control(i)) continue;
    SCOPED_TRACE(kForm1Controls[i].name);
    // Compared as UTF-8 so a mismatch prints readably.
    EXPECT_EQ(utf8(form->text(i)), utf8(kForm1Controls[i].caption));
  }
  EXPECT_EQ(GetFocus(), control("Command1"));
  // Without a thick frame, the border cannot be dragged to resize the window.
  EXPECT_FALSE(GetWindowLongW(form->handle(), GWL_STYLE) & WS_THICKFRAME);
}

TEST_F(WindowTest, tab_follows_the_focus_order_and_wraps) {
  // The order after Command1, which has the focus when the window opens. The last Tab lands back
  // on Command1, so the order wraps, and Shift+Tab from there goes to Text8.
  const char* order[] = {"Text4", "Text5", "Text6", "Text3",   "Text1",
                         "Text2", "Text7", "Text8", "Command1"};
  for (const char* name : order) {
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), control(name)) << "expected " << name;
  }
  BYTE keys[256];
  GetKeyboardState(keys);
  // Setting the Shift bit in the thread's keyboard state makes the next Tab a Shift+Tab; the bit
  // is cleared again so later keys are plain.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  key(VK_TAB);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(GetFocus(), control("Text8"));
}

TEST_F(WindowTest, colours_the_fields_from_their_values) {
  // Sends WM_CTLCOLOREDIT as an edit would before painting, then reads the background colour the
  // form's handler leaves on the DC.
  const auto background = [&](const char* name) {
    HDC dc = GetDC(control(name));
    SendMessageW(form->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control(name)));
    const COLORREF color = GetBkColor(dc);
    ReleaseDC(control(name), dc);
    return color;
  };
  // Text1 starts in the scroll bar colour and Text4 in the window colour.
  EXPECT_EQ(background("Text1"), GetSysColor(COLOR_SCROLLBAR));
  EXPECT_EQ(background("Text4"), GetSysColor(COLOR_WINDOW));
  form->setBackColor(row("Text1"), form::kButtonFaceColor);
  EXPECT_EQ(background("Text1"), GetSysColor(COLOR_BTNFACE));
  form->setBackColor(row("Text1"), form::kRed);
  EXPECT_EQ(background("Text1"), RGB(255, 0, 0));
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  form->markUnreadable(row("Text7"), u"类型不匹配");
  // Each channel is three quarters of the window colour, with 255 added to red first. For a white
  // window: red (765 + 255) / 4 = 255, green and blue 765 / 4 = 191.
  EXPECT_EQ(background("Text7"), RGB((GetRValue(window) * 3 + 255) / 4, GetGValue(window) * 3 / 4,
                                     GetBValue(window) * 3 / 4));
  form->unmark(row("Text7"));
  EXPECT_EQ(background("Text7"), window);
}

// Returns the first tooltip window of this thread that form owns, or null if there is none.
HWND toolTipOf(HWND form) {
  struct Search {
    HWND owner, found;
  } search{form, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        std::array<wchar_t, 64> name{};
        GetClassNameW(window, name.data(), 64);
        // lstrcmpiW is nonzero on a mismatch, so any window of another class or owner continues
        // the enumeration; returning FALSE stops at the first match.
        if (GetWindow(window, GW_OWNER) != s->owner || lstrcmpiW(name.data(), TOOLTIPS_CLASSW))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(WindowTest, gives_the_two_pictures_their_tooltips_and_nothing_else_one) {
  HWND tips = toolTipOf(form->handle());
  ASSERT_TRUE(tips);
  // Exactly two tools, one for each picture.
  ASSERT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  for (const char* image : {"Image1", "Image2"}) {
    SCOPED_TRACE(image);
    const std::size_t i = row(image);
    std::array<wchar_t, 128> textBuffer{};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = form->handle();
    // A tool id is 1000 plus the control's row in the table.
    tool.uId = 1000 + i;
    // TTM_GETTOOLINFOW copies the text into the caller's buffer, so lpszText must point at
    // writable space.
    tool.lpszText = textBuffer.data();
    ASSERT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_STREQ(textBuffer.data(), wide(kForm1Controls[i].toolTip));
    const PixelRect r = form->bounds(i);
    EXPECT_EQ((PixelRect{tool.rect.left, tool.rect.top, tool.rect.right, tool.rect.bottom}), r);
  }
}

TEST(Resources, carry_the_icon_the_version_and_the_manifest) {
  HMODULE self = GetModuleHandleW(nullptr);
  // Icon group 1 lists images 30001 to 30003: 48, 16 and 32 pixels square, in that order.
  const HRSRC groupResource = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
  ASSERT_TRUE(groupResource);
  const auto* group = static_cast<const unsigned char*>(LockResource(LoadResource(self, groupResource)));
  // A group directory is a 6-byte header followed by 14 bytes per image. The image count is the
  // little-endian word at offset 4.
  ASSERT_GE(SizeofResource(self, groupResource), 6u + 3u * 14u);
  const auto word = [](const unsigned char* at) { return at[0] | at[1] << 8; };
  ASSERT_EQ(word(group + 4), 3);
  const struct {
    int size, id;
  } images[] = {{48, 30001}, {16, 30002}, {32, 30003}};
  for (int i = 0; i < 3; ++i) {
    // In each entry, byte 0 is the width and the word at offset 12 is the image's resource id.
    const unsigned char* entry = group + 6 + 14 * i;
    EXPECT_EQ(entry[0], images[i].size);
    EXPECT_EQ(word(entry + 12), images[i].id);
    EXPECT_TRUE(FindResourceW(self, MAKEINTRESOURCEW(images[i].id), MAKEINTRESOURCEW(3))) << images[i].id;
  }
  // Loading the group at 48 by 48 must pick the 48-pixel image, which the mask width confirms.
  auto* icon = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  EXPECT_EQ(mask.bmWidth, 48);
  // GetIconInfo creates both bitmaps, and the caller deletes them.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  DestroyIcon(icon);

  std::array<wchar_t, MAX_PATH> path{};
  GetModuleFileNameW(self, path.data(), MAX_PATH);
  // The size is 0 on failure, which leaves the block empty.
  std::string block(GetFileVersionInfoSizeW(path.data(), nullptr), '\0');
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.data(), 0, static_cast<DWORD>(block.size()), block.data()));
  wchar_t* description = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404B0\\FileDescription",
                             reinterpret_cast<void**>(&description), &length));
  EXPECT_STREQ(description, L"视倾角计算");
  wchar_t* version = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404B0\\ProductVersion",
                             reinterpret_cast<void**>(&version), &length));
  // The product version must equal APPARENT_DIP_VERSION.
  EXPECT_EQ(utf8(reinterpret_cast<const char16_t*>(version)), APPARENT_DIP_VERSION);
  // The manifest makes the program DPI aware, so Windows never stretches its pixels.
  EXPECT_TRUE(IsProcessDPIAware());
}

// ---- Events from real messages

std::vector<std::string> seen(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const auto& e : sink.events) {
    static const char* names[] = {"GotFocus", "LostFocus", "Click", "KeyPress", "Change"};
    std::string entry = e.control;
    entry.append("_").append(names[static_cast<int>(e.event)]);
    if (e.event == form::Event::KeyPress)
      entry.append("(").append(std::to_string(e.keyAscii)).append(")");
    out.push_back(entry);
  }
  return out;
}

using Events = std::vector<std::string>;

TEST_F(WindowTest, focus_moves_raise_lost_focus_before_got_focus) {
  // Tab from Command1 raises LostFocus on it before GotFocus on Text4.
  key(VK_TAB);
  EXPECT_EQ(seen(sink), (Events{"Command1_LostFocus", "Text4_GotFocus"}));
  sink.events.clear();
  click("Text6");
  EXPECT_EQ(seen(sink), (Events{"Text4_LostFocus", "Text6_GotFocus", "Text6_Click"}));
  sink.events.clear();
  // A click on the field that already has the focus raises only Click.
  click("Text6");
  EXPECT_EQ(seen(sink), (Events{"Text6_Click"}));
}

TEST_F(WindowTest, key_press_comes_before_the_character_and_enter_stays_out_of_the_field) {
  click("Text5");
  form->setText(row("Text5"), u"30");
  sink.events.clear();
  type(u"d");
  key(VK_RETURN);
  // "d" is 100 and Enter 13; Enter raises a KeyPress but no Change and leaves the text as it was.
  EXPECT_EQ(seen(sink), (Events{"Text5_KeyPress(100)", "Text5_Change", "Text5_KeyPress(13)"}));
  EXPECT_EQ(utf8(text("Text5")), "d30");  // a written text puts the cursor at its start
}

TEST_F(WindowTest, the_button_clicks_on_enter_space_and_mouse) {
  key(VK_RETURN);
  EXPECT_EQ(seen(sink), (Events{"Command1_Click"}));
  sink.events.clear();
  key(VK_SPACE);
  EXPECT_EQ(seen(sink), (Events{"Command1_Click"}));
  sink.events.clear();
  RECT client;
  GetClientRect(control("Command1"), &client);
  // The mouse messages go straight to the button at client point (5, 5), and the queue is pumped
  // before the check.
  SendMessageW(control("Command1"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(control("Command1"), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  pump();
  EXPECT_EQ(seen(sink), (Events{"Command1_Click"}));
}

TEST_F(WindowTest, typing_is_a_change_and_a_written_text_is_not) {
  click("Text7");
  sink.events.clear();
  form->setText(row("Text7"), u"12.5");
  // Text written by code raises no Change, so both calls leave the sink empty.
  form->setText(row("Text7"), u"");
  EXPECT_TRUE(sink.events.empty());
  type(u"7");
  EXPECT_EQ(seen(sink), (Events{"Text7_KeyPress(55)", "Text7_Change"}));
}

TEST_F(WindowTest, ctrl_z_brings_back_an_emptied_field) {
  click("Text4");
  form->setText(row("Text4"), u"120");
  form->setText(row("Text4"), u"");
  EXPECT_EQ(utf8(text("Text4")), "");
  sink.events.clear();
  // "\x1a" is Ctrl+Z typed as a character.
  type(u"\x1a");
  EXPECT_EQ(utf8(text("Text4")), "120");
  // The undo is the user's edit; the edit control may report it in more than one step.
  ASSERT_FALSE(sink.events.empty());
  for (const auto& event : seen(sink)) EXPECT_EQ(event, "Text4_Change");
}

TEST_F(WindowTest, activation_coming_back_raises_no_focus_event) {
  key(VK_TAB);
  sink.events.clear();
  // A visible popup on the same thread takes activation and focus before the form is activated
  // again.
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  SetFocus(other);
  pump();
  SetActiveWindow(form->handle());
  pump();
  DestroyWindow(other);
  pump();
  // The focus returns to Text4, and the switch raises neither GotFocus nor LostFocus.
  EXPECT_EQ(GetFocus(), control("Text4"));
  EXPECT_TRUE(sink.events.empty()) << ::testing::PrintToString(seen(sink));
}

}  // namespace

namespace {

TEST_F(WindowTest, lays_out_again_when_the_window_moves_to_a_monitor_of_another_dpi) {
  RECT suggested;
  GetWindowRect(form->handle(), &suggested);
  // WM_DPICHANGED for 192 DPI, with the current window rectangle as the suggested one.
  SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  pump();
  EXPECT_EQ(form->dpi(), 192u);
  RECT client;
  GetClientRect(form->handle(), &client);
  // Twice the 453 by 223 of 96 DPI.
  EXPECT_EQ(client.right, 906);
  EXPECT_EQ(client.bottom, 446);
  EXPECT_EQ(placeOf(control("Text4"), form->handle()),
            win32::pixelRect(kForm1Controls[row("Text4")].bounds, 192));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control("Text4"), WM_GETFONT, 0, 0)),
             sizeof(font), &font);
  // Twice the height expected at 96 DPI.
  EXPECT_EQ(font.lfHeight, -32);
}

// Closes the first message box of the thread that shows up, keeping its text.
std::wstring shownMessage;
// Finds the thread's window of class "#32770", the standard dialog class, keeps its longest child
// text in shownMessage and closes it with IDOK. shownMessage is global because the timer callback
// gets no data of its own.
void CALLBACK closeMessageBox(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        std::array<wchar_t, 16> name{};
        GetClassNameW(window, name.data(), 16);
        if (std::wstring(name.data()) != L"#32770") return TRUE;
        // The message is the box's static text that is not its icon.
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
          std::array<wchar_t, 512> text{};
          GetWindowTextW(child, text.data(), 512);
          if (std::wstring(text.data()).size() > shownMessage.size()) shownMessage = text.data();
        }
        EndDialog(window, IDOK);
        return FALSE;
      },
      0);
  // Until a box has been seen, shownMessage stays empty and the timer keeps firing.
  if (!shownMessage.empty()) KillTimer(nullptr, timer);
}

TEST(MessageBoxes, show_an_error_of_a_handler_once_its_event_is_done) {
  // Builds and shows its own window instead of using the fixture.
  win32::Form1Window form1(GetModuleHandleW(nullptr));
  form1.window().show(SW_SHOWNORMAL);
  const std::size_t text3 = form::rowOf("Text3");
  // A non-numeric Text3 makes the OK click's handler show an error whose message must contain
  // 类型不匹配.
  form1.window().setText(text3, u"abc");
  shownMessage.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, closeMessageBox);
  std::int16_t none = 0;
  // Raises the event directly; no box may appear while the event runs.
  form1.controlEvent(form::rowOf("Command1"), form::Event::Click, none);
  EXPECT_TRUE(shownMessage.empty());  // not inside the event
  // The box opens from a posted message and closes inside its own loop, by the timer.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  KillTimer(nullptr, timer);
  EXPECT_NE(shownMessage.find(L"类型不匹配"), std::wstring::npos)
      << utf8(reinterpret_cast<const char16_t*>(shownMessage.c_str()));
  // The same message must also contain 横纵比1:.
  EXPECT_NE(shownMessage.find(L"横纵比1:"), std::wstring::npos);
}

}  // namespace

namespace {

// What a screen reader reads as control's name.
std::u16string accessible(HWND control) {
  // Gets the client object's IAccessible. On failure it returns "(none)", so a missing object
  // shows up in the comparison.
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return u"(none)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // CHILDID_SELF asks for the control's own name rather than a child's.
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  std::u16string result;
  if (SUCCEEDED(object->get_accName(self, &text)) && text)
    result = reinterpret_cast<const char16_t*>(text);
  // SysFreeString accepts null, so it also runs when get_accName failed.
  SysFreeString(text);
  object->Release();
  return result;
}

// Windows takes the names from the annotations; wine 8, which has no annotation service,
// names an edit by the label before it in the order the window makes them. The
// descriptions come from the annotations alone, so only Windows has them.
TEST_F(WindowTest, names_the_fields_by_their_captions_for_screen_readers) {
  // COM is initialised on this thread before AccessibleObjectFromWindow and released at the end.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const char* field :
       {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
    SCOPED_TRACE(field);
    // Each field's accessible name must equal form::captionOf for its row.
    EXPECT_EQ(utf8(accessible(control(field))), utf8(form::captionOf(row(field))));
  }
  // The button is named by its own text, "OK".
  EXPECT_EQ(utf8(accessible(control("Command1"))), "OK");
  CoUninitialize();
}

}  // namespace

namespace {

TEST_F(WindowTest, a_click_on_a_label_a_picture_or_a_line_moves_no_focus_and_raises_nothing) {
  key(VK_TAB);
  sink.events.clear();
  for (const char* name : {"Label4", "Label7", "Image1", "Shape1", "Shape2"}) {
    SCOPED_TRACE(name);
    const PixelRect r = form->bounds(row(name));
    // Aims just inside the top edge, at the horizontal middle of each control's box.
    POINT at{(r.left + r.right) / 2, r.top + 1};
    ClientToScreen(form->handle(), &at);
    HWND target = WindowFromPoint(at);  // where the system sends a click there
    // The point must not land on the focused edit; a click there would just be a click on Text4.
    ASSERT_NE(target, control("Text4"));
    POINT local = at;
    ScreenToClient(target, &local);
    // Posted rather than sent, so the clicks pass through the queue like real input and pump
    // delivers them.
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
    pump();
    // The focus stays on Text4 after each click.
    EXPECT_EQ(GetFocus(), control("Text4"));
  }
  // None of the clicks raises any event.
  EXPECT_TRUE(sink.events.empty()) << ::testing::PrintToString(seen(sink));
}

}  // namespace
