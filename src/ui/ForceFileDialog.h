#pragma once

#include <QFileDialog>

#include "io/FileSystem.h"
#include "io/VirtualStore.h"
#include "ui/ForceFileTypes.h"

class GameSeenFolderModel;
class QLineEdit;

// The corps file dialog: Qt's own file dialog with a "軍団名" row below its
// controls that previews the corps name of whichever file is selected. A
// folder below Program Files is listed as the game sees it (GameSeenFolderModel).
class CForceFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  CForceFileDialog(AcceptMode mode, const QString& title, const QString& initialFolder,
                   const QString& initialFileName, FileSystem& fs = FileSystem::platform(),
                   QWidget* parent = nullptr,
                   const VirtualStoreRoots& roots = VirtualStoreRoots::fromEnvironment());

  // Makes the dialog as the constructor leaves it, for the next use of a
  // dialog kept between uses: mode, title, folder, file name, the first
  // filter and an empty preview.
  void prepare(AcceptMode mode, const QString& title, const QString& initialFolder,
               const QString& initialFileName);

  // The two filters as given to the dialog: the text shown, then the
  // pattern in the last parentheses, which HideNameFilterDetails hides.
  static QStringList forceFilters();

 public slots:
  void accept() override;

 protected:
  void done(int result) override;

 private:
  void addPreviewRow();
  void showPreview(const QString& path);
  void previewNamedFile(const QString& name);  // a name in the current folder

  FileSystem& m_fs;
  VirtualStoreRoots m_roots;
  GameSeenFolderModel* m_files = nullptr;
  ForceFileTypes m_fileTypes;
  QLineEdit* m_preview = nullptr;
};
