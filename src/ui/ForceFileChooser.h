#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "io/FileSystem.h"

class CForceFileDialog;
class QWidget;

// Asks the user for a corps file. The form calls it for Open, Save As and
// Import; tests put a scripted chooser in its place.
class ForceFileChooser {
 public:
  enum class Mode { Open, SaveAs, Import };

  virtual ~ForceFileChooser() = default;
  // The chosen file's full path, or nothing when the user cancels.
  virtual std::optional<QString> choose(Mode mode, const QString& initialFolder,
                                        const QString& initialFileName, QWidget* parent) = 0;
};

// The chooser of the program: shows CForceFileDialog. The dialog is built
// at the first call and kept for the later ones with the same parent, which
// then open in about half the time; not while a screen reader listens.
class DialogForceFileChooser : public ForceFileChooser {
 public:
  explicit DialogForceFileChooser(FileSystem& fs = FileSystem::platform()) : m_fs(fs) {}
  ~DialogForceFileChooser() override;
  DialogForceFileChooser(const DialogForceFileChooser&) = delete;
  DialogForceFileChooser& operator=(const DialogForceFileChooser&) = delete;

  std::optional<QString> choose(Mode mode, const QString& initialFolder,
                                const QString& initialFileName, QWidget* parent) override;

 private:
  FileSystem& m_fs;
  // Guarded: a parent that goes away takes the dialog with it.
  QPointer<CForceFileDialog> m_dialog;
};
