#pragma once

#include <QSize>
#include <QWidget>

#include "corps/EditorDisplay.h"
#include "corps/ForceEditor.h"
#include "gamedata/GameData.h"
#include "gamedata/GameFolder.h"
#include "io/FileSystem.h"
#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "ui/ForceFileChooser.h"
#include "ui/FormControls.h"

class Announcement;
class DialogUnits;
class QGroupBox;
class QLineEdit;
class QListWidget;
class RecordListBox;
class RecordTransfer;
class ShiftJisLineEdit;

// The editor form: every box, list and button of the corps editor. It shows
// what the ForceEditor tells it and passes the user's actions to it.
class CTrevokView : public QWidget, private EditorDisplay {
  Q_OBJECT

 public:
  // Takes the game data that start-up located and loaded, reads the stored
  // corps-file folder and settles the folder the file dialogs start in.
  // `prompts` serve the menu command that names the install folder again.
  CTrevokView(GameData gameData, SettingsStore& settings, InstallFolderPrompts& prompts,
              ForceFileChooser& chooser, FileSystem& fs = FileSystem::platform(),
              QWidget* parent = nullptr);
  ~CTrevokView() override;  // writes both folders back

  // Writes both folders to the store: the install folder in use, and the
  // corps-file folder of forceFolderAtExit.
  void storeFolders();

  QSize formSize() const;  // 422 x 296 dialog units of the form font, in pixels
  ForceEditor& editor();   // for tests
  // Cut, copy and paste of records, and their states.
  RecordTransfer& transfer() { return *m_transfer; }
  // Before the window closes: asks about unsaved edits; false keeps it open.
  // When it closes, the recovery copy goes.
  bool queryClose();
  // At start-up, before any file is opened: offers to bring back what a
  // run that ended without saving left in `copy`, then keeps the copy up
  // to date from now on.
  void startRecovery(RecoveryCopy& copy);

 public slots:
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileImport();
  void OnSettings();
  // The menu command that names the game's install folder again: on a new
  // folder the reference tables reload and the counts, the production type
  // and both panes show what they tell.
  void selectInstallFolder();
  void OnEditUndo();
  void OnEditRedo();
  // One of the recent files, chosen on the menu: asks about unsaved edits
  // and opens it; a file no longer there leaves the list, with a message.
  void openRecentFile(const QString& path);
  // A file named from outside (the command line, a file dropped on the
  // window): opened as Open opens the file chosen in its dialog.
  void openFileNamed(const QString& path);
  // A file dropped at `globalPos`: imported when dropped on the import
  // list, else opened.
  void dropFile(const QString& path, const QPoint& globalPos);

 public:
  const QStringList& recentFiles() const { return m_recent.paths(); }

 signals:
  // Whether 元に戻す and やり直し have anything to do.
  void historyChanged(bool canUndo, bool canRedo);
  void recentFilesChanged(const QStringList& paths);

 private:
  void showMessage(const QString& text, MessageIcon icon) override;
  Answer ask(Question question, const QString& text, MessageIcon icon) override;
  void showTemplatePane(const PaneTexts& pane) override;
  void showUnitPane(const PaneTexts& pane) override;
  void showCounts(const CountTexts& counts) override;
  void setProductionTypeBox(const QString& text) override;
  void showList(RecordSource id, const RecordList& list) override;
  void setForceNameBox(const QByteArray& name) override;
  void showHistory(bool canUndo, bool canRedo) override;

  void buildControls(const DialogUnits& du);
  void connectCommands();
  void runButton(Form::Control button, ListOperation id);
  QString stepName(Form::Control button, const ListOperationRow& op) const;
  template <typename Widget>
  Widget* control(Form::Control id) const;
  // Names the controls for screen readers and puts them into their groups.
  void describeControls();
  // Shows the corps file dialog in `mode`, starting at the current file.
  // Every path the user names goes through gameSeen: below Program Files,
  // the game's copy in the VirtualStore is the file it reads.
  ForceEditor::PathChooser chooserFor(ForceFileChooser::Mode mode);
  QString gameSeen(const QString& path);
  RecordListBox* listWidget(RecordSource id) const;
  void openUnitInfoDialog(RecordSource source, QListWidget* list);
  QString countsText() const;
  void tellCounts();
  void tell(const QString& text);
  // After a file was opened or saved.
  void noteRecentFile();
  // After a file was opened: it joins the recent files, and a screen reader
  // hears which and its counts.
  void tellOpened();
  void tellRenamed(const QListWidget* list);
  void tellHistoryMove(const QString& done, const QString& stepName);

  SettingsStore& m_settings;
  InstallFolderPrompts& m_prompts;
  ForceFileChooser& m_chooser;
  FileSystem& m_fs;
  GameData m_gameData;
  QString m_storedForceFolder;  // ForceDataDir as read at start-up
  ForceEditor m_editor;
  RecentFileList m_recent;
  QSize m_formSize;

  ShiftJisLineEdit* m_forceName = nullptr;
  ShiftJisLineEdit* m_templateName = nullptr;
  ShiftJisLineEdit* m_unitName = nullptr;
  QLineEdit* m_templatePrice = nullptr;
  QLineEdit* m_templateBoarding = nullptr;
  QLineEdit* m_unitPrice = nullptr;
  QLineEdit* m_unitBoarding = nullptr;
  QLineEdit* m_productionType = nullptr;
  QLineEdit* m_countAir = nullptr;
  QLineEdit* m_countHeli = nullptr;
  QLineEdit* m_countLand = nullptr;
  QLineEdit* m_countSea = nullptr;
  QLineEdit* m_countUndersea = nullptr;
  QLineEdit* m_countTotal = nullptr;
  RecordListBox* m_templates = nullptr;
  RecordListBox* m_units = nullptr;
  RecordListBox* m_imports = nullptr;
  QGroupBox* m_corpsGroup = nullptr;
  Announcement* m_announcement = nullptr;
  RecordTransfer* m_transfer = nullptr;
};
