#pragma once
// Form1 as a native Windows window, built from the description table: the window with
// its icon and fixed frame, a child control for each text box, label and the button,
// and the images and shapes painted by the window itself. Positions are the table's
// twips at the window's DPI, laid out again when the window moves to a monitor of
// another DPI. What the user does to a control goes to an EventSink as (row, event);
// the window holds no behaviour of its own.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "form/form1.h"
#include "form/form_description.h"
#include "layout.h"

namespace win32 {

// Receives the events of the controls, each with its row in the description table.
// GotFocus and LostFocus are focus moves between the window's own controls (never the
// activation of the window); Click is a left press and release inside a text box, or a
// click of the button by mouse, Space or Enter; KeyPress is a character typed into a
// text box before the box takes it (Enter is 13, Backspace 8), and setting keyAscii to 0
// cancels the character; Change is an edit of a text box's text by the user (typing,
// pasting, undoing), never a text written through FormWindow::setText.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void controlEvent(std::size_t row, form::Event event, std::int16_t& keyAscii) = 0;
};

class FormWindow {
 public:
  // Builds Form1 hidden, laid out at dpi, or at the DPI of its monitor when dpi is 0.
  // Events go to sink, which may be null and must outlive the window. Throws
  // std::runtime_error when the window cannot be made.
  FormWindow(HINSTANCE instance, EventSink* sink, unsigned dpi = 0);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Shows the window, gives the focus to the first control of the focus order and then
  // the controls their accessible names and descriptions.
  void show(int nCmdShow);
  // The program ends when the window is closed: its destruction posts WM_QUIT.
  void quitOnClose() { quitOnClose_ = true; }

  HWND handle() const { return window_; }
  // A row's child window; null for images and shapes, which have none.
  HWND control(std::size_t row) const { return controls_[row]; }
  // A row's place in the client area, in pixels at the current DPI.
  PixelRect bounds(std::size_t row) const;
  unsigned dpi() const { return dpi_; }
  HFONT font() const { return font_; }

  // A text box's text.
  std::u16string text(std::size_t row) const;
  // Writes a text box's text, raising no event. The empty text is written as an edit
  // that Ctrl+Z undoes; any other text replaces the old one and starts a new history.
  void setText(std::size_t row, std::u16string_view value);
  // A text box's background, as a colour value of the table.
  void setBackColor(std::size_t row, std::uint32_t value);
  std::uint32_t backColor(std::size_t row) const { return backColors_[row]; }
  // Marks a text box whose text does not read: a red tint, and message as its tooltip
  // and accessible description; unmark takes the mark away.
  void markUnreadable(std::size_t row, std::u16string_view message);
  void unmark(std::size_t row);
  bool marked(std::size_t row) const { return !marks_[row].empty(); }
  // Shows message in a modal message box once the current event is done, so that no
  // focus move or click is cut in half; several wait their turn.
  void showMessage(std::u16string message);

 private:
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK controlProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT handleMessage(UINT, WPARAM, LPARAM);
  LRESULT handleControl(std::size_t row, HWND, UINT, WPARAM, LPARAM);

  void createControls();
  // Gives each control its accessible name (its caption) and description.
  void annotateControls();
  void layout(unsigned dpi);
  void paint(HDC dc);
  // Each image's picture at dpi, by row; null for the other rows.
  static std::vector<HBITMAP> stretchedPictures(HINSTANCE instance, unsigned dpi);
  void setPictures(std::vector<HBITMAP> pictures);
  void updateToolTips();
  void raise(std::size_t row, form::Event event, std::int16_t keyAscii = 0);
  bool isOwnControl(HWND window) const;
  std::size_t rowOfWindow(HWND window) const;
  HBRUSH brushFor(COLORREF color);
  void showPendingMessages();
  void freeGdi();

  HINSTANCE instance_;
  EventSink* sink_;
  HWND window_ = nullptr;
  HWND toolTip_ = nullptr;
  unsigned dpi_ = kDefaultDpi;
  HFONT font_ = nullptr;
  std::vector<HWND> controls_;
  std::vector<HBITMAP> pictures_;
  std::vector<std::uint32_t> backColors_;
  std::vector<std::u16string> marks_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
  std::deque<std::u16string> pendingMessages_;
  HWND savedFocus_ = nullptr;  // the control that had the focus when the window went inactive
  HWND pressedIn_ = nullptr;   // the text box a left press started in
  bool writing_ = false;       // setText is at work: the edit it makes is not the user's
  bool showingMessages_ = false;
  bool quitOnClose_ = false;
};

}  // namespace win32
