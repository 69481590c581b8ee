// The corps-name preview of the file dialog: what it reads from a file's
// header, and that it reads nothing from what is not a regular file.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "corps/ForcePreview.h"
#include "support/FaultyFileSystem.h"
#include "support/Fixtures.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TestForcePreview : public QObject {
  Q_OBJECT

 private slots:
  void readsTheName_data();
  void readsTheName();
  void nothingFromWhatIsNotAFile_data();
  void nothingFromWhatIsNotAFile();
  void nothingWhenReadingFails_data();
  void nothingWhenReadingFails();

 private:
  // Shared by the tests of the class, so files left by one are still there for the next; each
  // writes the files it depends on.
  QTemporaryDir m_dir;
};

void TestForcePreview::readsTheName_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QByteArray>("expected");

  // Filler without a NUL for the bytes before the name, so a reader that starts too early returns
  // these bytes instead of the name.
  const QByteArray lead(16, '\x01');
  const QByteArray full24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
  QTest::newRow("corps file") << Fixtures::force({}, "Corps").bytes() << QByteArray("Corps");
  // The 25th character has no room in the field and must be dropped.
  QTest::newRow("name of 24 bytes") << Fixtures::force({}, full24 + "Y").bytes() << full24;
  QTest::newRow("any file: bytes 16 to 39 up to NUL")
      << lead + QByteArray("Hello", 5) + QByteArray(1, '\0') + "rest of the file"
      << QByteArray("Hello");
  QTest::newRow("any file: no NUL before byte 40") << lead + full24 + "more text" << full24;
  // The file ends one byte before the field does: 16 + 23 = 39. What is there still counts as the
  // name.
  QTest::newRow("39 bytes") << lead + full24.left(23) << full24.left(23);
  QTest::newRow("17 bytes") << lead + "Z" << QByteArray("Z");
  // The file ends exactly where the name would begin, so there is nothing to show.
  QTest::newRow("16 bytes") << lead << QByteArray();
  QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestForcePreview::readsTheName() {
  QFETCH(QByteArray, content);
  QFETCH(QByteArray, expected);
  const QString path = m_dir.filePath(QStringLiteral("file.prm"));
  Fixtures::writeFile(path, content);
  QCOMPARE(readForceNamePreview(FileSystem::platform(), path), expected);
}

void TestForcePreview::nothingFromWhatIsNotAFile_data() {
  QTest::addColumn<QString>("path");
  const QString file = m_dir.filePath(QStringLiteral("corps.prm"));
  Fixtures::writeFile(file, Fixtures::force({}, "Corps").bytes());
  QDir(m_dir.path()).mkdir(QStringLiteral("folder.prm"));
  QTest::newRow("empty path") << QString();
  QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.prm"));
  QTest::newRow("folder") << m_dir.filePath(QStringLiteral("folder.prm"));
  // Uses a regular file as if it were a folder, so the path cannot be resolved.
  QTest::newRow("through a file") << file + QStringLiteral("/x.prm");
#ifdef Q_OS_UNIX
  // Opening a named pipe for reading would block until a writer comes.
  const QString pipe = m_dir.filePath(QStringLiteral("pipe.prm"));
  // mkfifo fails if the path already exists.
  QFile::remove(pipe);
  QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QTest::newRow("named pipe") << pipe;
#endif
}

void TestForcePreview::nothingFromWhatIsNotAFile() {
  QFETCH(QString, path);
  QCOMPARE(readForceNamePreview(FileSystem::platform(), path), QByteArray());
}

void TestForcePreview::nothingWhenReadingFails_data() {
  QTest::addColumn<int>("op");
  QTest::newRow("open") << int(FaultyFileSystem::Op::Open);
  QTest::newRow("read") << int(FaultyFileSystem::Op::Read);
}

void TestForcePreview::nothingWhenReadingFails() {
  QFETCH(int, op);
  const QString path = m_dir.filePath(QStringLiteral("corps.prm"));
  Fixtures::writeFile(path, Fixtures::force({}, "Corps").bytes());
  FaultyFileSystem fs;
  // Proves that file and path are good, so the empty result below can come only from the injected
  // fault.
  QCOMPARE(readForceNamePreview(fs, path), QByteArray("Corps"));
  fs.reset();
  fs.failAt(FaultyFileSystem::Op(op), 0);
  QCOMPARE(readForceNamePreview(fs, path), QByteArray());
  // Without this check the test would also pass if the chosen operation had never been reached.
  QVERIFY(fs.failed());
}

QTEST_GUILESS_MAIN(TestForcePreview)
#include "test_forcepreview.moc"
