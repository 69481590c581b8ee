// Records between two editors in one process: through the system
// clipboard in both its forms, as text typed elsewhere, and dropped from
// one window's list onto another's.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "ModalDriver.h"
#include "SampleData.h"
#include "ViewHarness.h"
#include "corps/ForceLayout.h"
#include "corps/Messages.h"
#include "formats/RecordsText.h"
#include "support/Fixtures.h"
#include "ui/RecordDragDrop.h"
#include "ui/RecordMime.h"
#include "ui/RecordTransfer.h"
#include "ui/TrevokView.h"

namespace {

// One editor window over a sample game folder of its own, with its
// sample corps file open.
struct Editor {
  // Each editor gets a harness of its own, so two of them in one test share no game folder or
  // settings, and what passes between them has to go by the clipboard or a drop.
  Editor() {
    QVERIFY2(harness.ready, qPrintable(harness.error));
    view = std::make_unique<CTrevokView>(harness.gameData(), harness.settings, harness.prompts,
                                         harness.chooser);
    view->show();
    // The path is queued before the open command runs, because the chooser answers from this list
    // instead of showing a dialog.
    harness.chooser.answers.append(harness.user + QStringLiteral("sample.prm"));
    view->OnFileOpen();
  }
  QListWidget* list(int id) const { return control<QListWidget>(*view, id); }
  QListWidget* templates() const { return list(Form::Templates); }
  QListWidget* units() const { return list(Form::Units); }
  ForceEditor& editor() const { return view->editor(); }
  RecordTransfer& transfer() const { return view->transfer(); }
  // What a drag out of the list `source` would carry.
  std::unique_ptr<QMimeData> dragged(RecordSource source) const {
    // The caller owns the returned data and has to keep it alive through every drop that uses it.
    return std::unique_ptr<QMimeData>(view->findChild<RecordDragDrop*>()->dragData(source));
  }
  // The user's click on a row: focus and selection.
  void select(QListWidget* widget, int row) const {
    focus(widget);
    widget->setCurrentRow(row);
  }
  // Only the active window's widgets take the focus.
  void focus(QWidget* widget) const {
    // Activation is asynchronous, and with two editors open the other window may still be active,
    // hence the wait before the focus is set.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    widget->setFocus();
  }

  // Declared before the view, which is built from its parts: members are destroyed in reverse
  // order, so the harness outlives the view.
  ViewHarness harness;
  std::unique_ptr<CTrevokView> view;
};

// Takes the texts as a snapshot, so a list can be compared with itself after an edit or an undo.
QStringList rowsOf(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// A drop of `data` on the middle of `target`: whether it was taken.
bool drop(QListWidget* target, QMimeData* data) {
  // Item views get their drag events on the viewport, so both the position and the events are for
  // the viewport, not the list widget.
  const QPoint at = target->viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target->viewport(), &enter);
  // A refusal at the enter already counts as not taken. Qt passes a drop on to the widget that
  // accepted the enter, so the drop is no use without it.
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target->viewport(), &dropped);
  return dropped.isAccepted();
}

}  // namespace

// Every test builds the editors it needs. What they share is the clipboard and the modal driver,
// and init() renews both before each test function and each data row.
class TestClipboard : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void copyThenPasteInAnotherEditor_data();
  void copyThenPasteInAnotherEditor();
  void textFormOutAndIn();
  void cutIsOneUndoStep();
  void pasteUndoneInOneStep();
  void hostileTextsChangeNothing_data();
  void hostileTextsChangeNothing();
  void severalThatDoNotFitChangeNothing();
  void statesFollowFocusSelectionAndClipboard();
  void dropFromAnotherEditorPastes();
  void dropWithinTheWindowIsTheAdd();
  void mouseDragCarriesTheRecord();

 private:
  std::unique_ptr<Editor> editor() { return std::make_unique<Editor>(); }

  std::unique_ptr<ModalDriver> m_modals;
};

void TestClipboard::init() {
  m_modals = std::make_unique<ModalDriver>();
  // The clipboard outlives a test, so without this the records of an earlier one could still be
  // pasted, and the states test could not start from nothing held.
  QGuiApplication::clipboard()->clear();
}

void TestClipboard::cleanup() {
  // A message box that a test did not expect fails it here, even when its own checks passed, and
  // the failure lists what came up.
  QVERIFY2(m_modals->unexpected.isEmpty(), qPrintable(m_modals->unexpected.join(", ")));
  QCOMPARE(m_modals->pending(), 0);
  m_modals.reset();
}

// The first two rows cross between the kinds, so the kind byte must change; the third stays within
// one kind. Unit to unit is covered by the text form test.
void TestClipboard::copyThenPasteInAnotherEditor_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::newRow("template to units") << int(Form::Templates) << int(Form::Units);
  QTest::newRow("unit to templates") << int(Form::Units) << int(Form::Templates);
  QTest::newRow("template to templates") << int(Form::Templates) << int(Form::Templates);
}

void TestClipboard::copyThenPasteInAnotherEditor() {
  QFETCH(int, from);
  QFETCH(int, to);
  const auto a = editor();
  const auto b = editor();
  QListWidget* source = a->list(from);
  a->select(source, 1);
  // A row in a list is not a position in the force: slotAt() turns the row into the slot that
  // record() takes.
  const int sourceSlot = from == Form::Templates ? a->editor().templateList().slotAt(1)
                                                 : a->editor().unitList().slotAt(1);
  const QByteArray record = a->editor().force().record(sourceSlot).bytes().toByteArray();
  a->transfer().copy();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The private format holds the record's bytes unchanged, with the kind of the list it came from;
  // the kind is adapted on pasting.
  QCOMPARE(data->data(QLatin1String(RecordMime::kType)), record);
  // The same clipboard data also has a text form, which opens with a line for human readers giving
  // the number of records.
  QVERIFY(data->text().startsWith(QStringLiteral("Zentrova の軍団のひな型・部隊 1 件")));

  QListWidget* target = b->list(to);
  const int rows = target->count();
  // Row 0 is selected, so the pasted entry must land at row 1 and push the rest down.
  b->select(target, 0);
  QVERIFY(b->transfer().canPaste());
  b->transfer().paste();
  QCOMPARE(target->count(), rows + 1);
  QCOMPARE(target->currentRow(), 1);  // below the selection, and selected
  QCOMPARE(target->item(1)->text(), source->item(1)->text());
  const RecordList& list =
      to == Form::Templates ? b->editor().templateList() : b->editor().unitList();
  // The kind byte is the one difference allowed: it follows the list pasted into, and every other
  // byte must arrive as copied.
  QByteArray expected = record;
  expected[UnitRecord::kKind] = char(UnitRecord::kindByte(to == Form::Templates));
  QCOMPARE(b->editor().force().record(list.slotAt(1)).bytes().toByteArray(), expected);
  QVERIFY(!a->editor().differsFromFile());  // a copy leaves the source alone
}

void TestClipboard::textFormOutAndIn() {
  const auto a = editor();
  a->select(a->units(), 0);
  const QByteArray record =
      a->editor().force().record(a->editor().unitList().slotAt(0)).bytes().toByteArray();
  a->transfer().copy();
  // Only the text reaches the other editor, as from a chat.
  const QString text = QGuiApplication::clipboard()->text();
  // setText() replaces everything on the clipboard, so the private format is gone and the paste
  // can only read the text.
  QGuiApplication::clipboard()->setText(text);
  QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(RecordMime::kType)));
  const auto b = editor();
  b->select(b->units(), 0);
  const int rows = b->units()->count();
  QVERIFY(b->transfer().canPaste());
  b->transfer().paste();
  QCOMPARE(b->units()->count(), rows + 1);
  // Unit to unit needs no change of kind, so the text form has to give back every byte of the
  // record.
  QCOMPARE(b->editor().force().record(b->editor().unitList().slotAt(1)).bytes().toByteArray(),
           record);
  QCOMPARE(b->editor().undoName(), QStringLiteral("貼り付け ") + a->units()->item(0)->text());
}

void TestClipboard::cutIsOneUndoStep() {
  const auto a = editor();
  const QStringList rows = rowsOf(a->templates());
  const QByteArray before = a->editor().force().bytes();
  a->select(a->templates(), 2);
  const QByteArray record =
      a->editor().force().record(a->editor().templateList().slotAt(2)).bytes().toByteArray();
  // Both the clipboard content and the removal are checked below, since a cut does the two
  // together.
  QVERIFY(a->transfer().canCut());
  a->transfer().cut();
  QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QLatin1String(RecordMime::kType)),
           record);
  QCOMPARE(a->templates()->count(), rows.size() - 1);
  QCOMPARE(a->editor().undoName(), QStringLiteral("切り取り ") + rows[2]);
  QVERIFY(a->editor().undo());
  QCOMPARE(rowsOf(a->templates()), rows);
  QCOMPARE(a->editor().force().bytes(), before);
  // One undo restored the list and the bytes, and nothing is left to undo, so the whole cut was a
  // single step.
  QVERIFY(!a->editor().canUndo());
}

void TestClipboard::pasteUndoneInOneStep() {
  const auto a = editor();
  const QList<QByteArray> records = {
      Fixtures::templateRecord("one", {{SampleData::Unit::kTank}}, 5),
      Fixtures::templateRecord("two", {{SampleData::Unit::kTank}}, 6)};
  // The records are put on the clipboard directly, since two at once are needed and the other
  // tests copy a single selected row.
  QGuiApplication::clipboard()->setMimeData(RecordMime::make(records));
  const QStringList rows = rowsOf(a->templates());
  const QByteArray before = a->editor().force().bytes();
  // Focus without a selection: the paste goes into this list, but has no row to go below, so the
  // records land at the end in their order. With 4 rows they would become rows 4 and 5.
  a->focus(a->templates());
  a->transfer().paste();
  QCOMPARE(a->templates()->count(), rows.size() + 2);
  QCOMPARE(rowsOf(a->templates()).mid(rows.size()), (QStringList{"one", "two"}));
  // A single record is named in the undo text by its entry, several by their count.
  QCOMPARE(a->editor().undoName(), QStringLiteral("貼り付け 2 件"));
  QVERIFY(a->editor().undo());
  QCOMPARE(rowsOf(a->templates()), rows);
  QCOMPARE(a->editor().force().bytes(), before);
  QVERIFY(!a->editor().canUndo());
}

void TestClipboard::hostileTextsChangeNothing_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("reason");
  // A valid text from the real writer, so the row that alters it is wrong in one place only.
  const QString good = RecordsText::write({Fixtures::unitRecord("u", {{0}}, 3)});
  // The marker is 16 characters with its quotes, so the text is 16 over the limit.
  QTest::newRow("too long") << QStringLiteral("\"trevok-records\"") +
                                   QString(RecordsText::kMaxBytes, QLatin1Char(' '))
                            << "長すぎます";
  // This relies on the writer's exact spacing: if "kind": 0 were written differently, nothing
  // would be replaced and the text would paste without an error.
  QTest::newRow("wrong type") << QString(good).replace(QStringLiteral("\"kind\": 0"),
                                                       QStringLiteral("\"kind\": [0]"))
                              << "kind";
  QTest::newRow("another program's JSON") << QStringLiteral("{\"format\": \"other\"}") << "形式";
  QTest::newRow("not JSON") << QStringLiteral("こんにちは\n{\"format\": ") << "JSON の 2 行";
}

void TestClipboard::hostileTextsChangeNothing() {
  QFETCH(QString, text);
  QFETCH(QString, reason);
  const auto a = editor();
  const QByteArray before = a->editor().force().bytes();
  QGuiApplication::clipboard()->setText(text);
  a->select(a->units(), 0);
  // paste() is called without asking canPaste() first, so the refusal and its message must come
  // from the paste itself.
  a->transfer().paste();
  QCOMPARE(m_modals->boxes.size(), 1);
  QVERIFY2(m_modals->boxes[0].text.startsWith(
               QStringLiteral("貼り付ける内容は、ひな型や部隊ではありません")),
           qPrintable(m_modals->boxes[0].text));
  // The opening sentence is the same for every row; this part shows that the text was refused for
  // the expected reason and not for some other.
  QVERIFY2(m_modals->boxes[0].text.contains(reason), qPrintable(m_modals->boxes[0].text));
  QCOMPARE(m_modals->boxes[0].icon, QMessageBox::Warning);
  QCOMPARE(a->editor().force().bytes(), before);
  QVERIFY(!a->editor().canUndo());
}

void TestClipboard::severalThatDoNotFitChangeNothing() {
  const auto a = editor();
  const int rows = a->units()->count();
  const int room = UnitRecord::kKindLimit - a->editor().counts().unitTotal;
  QList<QByteArray> records;
  // The bound is inclusive, which makes one record more than fits: with room for 3, i runs from 0
  // to 3 and gives 4 records.
  for (int i = 0; i <= room; ++i)
    records << Fixtures::unitRecord("n" + QByteArray::number(i), {{SampleData::Unit::kTank}});
  QGuiApplication::clipboard()->setText(RecordsText::write(records));
  a->select(a->units(), 0);
  a->transfer().paste();
  QCOMPARE(m_modals->boxes.size(), 1);
  QCOMPARE(m_modals->boxes[0].text, Messages::pasteWontFit(false, records.size(), room));
  // It is all or nothing: even the records that would have fitted are left out.
  QCOMPARE(a->units()->count(), rows);
}

void TestClipboard::statesFollowFocusSelectionAndClipboard() {
  const auto a = editor();
  RecordTransfer& t = a->transfer();
  // Collects each set of states the signal announces, so the last one can be held against what the
  // getters say.
  QList<QList<bool>> told;
  connect(&t, &RecordTransfer::commandsChanged, this, [&told](bool cut, bool copy, bool paste) {
    told.append({cut, copy, paste});
  });
  const auto states = [&t] { return QList<bool>{t.canCut(), t.canCopy(), t.canPaste()}; };
  a->focus(a->templates());
  // init() cleared the clipboard and focus() selects no row, so neither side offers anything yet.
  QCOMPARE(states(), (QList<bool>{false, false, false}));  // nothing selected, nothing held
  a->templates()->setCurrentRow(0);
  QCOMPARE(states(), (QList<bool>{true, true, false}));
  QCOMPARE(told.last(), states());
  t.copy();
  QCOMPARE(states(), (QList<bool>{true, true, true}));
  QCOMPARE(told.last(), states());

  // The import list copies but takes nothing and loses nothing.
  a->harness.chooser.answers.append(a->harness.user + QStringLiteral("sample.prm"));
  // The import asks the chooser for a file too, so its answer has to be queued first.
  a->view->OnFileImport();
  QListWidget* imports = a->list(Form::Imports);
  a->select(imports, 0);
  // The clipboard still holds the copied template, so paste is off here because of the focused
  // list, not for want of a record.
  QCOMPARE(states(), (QList<bool>{false, true, false}));
  QCOMPARE(told.last(), states());

  a->select(a->units(), 0);
  QCOMPARE(told.last(), (QList<bool>{true, true, true}));
  // Replacing the record with ordinary text turns off paste alone; cut and copy depend on the
  // selection. No event loop runs before the check, so the signal must be sent during the
  // clipboard change itself.
  QGuiApplication::clipboard()->setText(QStringLiteral("ただの文"));
  QCOMPARE(told.last(), (QList<bool>{true, true, false}));
}

void TestClipboard::dropFromAnotherEditorPastes() {
  const auto a = editor();
  const auto b = editor();
  a->select(a->templates(), 0);
  const QByteArray record =
      a->editor().force().record(a->editor().templateList().slotAt(0)).bytes().toByteArray();
  const QByteArray sourceBefore = a->editor().force().bytes();
  const int rows = b->units()->count();
  const std::unique_ptr<QMimeData> data = a->dragged(RecordSource::Templates);
  // Windows of different editors: the drop pastes the carried bytes, unlike a drop within one
  // window.
  QVERIFY(drop(b->units(), data.get()));
  QCOMPARE(b->units()->count(), rows + 1);
  const RecordList& units = b->editor().unitList();
  QByteArray expected = record;
  expected[UnitRecord::kKind] = char(UnitRecord::kUnitKind);
  // The slot is found through the list's selection, so the dropped entry must also end up
  // selected, wherever in the list it landed.
  QCOMPARE(b->editor().force().record(units.slotAt(units.selection())).bytes().toByteArray(),
           expected);
  QCOMPARE(a->editor().force().bytes(), sourceBefore);

  // Nothing is taken by the import list, nor offered by a plain text.
  std::unique_ptr<QMimeData> plain(new QMimeData);
  plain->setText(QStringLiteral("ただの文"));
  QVERIFY(!drop(b->units(), plain.get()));
  // The same data was taken by the unit list above, so this refusal comes from the import list and
  // not from the content.
  QVERIFY(!drop(b->list(Form::Imports), data.get()));
  QCOMPARE(b->units()->count(), rows + 1);
}

void TestClipboard::dropWithinTheWindowIsTheAdd() {
  const auto a = editor();
  // Selected first to fix where the add will go; the unit list keeps its current row when the
  // focus moves on to the templates.
  a->select(a->units(), 0);
  a->select(a->templates(), 1);
  const QString name = a->templates()->item(1)->text();
  const QStringList units = rowsOf(a->units());
  const std::unique_ptr<QMimeData> data = a->dragged(RecordSource::Templates);
  // The add takes the selected entry, not the bytes the drag carries.
  data->setData(QLatin1String(RecordMime::kType), Fixtures::unitRecord("other", {{0}}));
  QVERIFY(!drop(a->templates(), data.get()));  // onto its own list: nothing
  QVERIFY(drop(a->units(), data.get()));
  // 部隊へ追加: below the unit list's selection, one step.
  QStringList expected = units;
  // With units A and B and A selected, the result is A, the template's name, B. Had the carried
  // bytes been used, the new row would read "other".
  expected.insert(1, name);
  QCOMPARE(rowsOf(a->units()), expected);
  // The step has the name of the add, not of a paste, which shows which of the two paths the drop
  // took.
  QCOMPARE(a->editor().undoName(), QStringLiteral("部隊へ追加 ") + name);
  QVERIFY(a->editor().undo());
  QCOMPARE(rowsOf(a->units()), units);
  QVERIFY(!a->editor().canUndo());
}

void TestClipboard::mouseDragCarriesTheRecord() {
  const auto a = editor();
  a->select(a->templates(), 1);
  QWidget* viewport = a->templates()->viewport();
  const QPoint from = a->templates()->visualItemRect(a->templates()->item(1)).center();
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  // One pixel beyond the distance at which Qt begins a drag: where that is 10, the pointer moves
  // 11 down.
  const QPoint to = from + QPoint(0, QApplication::startDragDistance() + 1);
  // The move itself changes no button, hence NoButton, but it must report the left one as held, or
  // the list would not take it for a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, {});
  QCoreApplication::sendEvent(viewport, &move);
  // The drag is over (the offscreen platform drops nothing), and Qt deletes
  // it later.
  const QList<QDrag*> drags = a->templates()->findChildren<QDrag*>();
  // The list is the parent of its drag object, which makes it possible to find it and read what
  // was carried.
  QCOMPARE(drags.size(), 1);
  QCOMPARE(drags[0]->mimeData()->data(QLatin1String(RecordMime::kType)),
           a->editor().selectedRecord(RecordSource::Templates));
  // Ends the press, so no button is left held for the tests that follow.
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Provides a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
