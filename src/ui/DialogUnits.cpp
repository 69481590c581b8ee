#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

QFont formFont() {
  QFont font;
  const QStringList families = {
      QString::fromUtf8("MS PGothic"), QString::fromUtf8("ＭＳ Ｐゴシック"),
      QString::fromUtf8("IPAPGothic"), QString::fromUtf8("Noto Sans CJK JP")};
  font.setFamilies(families);
  font.setPointSize(9);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  m_baseWidth = (letters / 26 + 1) / 2;
  m_baseHeight = metrics.height();
}

QRect DialogUnits::rect(int x0, int y0, int width, int height) const {
  return QRect(x(x0), y(y0), x(width), y(height));
}
