// The floor of the start-up benchmark: an empty main window of the given
// size, made the way the editor makes its own.
// Usage: trevok-bare-window WIDTH HEIGHT
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  QMainWindow window;
  window.resize(args.value(1, QStringLiteral("640")).toInt(),
                args.value(2, QStringLiteral("480")).toInt());
  window.show();
  return app.exec();
}
