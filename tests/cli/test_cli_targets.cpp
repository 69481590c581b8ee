// Where -o writes and which names are taken, on the file systems of Unix:
// a named pipe and a character device are written as streams and stay what
// they are, a block device or a socket is refused untouched, a full disk is
// an error, and names that are not UTF-8 are refused by name, never
// mistaken for another file.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <cstring>

#include "CliRunner.h"
#include "support/Fixtures.h"

using Fixtures::readFile;

namespace {

mode_t fileType(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Runs a shell script in `folder` with the program as $0.
QProcess* shell(QObject* parent, const QString& folder, const QString& script) {
  auto* process = new QProcess(parent);
  process->setWorkingDirectory(folder);
  process->start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), script, QStringLiteral(TREVOK_CLI_PATH)});
  return process;
}

}  // namespace

class TestCliTargets : public QObject {
  Q_OBJECT

 private slots:
  void theProgramSeesAFullDisk();
  void outputToAPipeOrACharacterDevice();
  void blockDeviceIsRefused();
  void socketIsRefused();
  void namesThatAreNotUtf8AreRefused();
  void relativeNamesFromAFolderTooDeepToName();
  void copyToAClosedPipeTellsItSaved();
};

void TestCliTargets::theProgramSeesAFullDisk() {
  CliRunner runner;
  for (const char* command : {"info", "export", "check", "list"}) {
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TREVOK_CLI_PATH), {command, runner.user("sample.prm")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    // The system's reason in the user's words.
    QVERIFY(QString::fromUtf8(process.readAllStandardError())
                .contains(QStringLiteral(
                    "標準出力に書き込めませんでした: ディスクの空き容量が足りません")));
  }
}

void TestCliTargets::outputToAPipeOrACharacterDevice() {
  CliRunner runner;
  const QString json = runner.path("sample.json");
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  const QString fifo = runner.path("pipe");
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QStringList& args : {QStringList{"build", json, "-o", fifo},
                                  QStringList{"export", runner.user("sample.prm"), "-o", fifo}}) {
    // A reader at the other end, as a user who names a pipe has.
    QProcess reader;
    reader.start(QStringLiteral("cat"), {fifo});
    QVERIFY(reader.waitForStarted());
    const CliRunner::Result r = runner.run(args);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QVERIFY(reader.waitForFinished(30000));
    const QByteArray expected =
        args[0] == QLatin1String("build") ? readFile(runner.user("sample.prm")) : readFile(json);
    QCOMPARE(reader.readAllStandardOutput(), expected);
    QCOMPARE(fileType(fifo), mode_t(S_IFIFO));
  }
  QVERIFY(!QFile::exists(runner.path("pipe.bak")));
  for (const QStringList& args :
       {QStringList{"build", json, "-o", "/dev/null"},
        QStringList{"export", runner.user("sample.prm"), "-o", "/dev/null"}}) {
    QCOMPARE(runner.run(args).status, 0);
    QCOMPARE(fileType(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
  }
  // A device that fails the write says so.
  const CliRunner::Result full = runner.run({"build", json, "-o", "/dev/full"});
  QCOMPARE(full.status, 2);
  QVERIFY2(full.err.startsWith(QStringLiteral("「/dev/full」に書き込めませんでした。")),
           qPrintable(full.err));
  QCOMPARE(fileType(QStringLiteral("/dev/full")), mode_t(S_IFCHR));
}

void TestCliTargets::blockDeviceIsRefused() {
  CliRunner runner;
  const QString json = runner.path("sample.json");
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  // A node of the loop driver's numbers, never opened: the command must
  // refuse it before anything touches it.
  const QString device = runner.path("blockdev");
  if (::mknod(QFile::encodeName(device).constData(), S_IFBLK | 0600, makedev(7, 250)) != 0)
    QSKIP("no block device can be made here");
  const CliRunner::Result r = runner.run({"build", json, "-o", device});
  QCOMPARE(r.status, 2);
  QCOMPARE(
      r.err,
      QStringLiteral("「%1」はブロックデバイスかソケットなので、書き出しません\n").arg(device));
  QCOMPARE(fileType(device), mode_t(S_IFBLK));
}

void TestCliTargets::socketIsRefused() {
  CliRunner runner;
  const QString json = runner.path("sample.json");
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", json}).status, 0);
  // A socket's node stays when the socket is closed.
  const QString socketPath = runner.path("socket");
  const QByteArray name = QFile::encodeName(socketPath);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (size_t(name.size()) >= sizeof address.sun_path) QSKIP("the folder's name is too long");
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  QVERIFY(fd >= 0);
  QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  const CliRunner::Result r = runner.run({"build", json, "-o", socketPath});
  QCOMPARE(r.status, 2);
  QCOMPARE(
      r.err,
      QStringLiteral("「%1」はブロックデバイスかソケットなので、書き出しません\n").arg(socketPath));
  QCOMPARE(fileType(socketPath), mode_t(S_IFSOCK));
}

void TestCliTargets::namesThatAreNotUtf8AreRefused() {
  CliRunner runner;
  const CliRunner::Result r = runner.run({"info", runner.path(QStringLiteral("\uFFFD.prm"))});
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.startsWith(QStringLiteral("ファイル名の文字コードを読み取れないため")),
           qPrintable(r.err));

  // Through the program, with Shift-JIS bytes as a Windows archive leaves
  // them: an existing file is not called missing, and two names never meet
  // in one file.
  QCOMPARE(runner.run({"export", runner.user("sample.prm"), "-o", runner.path("s.json")}).status,
           0);
  const QString script = QStringLiteral(
      "cp User/sample.prm \"$(printf '\\203e\\203X\\203g.prm')\" || exit 9\n"
      "ls -1 | grep -vx before >before\n"
      "\"$0\" info \"$(printf '\\203e\\203X\\203g.prm')\"; echo \"info $?\" >&2\n"
      "\"$0\" build s.json -o \"$(printf '\\202\\240.prm')\"; echo \"build $?\" >&2\n"
      "\"$0\" build s.json -o \"$(printf '\\202\\242.prm')\"; echo \"build $?\" >&2\n"
      "ls -1 | grep -vx before | diff before - >&2\n");
  QProcess* process = shell(this, runner.dir.path(), script);
  QVERIFY(process->waitForFinished(30000));
  // diff found the folder as it was: neither build wrote a file.
  QCOMPARE(process->exitCode(), 0);
  const QString err = QString::fromUtf8(process->readAllStandardError());
  QCOMPARE(err.count(QStringLiteral("ファイル名の文字コードを読み取れないため")), 3);
  QCOMPARE(err.count(QStringLiteral("info 2\n")), 1);
  QCOMPARE(err.count(QStringLiteral("build 2\n")), 2);
}

void TestCliTargets::relativeNamesFromAFolderTooDeepToName() {
  // More than 4,096 bytes below "/": the working folder has no name the
  // system gives, and relative names must still be read and written there.
  CliRunner runner;
  // A tree that deep is beyond QDir::removeRecursively.
  const auto removeTree = qScopeGuard([&runner] {
    QProcess::execute(QStringLiteral("rm"),
                      {QStringLiteral("-rf"), runner.dir.filePath(QString(200, u'0'))});
  });
  const QString script = QStringLiteral(
      "d=$(printf '%0200d' 0)\n"
      "for i in $(seq 25); do mkdir \"$d\" && cd -P \"$d\" || exit 9; done\n"
      "cp \"$1\" a.prm || exit 9\n"
      "\"$0\" export a.prm -o x.json; echo \"export $?\"\n"
      "test -s x.json && echo 'x.json here'\n"
      "\"$0\" build x.json -o a.prm; echo \"build $?\"\n"
      "test -s a.bak && cmp -s a.prm \"$1\" && echo 'a.prm rewritten, a.bak beside it'\n"
      "ls -1 | tr '\\n' ' '; echo\n"
      "ln -s a.prm link.prm && \"$0\" build x.json -o link.prm; echo \"through a link $?\"\n");
  QVERIFY(!QFile::exists(QStringLiteral("/x.json")));
  auto* process = new QProcess(this);
  process->setWorkingDirectory(runner.dir.path());
  // bash, whose cd -P goes down by relative names where dash would not.
  process->start(QStringLiteral("/bin/bash"),
                 {QStringLiteral("-c"), script, QStringLiteral(TREVOK_CLI_PATH),
                  runner.user(QStringLiteral("sample.prm"))});
  QVERIFY(process->waitForFinished(30000));
  const QString out = QString::fromUtf8(process->readAllStandardOutput());
  const QString err = QString::fromUtf8(process->readAllStandardError());
  QVERIFY2(out.contains(QStringLiteral("export 0\nx.json here\n")), qPrintable(out + err));
  QVERIFY2(out.contains(QStringLiteral("build 0\na.prm rewritten, a.bak beside it\n")),
           qPrintable(out + err));
  QVERIFY2(out.contains(QStringLiteral("a.bak a.prm x.json \n")), qPrintable(out));
  // A link would be followed from the working folder's name: refused, by why.
  QVERIFY2(out.contains(QStringLiteral("through a link 2\n")), qPrintable(out + err));
  QVERIFY2(err.contains(QStringLiteral("作業フォルダのパスが長すぎる")), qPrintable(err));
  QVERIFY(!QFile::exists(QStringLiteral("/x.json")));
  QVERIFY(!QFile::exists(QStringLiteral("/a.prm")));
}

void TestCliTargets::copyToAClosedPipeTellsItSaved() {
  CliRunner runner;
  QFile::copy(runner.user("小隊.prm"), runner.path("dst.prm"));
  // Standard output is a pipe whose reader is gone before the program
  // starts: the fifo opened both ways, its write end kept, its read end closed.
  const QString script = QStringLiteral(
      "mkfifo p && exec 3<>p 4>p 3<&- || exit 9\n"
      "\"$0\" copy User/sample.prm dst.prm --template 1 --as unit >&4\n"
      "echo \"copy $?\" >&2\n");
  QProcess* process = shell(this, runner.dir.path(), script);
  QVERIFY(process->waitForFinished(30000));
  QCOMPARE(process->exitCode(), 0);
  const QString err = QString::fromUtf8(process->readAllStandardError());
  QVERIFY2(err.endsWith(QStringLiteral("copy 3\n")), qPrintable(err));
  QVERIFY(err.contains(QStringLiteral("「dst.prm」には保存しました")));
  QVERIFY(QFile::exists(runner.path("dst.bak")));
  QVERIFY(readFile(runner.path("dst.prm")) != readFile(runner.user("小隊.prm")));
}

QTEST_GUILESS_MAIN(TestCliTargets)
#include "test_cli_targets.moc"
