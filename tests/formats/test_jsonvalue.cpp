// The JSON value as read and written: numbers kept exactly while whole,
// key order and text kept through a read and a write.
#include <QTest>

#include "formats/JsonReader.h"

// Each case here is a round trip between JSON text and JsonValue. The number rows parse one
// number, ask whether it is a whole 64-bit integer and then check how it is written back. The text
// rows must come back character for character, which pins key order and escaping. The last test
// goes the other way, from a value built in code through text and back.
class TestJsonValue : public QObject {
  Q_OBJECT

 private slots:
  void numbers_data();
  void numbers();
  void readThenWritten_data();
  void readThenWritten();
  void writtenThenRead();
};

void TestJsonValue::numbers_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("whole");
  QTest::addColumn<qint64>("integer");
  QTest::addColumn<QString>("written");
  QTest::newRow("small") << QByteArray("255") << true << qint64(255) << QStringLiteral("255");
  // The sign of a zero is not kept: "-0" is read as the integer 0 and written as "0".
  QTest::newRow("minus zero") << QByteArray("-0") << true << qint64(0) << QStringLiteral("0");
  QTest::newRow("exponent") << QByteArray("1e2") << true << qint64(100) << QStringLiteral("100");
  QTest::newRow("whole with a fraction")
      << QByteArray("7.0") << true << qint64(7) << QStringLiteral("7");
  // The integer column of a row that is not whole is only a filler, which numbers() does not
  // compare.
  QTest::newRow("fraction") << QByteArray("1.5") << false << qint64(0) << QStringLiteral("1.5");
  // Past 2^53 a double loses the last digit.
  QTest::newRow("above 2^53") << QByteArray("12345678901234567") << true
                              << qint64(12345678901234567) << QStringLiteral("12345678901234567");
  QTest::newRow("64-bit maximum") << QByteArray("9223372036854775807") << true
                                  << std::numeric_limits<qint64>::max()
                                  << QStringLiteral("9223372036854775807");
  QTest::newRow("64-bit minimum") << QByteArray("-9223372036854775808") << true
                                  << std::numeric_limits<qint64>::min()
                                  << QStringLiteral("-9223372036854775808");
  // One above the 64-bit maximum there is no integer, so the number is held as a double and
  // written with the fewest digits that identify it, ending in 6000 instead of 5808.
  QTest::newRow("past 64 bits") << QByteArray("9223372036854775808") << false << qint64(0)
                                << QStringLiteral("9223372036854776000");
}

void TestJsonValue::numbers() {
  QFETCH(QByteArray, text);
  QFETCH(bool, whole);
  QFETCH(qint64, integer);
  QFETCH(QString, written);
  const JsonReadResult read = readJson(text);
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  QVERIFY(read.value.isNumber());
  QCOMPARE(read.value.toInteger().has_value(), whole);
  // toInteger() is empty for a number that is not whole, so it is dereferenced only for whole
  // rows.
  if (whole) QCOMPARE(*read.value.toInteger(), integer);
  QCOMPARE(read.value.toLine(), written + QLatin1Char('\n'));
}

void TestJsonValue::readThenWritten_data() {
  QTest::addColumn<QByteArray>("text");
  // The keys are out of alphabetical order at both levels, so a container that sorts its keys
  // would fail here.
  QTest::newRow("keys in the order written")
      << QByteArray(R"({"b":1,"a":[1,2],"c":{"z":null,"y":true}})");
  QTest::newRow("escapes") << QByteArray(R"(["a\"b\\c\n\t\u0001","名前"])");
  QTest::newRow("empty containers") << QByteArray(R"({"a":[],"b":{}})");
}

void TestJsonValue::readThenWritten() {
  QFETCH(QByteArray, text);
  const JsonReadResult read = readJson(text);
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  // The texts can be compared directly because the rows are already in the compact form of
  // toLine(): no spaces, and one newline at the end.
  QCOMPARE(read.value.toLine(), QString::fromUtf8(text) + QLatin1Char('\n'));
}

void TestJsonValue::writtenThenRead() {
  JsonValue built = JsonValue::object();
  built.insert(QStringLiteral("size"), std::numeric_limits<std::int64_t>::max())
      .insert(QStringLiteral("list"), JsonValue::array().append(1).append(JsonValue()))
      .insert(QStringLiteral("name"), QStringLiteral("軍団"));
  const JsonReadResult read = readJson(built.toText().toUtf8());
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  QCOMPARE(read.value.toText(), built.toText());
  // Equal texts would not show a number damaged before the first write, so it is also checked
  // against the original.
  QCOMPARE(*read.value.value(QLatin1String("size")).toInteger(),
           std::numeric_limits<std::int64_t>::max());
}

QTEST_GUILESS_MAIN(TestJsonValue)
#include "test_jsonvalue.moc"
