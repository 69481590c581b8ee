#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/AppIcon.h"

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Trevok のﾊﾞｰｼﾞｮﾝ情報"));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(appIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  auto* name =
      new QLabel(QStringLiteral("Trevok ﾊﾞｰｼﾞｮﾝ %1").arg(QStringLiteral(TREVOK_VERSION)), this);
  name->setObjectName(QStringLiteral("aboutName"));
  auto* purpose = new QLabel(QStringLiteral("Zentrova 軍団エディタ"), this);
  purpose->setObjectName(QStringLiteral("aboutPurpose"));

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(purpose);
  texts->addStretch();

  auto* body = new QHBoxLayout;
  body->addWidget(icon);
  body->addSpacing(12);
  body->addLayout(texts, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  layout->addStrut(captionWidth());
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CAboutDialog::captionWidth() const {
  // The title bar's font, bold as many window managers draw it, and room
  // for the title bar's icon and buttons beside the caption.
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const int titleBarHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 4 * titleBarHeight;
}
