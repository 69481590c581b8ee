#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "app/TrevokApp.h"

namespace {

// Answers --help and --version on standard output before the application
// connects to a display, so that both work without one. Other arguments are
// left alone: Qt takes its own, and the editor opens no file named there.
bool answeredCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Zentrova 軍団エディタ"));
  // Not addHelpOption(): its --help-all describes Qt's own options, which
  // this early answer knows nothing of.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays help on commandline options."));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  parser.parse(arguments);

  QString answer;
  if (parser.isSet(version))
    answer = QStringLiteral("trevok %1\n").arg(QStringLiteral(TREVOK_VERSION));
  else if (parser.isSet(help))
    answer =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("trevok"));
  else
    return false;
  std::fputs(answer.toLocal8Bit().constData(), stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (answeredCommandLine(argc, argv)) return 0;
  CTrevokApp app(argc, argv);
  app.InitInstance();
  return app.exec();
}
