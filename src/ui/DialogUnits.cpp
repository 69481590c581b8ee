#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

QFont formFont() {
  // The family installed on the system comes first: asking first for one
  // that is missing sends fontconfig through its whole fallback search,
  // which costs more than the rest of the font's loading. The form is drawn
  // with the same family either way.
  const QString windowsFamily = QStringLiteral("MS PGothic");
  const QString windowsJapaneseName = QString::fromUtf8("ＭＳ Ｐゴシック");
  const QString ipaFamily = QStringLiteral("IPAPGothic");
  const QString notoFamily = QStringLiteral("Noto Sans CJK JP");
#ifdef Q_OS_WIN
  const QStringList families = {windowsFamily, windowsJapaneseName, ipaFamily, notoFamily};
#else
  const QStringList families = {ipaFamily, notoFamily, windowsFamily, windowsJapaneseName};
#endif
  QFont font;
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
