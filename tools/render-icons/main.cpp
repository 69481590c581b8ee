// Renders an SVG icon to PNG files at the build, with the same SVG icon
// engine that would otherwise draw it at run time, so that the program shows
// the same pixels without loading that engine.
// Usage: trevok-render-icons SVG OUT_PREFIX SIZE...   (writes OUT_PREFIX-SIZE.png)
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: trevok-render-icons SVG OUT_PREFIX SIZE...\n");
    return 2;
  }
  const QIcon icon(args.at(1));
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool ok = false;
    const int size = args.at(i).toInt(&ok);
    const QString out = args.at(2) + QLatin1Char('-') + args.at(i) + QStringLiteral(".png");
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (!ok || pixmap.size() != QSize(size, size) || !pixmap.save(out, "PNG")) {
      std::fprintf(stderr, "cannot render %s at %s\n", qPrintable(args.at(1)),
                   qPrintable(args.at(i)));
      return 1;
    }
  }
  return 0;
}
