#include "app/StartupPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

#include "app/FoundFoldersDialog.h"
#include "gamedata/GameSearch.h"
#include "gamedata/InstallFolderTexts.h"
#include "ui/FileDialogDetails.h"
#include "ui/MessageBox.h"

namespace {

// Qt's dialog stores its side bar at the end, in the settings that every
// program's Qt file dialog shares: the side bar given here is put back to
// the shared one first, so that no later dialog inherits it.
class KeptSharedSidebar {
 public:
  explicit KeptSharedSidebar(QFileDialog& dialog)
      : m_dialog(dialog), m_shared(dialog.sidebarUrls()) {}
  ~KeptSharedSidebar() { m_dialog.setSidebarUrls(m_shared); }
  KeptSharedSidebar(const KeptSharedSidebar&) = delete;
  KeptSharedSidebar& operator=(const KeptSharedSidebar&) = delete;

 private:
  QFileDialog& m_dialog;
  const QList<QUrl> m_shared;
};

void startWhereTheGameIs(QFileDialog& dialog) {
  const GameSearchPlaces places = GameSearchPlaces::fromEnvironment();
  QList<QUrl> sidebar;
#ifdef Q_OS_WIN
  // The game installs below Program Files: start in the first one, with
  // every drive and both Program Files folders in the side bar.
  for (const QString& folder : places.programFiles) sidebar << QUrl::fromLocalFile(folder);
  for (const QFileInfo& drive : QDir::drives())
    sidebar << QUrl::fromLocalFile(drive.absoluteFilePath());
  dialog.setDirectory(places.programFiles.value(0, QDir::drives().value(0).absoluteFilePath()));
#else
  // Players keep the game in hidden folders of their home (.wine, .steam,
  // .local, .var): start there with hidden files shown, and list the Wine
  // and Steam roots that exist in the side bar.
  dialog.setDirectory(QDir::homePath());
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  sidebar << QUrl::fromLocalFile(QDir::homePath());
#endif
  for (const QString& root : gameRoots(places)) sidebar << QUrl::fromLocalFile(root);
  dialog.setSidebarUrls(sidebar);
}

}  // namespace

void StartupPrompts::showMessage(const QString& text, MessageIcon icon) {
  if (m_asking) showMessageBox(QApplication::activeWindow(), text, icon);
}

Answer StartupPrompts::ask(Question question, const QString& text, MessageIcon icon) {
  if (!m_asking) return Answer::Cancel;
  return askQuestionBox(QApplication::activeWindow(), question, text, icon);
}

std::optional<int> StartupPrompts::chooseFoundFolder(const QList<GameCandidate>& found) {
  if (!m_asking) return std::nullopt;
  FoundFoldersDialog dialog(found, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted || dialog.chosenIndex() < 0) return std::nullopt;
  return dialog.chosenIndex();
}

std::optional<QString> StartupPrompts::chooseExecutable() {
  if (!m_asking) return std::nullopt;
  // Qt's own dialog: it shows each filter's text before its last
  // parenthesised group and matches that group, so "(*)" lets the all-files
  // filter list names without a dot too.
  QFileDialog dialog(QApplication::activeWindow(), InstallFolderTexts::installFolderDialogTitle());
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  showJapaneseFileDetails(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Like the system's open dialog, a typed name is taken even where no such
  // file exists: only the folder part matters.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(
      {QStringLiteral("実行ﾌｧｲﾙ (*.exe) (*.exe)"), QStringLiteral("全てのﾌｧｲﾙ (*.*) (*)")});
  const KeptSharedSidebar keptSidebar(dialog);
  startWhereTheGameIs(dialog);
  dialog.selectFile(QStringLiteral("Zentrova.exe"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.first());
}
