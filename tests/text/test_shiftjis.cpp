/*
 * Tests the Shift-JIS conversion in both directions, the byte count, the cut to a width and the
 * editing of a field whose bytes may be invalid. Most tests come in pairs: the function ending in
 * _data fills a table, and Qt Test runs its partner once for each row. Single rows pin down chosen
 * cases, while the last test hashes the result of every short sequence, so that a change to any
 * one mapping shows.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include "text/ShiftJis.h"
#include "text/ShiftJisField.h"

// Qt Test finds the tests through the private slots, so a new test must be declared here to run,
// and a data function must carry its test's name plus _data.
class TestShiftJis : public QObject {
  Q_OBJECT

 private slots:
  void decodes_data();
  void decodes();
  void duplicatePairsDecodeAlike();
  void encodes_data();
  void encodes();
  void refusesWhatCodePage932CannotHold_data();
  void refusesWhatCodePage932CannotHold();
  void countsBytes_data();
  void countsBytes();
  void cutsAfterAWholeCharacter_data();
  void cutsAfterAWholeCharacter();
  void editsAField_data();
  void editsAField();
  void levelsWhereTheSystemTablesDiffer_data();
  void levelsWhereTheSystemTablesDiffer();
  void everySequenceAsOnEveryPlatform();
};

namespace {

// The digest of allSequences() as the Linux and Windows builds give it.
// A change here is a change of the table the program reads and writes.
const QByteArray kTableDigest = "9837ee3475af8e9104c2452fa07ec02545347fffcfbec6fcb40455114678bdf4";

// One line a sequence: every one- and two-byte sequence decoded, every
// code point of the Basic Multilingual Plane encoded ("-": refused).
QByteArray allSequences() {
  // The digest depends on the order and form of the lines as well as on the mappings. There are
  // 256 lines for single bytes, 65536 for pairs and 65536 for code points.
  QByteArray table;
  const auto line = [&](const QByteArray& from, const QByteArray& to) {
    table += from.toHex() + ' ' + to.toHex() + '\n';
  };
  for (int b = 0; b < 0x100; ++b) {
    const QByteArray bytes(1, char(b));
    line(bytes, ShiftJis::decode(bytes).toUtf8());
  }
  // Takes in pairs whose first byte is no lead byte, which covers how two separate characters in a
  // row decode. The high byte is put first explicitly: 0x82A0 gives 0x82, then 0xA0, whatever the
  // byte order of the machine.
  for (int pair = 0; pair < 0x10000; ++pair) {
    const QByteArray bytes{char(pair >> 8), char(pair & 0xFF)};
    line(bytes, ShiftJis::decode(bytes).toUtf8());
  }
  // The range includes the surrogates 0xD800 to 0xDFFF, each encoded alone, without its partner.
  for (int code = 0; code < 0x10000; ++code) {
    const auto bytes = ShiftJis::encode(QString(QChar(char16_t(code))));
    table += QByteArray::number(code, 16) + ' ' + (bytes ? bytes->toHex() : "-") + '\n';
  }
  return table;
}

}  // namespace

void TestShiftJis::decodes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("Tank 7") << QStringLiteral("Tank 7");
  QTest::newRow("0x5C is a backslash") << QByteArray("a\\b") << QStringLiteral("a\\b");
  QTest::newRow("0x7E is a tilde") << QByteArray("a~b") << QStringLiteral("a~b");
  QTest::newRow("halfwidth katakana")
      << QByteArray("\xCC\xA7\xB2\xD9") << QString::fromUtf16(u"\uFF8C\uFF67\uFF72\uFF99");
  QTest::newRow("hiragana") << QByteArray("\x82\xA0\x82\xA2") << QStringLiteral("あい");
  // Code page 932 reads this pair as U+FF5E, not as the wave dash U+301C. Encoding accepts both,
  // so a typed U+301C comes back as U+FF5E.
  QTest::newRow("wave dash row") << QByteArray("\x81\x60") << QString::fromUtf16(u"\uFF5E");
  QTest::newRow("NEC row") << QByteArray("\x87\x40") << QStringLiteral("①");
  QTest::newRow("IBM row") << QByteArray("\xFA\x40") << QStringLiteral("ⅰ");
  QTest::newRow("user area") << QByteArray("\xF0\x40") << QString::fromUtf16(u"\uE000");
  QTest::newRow("cut lead byte at the end") << QByteArray("A\x82") << QStringLiteral("A\uFFFD");
  // A space cannot be a trail byte, so the lead byte alone becomes U+FFFD and the space is decoded
  // as itself.
  QTest::newRow("lead byte before a non-trail byte")
      << QByteArray("\x82 B") << QStringLiteral("\uFFFD B");
  // 0x40 can be a trail byte, so both bytes are used up and give a single U+FFFD, unlike the row
  // above, where only the lead byte is.
  QTest::newRow("unmapped pair") << QByteArray("\x85\x40x") << QStringLiteral("\uFFFDx");
  QTest::newRow("byte that is no character") << QByteArray("\xFDz") << QStringLiteral("\uFFFDz");
  QTest::newRow("empty") << QByteArray() << QString();
}

void TestShiftJis::decodes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(ShiftJis::decode(bytes), text);
}

void TestShiftJis::duplicatePairsDecodeAlike() {
  // These pairs share one character, so only the bytes tell them apart.
  const QList<QPair<QByteArray, QByteArray>> pairs = {{"\xED\x40", "\xFA\x5C"},
                                                      {"\x87\x90", "\x81\xE0"},
                                                      {"\xFA\x54", "\x81\xCA"},
                                                      {"\xFA\x58", "\x87\x8A"},
                                                      {"\xFA\x4A", "\x87\x54"}};
  for (const auto& [a, b] : pairs) {
    const QString text = ShiftJis::decode(a);
    // Two unmapped pairs would both decode to U+FFFD and pass the comparison below, so that case
    // is ruled out first.
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    QCOMPARE(ShiftJis::decode(b), text);
  }
}

void TestShiftJis::encodes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ascii with backslash and tilde") << QStringLiteral("a\\~") << QByteArray("a\\~");
  QTest::newRow("halfwidth katakana")
      << QString::fromUtf16(u"\uFF8C\uFF67") << QByteArray("\xCC\xA7");
  QTest::newRow("kanji") << QStringLiteral("軍団") << QByteArray("\x8C\x52\x92\x63");
  QTest::newRow("NEC row") << QStringLiteral("①") << QByteArray("\x87\x40");
  QTest::newRow("IBM row") << QStringLiteral("ⅰ") << QByteArray("\xFA\x40");
  // What Linux input methods type, mapped to the code page 932 twins.
  QTest::newRow("wave dash") << QString::fromUtf16(u"\u301C") << QByteArray("\x81\x60");
  QTest::newRow("minus sign") << QString::fromUtf16(u"\u2212") << QByteArray("\x81\x7C");
  QTest::newRow("double vertical line") << QString::fromUtf16(u"\u2016") << QByteArray("\x81\x61");
  QTest::newRow("em dash") << QString::fromUtf16(u"\u2014") << QByteArray("\x81\x5C");
  QTest::newRow("cent") << QString::fromUtf16(u"\u00A2") << QByteArray("\x81\x91");
  QTest::newRow("pound") << QString::fromUtf16(u"\u00A3") << QByteArray("\x81\x92");
  // The pair 0x81 0xCA also stands among the duplicates above, beside 0xFA 0x54; encoding has to
  // settle on this one.
  QTest::newRow("not sign") << QString::fromUtf16(u"\u00AC") << QByteArray("\x81\xCA");
  // Empty text is a success with no bytes, not a refusal.
  QTest::newRow("empty") << QString() << QByteArray();
}

void TestShiftJis::encodes() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  const auto encoded = ShiftJis::encode(text);
  // Must come before the comparison, which reads the value out of the optional.
  QVERIFY(encoded.has_value());
  QCOMPARE(*encoded, bytes);
}

void TestShiftJis::refusesWhatCodePage932CannotHold_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("hangul") << QStringLiteral("한");
  // Lies outside the Basic Multilingual Plane, so it reaches the encoder as two UTF-16 units.
  QTest::newRow("emoji") << QString::fromUtf16(u"\U0001F600");
  // Decoding gives U+FFFD for many different bytes, so there is no one sequence to write back for
  // it.
  QTest::newRow("replacement character") << QString(QChar::ReplacementCharacter);
  // Byte 0x5C decodes to a backslash, so the yen sign cannot claim it.
  QTest::newRow("yen sign has no byte of its own") << QStringLiteral("a\u00A5");
  // One bad character refuses the whole text; the good part before it is not returned.
  QTest::newRow("refused character after good ones") << QStringLiteral("部隊\u00E9");
}

void TestShiftJis::refusesWhatCodePage932CannotHold() {
  QFETCH(QString, text);
  QVERIFY(!ShiftJis::encode(text).has_value());
  // The count has to agree with encode() on what is refused. It says so with -1, since 0 is the
  // right count for empty text.
  QCOMPARE(ShiftJis::byteLength(text), -1);
}

void TestShiftJis::countsBytes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("bytes");
  QTest::newRow("empty") << QString() << 0;
  QTest::newRow("ascii") << QStringLiteral("abc") << 3;
  QTest::newRow("halfwidth katakana is one byte") << QStringLiteral("ｱｲ") << 2;
  QTest::newRow("kanji is two") << QStringLiteral("名も無き最強兵団") << 16;
  // One byte for A, two for the kanji and one for the halfwidth kana make 4.
  QTest::newRow("mixed") << QStringLiteral("A隊ｱ") << 4;
}

void TestShiftJis::countsBytes() {
  QFETCH(QString, text);
  QFETCH(int, bytes);
  // QCOMPARE wants the same type on both sides, hence the cast.
  QCOMPARE(ShiftJis::byteLength(text), qsizetype(bytes));
}

void TestShiftJis::cutsAfterAWholeCharacter_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("width");
  QTest::addColumn<QByteArray>("cut");
  QTest::newRow("fits") << QByteArray("abc") << 24 << QByteArray("abc");
  QTest::newRow("single bytes") << QByteArray("abcdef") << 4 << QByteArray("abcd");
  // The pair would end at byte 4, past the width of 3, so it is dropped whole and the result is
  // one byte shorter than the width.
  QTest::newRow("before a pair") << QByteArray("ab\x82\xA0") << 3 << QByteArray("ab");
  QTest::newRow("after a pair") << QByteArray("\x82\xA0\x82\xA2") << 3 << QByteArray("\x82\xA0");
  // The space after 0x82 is no trail byte, so the lead byte counts as one character and ends
  // exactly at width 3.
  QTest::newRow("a lone lead byte is one character")
      << QByteArray("ab\x82 c") << 3 << QByteArray("ab\x82");
  // Although it decodes to U+FFFD, the pair is kept together: 1 + 2 bytes exceed the width of 2,
  // so only the letter stays.
  QTest::newRow("an unmapped pair is one character")
      << QByteArray("a\x85\x40") << 2 << QByteArray("a");
  QTest::newRow("invalid single bytes")
      << QByteArray("\xFF\xFD\xFE") << 2 << QByteArray("\xFF\xFD");
  QTest::newRow("empty") << QByteArray() << 24 << QByteArray();
}

void TestShiftJis::cutsAfterAWholeCharacter() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, width);
  QFETCH(QByteArray, cut);
  QCOMPARE(ShiftJis::cutToWidth(bytes, width).toByteArray(), cut);
}

// Each row gives the bytes of a field, its text after one edit, the cursor's place in that text
// after the edit, and the byte limit.
void TestShiftJis::editsAField_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("width");
  QTest::addColumn<QByteArray>("bytes");  // empty with a non-empty `after`: refused
  const QString fffd(QChar::ReplacementCharacter);
  // Encoding the text afresh could not give these bytes: U+7E8A has two pairs, and U+FFFD is
  // refused. They have to be carried over from the old field.
  QTest::newRow("untouched bytes come back")
      << QByteArray("\xED\x40\xFF") << QStringLiteral("\u7E8A") + fffd << 2 << 24
      << QByteArray("\xED\x40\xFF");
  // Cursor 2 stands just after the typed character, so the U+FFFD before it belongs to 0xFF and
  // the one after the cursor to 0xFE.
  QTest::newRow("typing between invalid bytes keeps them")
      << QByteArray("\xFF\xFE") << fffd + QStringLiteral("ア") + fffd << 2 << 24
      << QByteArray("\xFF\x83\x41\xFE");
  // 0xFF and the pair 0x85 0x40 both show as U+FFFD, so the text alone cannot tell which one went.
  // With the cursor at 0 the remaining one lies after it and is the pair; in the next row, with
  // the cursor at 1, it lies before it and is 0xFF.
  QTest::newRow("deleting the first of two alike removes that one")
      << QByteArray("\xFF\x85\x40") << fffd << 0 << 24 << QByteArray("\x85\x40");
  QTest::newRow("deleting the second of two alike removes that one")
      << QByteArray("\xFF\x85\x40") << fffd << 1 << 24 << QByteArray("\xFF");
  QTest::newRow("replacing everything")
      << QByteArray("\xFF") << QStringLiteral("軍") << 1 << 24 << QByteArray("\x8C\x52");
  QTest::newRow("emptied") << QByteArray("\xFF") << QString() << 0 << 24 << QByteArray();
  QTest::newRow("exactly the width")
      << QByteArray("abc") << QStringLiteral("abcあ") << 4 << 5 << QByteArray("abc\x82\xA0");
  // Four bytes plus a two-byte character make 6, over the limit of 5. The edit is refused, not cut
  // short.
  QTest::newRow("over the width") << QByteArray("abcd") << QStringLiteral("abcdあ") << 5 << 5
                                  << QByteArray();
  // The literal is split because the letter a is a hex digit and would otherwise be read as part
  // of the last escape.
  QTest::newRow("invalid bytes count one each")
      << QByteArray("\xFF\xFF\xFF\xFF") << fffd.repeated(4) + QStringLiteral("a") << 5 << 5
      << QByteArray(
             "\xFF\xFF\xFF\xFF"
             "a");
  // The old field accounts for only one of the two characters, so the other has no bytes to stand
  // for it.
  QTest::newRow("a replacement character typed is refused")
      << QByteArray("\xFF") << fffd + fffd << 2 << 24 << QByteArray();
  QTest::newRow("a character code page 932 lacks")
      << QByteArray("a\x82") << QStringLiteral("a") + fffd + QStringLiteral("é") << 3 << 24
      << QByteArray();
  // The letter A is 0x41, a valid trail byte. Written after 0x82 it would form a pair, and the
  // field would read back as different text.
  QTest::newRow("a lone lead byte would take the typed letter as its trail byte")
      << QByteArray("a\x82") << QStringLiteral("a") + fffd + QStringLiteral("A") << 3 << 24
      << QByteArray();
  // The same clash arises without typing: once the space is gone, 0x82 stands directly before
  // 0x41.
  QTest::newRow("deleting brings a lone lead byte to a trail byte")
      << QByteArray("\x82 A") << fffd + QStringLiteral("A") << 1 << 24 << QByteArray();
  QTest::newRow("typed forms of Linux input methods")
      << QByteArray("a") << QStringLiteral("a\u301C") << 2 << 24 << QByteArray("a\x81\x60");
}

void TestShiftJis::editsAField() {
  QFETCH(QByteArray, before);
  QFETCH(QString, after);
  QFETCH(int, cursor);
  QFETCH(int, width);
  QFETCH(QByteArray, bytes);
  const auto edited = ShiftJis::editedField(before, after, cursor, width);
  // Only the row that empties the field expects a success with no bytes.
  if (bytes.isEmpty() && !after.isEmpty()) {
    QVERIFY(!edited.has_value());
  } else {
    QVERIFY(edited.has_value());
    QCOMPARE(*edited, bytes);
  }
}

void TestShiftJis::levelsWhereTheSystemTablesDiffer_data() {
  // The systems' tables for code page 932 differ at these places; the
  // program gives one answer on every platform.
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("encodes");
  const QString fffd(QChar::ReplacementCharacter);
  QTest::newRow("0x1A") << QByteArray("\x1A") << QStringLiteral("\u001A") << true;
  QTest::newRow("0x1C") << QByteArray("\x1C") << QStringLiteral("\u001C") << true;
  QTest::newRow("0x7F") << QByteArray("\x7F") << QStringLiteral("\u007F") << true;
  // From here on the bytes decode to U+FFFD, which cannot be encoded again, so these rows check
  // decoding only.
  QTest::newRow("0x80") << QByteArray("\x80") << fffd << false;
  QTest::newRow("0xA0") << QByteArray("\xA0") << fffd << false;
  QTest::newRow("0xFD") << QByteArray("\xFD") << fffd << false;
  QTest::newRow("0xFE") << QByteArray("\xFE") << fffd << false;
  QTest::newRow("0xFF") << QByteArray("\xFF") << fffd << false;
}

void TestShiftJis::levelsWhereTheSystemTablesDiffer() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QFETCH(bool, encodes);
  QCOMPARE(ShiftJis::decode(bytes), text);
  // Comparing optionals makes a refusal fail here as well as wrong bytes.
  if (encodes) QCOMPARE(ShiftJis::encode(text), std::optional<QByteArray>(bytes));
  // What some tables map these bytes to, or map one way only.
  for (const char16_t code : {u'\u0080', u'\uF8F0', u'\uF8F1', u'\uF8F2', u'\uF8F3', u'\uF86F'})
    QVERIFY2(!ShiftJis::encode(QString(QChar(code))), qPrintable(QString::number(code, 16)));
}

void TestShiftJis::everySequenceAsOnEveryPlatform() {
  const QByteArray table = allSequences();
  const QByteArray digest = QCryptographicHash::hash(table, QCryptographicHash::Sha256).toHex();
  // A digest cannot show which mapping changed, so the table is saved for a line-by-line
  // comparison. This has to happen before QCOMPARE, which leaves the function when it fails.
  if (digest != kTableDigest) {
    // The whole table, to compare with the other platform's.
    QFile out(QDir::temp().filePath(QStringLiteral("trevok-codepage932-table.txt")));
    if (out.open(QIODevice::WriteOnly)) out.write(table);
    qWarning("table written to %s", qPrintable(out.fileName()));
  }
  QCOMPARE(digest, kTableDigest);
}

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestShiftJis)
#include "test_shiftjis.moc"
