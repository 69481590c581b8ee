#include "ui/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// The form's families in the order asked for: the form's own font where the
// system has it (Windows), then the Japanese Gothics of Linux.
QStringList wantedFamilies() {
  const QString windowsFamily = QStringLiteral("MS PGothic");
  const QString windowsJapaneseName = QString::fromUtf8("ＭＳ Ｐゴシック");
  const QString ipaFamily = QStringLiteral("IPAPGothic");
  const QString notoFamily = QStringLiteral("Noto Sans CJK JP");
#ifdef Q_OS_WIN
  return {windowsFamily, windowsJapaneseName, ipaFamily, notoFamily};
#else
  return {ipaFamily, notoFamily, windowsFamily, windowsJapaneseName};
#endif
}

// The first wanted family that is installed, alone: a font naming several
// families has Qt ask fontconfig for the fallback list of each at every
// load. The form is drawn with that family either way. Without any of
// them the whole list is asked for, and the system's fallback draws it.
QStringList formFamilies() {
  const QStringList wanted = wantedFamilies();
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : wanted)
    if (installed.contains(family, Qt::CaseInsensitive)) return {family};
  return wanted;
}

}  // namespace

QFont formFont() {
  static const QStringList families = formFamilies();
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
