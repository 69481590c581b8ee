// The floor of the command-line benchmark: a Qt Core program that starts,
// reads the file it is given raw and exits.
#include <QCoreApplication>
#include <QFile>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QFile file(app.arguments().value(1));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  return file.readAll().isEmpty() ? 1 : 0;
}
