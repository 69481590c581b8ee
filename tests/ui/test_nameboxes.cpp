// The form's three name boxes hold at most 24 bytes of Shift-JIS, whichever
// way text reaches them: keys, paste, an input method, the accessibility
// interface or the program's own setText. A refused change leaves the box
// as it was; bytes that are not valid Shift-JIS count as what they are and
// are given back as they were.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "Controls.h"
#include "SampleData.h"
#include "ViewHarness.h"
#include "corps/Messages.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "text/ShiftJis.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Announcement.h"
#include "ui/ForceFileChooser.h"
#include "ui/ShiftJisLineEdit.h"
#include "ui/TrevokView.h"

namespace {

// The order is shared with the `ways` arrays of the data functions, whose rows store the number
// that the tests cast back to Way.
enum class Way { Keys, Paste, InputMethod, Accessibility, SetText };

// Adds `text` at the end of the box, the way a user or a tool would.
void add(ShiftJisLineEdit* box, Way way, const QString& text) {
  box->setFocus();
  // The cursor goes to the end without a selection, so the text is added and replaces nothing.
  box->end(false);
  switch (way) {
    case Way::Keys:
      for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
      }
      break;
    case Way::Paste:
      QGuiApplication::clipboard()->setText(text);
      box->paste();
      break;
    case Way::InputMethod: {
      // An input method first shows its text as preedit, which is not yet part of the box's text,
      // and then commits it; the commit is what has to pass the limit.
      QInputMethodEvent preedit(text, {});
      QApplication::sendEvent(box, &preedit);
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box, &commit);
      break;
    }
    case Way::Accessibility: {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      QVERIFY(accessible && accessible->editableTextInterface());
      accessible->editableTextInterface()->insertText(int(box->text().size()), text);
      break;
    }
    case Way::SetText:
      // The old text goes through setText again, with U+FFFD for bytes that are not valid, and the
      // rows with such bytes still expect the original bytes back.
      box->setText(box->text() + text);
      break;
  }
}

QByteArray times(int n, const char* bytes) { return QByteArray(bytes).repeated(n); }

}  // namespace

// One view serves the whole run. Each test therefore starts by giving its box new bytes through
// setBytes and takes nothing over from the row before. m_h is declared before m_view, so the view,
// built on the harness's settings, prompts and chooser, is destroyed first.
class TestNameBoxes : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void everyWayKeepsTheLimit_data();
  void everyWayKeepsTheLimit();
  void deletingAnInvalidByteRemovesThatByte_data();
  void deletingAnInvalidByteRemovesThatByte();
  void longerBytesAreCutAfterAWholeCharacter();
  void unstorableCharactersAreLeftOut_data();
  void unstorableCharactersAreLeftOut();

 private:
  ShiftJisLineEdit* box(int id) const { return control<ShiftJisLineEdit>(*m_view, id); }

  ViewHarness m_h;
  std::unique_ptr<CTrevokView> m_view;
};

void TestNameBoxes::initTestCase() {
  installAccessibleInterfaces();  // the accessibility way goes through the program's own
  QVERIFY2(m_h.ready, qPrintable(m_h.error));
  m_view = std::make_unique<CTrevokView>(m_h.gameData(), m_h.settings, m_h.prompts, m_h.chooser);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestNameBoxes::cleanupTestCase() { m_view.reset(); }

void TestNameBoxes::everyWayKeepsTheLimit_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<int>("way");
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("added");
  QTest::addColumn<QByteArray>("after");  // empty: refused, the box keeps `before`

  struct Case {
    const char* name;
    QByteArray before;
    QString added;
    QByteArray after;
  };
  // Each FF counts as one byte. Counted as double-byte characters, 14 of them would make 28 and
  // the added letter would be refused; the row expects 15 bytes.
  const QByteArray stray14 = times(14, "\xFF");
  const QByteArray ascii23 = times(23, "a");
  // The sum decides: 22 + 2 = 24 is taken, 23 + 2 = 25 is refused. The pair 85 40 counts two, so
  // with 21 letters and one more it makes 24. After the lone lead byte 82, "C" (43) would be read
  // as the second half of a character and is refused, while a space (20) cannot be one and is
  // taken.
  const Case cases[] = {
      {"24 bytes, one more", ascii23 + "b", QStringLiteral("c"), {}},
      {"23 bytes, a double-byte character", ascii23, QStringLiteral("あ"), {}},
      {"22 bytes, a double-byte character", times(22, "a"), QStringLiteral("あ"),
       times(22, "a") + "\x82\xA0"},
      {"14 invalid bytes, a letter", stray14, QStringLiteral("z"), stray14 + "z"},
      {"14 invalid bytes and 10 letters, one more",
       stray14 + times(10, "z"),
       QStringLiteral("z"),
       {}},
      {"unmapped pair counts two bytes", "\x85\x40" + times(21, "a"), QStringLiteral("b"),
       "\x85\x40" + times(21, "a") + "b"},
      {"23 bytes and a cut lead byte, a character code page 932 lacks",
       ascii23 + "\x82",
       QStringLiteral("é"),
       {}},
      {"23 half-width kana, a double-byte character", times(23, "\xB1"), QStringLiteral("あ"), {}},
      {"cut lead byte, a letter that would pair with it", "ab\x82", QStringLiteral("C"), {}},
      {"cut lead byte, a space", "ab\x82", QStringLiteral(" "), "ab\x82 "},
      {"a typed replacement character", "ab", QString(QChar::ReplacementCharacter), {}},
      {"hangul", "ab", QStringLiteral("한"), {}},
      {"wave dash of a Linux input method", "ab", QString::fromUtf16(u"\u301C"), "ab\x81\x60"},
  };
  const char* const ways[] = {"keys", "paste", "input method", "accessibility", "setText"};
  // Three boxes, five ways and thirteen cases give 195 rows.
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    for (int way = 0; way < 5; ++way) {
      for (const Case& c : cases)
        QTest::addRow("%d %s: %s", id, ways[way], c.name)
            << id << way << c.before << c.added << c.after;
    }
  }
}

void TestNameBoxes::everyWayKeepsTheLimit() {
  QFETCH(int, id);
  QFETCH(int, way);
  QFETCH(QByteArray, before);
  QFETCH(QString, added);
  QFETCH(QByteArray, after);
  ShiftJisLineEdit* name = box(id);
  name->setBytes(before);
  // Makes sure the starting bytes were stored whole, so that a refusal below is measured against
  // the intended state.
  QCOMPARE(name->bytes(), before);
  const QString shown = name->text();

  add(name, Way(way), added);
  // An empty `after` can stand for a refusal because no row expects an empty box.
  if (after.isEmpty()) {
    QCOMPARE(name->text(), shown);
    // The bytes are compared too, because different invalid bytes show as the same U+FFFD and the
    // text alone could hide a change.
    QCOMPARE(name->bytes(), before);
  } else {
    QCOMPARE(name->bytes(), after);
  }
}

// The test starts from FF 85 40 FD, shown as three characters, and the cursor counts characters.
// Backspace at 1 takes FF, Delete at 1 takes both bytes of 85 40, and Backspace at 3 takes FD.
void TestNameBoxes::deletingAnInvalidByteRemovesThatByte_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<QByteArray>("after");
  // An invalid byte, an unmapped pair, an invalid byte: all three show as U+FFFD.
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    const QByteArray tag = QByteArray::number(id);
    QTest::newRow(tag + " backspace after the first")
        << id << int(Qt::Key_Backspace) << 1 << QByteArray("\x85\x40\xFD");
    QTest::newRow(tag + " delete before the second")
        << id << int(Qt::Key_Delete) << 1 << QByteArray("\xFF\xFD");
    QTest::newRow(tag + " backspace at the end")
        << id << int(Qt::Key_Backspace) << 3 << QByteArray("\xFF\x85\x40");
  }
}

void TestNameBoxes::deletingAnInvalidByteRemovesThatByte() {
  QFETCH(int, id);
  QFETCH(int, key);
  QFETCH(int, cursor);
  QFETCH(QByteArray, after);
  ShiftJisLineEdit* name = box(id);
  name->setBytes("\xFF\x85\x40\xFD");
  QCOMPARE(name->text().size(), 3);
  name->setFocus();
  name->setCursorPosition(cursor);
  QTest::keyClick(name, Qt::Key(key));
  QCOMPARE(name->bytes(), after);
}

void TestNameBoxes::longerBytesAreCutAfterAWholeCharacter() {
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    // 23 + 2 is 25 bytes; a plain cut at 24 would leave the lead byte 82 alone at the end, so 23
    // remain. Unlike added text, bytes that are too long are cut and not refused.
    box(id)->setBytes(times(23, "a") + "\x82\xA0");
    QCOMPARE(box(id)->bytes(), times(23, "a"));
  }
}

void TestNameBoxes::unstorableCharactersAreLeftOut_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<int>("way");
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("added");
  QTest::addColumn<QByteArray>("after");
  QTest::addColumn<QString>("named");  // the characters the message names; empty: none

  struct Case {
    const char* name;
    QByteArray before;
    QString added;
    QByteArray after;
    QString named;
  };
  const QString flag = QString::fromUtf16(u"\U0001F38C");
  // Characters are left out first and the length is judged afterwards: 22 letters with the emoji
  // and "bc" added end as 24 bytes, 23 letters would need 25. A character dropped twice is named
  // once. For an emoji alone `after` equals `before`, as the empty value is kept for a refusal.
  const Case cases[] = {
      {"an emoji between letters", "ab", "x" + flag + "y", "abxy", flag},
      {"an emoji alone", "ab", flag, "ab", flag},
      {"two kinds, one of them twice", "ab", flag + QStringLiteral("한") + flag + "c", "abc",
       flag + QStringLiteral("한")},
      {"a character of the first plane", "ab", QStringLiteral("한c"), "abc", QStringLiteral("한")},
      {"invalid bytes already there are kept",
       "\xFF"
       "a",
       flag + "b",
       "\xFF"
       "ab",
       flag},
      {"what is left fits the field", times(22, "a"), flag + "bc", times(22, "a") + "bc", flag},
      // Still more than the field takes: refused whole, as a long name is.
      {"what is left is too long", times(23, "a"), flag + "bc", {}, {}},
  };
  const char* const ways[] = {"keys", "paste", "input method", "accessibility", "setText"};
  for (int id : {Form::ForceName, Form::TemplateName, Form::UnitName}) {
    for (int way = 0; way < 5; ++way) {
      for (const Case& c : cases) {
        // Keys come one UTF-16 unit at a time here, which no keyboard sends
        // for a character beyond the first plane.
        if (Way(way) == Way::Keys && c.added.contains(flag)) continue;
        QTest::addRow("%d %s: %s", id, ways[way], c.name)
            << id << way << c.before << c.added << c.after << c.named;
      }
    }
  }
}

void TestNameBoxes::unstorableCharactersAreLeftOut() {
  QFETCH(int, id);
  QFETCH(int, way);
  QFETCH(QByteArray, before);
  QFETCH(QString, added);
  QFETCH(QByteArray, after);
  QFETCH(QString, named);
  ShiftJisLineEdit* name = box(id);
  name->setBytes(before);
  // Created after setBytes, so it records the signals of the added text alone.
  QSignalSpy told(name, &ShiftJisLineEdit::charactersDropped);

  add(name, Way(way), added);
  QCOMPARE(name->bytes(), after.isEmpty() ? before : after);
  QCOMPARE(name->text(), ShiftJis::decode(name->bytes()));
  if (named.isEmpty()) {
    QCOMPARE(told.size(), 0);
    return;
  }
  const QString text = Messages::unstorableCharacters(named);
  QVERIFY(!told.isEmpty());
  // One addition may raise the signal more than once; each time it has to carry the same message.
  for (const QList<QVariant>& call : told) QCOMPARE(call.at(0).toString(), text);
  // Picks the first named character: the emoji is two UTF-16 units, the hangul one. With both
  // kinds named, three units, the left two are the emoji.
  QVERIFY2(
      text.contains(QStringLiteral("「%1」").arg(named.left(named.size() > 2 ? 2 : named.size()))),
      qPrintable(text));
  // Besides the signal, the message must show as the tooltip and stand in the view's Announcement.
  QCOMPARE(QToolTip::text(), text);
  QCOMPARE(m_view->findChild<Announcement*>()->text(), text);
}

QTEST_MAIN(TestNameBoxes)
#include "test_nameboxes.moc"
