#pragma once

#include <QAccessible>

// Installs the program's own accessible interfaces, once, before the first
// window is built: every line edit is then read whole by a screen reader.
void installAccessibleInterfaces();

// While it lives, accessibility events are dropped. A window being built
// sends hundreds of them (each name set, each list filled) for controls not
// yet shown; a screen reader works through them all before it reads the
// window, seconds late. It learns of the window when the window shows.
class QuietAccessibility {
 public:
  QuietAccessibility();
  ~QuietAccessibility();
  QuietAccessibility(const QuietAccessibility&) = delete;
  QuietAccessibility& operator=(const QuietAccessibility&) = delete;

 private:
  QAccessible::UpdateHandler m_previous;
};
