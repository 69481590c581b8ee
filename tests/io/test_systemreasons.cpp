// The reasons the file seam gives: the common failures in Japanese, made
// for real where this machine can make them, and the system's own text
// kept for the rest.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "io/FileSystem.h"
#include "io/IoTexts.h"
#include "io/SystemReasons.h"
#include "support/Fixtures.h"

// Qt Test runs a slot once per row filled in by the slot of the same name ending in _data. The
// first pair hands codes straight to the mapping; the second provokes failures through the
// platform's FileSystem and compares the reason reported.
class TestSystemReasons : public QObject {
  Q_OBJECT

 private slots:
  void commonCodesInJapanese_data();
  void commonCodesInJapanese();
  void failuresMadeForReal_data();
  void failuresMadeForReal();
};

void TestSystemReasons::commonCodesInJapanese_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("reason");
  QTest::newRow("no space") << ENOSPC << IoTexts::noSpace();
  QTest::newRow("access denied") << EACCES << IoTexts::accessDenied();
  QTest::newRow("not permitted") << EPERM << IoTexts::accessDenied();
  QTest::newRow("read-only") << EROFS << IoTexts::readOnly();
  QTest::newRow("not a folder") << ENOTDIR << IoTexts::notAFolder();
  QTest::newRow("name too long") << ENAMETOOLONG << IoTexts::nameTooLong();
  QTest::newRow("busy") << EBUSY << IoTexts::inUse();
  QTest::newRow("missing") << ENOENT << IoTexts::missing();
  // Anything else keeps the system's words.
  QTest::newRow("input/output error") << EIO << QString::fromLocal8Bit(std::strerror(EIO));
}

void TestSystemReasons::commonCodesInJapanese() {
  QFETCH(int, code);
  QFETCH(QString, reason);
  QCOMPARE(SystemReasons::fromErrno(code), reason);
#ifndef Q_OS_WIN
  // A file that failed with that code says the same (Windows' files give
  // its own codes).
  struct Failed : QFile {
    // setErrorString is protected in QIODevice, hence the derived struct. The file is never
    // opened; the system's message for the code is all it is given.
    explicit Failed(int code) { setErrorString(qt_error_string(code)); }
  } failed(code);
  QCOMPARE(SystemReasons::fromFile(failed), reason);
#endif
}

void TestSystemReasons::failuresMadeForReal_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("reason");
  QTest::newRow("open through a file") << "through-file" << IoTexts::notAFolder();
  QTest::newRow("open nothing") << "missing" << IoTexts::missing();
#ifdef Q_OS_LINUX
  QTest::newRow("open a name past 255 bytes") << "long-name" << IoTexts::nameTooLong();
  // /dev/full can be opened but fails writes with ENOSPC, so no disk has to be filled.
  QTest::newRow("write a full disk") << "full" << IoTexts::noSpace();
  // Linux refuses to open a running program for writing with ETXTBSY, not EBUSY; both are expected
  // to give the same text.
  QTest::newRow("write a running program") << "running" << IoTexts::inUse();
  QTest::newRow("write a folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
#endif
}

void TestSystemReasons::failuresMadeForReal() {
  QFETCH(QString, how);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  FileSystem& fs = FileSystem::platform();
  const QString file = dir.filePath(QStringLiteral("a.prm"));
  Fixtures::writeFile(file, "abc");
  QString got;
  if (how == "through-file" || how == "long-name" || how == "missing") {
    // a.prm is a regular file, so a path going on below it fails with ENOTDIR. The long name has
    // 300 letters, and none.prm is never created.
    const QString path = how == "through-file" ? file + QStringLiteral("/b.prm")
                         : how == "long-name"  ? dir.filePath(QString(300, QLatin1Char('n')))
                                               : dir.filePath(QStringLiteral("none.prm"));
    QByteArray bytes;
    QCOMPARE(readFileHead(fs, path, 3, bytes, got), ReadResult::CannotOpen);
  } else {
    const QString path = how == "full"      ? QStringLiteral("/dev/full")
                         : how == "running" ? QCoreApplication::applicationFilePath()
                                            : dir.path();
    QFile target(path);
    // The folder and the running program are expected to fail at the open, which fills got.
    // /dev/full opens, and three bytes may wait in QFile's buffer, so the error can come from
    // write or only from flush. A failed write skips the flush, so its reason stays in got.
    if (fs.open(target, QIODevice::WriteOnly | QIODevice::Append, got))
      QVERIFY(!fs.write(target, "abc", 3, got) || !fs.flush(target, got));
  }
  QCOMPARE(got, reason);
}

QTEST_GUILESS_MAIN(TestSystemReasons)
#include "test_systemreasons.moc"
