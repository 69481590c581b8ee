#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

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

// UTF-8 with "\n" line ends on every system, the bytes trevok-cli writes:
// Windows' own code page would turn the Japanese into question marks where
// it is not Japanese, and text mode would add a "\r" to each line.
void print(std::FILE* to, const QString& text) {
#ifdef Q_OS_WIN
  _setmode(_fileno(to), _O_BINARY);
#endif
  std::fputs(text.toUtf8().constData(), to);
}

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

// The first option that neither the editor nor Qt's window system takes
// (-style, --platform and the like), or empty. Asked before the display is
// looked for, so that a mistyped option is named even without one.
QString unknownOption(const QStringList& arguments) {
  static const QStringList known = {
      kHelp, kVersion, QStringLiteral("h"), QStringLiteral("v"),
      // Qt's own, with one dash or two.
      QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
      QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qmljsdebugger"),
      QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
      QStringLiteral("qwindowtitle"), QStringLiteral("style"), QStringLiteral("stylesheet"),
      QStringLiteral("session"), QStringLiteral("reverse"), QStringLiteral("widgetcount"),
      QStringLiteral("testability"), QStringLiteral("display"), QStringLiteral("name"),
      QStringLiteral("title"), QStringLiteral("geometry"), QStringLiteral("visual"),
      QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("nograb"),
      QStringLiteral("dograb")};
  for (const QString& argument : arguments.mid(1)) {
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") ||
        argument == QLatin1String("--"))
      continue;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(QLatin1Char('='), 0, 0);
    if (!known.contains(name)) return name;
  }
  return QString();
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
  if (const QString unknown = unknownOption(arguments); !unknown.isEmpty()) {
    // The words of Qt's own Japanese message, which needs the application.
    print(stderr, QStringLiteral("trevok: '%1' は未知のオプションです。\n").arg(unknown));
    return 1;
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
