/*
 * Builds Form1 as a native window from the rows of kForm1Controls and turns what happens in it
 * into (row, event) calls on the sink. The constructor registers the class, makes the top-level
 * window, points its procedure at windowProc through the object pointer kept in GWLP_USERDATA,
 * makes a child EDIT, BUTTON or STATIC for each windowed row in focus order, lays everything out
 * at the DPI and loads the pictures. A row's index into the table also indexes controls_,
 * pictures_, backColors_ and marks_, and kFirstControlId plus the row is its control id. The
 * window's own messages go through handleMessage, and the edits' and button's messages go through
 * controlProc and handleControl. Images and shapes have no window and are drawn by paint.
 */
#include "form_window.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "accessibility.h"
#include "form/error_report.h"
#include "dpi.h"
#include "pictures.h"

namespace win32 {
namespace {

using form::ControlKind;
using form::kForm1;
using form::kForm1Controls;

// The wide() casts below treat char16_t text as wchar_t text, which only holds while the two have
// the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// registerClass reuses this class once it exists, so every FormWindow of a process shares it.
constexpr wchar_t kClassName[] = L"ApparentDipForm1";
// A thin fixed frame with a title bar, a system menu and a minimise button: no resizing.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// Control ids stay clear of IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 1000;
// A private message that showMessage posts, so that message boxes open only once the current event
// is back in the message loop.
constexpr UINT kShowMessages = WM_APP + 1;
// controlProc is installed and removed under this id, and both calls must name the same id.
constexpr UINT_PTR kSubclassId = 1;
// A table colour with this high bit set names a system colour, whose index is in the lowest byte.
constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

// A pointer for the Win32 text calls, which read up to a null.
const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
// The view's text must end in a null, since only its start is passed on; setText copies its view
// into a string for this reason.
const wchar_t* wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

// A colour value of the table as a COLORREF: a system colour by its index, or red in the
// lowest byte, green and blue, the layout COLORREF has too.
COLORREF colorRef(std::uint32_t value) {
  // For example, 0x80000010 is read as GetSysColor(0x10).
  if (value & kSystemColorFlag) return GetSysColor(static_cast<int>(value & 0xFFu));
  // For example, 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
  return static_cast<COLORREF>(value & 0xFFFFFFu);
}

// A quarter of red over the field's colour: white becomes a pale pink, light enough to
// keep the text legible.
COLORREF unreadableTint(COLORREF base) {
  // For example, white (255, 255, 255) gives red (765 + 255) / 4 = 255, green 765 / 4 = 191 and
  // blue 191, a pale pink.
  return RGB((GetRValue(base) * 3 + 255) / 4, GetGValue(base) * 3 / 4, GetBValue(base) * 3 / 4);
}

// The face the table names, 宋体, at its size in pixels scaled to dpi, with the Chinese
// character set so that Windows' font mapping picks a face with the characters.
HFONT makeFont(unsigned dpi) {
  // A negative height asks GDI for the character height rather than the cell height, so the
  // table's pixel size is the size of the glyphs.
  return CreateFontW(-fontPixels(kForm1.fontPixelSize, static_cast<int>(dpi)), 0, 0, 0, FW_NORMAL,
                     FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(kForm1.fontFace));
}

// Only these kinds get a child window, and images and shapes are painted instead.
bool hasWindow(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::CommandButton ||
         kind == ControlKind::Label;
}

// The resource name of an image's picture: the image's own name ("Image1").
std::wstring pictureName(const form::ControlDescription& row) {
  // Each byte of the name is widened to one wchar_t, so the name comes out unchanged only when it
  // is ASCII.
  return std::wstring(row.name, row.name + std::char_traits<char>::length(row.name));
}

// The order the child windows are made in, which is the order Tab follows: the focus
// order of the table, each caption label just before the field it names, so that the
// label names the field for a screen reader too.
std::vector<std::size_t> creationOrder() {
  // The map sorts the fields by tabIndex. When two fields share a tabIndex only the later row
  // stays here, and the final loop appends the other one at the end.
  std::map<int, std::size_t> focusOrder;
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    const auto kind = kForm1Controls[i].kind;
    if (kind == ControlKind::TextBox || kind == ControlKind::CommandButton)
      focusOrder[kForm1Controls[i].tabIndex] = i;
  }
  std::vector<std::size_t> order;
  for (const auto& [tabIndex, field] : focusOrder) {
    for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
      // Every label whose buddy is this field goes right before it, in table order when there are
      // several.
      const char* buddy = kForm1Controls[i].buddy;
      if (buddy && std::string_view(buddy) == kForm1Controls[field].name) order.push_back(i);
    }
    order.push_back(field);
  }
  // Windowed rows not placed yet, such as labels with no buddy, are appended in table order, so
  // each window is made exactly once.
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    if (hasWindow(kForm1Controls[i].kind) &&
        std::find(order.begin(), order.end(), i) == order.end())
      order.push_back(i);
  }
  return order;
}

void registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // A second FormWindow finds the class already registered and returns here; registering it again
  // would fail.
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
  windowClass.lpfnWndProc = DefWindowProcW;  // FormWindow's own procedure comes with the window
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A system colour index plus one stands for that colour's brush in hbrBackground.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kClassName;
  windowClass.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (!RegisterClassExW(&windowClass))
    throw std::runtime_error("cannot register Form1's window class");
}

}  // namespace

// Each vector gets one slot per table row, so a row indexes them directly, and the rows with no
// window keep null or empty slots.
FormWindow::FormWindow(HINSTANCE instance, EventSink* sink, unsigned dpi)
    : instance_(instance),
      sink_(sink),
      controls_(kForm1Controls.size()),
      pictures_(kForm1Controls.size()),
      backColors_(kForm1Controls.size()),
      marks_(kForm1Controls.size()) {
  // The tooltip class used below needs the common controls to be set up first.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  registerClass(instance);
  window_ = CreateWindowExW(kExStyle, kClassName, wide(kForm1.caption), kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                            nullptr);
  if (!window_) throw std::runtime_error("cannot create Form1's window");
  // The object pointer is stored before the procedure is swapped, so the first message that
  // reaches windowProc already finds it. Messages sent while CreateWindowExW ran went to
  // DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::windowProc));
  // The tooltip is owned by the main window and is destroyed along with it.
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  // The controls must exist before layout gives them their font and places them. The pictures come
  // after layout because they are made at the dpi_ that layout sets.
  createControls();
  layout(dpi ? dpi : windowDpi(window_));
  setPictures(stretchedPictures(instance_, dpi_));
}

FormWindow::~FormWindow() {
  sink_ = nullptr;  // focus moves while the controls go must reach no one
  // Without this, a destructor that destroys the window would post WM_QUIT.
  quitOnClose_ = false;
  // window_ is already null when the user closed the window, because WM_DESTROY clears it.
  if (window_) DestroyWindow(window_);
  // The GDI objects are freed only after the controls that used the font and brushes are gone.
  freeGdi();
}

void FormWindow::freeGdi() {
  for (HBITMAP& picture : pictures_) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
  for (const auto& [color, brush] : brushes_) DeleteObject(brush);
  brushes_.clear();
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

PixelRect FormWindow::bounds(std::size_t row) const {
  return pixelRect(kForm1Controls[row].bounds, static_cast<int>(dpi_));
}

void FormWindow::createControls() {
  // The creation order is also the order of the children in Z order, which is the order that Tab
  // follows.
  for (const std::size_t i : creationOrder()) {
    const form::ControlDescription& row = kForm1Controls[i];
    const wchar_t* caption = row.caption ? wide(row.caption) : L"";
    const wchar_t* className = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    switch (row.kind) {
      case ControlKind::CommandButton:
        className = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
        break;
      case ControlKind::TextBox:
        className = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL |
                 (row.alignment == form::Alignment::Centre  ? ES_CENTER
                  : row.alignment == form::Alignment::Right ? ES_RIGHT
                                                            : ES_LEFT);
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Label:
        style |= SS_NOPREFIX | (row.alignment == form::Alignment::Centre  ? SS_CENTER
                                : row.alignment == form::Alignment::Right ? SS_RIGHT
                                                                          : SS_LEFT);
        break;
      case ControlKind::Image:
      // Images and shapes make no window, so their controls_ slot stays null.
      case ControlKind::Shape: continue;
    }
    HWND control = CreateWindowExW(
        exStyle, className, caption, style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), instance_, nullptr);
    if (!control) throw std::runtime_error("cannot create a control of Form1");
    controls_[i] = control;
    backColors_[i] = row.backColor;
    if (row.kind == ControlKind::TextBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // no limit
    // Labels take neither focus nor keys, so controlProc only ever sees edits and the button.
    if (row.kind != ControlKind::Label)
      SetWindowSubclass(control, &FormWindow::controlProc, kSubclassId,
                        reinterpret_cast<DWORD_PTR>(this));
  }
}

// Once the window shows: the annotation service loads some libraries, which the user's
// first sight of the window need not wait for.
void FormWindow::annotateControls() {
  // A field is named by the caption that names it, the button by its own caption.
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    const form::ControlDescription& row = kForm1Controls[i];
    const char16_t* name = form::captionOf(i);
    // Rows with no window, and rows with neither a name nor a description, are left without
    // annotation.
    if (controls_[i] && (name || row.accessibleDescription))
      annotate(controls_[i], name ? wide(name) : nullptr,
               row.accessibleDescription ? wide(row.accessibleDescription) : nullptr);
  }
}

void FormWindow::layout(unsigned dpi) {
  // The font is made again only when the DPI changes or there is no font yet. A relayout at the
  // same DPI keeps it.
  const bool newFont = dpi != dpi_ || !font_;
  dpi_ = dpi;
  const int d = static_cast<int>(dpi);
  // The frame is as wide as the system draws it, whatever DPI the layout is made for; it
  // is measured again once sized, since a move to another monitor's DPI may redraw it.
  const int clientWidth = twipsToPixels(kForm1.clientWidth, d);
  const int clientHeight = twipsToPixels(kForm1.clientHeight, d);
  // The frame's size can change once the window is resized, so a second pass measures it again.
  // The loop stops early as soon as the client area fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT outer, inner;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &inner);
    if (inner.right == clientWidth && inner.bottom == clientHeight) break;
    // The window size is the wanted client size plus the current frame. For example, an outer
    // width of 420 with a client width of 404 gives a frame of 16, so a client width of 500 needs
    // a window width of 516.
    SetWindowPos(window_, nullptr, 0, 0, clientWidth + (outer.right - outer.left) - inner.right,
                 clientHeight + (outer.bottom - outer.top) - inner.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (newFont) {
    // The old font is deleted only after every control and the tooltip have been given the new
    // one, so that none of them is left holding a deleted font.
    HFONT old = font_;
    font_ = makeFont(dpi);
    for (HWND control : controls_)
      if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(toolTip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (old) DeleteObject(old);
  }
  // Only rows that have a window are moved.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (!controls_[i]) continue;
    const PixelRect r = bounds(i);
    SetWindowPos(controls_[i], nullptr, r.left, r.top, r.width(), r.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The tooltip rectangles depend on the DPI, so they follow each layout.
  updateToolTips();
  InvalidateRect(window_, nullptr, TRUE);
}

std::vector<HBITMAP> FormWindow::stretchedPictures(HINSTANCE instance, unsigned dpi) {
  // One slot per row, left null for every row that is not an image.
  std::vector<HBITMAP> pictures(kForm1Controls.size());
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    if (kForm1Controls[i].kind != ControlKind::Image) continue;
    const PixelRect r = pixelRect(kForm1Controls[i].bounds, static_cast<int>(dpi));
    pictures[i] =
        stretchedPicture(instance, pictureName(kForm1Controls[i]).c_str(), r.width(), r.height());
  }
  return pictures;
}

void FormWindow::setPictures(std::vector<HBITMAP> pictures) {
  // The old bitmaps are deleted before they are replaced, and the repaint then draws the new ones.
  for (HBITMAP picture : pictures_)
    if (picture) DeleteObject(picture);
  pictures_ = std::move(pictures);
  InvalidateRect(window_, nullptr, TRUE);
}

void FormWindow::updateToolTips() {
  // Long tips wrap at a width given in twips, so the width scales with the DPI.
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, twipsToPixels(6000, static_cast<int>(dpi_)));
  for (std::size_t i = 0; i < kForm1Controls.size(); ++i) {
    const form::ControlDescription& row = kForm1Controls[i];
    // These tools are rectangles on the main window, and only for rows that have a tooltip but no
    // window of their own.
    if (!row.toolTip || controls_[i]) continue;
    const PixelRect r = bounds(i);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = kFirstControlId + i;
    tool.rect = RECT{r.left, r.top, r.right, r.bottom};
    tool.hinst = instance_;
    TTTOOLINFOW known = tool;
    // A tool that exists already, found by the same window and id, only gets its new rectangle, so
    // a relayout adds no duplicate.
    if (SendMessageW(toolTip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known))) {
      SendMessageW(toolTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      continue;
    }
    // The text points into the table.
    tool.lpszText = const_cast<wchar_t*>(wide(row.toolTip));
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void FormWindow::show(int nCmdShow) {
  ShowWindow(window_, nCmdShow);
  UpdateWindow(window_);
  annotateControls();
  for (const std::size_t i : creationOrder()) {
    // Rows from creationOrder always have a window. The first one with WS_TABSTOP takes the focus;
    // labels never have it.
    if (GetWindowLongW(controls_[i], GWL_STYLE) & WS_TABSTOP) {
      SetFocus(controls_[i]);
      break;
    }
  }
}

// ---- Properties

std::u16string FormWindow::text(std::size_t row) const {
  HWND control = controls_[row];
  // When the text is empty, no call is made and the result is the empty string.
  std::u16string value(static_cast<std::size_t>(GetWindowTextLengthW(control)), u'\0');
  if (!value.empty()) {
    // The buffer size counts the null that GetWindowTextW writes. The result is cut to the
    // characters that were actually copied, so a failure, which returns 0, gives an empty string.
    const int copied = GetWindowTextW(control, reinterpret_cast<wchar_t*>(value.data()),
                                      static_cast<int>(value.size() + 1));
    value.resize(static_cast<std::size_t>(std::max(copied, 0)));
  }
  return value;
}

void FormWindow::setText(std::size_t row, std::u16string_view value) {
  HWND control = controls_[row];
  // The old flag is saved and put back, so a nested write does not clear it while an outer write
  // is still running. EN_CHANGE is ignored while the flag is set.
  const bool wasWriting = std::exchange(writing_, true);
  if (!value.empty()) {
    // The view is copied so the text handed to SetWindowTextW ends in a null.
    const std::u16string terminated(value);
    SetWindowTextW(control, wide(terminated));
  } else if (GetWindowTextLengthW(control) > 0) {
    // Emptied as an edit, so the edit control keeps what was there for Ctrl+Z.
    SendMessageW(control, EM_SETSEL, 0, -1);
    SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
  }
  // A written text is read from its first character.
  SendMessageW(control, EM_SETSEL, 0, 0);
  SendMessageW(control, EM_SCROLLCARET, 0, 0);
  writing_ = wasWriting;
}

void FormWindow::setBackColor(std::size_t row, std::uint32_t value) {
  backColors_[row] = value;
  // The repaint asks the parent for WM_CTLCOLOREDIT, which reads backColors_.
  InvalidateRect(controls_[row], nullptr, TRUE);
}

void FormWindow::markUnreadable(std::size_t row, std::u16string_view message) {
  // An empty message is stored as a space, so that marked() still reports the mark.
  marks_[row] = std::u16string(message.empty() ? u" " : message);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // With TTF_IDISHWND, uId is the edit's handle and the tip covers the whole edit. TTF_SUBCLASS
  // lets the tooltip watch the mouse messages by itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(controls_[row]);
  tool.lpszText = const_cast<wchar_t*>(wide(marks_[row]));
  TTTOOLINFOW known = tool;
  // The query only asks whether the tool exists, and with no text buffer it has nowhere to copy
  // the text.
  known.lpszText = nullptr;
  const bool added = SendMessageW(toolTip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known));
  // Marking the same row again updates the text of its one tool instead of adding a second tool.
  SendMessageW(toolTip_, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
  const char16_t* plain = kForm1Controls[row].accessibleDescription;
  // For example, a plain description of "Dip" and a summary of "bad" give "Dip（bad）".
  const std::u16string description = (plain ? std::u16string(plain) : std::u16string()) + u"（" +
                                     form::summaryOf(marks_[row]) + u"）";
  annotate(controls_[row], nullptr, wide(description));
  InvalidateRect(controls_[row], nullptr, TRUE);
}

void FormWindow::unmark(std::size_t row) {
  // unmark on an unmarked row does nothing.
  if (marks_[row].empty()) return;
  marks_[row].clear();
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(controls_[row]);
  // The tool is found by the same window and uId that markUnreadable gave it.
  SendMessageW(toolTip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  const char16_t* plain = kForm1Controls[row].accessibleDescription;
  // The description goes back to the plain one, or to empty when the row has none.
  annotate(controls_[row], nullptr, plain ? wide(plain) : L"");
  InvalidateRect(controls_[row], nullptr, TRUE);
}

void FormWindow::showMessage(std::u16string message) {
  pendingMessages_.push_back(std::move(message));
  // While boxes are showing, the running loop takes up the new message, so nothing is posted. An
  // extra post made before the loop runs finds the queue empty and does nothing.
  if (!showingMessages_) PostMessageW(window_, kShowMessages, 0, 0);
}

void FormWindow::showPendingMessages() {
  // MessageBoxW runs its own message loop, which can deliver another kShowMessages. This return
  // keeps the boxes from stacking on top of each other.
  if (showingMessages_) return;
  showingMessages_ = true;
  // If the window is destroyed while a box is open, the loop stops and the remaining messages stay
  // in the queue.
  while (!pendingMessages_.empty() && IsWindow(window_)) {
    const std::u16string message = std::move(pendingMessages_.front());
    pendingMessages_.pop_front();
    MessageBoxW(window_, wide(message), wide(kForm1.caption), MB_OK | MB_ICONWARNING);
  }
  showingMessages_ = false;
}

// ---- Events

void FormWindow::raise(std::size_t row, form::Event event, std::int16_t keyAscii) {
  // With no sink, the event is dropped; the destructor sets sink_ to null for this reason.
  if (sink_) sink_->controlEvent(row, event, keyAscii);
}

bool FormWindow::isOwnControl(HWND window) const {
  // controls_ holds nulls for the rows with no window, so a null handle has to be turned away
  // before the search.
  return window && std::find(controls_.begin(), controls_.end(), window) != controls_.end();
}

std::size_t FormWindow::rowOfWindow(HWND window) const {
  // When the window is not found, the result is controls_.size(), and callers check for that.
  return static_cast<std::size_t>(std::find(controls_.begin(), controls_.end(), window) -
                                  controls_.begin());
}

HBRUSH FormWindow::brushFor(COLORREF color) {
  // The brushes stay cached until freeGdi runs or the system colours change, because a brush
  // returned from WM_CTLCOLOREDIT must outlive the message.
  for (const auto& [made, brush] : brushes_)
    if (made == color) return brush;
  HBRUSH brush = CreateSolidBrush(color);
  brushes_.emplace_back(color, brush);
  return brush;
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before the pointer is stored, or after WM_DESTROY has cleared it, get only
  // default handling.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

LRESULT FormWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // Drawn into another DC: a screenshot, or a test reading the pixels.
      HDC dc = reinterpret_cast<HDC>(wParam);
      // No WM_ERASEBKGND comes with this message, so the class background is filled here by hand
      // when the caller asks for it.
      if (lParam & PRF_ERASEBKGND) {
        RECT client;
        GetClientRect(window_, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      }
      paint(dc);
      return 0;
    }
    case WM_COMMAND: {
      // For example, the control of row 3 sends id 1003, which gives row 3. The check on lParam
      // also turns away an id that is in range but came from some other window.
      const int id = LOWORD(wParam) - kFirstControlId;
      if (id < 0 || static_cast<std::size_t>(id) >= controls_.size() ||
          reinterpret_cast<HWND>(lParam) != controls_[static_cast<std::size_t>(id)])
        return 0;  // IDOK and IDCANCEL from Enter and Esc: no control of the window
      const auto row = static_cast<std::size_t>(id);
      // BN_CLICKED covers clicks by mouse and by Space. Enter on the button is turned into a Click
      // in handleControl instead.
      if (HIWORD(wParam) == BN_CLICKED && kForm1Controls[row].kind == ControlKind::CommandButton)
        raise(row, form::Event::Click);
      else if (HIWORD(wParam) == EN_CHANGE && !writing_)
        raise(row, form::Event::Change);
      return 0;
    }
    case WM_CTLCOLOREDIT: {
      const std::size_t row = rowOfWindow(reinterpret_cast<HWND>(lParam));
      // A control that is not one of this window's own gets the default colours.
      if (row >= controls_.size()) break;
      COLORREF color = colorRef(backColors_[row]);
      if (!marks_[row].empty()) color = unreadableTint(color);
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, color);
      // The chosen colour is returned as a cached brush, and the marked tint is included when the
      // row is marked.
      return reinterpret_cast<LRESULT>(brushFor(color));
    }
    // Labels get the window's button-face background and text colour.
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      // A top-level window gives the focus to itself when it comes back; the control
      // that had it gets it back instead, with no GotFocus since nothing moved.
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Only one of this window's own controls is remembered as the one to get the focus back.
        if (HWND focus = GetFocus(); isOwnControl(focus)) savedFocus_ = focus;
      } else if (savedFocus_ && IsWindow(savedFocus_)) {
        SetFocus(savedFocus_);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      // Only the suggested position is used. layout works out the size from the client size at the
      // new DPI.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // The high word of wParam holds the new DPI.
      layout(HIWORD(wParam));
      // The pictures are stretched again to the new sizes in pixels.
      setPictures(stretchedPictures(instance_, dpi_));
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      // The cached brushes may hold system colours that have changed, so they are dropped and made
      // again on the next paint.
      for (const auto& [color, brush] : brushes_) DeleteObject(brush);
      brushes_.clear();
      InvalidateRect(window_, nullptr, TRUE);
      break;
    case kShowMessages: showPendingMessages(); return 0;
    case WM_DESTROY:
      // Clearing the pointer sends any later messages to DefWindowProcW, and the null window_
      // tells the destructor that the window is already gone.
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      if (quitOnClose_) PostQuitMessage(0);
      window_ = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
  auto* form = reinterpret_cast<FormWindow*>(self);
  // WM_NCDESTROY is the last message a control receives, so the subclass is removed here.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, &FormWindow::controlProc, kSubclassId);
    return DefSubclassProc(control, message, wParam, lParam);
  }
  const std::size_t row = form->rowOfWindow(control);
  // A control that is not in controls_ gets only the default handling.
  if (row >= form->controls_.size()) return DefSubclassProc(control, message, wParam, lParam);
  return form->handleControl(row, control, message, wParam, lParam);
}

LRESULT FormWindow::handleControl(std::size_t row, HWND control, UINT message, WPARAM wParam,
                                  LPARAM lParam) {
  const bool button = kForm1Controls[row].kind == ControlKind::CommandButton;
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter belongs to the control, not to the dialog keys of the message loop.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      // The default code comes first, and DLGC_WANTMESSAGE is added for Enter only, so the dialog
      // keys of the message loop do not take Enter as IDOK. The MSG pointer may be null.
      const LRESULT code = DefSubclassProc(control, message, wParam, lParam);
      if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        return code | DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      // A focused button answers Enter as a click, once per press.
      if (button && wParam == VK_RETURN) {
        // Bit 30 of lParam is set when the key was already down, so holding Enter down raises only
        // the first Click.
        if (!(lParam & (1 << 30))) raise(row, form::Event::Click);
        return 0;
      }
      break;
    case WM_CHAR: {
      // Its Click was already raised on the key down.
      if (wParam == L'\r' && button) return 0;
      // The button and the control characters other than Enter and Backspace, such as Ctrl+A (1),
      // go to the control without a KeyPress.
      if (button || (wParam != L'\r' && wParam != L'\b' && wParam < 0x20)) break;
      std::int16_t keyAscii = static_cast<std::int16_t>(wParam);
      // The sink may replace the character, or cancel it by setting it to 0.
      if (sink_) sink_->controlEvent(row, form::Event::KeyPress, keyAscii);
      // A single-line edit has nothing to do with Enter but beep.
      if (keyAscii == 0 || keyAscii == 13) return 0;
      // The cast through uint16_t turns a negative value into its UTF-16 unit, so that -1 reaches
      // the edit as 0xFFFF.
      return DefSubclassProc(control, message, static_cast<std::uint16_t>(keyAscii), lParam);
    }
    case WM_SETFOCUS: {
      // The control takes the focus before GotFocus is raised. wParam is the window that lost the
      // focus, so focus arriving from outside raises nothing.
      const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
      if (isOwnControl(reinterpret_cast<HWND>(wParam))) raise(row, form::Event::GotFocus);
      return result;
    }
    case WM_KILLFOCUS:
      // Here wParam is the window that is taking the focus.
      if (isOwnControl(reinterpret_cast<HWND>(wParam))) raise(row, form::Event::LostFocus);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A double-click counts as a press as well, so the second half of a double-click can also
      // raise a Click.
      if (!button) pressedIn_ = control;
      break;
    case WM_LBUTTONUP: {
      if (button) break;
      // The edit handles the release first.
      const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
      RECT client;
      GetClientRect(control, &client);
      // The coordinates are signed, so a release to the left of or above the box is negative and
      // falls outside it. Only a press and a release both inside the same box make a Click.
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const bool click = pressedIn_ == control && PtInRect(&client, at);
      pressedIn_ = nullptr;
      if (click) raise(row, form::Event::Click);
      return result;
    }
    default: break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

// ---- Painting: the images and shapes, which are no windows of their own

void FormWindow::paint(HDC dc) {
  // The line width in pixels at the current DPI.
  const int line = lineWidth(static_cast<int>(dpi_));
  HDC pictureDc = CreateCompatibleDC(dc);
  // The last row first, so that the earlier rows lie on top where they meet.
  for (std::size_t i = kForm1Controls.size(); i-- > 0;) {
    const form::ControlDescription& row = kForm1Controls[i];
    const PixelRect r = bounds(i);
    // An image whose picture failed to load draws nothing.
    if (row.kind == ControlKind::Image && pictures_[i]) {
      HGDIOBJ old = SelectObject(pictureDc, pictures_[i]);
      BitBlt(dc, r.left, r.top, r.width(), r.height(), pictureDc, 0, 0, SRCCOPY);
      SelectObject(pictureDc, old);
    } else if (row.kind == ControlKind::Shape) {
      // Filled rectangles rather than a pen: exact pixels, so a shape two lines thick
      // is a solid line of the outline's colour.
      if (row.fillStyle == form::FillStyle::Solid) {
        // The fill is inset by the line width and drawn before the border. For example, left 10
        // and right 50 with a line of 2 give a fill from 12 to 48.
        const RECT inside{r.left + line, r.top + line, r.right - line, r.bottom - line};
        // A shape too small to have an inside gets no fill.
        if (inside.left < inside.right && inside.top < inside.bottom)
          FillRect(dc, &inside, brushFor(colorRef(row.fillColor)));
      }
      HBRUSH border = brushFor(colorRef(row.borderColor));
      // The top, bottom, left and right strips are each one line thick, and the corners are
      // covered twice.
      const RECT edges[] = {{r.left, r.top, r.right, r.top + line},
                            {r.left, r.bottom - line, r.right, r.bottom},
                            {r.left, r.top, r.left + line, r.bottom},
                            {r.right - line, r.top, r.right, r.bottom}};
      for (const RECT& edge : edges) FillRect(dc, &edge, border);
    }
  }
  // The memory DC still holds its own bitmap, since each picture was deselected after its copy.
  DeleteDC(pictureDc);
}

}  // namespace win32
