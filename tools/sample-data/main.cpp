// Writes an invented game folder: trevok-sample-data OUTDIR
#include <QCoreApplication>
#include <QTextStream>

#include "SampleData.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 2) {
    err << "usage: trevok-sample-data OUTDIR\n";
    return 2;
  }
  QString error;
  if (!SampleData::writeGameFolder(args.at(1), error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}
