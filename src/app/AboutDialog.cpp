#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/AppIcon.h"
#include "gamedata/GameData.h"
#include "gamedata/InstallFolderTexts.h"
#include "io/VirtualStore.h"

namespace {

// The install folder as the user reads it; an empty one means the working
// folder, where the bare file names were found.
QString gameFolderLine(const GameData& data) {
  if (!data.folderKnown) return InstallFolderTexts::noInstallFolder();
  return InstallFolderTexts::installFolderInUse(QDir::toNativeSeparators(
      QDir(data.installFolder.isEmpty() ? QStringLiteral(".") : data.installFolder)
          .absolutePath()));
}

}  // namespace

CAboutDialog::CAboutDialog(const GameData& gameData, QWidget* parent) : QDialog(parent) {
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
  auto* gameFolder = new QLabel(gameFolderLine(gameData), this);
  // Where Windows keeps the game's own writes, the game reads those.
  if (gameData.folderKnown) {
    const QString seen = gameSeenPath(gameData.installFolder, VirtualStoreRoots::fromEnvironment(),
                                      FileSystem::platform());
    if (seen != gameData.installFolder)
      gameFolder->setText(gameFolder->text() + QLatin1Char('\n') + gameFolderInVirtualStore(seen));
  }
  gameFolder->setObjectName(QStringLiteral("aboutGameFolder"));
  // A long path can be selected and copied rather than read off the screen.
  gameFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(purpose);
  texts->addWidget(gameFolder);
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
