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
  // Players keep the game in hidden folders of their home (.wine, .steam,
  // .local, .var): start there with hidden files shown, and list the Wine
  // and Steam roots that exist in the side bar.
  dialog.setDirectory(QDir::homePath());
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  QList<QUrl> sidebar{QUrl::fromLocalFile(QDir::homePath())};
  for (const QString& root : gameRoots(GameSearchPlaces::fromEnvironment()))
    sidebar << QUrl::fromLocalFile(root);
  dialog.setSidebarUrls(sidebar);
  dialog.selectFile(QStringLiteral("Zentrova.exe"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.first());
}
