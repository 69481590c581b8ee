#include "ui/ForceFileChooser.h"

#include "ui/ForceFileDialog.h"

namespace {

QString titleOf(ForceFileChooser::Mode mode) {
  switch (mode) {
    case ForceFileChooser::Mode::Open:
      return QStringLiteral("軍団ファイルの選択");
    case ForceFileChooser::Mode::SaveAs:
      return QStringLiteral("軍団ファイルの保存");
    case ForceFileChooser::Mode::Import:
      return QStringLiteral("軍団ファイルのインポート");
  }
  return {};
}

}  // namespace

std::optional<QString> DialogForceFileChooser::choose(Mode mode, const QString& initialFolder,
                                                      const QString& initialFileName,
                                                      QWidget* parent) {
  const auto acceptMode = mode == Mode::SaveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
  CForceFileDialog dialog(acceptMode, titleOf(mode), initialFolder, initialFileName, m_fs, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}
