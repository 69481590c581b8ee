// What the file seam says stands at a path, on the file systems of Unix:
// each kind made for real, asked with links followed and without.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "io/FileSystem.h"
#include "support/Fixtures.h"

Q_DECLARE_METATYPE(FileSystem::Kind)

namespace {

using Kind = FileSystem::Kind;

// A socket bound at `path`; its node stays when the socket is closed.
bool makeSocket(const QByteArray& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (size_t(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Makes what `what` names at `path`; false when this machine cannot.
bool make(const QString& what, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (what == "regular") {
    Fixtures::writeFile(path, "abc");
    return true;
  }
  if (what == "folder") return ::mkdir(name.constData(), 0700) == 0;
  if (what == "pipe") return ::mkfifo(name.constData(), 0600) == 0;
  if (what == "socket") return makeSocket(name);
  if (what == "block device")
    return ::mknod(name.constData(), S_IFBLK | 0600, makedev(7, 250)) == 0;
  if (what == "character device") return ::symlink("/dev/null", name.constData()) == 0;
  if (what == "link to a file") {
    Fixtures::writeFile(path + ".target", "abc");
    return ::symlink(QFile::encodeName(path + ".target").constData(), name.constData()) == 0;
  }
  if (what == "dangling link") return ::symlink("nowhere", name.constData()) == 0;
  return what == "nothing";
}

}  // namespace

class TestFileKinds : public QObject {
  Q_OBJECT

 private slots:
  void kindAtPath_data();
  void kindAtPath();
};

void TestFileKinds::kindAtPath_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<Kind>("followed");
  QTest::addColumn<Kind>("entry");
  QTest::newRow("nothing") << "nothing" << Kind::Missing << Kind::Missing;
  QTest::newRow("regular file") << "regular" << Kind::Regular << Kind::Regular;
  QTest::newRow("folder") << "folder" << Kind::Folder << Kind::Folder;
  QTest::newRow("named pipe") << "pipe" << Kind::Pipe << Kind::Pipe;
  QTest::newRow("socket") << "socket" << Kind::Socket << Kind::Socket;
  QTest::newRow("block device") << "block device" << Kind::BlockDevice << Kind::BlockDevice;
  // /dev/null reached through a link: a node cannot be made where devices
  // are refused, the null device is everywhere.
  QTest::newRow("character device") << "character device" << Kind::CharDevice << Kind::Link;
  QTest::newRow("link to a file") << "link to a file" << Kind::Regular << Kind::Link;
  QTest::newRow("dangling link") << "dangling link" << Kind::Missing << Kind::Link;
}

void TestFileKinds::kindAtPath() {
  QFETCH(QString, what);
  QFETCH(Kind, followed);
  QFETCH(Kind, entry);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x"));
  if (!make(what, path)) QSKIP("this machine cannot make it");
  FileSystem& fs = FileSystem::platform();
  QCOMPARE(fs.kind(path), followed);
  QCOMPARE(fs.entryKind(path), entry);
}

QTEST_GUILESS_MAIN(TestFileKinds)
#include "test_filekinds.moc"
