#include "ui/ForceFileChooser.h"

#include <QAccessible>

#include "ui/AccessibleInterfaces.h"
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

DialogForceFileChooser::~DialogForceFileChooser() { delete m_dialog.data(); }

std::optional<QString> DialogForceFileChooser::choose(Mode mode, const QString& initialFolder,
                                                      const QString& initialFileName,
                                                      QWidget* parent) {
  const auto acceptMode = mode == Mode::SaveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
  if (m_dialog && m_dialog->parentWidget() != parent) delete m_dialog.data();
  {
    // Built or refilled before it shows: nothing a screen reader needs yet.
    const QuietAccessibility quiet;
    if (m_dialog) {
      m_dialog->prepare(acceptMode, titleOf(mode), initialFolder, initialFileName);
    } else {
      m_dialog = new CForceFileDialog(acceptMode, titleOf(mode), initialFolder, initialFileName,
                                      m_fs, parent);
    }
  }
  const bool accepted = m_dialog->exec() == QDialog::Accepted;
  const QStringList chosen = m_dialog->selectedFiles();
  // Hidden, a kept dialog still sends a screen reader the events of its
  // folder box, hundreds a second once the reader starts asking about them,
  // and the reader falls behind the user; it is built anew while one listens.
  if (QAccessible::isActive()) delete m_dialog.data();
  if (!accepted) return std::nullopt;
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}
