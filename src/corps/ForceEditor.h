#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "corps/CorpsCounts.h"
#include "corps/EditHistory.h"
#include "corps/EditorDisplay.h"
#include "corps/ForceDocument.h"
#include "corps/ForceFile.h"
#include "corps/ListOperations.h"
#include "corps/RecordList.h"
#include "corps/RecoveryCopy.h"
#include "gamedata/GameData.h"
#include "io/FileSystem.h"
#include "settings/SettingsStore.h"

// The commands on the open corps (a ForceDocument) and on the import file
// read beside it, with their undo history and recovery copy. It owns no
// window: it talks to one through EditorDisplay.
//
// The public members are the editor's front door, the commands a user can
// give and what they show; the window and the command line call nothing
// else. The steps behind the commands are protected: StepwiseEditor opens
// them to tests and tools alone.
class ForceEditor {
 public:
  ForceEditor(EditorDisplay& display, SettingsStore& settings, const GameData& gameData,
              FileSystem& fs = FileSystem::platform());

  // The file commands. `choosePath` shows the file dialog and gives the
  // chosen path, or nothing when the user cancels; it is not called while a
  // command cannot run.
  using PathChooser = std::function<std::optional<QString>()>;
  // Loads the chosen file; when it cannot be loaded, the corps on screen and
  // its paths stay as they were.
  bool openFile(const PathChooser& choosePath);
  bool saveFile();  // asks before overwriting the corps file
  bool saveFileAs(const PathChooser& choosePath);
  bool importFile(const PathChooser& choosePath);

  // Whether the corps on screen differs from its file: changed by a list
  // operation, a rename or an import, or a corps name typed into its box.
  // Nothing loaded never differs.
  bool differsFromFile() const;
  // Before the corps on screen goes (Open, closing the window): when it
  // differs from its file, asks whether to save it first. True when the
  // caller may go on: saved, not to be saved, or nothing to ask.
  bool settleUnsavedEdits();

  // Undo and redo of the changes to the corps since it was loaded: every
  // list operation and import that changed it, and each name the corps-name
  // box committed. Each restores the records, both lists with their order
  // and selection, the name box, the counts and both panes as they were.
  bool undo();
  bool redo();
  bool canUndo() const { return m_doc.loaded() && m_history.canUndo(); }
  bool canRedo() const { return m_doc.loaded() && m_history.canRedo(); }
  // What the corps-name box holds, each time it changes: typed by the user
  // or shown by the editor. A save writes it and the recovery copy keeps it.
  void typeForceName(const QByteArray& name) { m_typedForceName = name; }
  // What undo would take back and what redo would do again, by the name of
  // the step; empty when there is none or it has no name.
  QString undoName() const;
  QString redoName() const;
  // The name of the step that the next command records, told when that
  // step is undone or redone. A corps name committed names its own step.
  void nameNextStep(const QString& name) { m_nextStepName = name; }
  // The corps-name box finished an edit (Return, or the focus left it): a
  // name that differs from the last one becomes a step of its own.
  void commitForceName();

  // At start-up, before any file is opened: offers to bring back what a
  // run that ended without saving left in `copy` (the question
  // RestoreRecoveryCopy), then keeps the copy up to date after every change
  // while the corps differs from its file, and removes it once it does not.
  void startRecovery(RecoveryCopy& copy);
  // The window closes with nothing left to keep: the copy goes.
  void dropRecoveryCopy();
  // The session ends without a close: the copy takes the corps as it stands
  // now, also a name typed into the box and not committed.
  void keepRecoveryCopyNow() { updateRecoveryCopy(); }

  // Runs one operation of the form's list buttons (listOperations()); a
  // rename gives the selected entry and its record `name`, as its name box
  // holds it. Gives whether it changed anything; no caller needs the answer.
  bool run(ListOperation id, const QByteArray& name = {});
  bool AddTemplateToUnits() { return run(ListOperation::AddTemplateToUnits); }
  bool DuplicateTemplate() { return run(ListOperation::DuplicateTemplate); }
  bool DeleteTemplate() { return run(ListOperation::DeleteTemplate); }
  bool DeleteAllTemplates() { return run(ListOperation::DeleteAllTemplates); }
  bool AddUnitToTemplates() { return run(ListOperation::AddUnitToTemplates); }
  bool DuplicateUnit() { return run(ListOperation::DuplicateUnit); }
  bool DeleteUnit() { return run(ListOperation::DeleteUnit); }
  bool DeleteAllUnits() { return run(ListOperation::DeleteAllUnits); }
  bool RenameTemplate(const QByteArray& name) { return run(ListOperation::RenameTemplate, name); }
  bool RenameUnit(const QByteArray& name) { return run(ListOperation::RenameUnit, name); }
  // The four import buttons, once importFile has read the second file: the
  // selected import entry, or all of them, go below the target list's
  // selection.
  void OnImportTemplate() { run(ListOperation::ImportTemplate); }
  void OnImportUnit() { run(ListOperation::ImportUnit); }
  void OnImportAllTemplates() { run(ListOperation::ImportAllTemplates); }
  void OnImportAllUnits() { run(ListOperation::ImportAllUnits); }
  // A selection made by the user in the window, which already shows it, so
  // these do not call showList. An index outside the list means nothing is
  // selected now: the selection is cleared and the pane keeps what it showed.
  void SelectTemplate(int index);
  void SelectUnit(int index);
  void noteImportSelection(int index);  // no pane

  // All of the import entries or none, for the command line: refused, with
  // nothing added and nothing shown, when they would take the list past the
  // limit as the editor counts it (a record without members counts
  // nowhere) or when the free slots cannot hold them all.
  enum class WholeImport { Added, OverLimit, NoFreeSlots };
  WholeImport importWhole(RecordSource targetId, const QList<int>& importIndices, int insertAt);
  // Whether `count` more records fit in the list by importWhole's rule.
  WholeImport wholeFit(RecordSource targetId, qsizetype count) const;

  // Paste: records from elsewhere (another file, another editor, a text),
  // each 418 bytes, added to the template or unit list as the add of one
  // adds: the list's kind byte, the limit, the lowest free slots, below the
  // selection and selected, one step. Several go in all or none, with a
  // message naming how many would fit.
  bool pasteRecords(RecordSource targetId, const QList<QByteArray>& records);
  // The selected entry's record, for copy; empty when none is selected.
  QByteArray selectedRecord(RecordSource id) const;

  // After the game's reference tables were read again (another install
  // folder): the counts, the production type and the panes of the selected
  // entries show what the tables tell now. Nothing while nothing is loaded.
  void showReferenceData();

  // Record sums over the present members, in 64 bits: what the panes and
  // the unit information show.
  std::int64_t RecordPrice(RecordSource source, int slot) const;
  std::int64_t RecordBoardingCapacity(RecordSource source, int slot) const;
  std::int64_t RecordLoadingCapacity(RecordSource source, int slot) const;

  // State: the open corps, the import file, the counts of the last recount.
  const ForceFile& force() const { return m_doc.image(); }
  const ForceFile& importImage() const { return m_import; }
  const ForceFile& image(RecordSource source) const;  // the corps or the import image
  const RecordList& templateList() const { return m_doc.templates(); }
  const RecordList& unitList() const { return m_doc.units(); }
  const RecordList& importList() const { return m_importList; }
  const CorpsCounts& counts() const { return m_counts; }
  bool forceLoaded() const { return m_doc.loaded(); }
  const QByteArray& forceNameText() const { return m_doc.committedName(); }
  const GameData& gameData() const { return m_gameData; }

  const QString& forcePath() const { return m_doc.path(); }
  const QString& forceFileName() const { return m_doc.fileName(); }
  const QString& forceFolder() const { return m_doc.folder(); }
  void setForceFolder(const QString& folder) { m_doc.setFolder(folder); }

 protected:
  // The totals of the last recount, and the file's name without extension.
  int templateCount() const { return m_counts.templateTotal; }
  int unitCount() const { return m_counts.unitTotal; }
  const QString& forceFileTitle() const { return m_doc.fileTitle(); }

  // Load and save, without the commands' checks and the overwrite question.
  bool LoadForceFile();
  bool SaveForceFile();
  // Sets the four path members from a full path chosen in a file dialog.
  void setPathMembers(const QString& fullPath) { m_doc.setPath(fullPath); }
  // Reads the second file into the import image and lists it.
  bool readImportFile(const QString& path);
  // The import operations behind the buttons, at any import index and
  // insertion point (-1: the end).
  bool ImportAsTemplate(int importIndex, int insertAt);
  bool ImportAsUnit(int importIndex, int insertAt);
  bool ImportAllAsTemplates(int insertAt);
  bool ImportAllAsUnits(int insertAt);

  // Brings back the corps of a recovery copy. It differs from its file
  // until saved, and a file changed on disk since the copy's corps was
  // loaded is asked about at that save.
  void restoreRecovery(const RecoveryContent& content);

  // Slot allocation.
  int FindFreeSlot() const;  // the lowest free slot, -1 when none
  bool CopyRecordToSlot(int target, int source, std::uint8_t kind);
  void ClearSlot(int slot);

  // Refresh services.
  void RecountCorps();
  void ShowProductionType();
  void ShowTemplateInfo(int slot);  // -1 clears the pane
  void ShowUnitInfo(int slot);

 private:
  // Reads a corps file whole, or shows why not; `stamp`, when given,
  // receives what was read from which file.
  std::optional<ForceFile> readForceImage(const QString& path, FileStamp* stamp = nullptr);
  // Puts `read` in `image`; the bytes it held become the next read's buffer.
  void replaceImage(ForceFile& image, ForceFile&& read);
  template <typename Lookup>
  std::int64_t sumMembers(RecordSource source, int slot, Lookup lookup) const;
  PaneTexts paneTexts(int slot) const;

  // The history: a command that changes the corps runs inside a
  // StepRecorder, and every slot it is about to write is noted first.
  class StepRecorder {
   public:
    explicit StepRecorder(ForceEditor& editor) : m_editor(editor) { editor.beginStep(); }
    ~StepRecorder() { m_editor.endStep(); }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

   private:
    ForceEditor& m_editor;
  };
  void beginStep();
  void endStep();
  void noteSlot(int slot);
  // A name typed into the box since its last commit becomes a step first.
  void takeTypedName();
  // Shows `name` in the corps-name box, which holds it from now on.
  void showForceName(const QByteArray& name);
  // Undo (`back`) or redo.
  bool goThroughHistory(bool back);
  EditorView currentView() const;
  void showView(const EditorView& view);
  void historyChanged();
  void updateRecoveryCopy();
  // Whether the save may write over the file at the path: it is as it was
  // last loaded or saved, or the user says to overwrite what another
  // program changed since.
  bool mayOverwrite();
  // Refuses a path whose name could not be decoded (shown as U+FFFD): it may
  // name another file than the one the user chose.
  bool readablePath(const QString& path);
  void showAllLists();
  // Shows a corps just loaded or restored: its name, the lists (the import
  // list emptied), production type, counts and empty panes.
  void showLoadedForce();

  // The list operations and imports, written once for both kinds; `id` is
  // RecordSource::Templates or RecordSource::Units.
  RecordList& list(RecordSource id);
  int countOf(RecordSource id) const;
  void showPane(RecordSource id, int slot);
  // CopyRecordToSlot from either image: false when `source` holds no
  // record or `target` is taken.
  bool copyRecord(int target, const ForceFile& sourceImage, int source, std::uint8_t kind);
  // What copyToFreeSlot did: the slot it took and the new entry's position.
  struct SlotCopy {
    enum class Result { Added, NoFreeSlot, NoRecord } result;
    int slot = -1;
    int position = RecordList::kNone;
  };
  // Copies record `source` of `sourceImage` into the lowest free slot of the
  // corps image as a record of `targetId`'s kind, and inserts its entry at
  // `insertAt` in that list; nothing changes unless it is Added.
  SlotCopy copyToFreeSlot(const ForceFile& sourceImage, int source, RecordSource targetId,
                          int insertAt);
  void finishAdding(RecordSource id, int position, int slot);
  // The add of one record: refused at the target kind's limit, then copied
  // into a free slot and inserted at `insertAt`, or the failure shown (the
  // duplicate's or the add's message).
  bool addRecord(const ForceFile& sourceImage, int source, RecordSource targetId, int insertAt,
                 bool duplicate);
  bool copyIntoList(RecordSource sourceId, RecordSource targetId);
  bool deleteSelected(RecordSource id);
  bool deleteAll(RecordSource id);
  bool renameSelected(RecordSource id, QByteArray name);
  void selectEntry(RecordSource id, int index);
  int importSlotAt(int importIndex) const;  // -1 outside the import list
  bool importOne(RecordSource targetId, int importIndex, int insertAt);
  bool importAll(RecordSource targetId, int insertAt);
  // The import-all rules over the import entries given, in that order, at
  // `insertAt` of the target list.
  bool importEntries(RecordSource targetId, const QList<int>& importIndices, int insertAt);
  bool importSelectedInto(RecordSource targetId);
  bool importAllInto(RecordSource targetId);

  EditorDisplay& m_display;
  SettingsStore& m_settings;
  const GameData& m_gameData;
  FileSystem& m_fs;

  ForceDocument m_doc;
  ForceFile m_import;
  // The bytes of an image given up, read into by the next read of a corps
  // file: loading file after file allocates no new image.
  QByteArray m_readBuffer;
  RecordList m_importList;
  CorpsCounts m_counts;
  EditHistory m_history;
  bool m_recording = false;
  EditStep m_step;          // the step being recorded
  QString m_nextStepName;   // for the step the next command records
  int m_templatePane = -1;  // the slot each pane shows, -1 when empty
  int m_unitPane = -1;
  RecoveryCopy* m_recoveryCopy = nullptr;
  QByteArray m_typedForceName;  // what the corps-name box holds now
};
