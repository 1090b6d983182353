#pragma once
// The builder: turns a form description and its control rows into a window of Qt
// widgets, with their places, colours, captions, pictures, caption labels, accessible
// names and focus order. It knows nothing of handlers; the window wires those itself.
#include <QWidget>
#include <span>
#include <vector>

#include "form/form_description.h"

namespace app {

// Sets window's title, icon, size, colour and face from description, and makes one child
// of window per row of controls; returns them in the rows' order. Text boxes and buttons
// take the focus in the order of their tab index, the first of them holding it; other
// controls never take it. A picture that cannot be read leaves its image empty.
std::vector<QWidget*> buildForm(QWidget& window, const form::FormDescription& description,
                                std::span<const form::ControlDescription> controls);

}  // namespace app
