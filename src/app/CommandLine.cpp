#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace CommandLine {

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

void addOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Zentrova の軍団ファイル（.prm）を編集します。"
                     "ファイルを指定すると、起動してそのファイルを開きます。"));
  parser.addPositionalArgument(QStringLiteral("ファイル"),
                               QStringLiteral("開く軍団ファイル（省略可）。"),
                               QStringLiteral("[ファイル]"));
  parser.addOption(
      {{QStringLiteral("h"), kHelp}, QStringLiteral("この説明を表示して終了します。")});
  parser.addOption(
      {{QStringLiteral("v"), kVersion}, QStringLiteral("バージョンを表示して終了します。")});
}

void print(std::FILE* to, const QString& text) { std::fputs(text.toLocal8Bit().constData(), to); }

void printNoDisplay() {
  print(stderr, QStringLiteral("trevok: 画面に接続できないため起動できません"
                               "（デスクトップの中で起動してください）。\n"));
}

// Whether Qt has a window system to start: on Linux and the other Unix
// desktops an X or Wayland display, unless a platform is named.
bool displayNamed(const QStringList& arguments) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      arguments.contains(QStringLiteral("-platform")) ||
      arguments.contains(QStringLiteral("--platform")))
    return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  Q_UNUSED(arguments);
  return true;
#endif
}

QtMessageHandler previousHandler = nullptr;

void fatalStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, text);
    return;
  }
  printNoDisplay();
  std::_Exit(1);
}

}  // namespace

std::optional<int> answerBeforeStart(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  addOptions(parser);
  // Qt's own options are not known here; optionsKnown checks the
  // rest once the application has taken them out.
  parser.parse(arguments);
  if (parser.isSet(kVersion)) {
    print(stdout, QStringLiteral("trevok %1\n").arg(QStringLiteral(TREVOK_VERSION)));
    return 0;
  }
  if (parser.isSet(kHelp)) {
    // The parser's own headings in Japanese, as the rest of the editor.
    QCoreApplication core(argc, argv);
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      core.installTranslator(&qtTexts);
    print(stdout, parser.helpText());
    return 0;
  }
  if (!displayNamed(arguments)) {
    printNoDisplay();
    return 1;
  }
  return std::nullopt;
}

PlatformStartGuard::PlatformStartGuard() {
  previousHandler = qInstallMessageHandler(fatalStartHandler);
}

PlatformStartGuard::~PlatformStartGuard() { qInstallMessageHandler(previousHandler); }

bool optionsKnown(const QCoreApplication& app) {
  QCommandLineParser parser;
  addOptions(parser);
  QString error;
  if (!parser.parse(app.arguments()))
    error = parser.errorText();
  else if (parser.positionalArguments().size() > 1)
    error = QStringLiteral("開くファイルは一つだけ指定してください。");
  if (error.isEmpty()) return true;
  print(stderr, QStringLiteral("trevok: %1\n").arg(error));
  return false;
}

QString fileToOpen(const QCoreApplication& app) {
  QCommandLineParser parser;
  addOptions(parser);
  parser.parse(app.arguments());
  const QStringList files = parser.positionalArguments();
  // A relative name is the starting folder's, as the shell meant it.
  return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace CommandLine
