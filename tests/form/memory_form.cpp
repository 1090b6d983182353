/*
 * Drives Form1 over in-memory text boxes in the order a platform sends events. It builds one
 * MemoryControl per text-box row and hands Form1 the row-indexed control pointers along with a
 * recorder for reports. Clicks, tabs, Enter and typed keys then become dispatch calls. The focus
 * is a row index, and selected_ stands for a select-all, so the next key replaces the whole text.
 * takeReports drains what the recorder collected.
 */
#include "memory_form.h"

#include <algorithm>
#include <map>

namespace {

// An unknown name fails the current test through EXPECT_LT.
std::size_t rowNamed(const char* name) {
  const std::size_t row = form::rowOf(name);
  EXPECT_LT(row, form::kForm1Controls.size()) << name;
  return row;
}

// The controls that take the focus, in their tab order.
std::vector<std::size_t> tabOrder() {
  // The map keyed by tabIndex sorts rows into tab order; two rows with the same tabIndex would
  // leave only the later one.
  std::map<int, std::size_t> order;
  for (std::size_t row = 0; row < form::kForm1Controls.size(); ++row)
    if (form::takesEvents(form::kForm1Controls[row])) order[form::kForm1Controls[row].tabIndex] = row;
  std::vector<std::size_t> rows;
  for (const auto& [index, row] : order) rows.push_back(row);
  return rows;
}

}  // namespace

MemoryForm::MemoryForm() : fields_(form::kForm1Controls.size()) {
  // Rows that are not text boxes stay null in both vectors, and pressEnter and key rely on that
  // null to tell a button from a field.
  std::vector<form::Control*> controls(form::kForm1Controls.size(), nullptr);
  for (std::size_t row = 0; row < form::kForm1Controls.size(); ++row) {
    if (form::kForm1Controls[row].kind != form::ControlKind::TextBox) continue;
    fields_[row] = std::make_unique<MemoryControl>(form::kForm1Controls[row]);
    controls[row] = fields_[row].get();
  }
  // Form1 is built after fields_, so every pointer it receives is live. Being declared later,
  // form_ is also destroyed before the fields it points to.
  form_ = std::make_unique<form::Form1>(controls, recorder_);
  // The window opens with the focus on the first control in the tab order, running no
  // handler.
  focus_ = tabOrder().front();
}

void MemoryForm::moveFocus(std::size_t to) {
  if (to == focus_) return;
  // focus_ changes before either event runs. LostFocus goes to the old row, then GotFocus to the
  // new one.
  const std::size_t from = std::exchange(focus_, to);
  // Moving away ends any select-all.
  selected_ = false;
  form_->dispatch(from, form::Event::LostFocus);
  form_->dispatch(to, form::Event::GotFocus);
}

void MemoryForm::click(const char* control) {
  const std::size_t row = rowNamed(control);
  // A control that takes no events ignores the click, and the focus stays where it was.
  if (!form::takesEvents(form::kForm1Controls[row])) return;
  moveFocus(row);
  form_->dispatch(row, form::Event::Click);
}

void MemoryForm::pressTab() {
  const auto order = tabOrder();
  const auto at = std::find(order.begin(), order.end(), focus_);
  // From the last control in the tab order, the focus wraps to the first.
  moveFocus(at + 1 == order.end() ? order.front() : *(at + 1));
}

void MemoryForm::pressEnter() {
  if (!fields_[focus_]) {
    form_->dispatch(focus_, form::Event::Click);  // a focused button answers Enter
    return;
  }
  // 13 is the key code for Enter.
  std::int16_t KeyAscii = 13;
  form_->dispatchKeyPress(focus_, KeyAscii);
}

void MemoryForm::key(std::int16_t KeyAscii, const rt::Text& edited) {
  const std::size_t row = focus_;
  form_->dispatchKeyPress(row, KeyAscii);
  // A key reaches the field only if the field is a text box and KeyPress left the focus on it.
  if (!fields_[row] || focus_ != row) return;
  const rt::Text before = fields_[row]->text();
  // An edit that leaves the text unchanged fires no Change.
  if (edited == before) return;
  fields_[row]->edit(edited);
  form_->dispatch(row, form::Event::Change);
}

void MemoryForm::type(const std::string& keys) {
  for (const char16_t c : rt::fromUtf8(keys)) {
    const rt::Text current = fields_[focus_] ? fields_[focus_]->text() : rt::Text();
    // Each UTF-16 unit is one key, so a character outside the BMP is typed as two. Under a
    // select-all the key replaces the whole text; otherwise it is appended.
    const rt::Text edited = (selected_ ? rt::Text() : current) + c;
    selected_ = false;
    key(static_cast<std::int16_t>(c), edited);
  }
}

void MemoryForm::pressBackspace() {
  rt::Text edited = fields_[focus_] ? fields_[focus_]->text() : rt::Text();
  // On an empty text a backspace changes nothing, so key fires no Change.
  if (selected_) edited.clear();
  else if (!edited.empty()) edited.pop_back();
  selected_ = false;
  // 8 is the key code for backspace.
  key(8, edited);
}

MemoryControl& MemoryForm::field(const char* name) { return *fields_[rowNamed(name)]; }

std::string MemoryForm::text(const char* field) { return rt::toUtf8(this->field(field).text()); }
std::uint32_t MemoryForm::backColor(const char* field) { return this->field(field).backColor(); }
bool MemoryForm::marked(const char* field) { return !this->field(field).markMessage().empty(); }
std::string MemoryForm::focus() { return form::kForm1Controls[focus_].name; }

// exchange hands back the reports so far and empties the recorder, so each call sees only reports
// filed since the last one.
std::vector<form::ErrorReport> MemoryForm::takeReports() { return std::exchange(recorder_.reports, {}); }
