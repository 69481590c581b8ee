// The corps file dialog: its settings per command, the two filters, the
// corps-name preview that follows the selection, and the save dialog's
// question before replacing a file.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "FileListDetails.h"
#include "ModalDriver.h"
#include "support/Fixtures.h"
#include "text/ShiftJis.h"
#include "ui/ForceFileChooser.h"
#include "ui/ForceFileDialog.h"

namespace {

using Mode = ForceFileChooser::Mode;

// "listView" is the object name inside Qt's own file dialog. A native dialog has no such child, so
// the tests depend on the dialog being drawn by Qt.
QListView* fileList(QFileDialog* dialog) {
  return dialog->findChild<QListView*>(QStringLiteral("listView"));
}

// The names the dialog lists, once its asynchronous listing has arrived.
QStringList listedNames(QFileDialog* dialog) {
  QListView* view = fileList(dialog);
  QStringList names;
  // Only rows below the view's root index belong to the folder on display; the model itself holds
  // the rest of the file system tree as well.
  for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
    names << view->model()->index(r, 0, view->rootIndex()).data().toString();
  // Makes the result independent of the view's order. The sort goes by character code, so "README"
  // comes before "corps.prm" in the expected lists.
  names.sort();
  return names;
}

// Finds an entry by its exact displayed name and returns an invalid index while it is not listed.
// The listing arrives late, so callers poll with QTRY_VERIFY before they use the result.
QModelIndex indexOf(QFileDialog* dialog, const QString& name) {
  QListView* view = fileList(dialog);
  for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
    const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
    if (i.data().toString() == name) return i;
  }
  return {};
}

// Selects an entry with a real mouse click once it is listed. If the wait fails, the macro returns
// from this helper only and the caller carries on with the test already marked as failed.
void clickListed(QFileDialog* dialog, const QString& name) {
  QTRY_VERIFY(indexOf(dialog, name).isValid());
  QListView* view = fileList(dialog);
  // Looked up again after the wait, since a plain QModelIndex must not be kept while the model is
  // still changing.
  const QModelIndex index = indexOf(dialog, name);
  // An entry outside the visible part has a rectangle outside the viewport, and a click there
  // would miss it.
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void typeName(QFileDialog* dialog, const QString& name) {
  // Typing into the focused box is what drops the list's selection.
  dialog->activateWindow();
  // Focus only takes effect in the active window, so the box could not receive it before this.
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  edit->setFocus();
  // Typing over the selected initial name, as a user does.
  edit->selectAll();
  QTest::keyClicks(edit, name);
  QTRY_COMPARE(edit->text(), name);
}

// Presses Open or Save as the user would, so the dialog's own checks run. In save mode the
// question about replacing a file is asked, and answered, before click() returns.
void pressAccept(QFileDialog* dialog) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  // The button box holds only the button that fits the accept mode; asking for the other one would
  // return null.
  const auto which = dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                     : QDialogButtonBox::Open;
  // The dialog enables its button only once it has looked at the typed name.
  QPushButton* button = buttons->button(which);
  // Allows 20 seconds in place of the usual 5 for the button to become enabled.
  QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
  button->click();
}

}  // namespace

class TestFileDialog : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void settingsPerCommand_data();
  void settingsPerCommand();
  void previewRowBelowTheControls();
  void filtersShowAndMatch();
  void previewFollowsSelection_data();
  void previewFollowsSelection();
  void previewOfTheGamesCopy();
  void previewFollowsTheNameBox_data();
  void previewFollowsTheNameBox();
  void typedNameIsTakenAsTyped_data();
  void typedNameIsTakenAsTyped();
  void saveAsksBeforeReplacing_data();
  void saveAsksBeforeReplacing();
  void keptDialogStartsAfresh_data();
  void keptDialogStartsAfresh();
  void keptDialogForgetsTheSelectionInTheSameFolder_data();
  void keptDialogForgetsTheSelectionInTheSameFolder();
  void closingLeavesNoCompletionList();
  void typeColumnNamesCorpsFiles_data();
  void typeColumnNamesCorpsFiles();
  void detailsInJapaneseAndWhole_data();
  void detailsInJapaneseAndWhole();

 private:
  // Assigning a new folder in init() deletes the previous one with its contents, so each test and
  // each data row starts with the same files.
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_folder;  // with a separator at its end
};

void TestFileDialog::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  m_folder = m_dir->path() + QLatin1Char('/');
  // The file stores the name as Shift-JIS bytes, while the tests expect the decoded Japanese text
  // in the preview.
  const QByteArray corpsName = ShiftJis::encode(QStringLiteral("東部方面軍")).value();
  Fixtures::writeFile(m_folder + QStringLiteral("corps.prm"),
                      Fixtures::force({}, corpsName).bytes());
  Fixtures::writeFile(m_folder + QStringLiteral("other.prm"), Fixtures::force({}, "Other").bytes());
  // The preview text begins at byte 16 and ends at the first zero byte, so "after" must not show.
  // The length is explicit because the data contains a zero: 16 + 10 + 1 + 5 characters and the
  // literal's own terminator make 33.
  Fixtures::writeFile(m_folder + QStringLiteral("notes.txt"),
                      QByteArray("0123456789abcdefPlain text\0after", 33));
  // 16 + 4 = 20 bytes: the file ends right behind the name without a zero byte, and the preview
  // must still be "ABCD".
  Fixtures::writeFile(m_folder + QStringLiteral("short.prm"), QByteArray(16, '-') + "ABCD");
  // Ends before byte 16, where a name would begin, so its preview is empty.
  Fixtures::writeFile(m_folder + QStringLiteral("tiny.prm"), QByteArray(10, 'T'));
  // Has a readable name at byte 16 but no extension, so only the second filter lists it.
  Fixtures::writeFile(m_folder + QStringLiteral("README"), QByteArray(16, '-') + "Readme");
  QVERIFY(QDir(m_folder).mkdir(QStringLiteral("sub")));
}

void TestFileDialog::settingsPerCommand_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("acceptMode");
  QTest::newRow("open") << int(Mode::Open) << "軍団ファイルの選択" << int(QFileDialog::AcceptOpen);
  QTest::newRow("save as") << int(Mode::SaveAs) << "軍団ファイルの保存"
                           << int(QFileDialog::AcceptSave);
  // Import and open share the accept mode; the title is what tells them apart.
  QTest::newRow("import") << int(Mode::Import) << "軍団ファイルのインポート"
                          << int(QFileDialog::AcceptOpen);
}

void TestFileDialog::settingsPerCommand() {
  QFETCH(int, mode);
  QFETCH(QString, title);
  QFETCH(int, acceptMode);
  ModalDriver modals;
  bool seen = false;
  // Must be queued before choose(), which returns only when the dialog has closed. The checks
  // inside run while it is open.
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<CForceFileDialog*>(w);
    QVERIFY(dialog);
    // A failed check in the lambda leaves only the lambda, and a dialog that never appears runs
    // none of it. The flag lets the test confirm afterwards that the right dialog was reached.
    seen = true;
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(int(dialog->acceptMode()), acceptMode);
    // absolutePath() ends without a separator while m_folder has one, so one is added for the
    // comparison.
    QCOMPARE(dialog->directory().absolutePath() + QLatin1Char('/'), m_folder);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("corps.prm"));
    // With a default suffix Qt would complete a typed "noext"; typedNameIsTakenAsTyped() expects
    // it back unchanged.
    QVERIFY(dialog->defaultSuffix().isEmpty());
    // The added preview row and the lookup of child widgets by name both need Qt's own dialog.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // Leaves the question before replacing a file to Qt, which saveAsksBeforeReplacing() then
    // answers.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->reject();
  });
  DialogForceFileChooser chooser;
  const std::optional<QString> chosen =
      chooser.choose(Mode(mode), m_folder, QStringLiteral("corps.prm"), nullptr);
  QVERIFY(seen);
  QVERIFY(!chosen);  // cancelled
  QVERIFY(modals.unexpected.isEmpty());
}

void TestFileDialog::previewRowBelowTheControls() {
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString());
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* preview = control<QLineEdit>(dialog, ForceFileForm::Preview);
  QVERIFY(preview->isReadOnly());
  // Although read-only, the field must be reachable with the Tab key.
  QVERIFY(preview->focusPolicy() & Qt::TabFocus);
  const QLabel* label = nullptr;
  for (const QLabel* l : dialog.findChildren<QLabel*>())
    if (l->buddy() == preview) label = l;
  QVERIFY(label);
  QCOMPARE(label->text(), QStringLiteral("軍団名"));
  const QWidget* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  // geometry() is relative to the parent, so these comparisons hold only while label, preview and
  // filter box have the same parent.
  QVERIFY(preview->geometry().top() >= types->geometry().bottom());
  QVERIFY(label->geometry().top() >= types->geometry().bottom());
  QVERIFY(label->geometry().right() < preview->geometry().left());
}

void TestFileDialog::filtersShowAndMatch() {
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString());
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QStringList shown;
  for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
  QCOMPARE(shown, QStringList({"軍団ﾌｧｲﾙ (*.prm)", "全てのﾌｧｲﾙ (*.*)"}));
  QCOMPARE(types->currentIndex(), 0);

  // The filter applies to files only: the folder "sub" stays listed, while notes.txt and README
  // are missing.
  const QStringList corps = {"corps.prm", "other.prm", "short.prm", "sub", "tiny.prm"};
  QTRY_COMPARE(listedNames(&dialog), corps);

  // Chosen as the user does; names without a dot are files too.
  types->setFocus();
  // On a closed combo box the Down key moves to the next entry and reports it as the user's
  // choice, which an index set by the program would not do.
  QTest::keyClick(types, Qt::Key_Down);
  QCOMPARE(types->currentIndex(), 1);
  QTRY_COMPARE(listedNames(&dialog), QStringList({"README", "corps.prm", "notes.txt", "other.prm",
                                                  "short.prm", "sub", "tiny.prm"}));
}

// Windows: below Program Files, the preview names the corps of the game's
// copy in the VirtualStore, which is what Open reads.
void TestFileDialog::previewOfTheGamesCopy() {
#ifndef Q_OS_WIN
  QSKIP("Windows only: no VirtualStore elsewhere (the mapping itself: test_virtualstore)");
#endif
  QTemporaryDir dir;
  // The variables belong to the whole process, so their old values are kept and put back for the
  // tests that follow.
  const QByteArray before = qgetenv("ProgramFiles"), beforeLocal = qgetenv("LOCALAPPDATA");
  // Runs on every way out of the function, including the early return of a failed check.
  const auto restore = qScopeGuard([&] {
    qputenv("ProgramFiles", before);
    qputenv("LOCALAPPDATA", beforeLocal);
  });
  // Set before the dialog is built, since its constructor already fills the preview. Windows keeps
  // these paths with backslashes, hence the conversion.
  qputenv("ProgramFiles", QDir::toNativeSeparators(dir.filePath("Program Files")).toUtf8());
  qputenv("LOCALAPPDATA", QDir::toNativeSeparators(dir.filePath("Local")).toUtf8());
  const QString folder = dir.filePath(QStringLiteral("Program Files/Z/User"));
  // The copy's path repeats the original one below VirtualStore without the drive. With C:/T as
  // the temporary folder, C:/T/Program Files/Z/User becomes C:/T/Local/VirtualStore/T/Program
  // Files/Z/User.
  const QString twinFolder =
      dir.filePath(QStringLiteral("Local/VirtualStore/")) + folder.mid(3);  // without "C:/"
  QVERIFY(QDir().mkpath(folder) && QDir().mkpath(twinFolder));
  Fixtures::writeFile(folder + "/corps.prm", Fixtures::force({}, "Installed").bytes());
  // Same file name but a different corps name, so the preview reveals which of the two files was
  // read.
  Fixtures::writeFile(twinFolder + "/corps.prm", Fixtures::force({}, "Played").bytes());

  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), folder,
                          QStringLiteral("corps.prm"));
  // Read without showing the dialog: an initial name must be previewed as soon as the constructor
  // is done.
  QCOMPARE(control<QLineEdit>(dialog, ForceFileForm::Preview)->text(), QStringLiteral("Played"));
}

void TestFileDialog::previewFollowsSelection_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("preview");
  QTest::newRow("other corps file") << "other.prm"
                                    << "Other";
  QTest::newRow("folder") << "sub"
                          << "";
  QTest::newRow("not a corps file") << "notes.txt"
                                    << "Plain text";
  QTest::newRow("no extension") << "README"
                                << "Readme";
  QTest::newRow("20 bytes") << "short.prm"
                            << "ABCD";
  QTest::newRow("10 bytes") << "tiny.prm"
                            << "";
}

void TestFileDialog::previewFollowsSelection() {
  QFETCH(QString, name);
  QFETCH(QString, preview);
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString());
  // The rows include notes.txt and README, which the first filter hides and which could then never
  // be clicked.
  dialog.selectNameFilter(CForceFileDialog::forceFilters().at(1));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* box = control<QLineEdit>(dialog, ForceFileForm::Preview);
  QVERIFY(box->text().isEmpty());

  // Fills the preview first. Without this step the rows that expect an empty preview would pass
  // even if the selection changed nothing.
  clickListed(&dialog, QStringLiteral("corps.prm"));
  QTRY_COMPARE(box->text(), QStringLiteral("東部方面軍"));
  clickListed(&dialog, name);
  QTRY_COMPARE(box->text(), preview);
}

void TestFileDialog::previewFollowsTheNameBox_data() {
  QTest::addColumn<QString>("initial");
  QTest::addColumn<QString>("typed");  // nothing typed when empty
  QTest::addColumn<QString>("preview");
  QTest::newRow("initial name") << "corps.prm"
                                << ""
                                << "東部方面軍";
  QTest::newRow("typed name") << ""
                              << "other.prm"
                              << "Other";
  QTest::newRow("typed over the initial name") << "corps.prm"
                                               << "other.prm"
                                               << "Other";
  // The preview already shows the initial file's name here, so it has to be cleared, not merely
  // left empty.
  QTest::newRow("typed name of no file") << "corps.prm"
                                         << "missing.prm"
                                         << "";
  QTest::newRow("typed name of a folder") << "corps.prm"
                                          << "sub"
                                          << "";
}

void TestFileDialog::previewFollowsTheNameBox() {
  QFETCH(QString, initial);
  QFETCH(QString, typed);
  QFETCH(QString, preview);
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, initial);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* box = dialog.findChild<QLineEdit*>(controlName(ForceFileForm::Preview));
  // With nothing typed, the initial name given to the constructor is what the preview must
  // reflect.
  if (!typed.isEmpty()) {
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    nameBox->setFocus();
    // Selects the initial name so that typing replaces it; otherwise "corps.prm" and "other.prm"
    // would run together into one name.
    nameBox->selectAll();
    QTest::keyClicks(nameBox, typed);
  }
  // Typing passes through partial names such as "oth", so the check waits until the preview has
  // settled on the full one.
  QTRY_COMPARE(box->text(), preview);
}

void TestFileDialog::typedNameIsTakenAsTyped_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("typed");
  // Open gives back a name that does not exist; the form then reports it.
  QTest::newRow("open, missing file") << int(Mode::Open) << "missing.prm";
  // The name must come back without ".prm" added.
  QTest::newRow("save, no extension") << int(Mode::SaveAs) << "noext";
  QTest::newRow("import, existing") << int(Mode::Import) << "other.prm";
}

void TestFileDialog::typedNameIsTakenAsTyped() {
  QFETCH(int, mode);
  QFETCH(QString, typed);
  ModalDriver modals;
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    typeName(dialog, typed);
    pressAccept(dialog);
  });
  DialogForceFileChooser chooser;
  const std::optional<QString> chosen =
      chooser.choose(Mode(mode), m_folder, QStringLiteral("corps.prm"), nullptr);
  // A cancelled dialog gives no value, which becomes an empty string here and fails the
  // comparison.
  QCOMPARE(chosen.value_or(QString()), m_folder + typed);
  // Neither a missing file in Open nor a new name in Save may bring up a message box.
  QVERIFY(modals.boxes.isEmpty());
  QVERIFY(modals.unexpected.isEmpty());
}

void TestFileDialog::saveAsksBeforeReplacing_data() {
  QTest::addColumn<bool>("replace");
  QTest::addColumn<QString>("chosen");
  QTest::newRow("replace") << true << "other.prm";
  // Only other.prm exists, so only the first attempt asks. That is why both rows expect exactly
  // one message box.
  QTest::newRow("keep, then a new name") << false << "new.prm";
}

void TestFileDialog::saveAsksBeforeReplacing() {
  QFETCH(bool, replace);
  QFETCH(QString, chosen);
  ModalDriver modals;
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    typeName(dialog, QStringLiteral("other.prm"));
    pressAccept(dialog);  // the question below is answered in here
    // Still visible means the question was answered with No and the dialog kept open for another
    // name. After Yes it has closed and the result is other.prm.
    if (dialog->isVisible()) {
      typeName(dialog, QStringLiteral("new.prm"));
      pressAccept(dialog);
    }
  });
  // The answer is queued behind the dialog's handler because the question appears while that
  // handler is running.
  modals.thenAnswer(replace ? QMessageBox::Yes : QMessageBox::No);
  DialogForceFileChooser chooser;
  const std::optional<QString> result =
      chooser.choose(Mode::SaveAs, m_folder, QStringLiteral("corps.prm"), nullptr);
  QCOMPARE(result.value_or(QString()), m_folder + chosen);
  QCOMPARE(modals.boxes.size(), 1);
  QVERIFY(modals.boxes[0].text.contains(QStringLiteral("other.prm")));
  QCOMPARE(modals.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(modals.pending(), 0);
}

void TestFileDialog::keptDialogStartsAfresh_data() {
  QTest::addColumn<QString>("secondName");
  QTest::addColumn<QString>("shownName");
  QTest::addColumn<QString>("preview");  // of the initial name, not of the last selection
  QTest::newRow("no initial name") << ""
                                   << ""
                                   << "";
  // Both folders hold a corps.prm; "Sub" proves that the preview was read from the second call's
  // folder.
  QTest::newRow("an initial name") << "corps.prm"
                                   << "corps.prm"
                                   << "Sub";
}

// A chooser keeps its dialog between calls; whatever the user did in it
// the last time (another filter, a typed name, a selection with its
// preview) is gone the next time, which shows the new command's settings.
void TestFileDialog::keptDialogStartsAfresh() {
  QFETCH(QString, secondName);
  QFETCH(QString, shownName);
  QFETCH(QString, preview);
  const QString sub = m_folder + QStringLiteral("sub/");
  // Written before the chooser is created, so the file is already there when the second call opens
  // this folder.
  Fixtures::writeFile(sub + QStringLiteral("corps.prm"), Fixtures::force({}, "Sub").bytes());
  DialogForceFileChooser chooser;
  // One driver per call: a driver answers each window once.
  auto firstCall = std::make_unique<ModalDriver>();
  QFileDialog* first = nullptr;
  firstCall->then([&](QWidget* w) {
    first = qobject_cast<QFileDialog*>(w);
    QVERIFY(first);
    auto* types = first->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Switches to the second filter, so the later check for index 0 shows that the filter was
    // really reset.
    types->setCurrentIndex(1);
    clickListed(first, QStringLiteral("other.prm"));
    QTRY_COMPARE(first->findChild<QLineEdit*>(controlName(ForceFileForm::Preview))->text(),
                 QStringLiteral("Other"));
    typeName(first, QStringLiteral("typed.prm"));
    first->reject();
  });
  // The first call saves and the second one opens, so title and accept mode must change on the
  // kept dialog as well.
  QVERIFY(!chooser.choose(Mode::SaveAs, m_folder, QStringLiteral("corps.prm"), nullptr));
  QCOMPARE(firstCall->pending(), 0);
  QVERIFY(firstCall->unexpected.isEmpty());
  firstCall.reset();

  ModalDriver modals;
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    // Confirms that the dialog is reused. With a new one the checks below would hold without any
    // resetting.
    QCOMPARE(dialog, first);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("軍団ファイルの選択"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->directory().absolutePath() + QLatin1Char('/'), sub);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), shownName);
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentIndex(), 0);
    QCOMPARE(dialog->findChild<QLineEdit*>(controlName(ForceFileForm::Preview))->text(), preview);
    // Waits for the listing of the new folder, which must no longer contain entries of the old
    // one.
    QTRY_COMPARE(listedNames(dialog), QStringList({"corps.prm"}));
    dialog->reject();
  });
  QVERIFY(!chooser.choose(Mode::Open, sub, secondName, nullptr));
  QCOMPARE(modals.pending(), 0);
  QVERIFY(modals.unexpected.isEmpty());
}

void TestFileDialog::keptDialogForgetsTheSelectionInTheSameFolder_data() {
  QTest::addColumn<QString>("secondName");
  QTest::addColumn<QString>("preview");
  QTest::newRow("no initial name") << ""
                                   << "";
  QTest::newRow("an initial name") << "corps.prm"
                                   << "東部方面軍";
}

// A file clicked in a cancelled Open is not selected at the next Open in
// the same folder: the dialog starts as a new one would, with only the
// initial name selected and previewed, and Open does not take the old file.
void TestFileDialog::keptDialogForgetsTheSelectionInTheSameFolder() {
  QFETCH(QString, secondName);
  QFETCH(QString, preview);
  DialogForceFileChooser chooser;
  auto firstCall = std::make_unique<ModalDriver>();
  firstCall->then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    clickListed(dialog, QStringLiteral("other.prm"));
    QTRY_COMPARE(dialog->findChild<QLineEdit*>(controlName(ForceFileForm::Preview))->text(),
                 QStringLiteral("Other"));
    dialog->reject();
  });
  // The folder is the same in both calls, so no change of folder can clear the old selection as a
  // side effect.
  QVERIFY(!chooser.choose(Mode::Open, m_folder, QString(), nullptr));
  QCOMPARE(firstCall->pending(), 0);
  firstCall.reset();

  ModalDriver modals;
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    // Waits until the formerly clicked file is listed again; with an empty listing the check for a
    // selection would prove nothing.
    QTRY_VERIFY(indexOf(dialog, QStringLiteral("other.prm")).isValid());
    QTest::qWait(200);  // the listing settles and shows any selection it keeps
    QStringList selected;
    for (const QModelIndex& index : fileList(dialog)->selectionModel()->selectedRows())
      selected << index.data().toString();
    // With an initial name exactly that file is selected, otherwise nothing is.
    QCOMPARE(selected, secondName.isEmpty() ? QStringList() : QStringList{secondName});
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), secondName);
    QCOMPARE(dialog->findChild<QLineEdit*>(controlName(ForceFileForm::Preview))->text(), preview);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (secondName.isEmpty()) {
      // Nothing named, nothing to open.
      QVERIFY(!buttons->button(QDialogButtonBox::Open)->isEnabled());
      dialog->reject();
    } else {
      pressAccept(dialog);
    }
  });
  // The result shows what accepting takes: the initial name's path when there was one, and no
  // value after the cancelled run. The path of other.prm would mean that the old selection
  // survived.
  const std::optional<QString> chosen = chooser.choose(Mode::Open, m_folder, secondName, nullptr);
  QCOMPARE(chosen,
           secondName.isEmpty() ? std::nullopt : std::optional<QString>(m_folder + secondName));
  QCOMPARE(modals.pending(), 0);
  QVERIFY(modals.unexpected.isEmpty());
}

void TestFileDialog::detailsInJapaneseAndWhole_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QDateTime>("modified");
  QTest::addColumn<QString>("size");
  QTest::addColumn<QString>("date");
  // The date drops the seconds and writes the hour without a leading zero, but pads month, day and
  // minute: 7:05:30 on 9 March becomes "2024/03/09 7:05".
  QTest::newRow("corps file") << "corps.prm" << QDateTime(QDate(2024, 3, 9), QTime(7, 5, 30))
                              << "65.62 KB"
                              << "2024/03/09 7:05";
  QTest::newRow("a few bytes") << "tiny.prm" << QDateTime(QDate(1999, 12, 31), QTime(23, 59))
                               << "10 バイト"
                               << "1999/12/31 23:59";
  // 1023 is still given in bytes, with a comma between the thousands.
  QTest::newRow("bytes with a separator")
      << "big.txt" << QDateTime(QDate(2026, 11, 1), QTime(12, 0)) << "1,023 バイト"
      << "2026/11/01 12:00";
}

// The test runs with the C locale of a system without a language set.
void TestFileDialog::detailsInJapaneseAndWhole() {
  QFETCH(QString, name);
  QFETCH(QDateTime, modified);
  QFETCH(QString, size);
  QFETCH(QString, date);
  Fixtures::writeFile(m_folder + QStringLiteral("big.txt"), QByteArray(1023, 'b'));
  QFile file(m_folder + name);
  // ReadWrite keeps the contents, whereas WriteOnly alone would empty the file and change the size
  // under test. The file has to be open for its time to be set.
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
  // Closed before the dialog is created, so that the listing finds the final time.
  file.close();

  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString());
  // big.txt appears only under the second filter.
  dialog.selectNameFilter(CForceFileDialog::forceFilters().at(1));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  using namespace FileListDetails;
  QTRY_VERIFY(indexOf(&dialog, name, kSize).isValid());
  // The folder's row is waited for separately, since entries need not arrive together and an
  // invalid index would also give an empty size.
  QTRY_VERIFY(indexOf(&dialog, QStringLiteral("sub"), kSize).isValid());
  QCOMPARE(shown(&dialog, indexOf(&dialog, name, kSize)), size);
  QCOMPARE(shown(&dialog, indexOf(&dialog, name, kDate)), date);
  // A folder shows no size.
  QCOMPARE(shown(&dialog, indexOf(&dialog, QStringLiteral("sub"), kSize)), QString());
  // Repeated until it holds, because the columns may get their final widths only after the rows
  // have arrived. On failure the message names the cells that are still cut.
  QTRY_VERIFY2(cutCells(&dialog).isEmpty(), qPrintable(cutCells(&dialog).join(", ")));
}

// A path typed into the name box opens its completion list; Return takes the
// path and closes the dialog, and the list must close with it: left open, it
// would take the next click in the editor for itself.
void TestFileDialog::closingLeavesNoCompletionList() {
  DialogForceFileChooser chooser;
  // Becomes null if the list is destroyed, so the checks after the dialog has closed never touch a
  // dead widget.
  QPointer<QWidget> list;
  ModalDriver modals;
  modals.then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    typeName(dialog, m_folder + QStringLiteral("other.prm"));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The list must really be open before Return is pressed; otherwise its being closed at the end
    // would say nothing.
    QTRY_VERIFY(edit->completer()->popup()->isVisible());
    list = edit->completer()->popup();
    QTest::keyClick(edit, Qt::Key_Return);
  });
  const std::optional<QString> chosen = chooser.choose(Mode::Open, m_folder, QString(), nullptr);
  QCOMPARE(modals.pending(), 0);
  QVERIFY(modals.unexpected.isEmpty());
  QCOMPARE(chosen, std::optional<QString>(m_folder + QStringLiteral("other.prm")));
  // The chooser still lives and keeps its dialog, so the list must still exist here and merely be
  // hidden.
  QVERIFY(list);
  QVERIFY(!list->isVisible());
}

void TestFileDialog::typeColumnNamesCorpsFiles_data() {
  QTest::addColumn<QString>("locale");
  QTest::newRow("C") << "C";
  QTest::newRow("English") << "en_US";
  QTest::newRow("Japanese") << "ja_JP";
}

// Under every locale, whatever the MIME database knows of ".prm".
void TestFileDialog::typeColumnNamesCorpsFiles() {
  QFETCH(QString, locale);
  // A default-constructed QLocale is the current default, so this keeps the setting to go back to.
  const QLocale before;
  // Set before the dialog is created, so that it is built under the tested locale. The guard on
  // the next line restores the old one even after a failed check.
  QLocale::setDefault(QLocale(locale));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  // The extension must be recognised in capital letters too.
  Fixtures::writeFile(m_folder + QStringLiteral("UPPER.PRM"), Fixtures::force({}).bytes());
  // A folder whose name ends in ".prm" must not be labelled as a corps file.
  QVERIFY(QDir(m_folder).mkdir(QStringLiteral("folder.prm")));
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString());
  dialog.selectNameFilter(CForceFileDialog::forceFilters().at(1));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  using namespace FileListDetails;
  for (const char* name : {"corps.prm", "UPPER.PRM"}) {
    QTRY_VERIFY(indexOf(&dialog, QString::fromLatin1(name), kType).isValid());
    QCOMPARE(indexOf(&dialog, QString::fromLatin1(name), kType).data().toString(),
             QStringLiteral("軍団ファイル"));
  }
  QTRY_VERIFY(indexOf(&dialog, QStringLiteral("folder.prm"), kType).isValid());
  QVERIFY(indexOf(&dialog, QStringLiteral("folder.prm"), kType).data().toString() !=
          QStringLiteral("軍団ファイル"));
  QVERIFY(indexOf(&dialog, QStringLiteral("notes.txt"), kType).data().toString() !=
          QStringLiteral("軍団ファイル"));
}

// The tests create widgets, so they need the application object from this main(). The include that
// follows supplies the meta-object code for the class declared above.
QTEST_MAIN(TestFileDialog)
#include "test_filedialog.moc"
