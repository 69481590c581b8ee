/*
 * Runs the page's commands against the form's editor and describes the outcome as JSON. run()
 * hands the given answers to the display, lets dispatch() turn "op" into editor calls, and then
 * reads back what the display collected in the meantime. For commands that may save, it compares
 * the files before and after, so the page learns which ones to store. The display, settings and
 * game data are shared with the editor, which works on them directly. State lasts between
 * commands, so their order matters: a rename, for instance, uses the name an earlier command put
 * in the box.
 */
#include "web/WebEditor.h"

#include <QDirIterator>
#include <QHash>
#include <QJsonArray>

#include "corps/ListOperations.h"
#include "formats/RecordsText.h"
#include "text/ShiftJis.h"
#include "unitinfo/BuildUnitInfo.h"

namespace {

// Every file under `folder` by its identity: a file written anew (the save
// renames a new file over the old one) has another, also with the same bytes.
QHash<QString, FileSystem::Identity> filesUnder(const QString& folder) {
  QHash<QString, FileSystem::Identity> files;
  // Takes in hidden files and subfolders, so a file counts wherever below the folder it was
  // written.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // A file whose identity can't be had is left out, and so is not reported as written if this
    // happens in the later look.
    if (const std::optional<FileSystem::Identity> id = FileSystem::platform().identity(path))
      files.insert(path, *id);
  }
  return files;
}

// Lists the files that are new or have changed identity. With a and b before, and a unchanged, b
// replaced and c added after, it gives b and c, in no fixed order. A file that has gone is not
// reported.
QJsonArray written(const QHash<QString, FileSystem::Identity>& before,
                   const QHash<QString, FileSystem::Identity>& after) {
  QJsonArray paths;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    const auto was = before.constFind(it.key());
    // The test for a missing entry has to come first, since the end iterator must not be read.
    if (was == before.cend() || !(*was == it.value())) paths.append(it.key());
  }
  return paths;
}

// Keeps the order of `codes`, so a text's position in the result is its code's position in the
// table.
QJsonArray texts(const auto& codes) {
  QJsonArray list;
  for (const auto code : codes) list.append(choiceText(code));
  return list;
}

}  // namespace

// The editor is given the display, settings and game data, so the class declares those three
// before it: members are built in that order and destroyed in reverse.
WebEditor::WebEditor() : m_editor(m_display, m_settings, m_gameData) {
  // The callback holds `this`, so the object must stay where it was built. It is set only once the
  // editor exists to receive the name.
  m_display.onForceNameTyped([this](const QByteArray& name) { m_editor.typeForceName(name); });
  // mkpath also succeeds when the folder is already there.
  QDir().mkpath(kFiles);
  QDir().mkpath(kState);
}

QJsonObject WebEditor::run(const QJsonObject& command) {
  // Has to come before dispatch, or its questions would meet the previous command's answers.
  m_display.startCommand(command.value(QStringLiteral("answers")).toArray());
  const QString op = command.value(QStringLiteral("op")).toString();
  // Only the saves write the player's files (open through the unsaved-edits
  // question): the others need no look at them.
  static const QStringList writers = {QStringLiteral("save"), QStringLiteral("saveAs"),
                                      QStringLiteral("open")};
  const bool mayWrite = writers.contains(op);
  // Taken before dispatch, because a save replaces the identities it is compared with.
  const QHash<QString, FileSystem::Identity> before =
      mayWrite ? filesUnder(kFiles) : QHash<QString, FileSystem::Identity>();
  const QJsonValue value = dispatch(op, command);
  // Read after dispatch, so it shows the form as the command left it, also when a question stopped
  // the command.
  QJsonObject state = m_display.state();
  state.insert(QStringLiteral("loaded"), m_editor.forceLoaded());
  state.insert(QStringLiteral("path"), m_editor.forcePath());
  state.insert(QStringLiteral("fileName"), m_editor.forceFileName());
  state.insert(QStringLiteral("differs"), m_editor.differsFromFile());
  QJsonObject result{
      {QStringLiteral("value"), value},
      {QStringLiteral("state"), state},
      {QStringLiteral("written"), mayWrite ? written(before, filesUnder(kFiles)) : QJsonArray()}};
  // The result carries either the question or the messages. A command stopped by a question is run
  // again, and the messages of that later run are the ones the page gets.
  if (m_display.questionOpen()) {
    result.insert(QStringLiteral("question"), m_display.question());
  } else {
    result.insert(QStringLiteral("messages"), m_display.messages());
  }
  return result;
}

// Finds the command by name: first among the list operations, then in the table of plain editor
// calls, then one by one. An unknown or absent "op" matches nothing and gives null.
QJsonValue WebEditor::dispatch(const QString& op, const QJsonObject& command) {
  const QString path = command.value(QStringLiteral("path")).toString();
  // Stands in for a file dialog: the page has already chosen the path, and an empty one counts as
  // a dialog closed without a choice. It refers to the local `path`, so it is good only during
  // this call.
  const ForceEditor::PathChooser chooser = [&]() -> std::optional<QString> {
    if (path.isEmpty()) return std::nullopt;
    return path;
  };
  // An absent "list" reads as 0, while an absent "index" reads as -1, which is no entry.
  const int list = command.value(QStringLiteral("list")).toInt();
  const bool knownList = list >= int(RecordSource::Templates) && list <= int(RecordSource::Imports);
  const int index = command.value(QStringLiteral("index")).toInt(-1);

  // The list operations, by the editor's names for them; a rename takes
  // the name its pane's box holds.
  for (const ListOperationRow& row : listOperations()) {
    if (op != QLatin1String(row.name)) continue;
    const auto box = row.target == RecordSource::Templates ? WebDisplay::NameBox::Template
                                                           : WebDisplay::NameBox::Unit;
    // The name goes over as the box's own bytes, not as decoded text. Other actions take no name
    // and get an empty array.
    return m_editor.run(row.id, row.action == ListOperationRow::Action::Rename
                                    ? m_display.nameBytes(box)
                                    : QByteArray());
  }
  static const QHash<QString, bool (ForceEditor::*)()> commands = {
      {QStringLiteral("undo"), &ForceEditor::undo},
      {QStringLiteral("redo"), &ForceEditor::redo},
      {QStringLiteral("save"), &ForceEditor::saveFile},
  };
  // The iterator yields a pointer to a member function, which is then called on m_editor; its bool
  // becomes the command's value.
  if (const auto found = commands.find(op); found != commands.end()) return (m_editor.**found)();
  if (op == QStringLiteral("commitName")) {
    m_editor.commitForceName();
    return true;
  }
  if (op == QStringLiteral("keepRecovery")) {
    m_editor.keepRecoveryCopyNow();
    return true;
  }
  if (op == QStringLiteral("open")) return m_editor.openFile(chooser);
  if (op == QStringLiteral("saveAs")) return m_editor.saveFileAs(chooser);
  if (op == QStringLiteral("import")) return m_editor.importFile(chooser);
  // Stops other list numbers here, because the choices further on treat whatever is neither
  // templates nor units as the import list.
  if ((op == QStringLiteral("select") || op == QStringLiteral("unitInfo")) && !knownList)
    return QJsonValue();
  if (op == QStringLiteral("select")) {
    if (list == int(RecordSource::Templates)) m_editor.SelectTemplate(index);
    if (list == int(RecordSource::Units)) m_editor.SelectUnit(index);
    if (list == int(RecordSource::Imports)) m_editor.noteImportSelection(index);
    const auto id = RecordSource(list);
    // Comes after the editor's own selection call, since the display copies the selection from the
    // list, not from `index`.
    m_display.noteSelection(id, id == RecordSource::Templates ? m_editor.templateList()
                                : id == RecordSource::Units   ? m_editor.unitList()
                                                              : m_editor.importList());
    return true;
  }
  // When this gives false, the state's "names" still hold the old text, which the page can put
  // back in the box.
  if (op == QStringLiteral("editName"))
    return m_display.editName(WebDisplay::NameBox(command.value(QStringLiteral("box")).toInt()),
                              command.value(QStringLiteral("text")).toString(),
                              command.value(QStringLiteral("cursor")).toInt());
  if (op == QStringLiteral("copy")) return knownList ? copyText(RecordSource(list)) : QJsonValue();
  // Needs no check of the list number here; paste() itself accepts only templates and units.
  if (op == QStringLiteral("paste"))
    return paste(RecordSource(list), command.value(QStringLiteral("text")).toString());
  if (op == QStringLiteral("differs")) return m_editor.differsFromFile();
  if (op == QStringLiteral("unitInfo")) return unitInfo(list, index);
  if (op == QStringLiteral("gameFolder")) {
    useGameFolder(path);
    // Tells the page whether a unit catalog is loaded now, not merely that the folder was taken.
    return m_gameData.catalog.isLoaded();
  }
  if (op == QStringLiteral("setting")) {
    m_settings.WriteProfileInt(command.value(QStringLiteral("name")).toString(),
                               command.value(QStringLiteral("value")).toInt());
    return true;
  }
  if (op == QStringLiteral("startRecovery")) {
    // Made once; a question left open runs the start again with its answer.
    if (!m_recovery) m_recovery = std::make_unique<RecoveryCopy>(kState);
    m_editor.startRecovery(*m_recovery);
    return m_recovery->owned();
  }
  return QJsonValue();
}

void WebEditor::useGameFolder(const QString& folder) {
  // The folder is kept with a closing slash: "/game" becomes "/game/", and "/game/" stays as it
  // is.
  m_gameData.installFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + u'/';
  // Tests the argument, since an empty folder has become "/" in installFolder and would no longer
  // look empty.
  m_gameData.folderKnown = !folder.isEmpty();
  m_gameData.LoadUnitCatalog(FileSystem::platform());
  m_gameData.LoadProductionKinds(FileSystem::platform());
  // Comes last, so that the form is shown the data just loaded.
  m_editor.showReferenceData();
}

// The selected entry's record as the records text; nothing when none is
// selected.
QJsonValue WebEditor::copyText(RecordSource list) const {
  const QByteArray record = m_editor.selectedRecord(list);
  if (record.isEmpty()) return QJsonValue();
  return RecordsText::write({record});
}

// The window's paste into the template or unit list: the text's records
// added by the add's rules, or the message why not.
bool WebEditor::paste(RecordSource target, const QString& text) {
  // With no corps loaded, or with the import list as target, the paste ends here without a
  // message.
  if (!m_editor.forceLoaded() ||
      (target != RecordSource::Templates && target != RecordSource::Units))
    return false;
  const RecordsText::Read read = RecordsText::read(text.toUtf8());
  // One error refuses the whole text: the message goes to the page and no record is added.
  if (!read.error.isEmpty()) {
    m_display.showMessage(RecordsText::notRecords(read.error), MessageIcon::Exclamation);
    return false;
  }
  return m_editor.pasteRecords(target, read.records);
}

QJsonValue WebEditor::unitInfo(int listId, int index) const {
  const auto source = RecordSource(listId);
  const RecordList& list = listId == int(RecordSource::Templates) ? m_editor.templateList()
                           : listId == int(RecordSource::Units)   ? m_editor.unitList()
                                                                  : m_editor.importList();
  // Covers the -1 of an absent index, and a row past the end when the page's list is longer than
  // the editor's.
  if (index < 0 || index >= list.count()) return QJsonValue();
  // The page counts rows of the list, while the lookup wants the slot behind the row, hence
  // slotAt.
  const std::optional<UnitInfoData> info = BuildUnitInfo(m_editor, source, list.slotAt(index));
  if (!info) return QJsonValue();
  QJsonArray members;
  for (const MemberRow& row : info->members)
    members.append(QJsonObject{
        {QStringLiteral("name"), ShiftJis::decode(row.name)},
        {QStringLiteral("armament"), row.armament},
        {QStringLiteral("codes"), QJsonArray{row.vanguardAttack, row.vanguardDefence,
                                             row.rearguardAttack, row.rearguardDefence}}});
  QJsonArray formations;
  // The four formations are worked out from the record copy inside `info`, and their names are
  // taken by the same index.
  for (int f = 0; f < 4; ++f) {
    const FormationView view = GetFormationView(info->recordCopy, f);
    QJsonArray positions;
    for (const int p : view.positions) positions.append(p);
    formations.append(
        QJsonObject{{QStringLiteral("name"), ShiftJis::decode(info->formationNames[f])},
                    {QStringLiteral("positions"), positions},
                    {QStringLiteral("orderMode"), view.orderMode}});
  }
  // The title is passed on as it is, whereas the record, member and formation names are Shift-JIS
  // bytes and need decoding.
  return QJsonObject{{QStringLiteral("title"), info->title},
                     {QStringLiteral("recordName"), ShiftJis::decode(info->recordName)},
                     {QStringLiteral("members"), members},
                     {QStringLiteral("boardingTotal"), info->boardingTotal},
                     {QStringLiteral("loadingTotal"), info->loadingTotal},
                     {QStringLiteral("formations"), formations},
                     {QStringLiteral("selectedFormation"), info->selectedFormation},
                     {QStringLiteral("attackTexts"), texts(kAttackActions)},
                     {QStringLiteral("defenceTexts"), texts(kDefenceActions)}};
}
