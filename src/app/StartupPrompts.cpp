#include "app/StartupPrompts.h"

#include <QDir>
#include <QFileDialog>

#include "gamedata/InstallFolderTexts.h"
#include "ui/FileDialogDetails.h"
#include "ui/MessageBox.h"

void StartupPrompts::showMessage(const QString& text, MessageIcon icon) {
  showMessageBox(nullptr, text, icon);
}

bool StartupPrompts::askOkCancel(const QString& text, MessageIcon icon) {
  return askOkCancelBox(nullptr, text, icon);
}

std::optional<QString> StartupPrompts::chooseExecutable() {
  // Qt's own dialog: it shows each filter's text before its last
  // parenthesised group and matches that group, so "(*)" lets the all-files
  // filter list names without a dot too.
  QFileDialog dialog(nullptr, InstallFolderTexts::installFolderDialogTitle());
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  showJapaneseFileDetails(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Like the system's open dialog, a typed name is taken even where no such
  // file exists: only the folder part matters.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(
      {QStringLiteral("実行ﾌｧｲﾙ (*.exe) (*.exe)"), QStringLiteral("全てのﾌｧｲﾙ (*.*) (*)")});
  dialog.selectFile(QStringLiteral("Zentrova.exe"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.first());
}
