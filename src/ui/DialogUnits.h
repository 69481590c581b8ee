#pragma once

#include <QFont>
#include <QRect>

// The 9-point Japanese Gothic that the form and the dialogs use: the form's
// own where it is installed, else the first installed of those of Linux.
QFont formFont();

// Converts dialog units to pixels from a font, as the window system does:
// x by a quarter of the average width of "A".."Z", "a".."z", y by an eighth
// of the font height. Taking the width this way keeps the layout the same
// whichever Japanese font is installed.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int x(int units) const { return scale(units, m_baseWidth, 4); }
  int y(int units) const { return scale(units, m_baseHeight, 8); }
  QRect rect(int x0, int y0, int width, int height) const;

  int baseWidth() const { return m_baseWidth; }
  int baseHeight() const { return m_baseHeight; }

 private:
  // units * base / divisor, rounded to the nearest pixel as the window system does.
  static int scale(int units, int base, int divisor) {
    const int product = units * base;
    return (product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor;
  }

  int m_baseWidth;
  int m_baseHeight;
};
