// The corps file dialog in a folder below Program Files whose twin in the
// VirtualStore holds the game's own writes: it lists the folder as the game
// sees it, and a name chosen in it is that of the folder, which the program
// maps to the twin.
#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "FileListDetails.h"
#include "ModalDriver.h"
#include "support/Fixtures.h"
#include "ui/ForceFileDialog.h"

namespace {

// Finds the list by the object name that Qt's widget-based dialog gives it. A native platform
// dialog has no such child, so these tests depend on Qt's own dialog being used.
QListView* fileList(QFileDialog& dialog) {
  return dialog.findChild<QListView*>(QStringLiteral("listView"));
}

// Reads the rows below the view's root index, so the result follows the folder the dialog is in.
// It returns what has loaded at that moment; QFileSystemModel fills in the background, so callers
// poll it. Sorting makes the result independent of the view's order and goes by character code:
// "Case.prm" comes before "both".
QStringList listedNames(QFileDialog& dialog) {
  QListView* view = fileList(dialog);
  QStringList names;
  for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
    names << view->model()->index(r, 0, view->rootIndex()).data().toString();
  names.sort();
  return names;
}

// Each entry below `parent` has it as its parent, and its siblings are
// the entries of the same parent.
void checkParents(const QAbstractItemModel& model, const QModelIndex& parent) {
  for (int r = 0; r < model.rowCount(parent); ++r) {
    for (int c = 0; c < model.columnCount(parent); ++c) {
      const QModelIndex entry = model.index(r, c, parent);
      QVERIFY(entry.isValid());
      QCOMPARE(entry.parent(), parent);
      QCOMPARE(model.index(r, 0, parent).siblingAtColumn(c), entry);
    }
  }
}

void setModified(const QString& path, const QDateTime& when) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Clicks Save or Open, whichever fits the accept mode. A click on a disabled button does nothing,
// hence the wait of up to 20 seconds first. If the click raises a modal question, it returns only
// after that is answered.
void pressAccept(QFileDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QPushButton* button =
      buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                     : QDialogButtonBox::Open);
  QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
  button->click();
}

}  // namespace

// QtTest runs init() before each test function and each data row, so every run starts with a new
// directory tree in which files can be added or deleted freely. The tests build their dialogs with
// m_roots, the pair of Program Files and VirtualStore paths inside that tree.
class TestGameSeenFolder : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void listsTheFolderAsTheGameSeesIt();
  void detailsOfTheTwin();
  void choosingGivesTheFoldersPath_data();
  void choosingGivesTheFoldersPath();
  void aFolderOnlyInTheTwinIsEntered();
  void saveAsksBeforeReplacingTheTwin_data();
  void saveAsksBeforeReplacingTheTwin();
  void aTwinMadeWhileTheDialogWasClosed();
  void outsideProgramFiles();

 private:
  // "C:/a/b" becomes virtualStore + "/a/b", and "/tmp/x" becomes virtualStore + "/tmp/x":
  // everything up to and including the first '/' is dropped and one '/' put back. It reads
  // m_roots, which must be filled first.
  QString twinOf(const QString& path) const {
    // Below the VirtualStore, the path without its drive (Linux: its '/').
    return m_roots.virtualStore + QLatin1Char('/') + path.mid(path.indexOf(QLatin1Char('/')) + 1);
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  VirtualStoreRoots m_roots;
  QString m_folder, m_twin;  // below Program Files, and its twin
};

void TestGameSeenFolder::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  m_roots = {{m_dir->filePath(QStringLiteral("Program Files"))},
             m_dir->filePath(QStringLiteral("Local/VirtualStore"))};
  m_folder = m_dir->filePath(QStringLiteral("Program Files/Z/User"));
  m_twin = twinOf(m_folder);
  // mkpath also creates the missing parents, so m_folder and m_twin themselves come into being
  // here, before files are written into them.
  for (const QString& folder : {m_folder + "/both", m_twin + "/both", m_twin + "/twinonly"})
    QVERIFY(QDir().mkpath(folder));
  Fixtures::writeFile(m_folder + "/both.prm", Fixtures::force({}, "Installed").bytes());
  // The extra 2000 zero bytes set this copy's size apart from that of the folder's copy, so that
  // the size column shows which of the two is described.
  Fixtures::writeFile(m_twin + "/both.prm",
                      Fixtures::force({}, "Played").bytes() + QByteArray(2000, '\0'));
  Fixtures::writeFile(m_folder + "/own.prm", Fixtures::force({}, "Own").bytes());
  Fixtures::writeFile(m_twin + "/new.prm", Fixtures::force({}, "New").bytes());
  // Windows compares names without case: one file for the game, listed
  // with the twin's name.
  Fixtures::writeFile(m_folder + "/Case.prm", Fixtures::force({}, "Upper").bytes());
  Fixtures::writeFile(m_twin + "/case.prm", Fixtures::force({}, "Lower").bytes());
  Fixtures::writeFile(m_twin + "/notes.txt", "text");  // left out by the corps filter
  // The folder's own "both" stays empty, so this name can be listed there only by way of the twin.
  Fixtures::writeFile(m_twin + "/both/inner.prm", "x");
}

void TestGameSeenFolder::listsTheFolderAsTheGameSeesIt() {
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // Names in both places appear once, "case.prm" stands for "Case.prm" as well, and "notes.txt" is
  // missing: ten entries on disk give six names.
  QTRY_COMPARE(listedNames(dialog),
               QStringList({"both", "both.prm", "case.prm", "new.prm", "own.prm", "twinonly"}));
  // The twin's folder is in the model's tree too, each entry under one parent.
  const auto* model = qobject_cast<const QAbstractProxyModel*>(fileList(dialog)->model());
  const auto* files = qobject_cast<const QFileSystemModel*>(model->sourceModel());
  checkParents(*model, fileList(dialog)->rootIndex());
  const QModelIndex twinFolder = model->mapFromSource(files->index(m_twin));
  // At least five: both, twinonly, both.prm, case.prm and new.prm pass the corps filter. They load
  // in the background, and checkParents on a folder still empty would check nothing.
  QTRY_VERIFY(model->rowCount(twinFolder) >= 5);
  checkParents(*model, twinFolder);
  // All files: the twin's other files too.
  dialog.selectNameFilter(CForceFileDialog::forceFilters().at(1));
  QTRY_COMPARE(listedNames(dialog), QStringList({"both", "both.prm", "case.prm", "new.prm",
                                                 "notes.txt", "own.prm", "twinonly"}));
  dialog.selectNameFilter(CForceFileDialog::forceFilters().at(0));
  QTRY_COMPARE(listedNames(dialog).size(), 6);
  QVERIFY(!listedNames(dialog).contains("notes.txt"));
  // A folder in both is merged in turn.
  dialog.setDirectory(m_folder + "/both");
  QTRY_COMPARE(listedNames(dialog), QStringList({"inner.prm"}));
  // A file of the twin that goes away leaves the list.
  dialog.setDirectory(m_folder);
  // The name must have been seen first; otherwise its absence below could just mean that the list
  // had not loaded yet.
  QTRY_VERIFY(listedNames(dialog).contains("new.prm"));
  QVERIFY(QFile::remove(m_twin + "/new.prm"));
  QTRY_VERIFY_WITH_TIMEOUT(!listedNames(dialog).contains("new.prm"), 10000);
  QCOMPARE(listedNames(dialog),
           QStringList({"both", "both.prm", "case.prm", "own.prm", "twinonly"}));
}

void TestGameSeenFolder::detailsOfTheTwin() {
  // The two dates lie 25 years apart, so the text in the date column can match just one of the
  // files.
  const QDateTime installed(QDate(2001, 2, 3), QTime(4, 5)),
      played(QDate(2026, 7, 8), QTime(9, 10));
  setModified(m_folder + "/both.prm", installed);
  setModified(m_twin + "/both.prm", played);
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  using namespace FileListDetails;
  QTRY_VERIFY(indexOf(&dialog, QStringLiteral("both.prm"), kDate).isValid());
  const QLocale locale = view(&dialog)->locale();
  QTRY_COMPARE(shown(&dialog, indexOf(&dialog, QStringLiteral("both.prm"), kDate)),
               locale.toString(played, QLocale::ShortFormat));
  const qint64 size = QFileInfo(m_twin + "/both.prm").size();
  QCOMPARE(shown(&dialog, indexOf(&dialog, QStringLiteral("both.prm"), kSize)),
           locale.formattedDataSize(size, 2, QLocale::DataSizeTraditionalFormat));
  QTRY_VERIFY(indexOf(&dialog, QStringLiteral("new.prm"), kSize).isValid());
  QCOMPARE(shown(&dialog, indexOf(&dialog, QStringLiteral("new.prm"), kSize)),
           locale.formattedDataSize(QFileInfo(m_twin + "/new.prm").size(), 2,
                                    QLocale::DataSizeTraditionalFormat));
  QCOMPARE(shown(&dialog, indexOf(&dialog, QStringLiteral("twinonly"), kSize)), QString());
}

// The preview tells which file was read: "both.prm" holds "Installed" in the folder and "Played"
// in the twin, "Case.prm" holds "Upper" and "case.prm" holds "Lower".
void TestGameSeenFolder::choosingGivesTheFoldersPath_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("preview");  // of the file the game reads
  QTest::newRow("in both") << "both.prm"
                           << "Played";
  QTest::newRow("only in the twin") << "new.prm"
                                    << "New";
  QTest::newRow("only in the folder") << "own.prm"
                                      << "Own";
  QTest::newRow("in both, in other cases") << "case.prm"
                                           << "Lower";
}

void TestGameSeenFolder::choosingGivesTheFoldersPath() {
  QFETCH(QString, name);
  QFETCH(QString, preview);
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListView* view = fileList(dialog);
  QTRY_COMPARE(listedNames(dialog).size(), 6);  // the whole listing, before the click
  // Searches from the first row for one exact match; value(0) turns an empty result into an
  // invalid index, which the next check catches.
  const QModelIndex entry = view->model()
                                ->match(view->model()->index(0, 0, view->rootIndex()),
                                        Qt::DisplayRole, name, 1, Qt::MatchExactly)
                                .value(0);
  QVERIFY(entry.isValid());
  view->scrollTo(entry);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
  QTRY_COMPARE(control<QLineEdit>(dialog, ForceFileForm::Preview)->text(), preview);
  // The choice stays with a new order of the list.
  dialog.setViewMode(QFileDialog::Detail);
  FileListDetails::view(&dialog)->sortByColumn(FileListDetails::kSize, Qt::DescendingOrder);
  // Sorting can move the rows, so a selection kept by row number could now name another file.
  QCOMPARE(view->selectionModel()->selectedRows().value(0).data().toString(), name);
  pressAccept(dialog);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The path is that of the folder even for "new.prm", which exists only in the twin.
  QCOMPARE(dialog.selectedFiles(), QStringList(m_folder + QLatin1Char('/') + name));
}

// Listed without entries of its own; entered, it is the twin's folder.
void TestGameSeenFolder::aFolderOnlyInTheTwinIsEntered() {
  Fixtures::writeFile(m_twin + "/twinonly/inside.prm", "x");
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListView* view = fileList(dialog);
  QModelIndex entry;
  // The assignment sits inside the polled expression, so the index is looked up anew on each try
  // until the row has loaded.
  QTRY_VERIFY((entry = view->model()
                           ->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                   QStringLiteral("twinonly"), 1, Qt::MatchExactly)
                           .value(0))
                  .isValid());
  // The row claims no children although inside.prm lies in that folder; its contents are listed
  // once it is entered.
  QVERIFY(!view->model()->hasChildren(entry));
  view->scrollTo(entry);
  const QPoint where = view->visualRect(entry).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
  // No "twinonly" exists below m_folder on disk, so the dialog moves to the twin's path itself.
  QTRY_COMPARE(dialog.directory().absolutePath(), m_twin + "/twinonly");
  QTRY_COMPARE(listedNames(dialog), QStringList({"inside.prm"}));
}

void TestGameSeenFolder::saveAsksBeforeReplacingTheTwin_data() {
  QTest::addColumn<bool>("replace");
  QTest::newRow("replace") << true;
  QTest::newRow("keep") << false;
}

// Qt sees no "new.prm" in the folder; the save would replace the game's.
void TestGameSeenFolder::saveAsksBeforeReplacingTheTwin() {
  QFETCH(bool, replace);
  CForceFileDialog dialog(QFileDialog::AcceptSave, QStringLiteral("t"), m_folder,
                          QStringLiteral("new.prm"), FileSystem::platform(), nullptr, m_roots);
  ModalDriver modals;
  // Both steps are queued before exec(), which blocks: the first runs when the dialog is up, the
  // second answers the question that the click raises inside it.
  modals.then([&](QWidget*) {
    pressAccept(dialog);  // the question is answered in here
    // After No the dialog stays open and exec() would not return without this reject. After Yes it
    // is already hidden and its Accepted result must stay.
    if (dialog.isVisible()) dialog.reject();
  });
  modals.thenAnswer(replace ? QMessageBox::Yes : QMessageBox::No);
  const int result = dialog.exec();
  QCOMPARE(result, int(replace ? QDialog::Accepted : QDialog::Rejected));
  QCOMPARE(modals.boxes.size(), 1);
  QVERIFY(modals.boxes[0].text.contains(QStringLiteral("new.prm")));
  QCOMPARE(modals.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(modals.pending(), 0);
}

// A dialog kept between uses, opened again in the same folder after the
// game made its twin.
void TestGameSeenFolder::aTwinMadeWhileTheDialogWasClosed() {
  const QString folder = m_dir->filePath(QStringLiteral("Program Files/Z/Later"));
  QVERIFY(QDir().mkpath(folder));
  Fixtures::writeFile(folder + "/own.prm", "x");
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // Listing the folder once without a twin gives the dialog a state that has to be brought up to
  // date after prepare() below.
  QTRY_COMPARE(listedNames(dialog), QStringList({"own.prm"}));
  dialog.hide();
  QVERIFY(QDir().mkpath(twinOf(folder)));
  Fixtures::writeFile(twinOf(folder) + "/saved.prm", "x");
  dialog.prepare(QFileDialog::AcceptOpen, QStringLiteral("t"), folder, QString());
  dialog.show();
  QTRY_COMPARE(listedNames(dialog), QStringList({"own.prm", "saved.prm"}));
}

// The same folders with the twin outside any Program Files: listed as they are.
void TestGameSeenFolder::outsideProgramFiles() {
  // Has to change before the dialog is built, which gets m_roots in its constructor; init() sets
  // it back for the next test.
  m_roots.programFiles = {m_dir->filePath(QStringLiteral("Other"))};
  CForceFileDialog dialog(QFileDialog::AcceptOpen, QStringLiteral("t"), m_folder, QString(),
                          FileSystem::platform(), nullptr, m_roots);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // The twin's files are still on disk, yet only the folder's four entries appear, with its own
  // spelling "Case.prm".
  QTRY_COMPARE(listedNames(dialog), QStringList({"Case.prm", "both", "both.prm", "own.prm"}));
}

QTEST_MAIN(TestGameSeenFolder)
#include "test_gameseenfolder.moc"
