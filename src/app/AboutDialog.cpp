#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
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
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
