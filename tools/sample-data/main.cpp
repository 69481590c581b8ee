// Writes an invented game folder: trevok-sample-data OUTDIR
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "SampleData.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Writes an invented Zentrova game folder: UNITINFO.DAT, prokind.dat, an empty "
                     "Zentrova.exe and sample corps files in User/."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("OUTDIR"),
                               QStringLiteral("The folder to write them into."));
  // Prints the help and exits on --help, an error on an unknown option.
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  QTextStream err(stderr);
  if (args.size() != 1) {
    err << "usage: trevok-sample-data OUTDIR (see --help)\n";
    return 2;
  }
  QString error;
  if (!SampleData::writeGameFolder(args.first(), error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}
