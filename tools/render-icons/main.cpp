// Renders an SVG icon to PNG files at the build, with the same SVG icon
// engine that would otherwise draw it at run time, so that the program shows
// the same pixels without loading that engine. An OUT ending in ".ico" gets
// one Windows icon file holding every size, written by Qt's ICO writer.
// Usage: trevok-render-icons SVG OUT_PREFIX SIZE...   (writes OUT_PREFIX-SIZE.png)
//        trevok-render-icons SVG OUT.ico SIZE...
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageWriter>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>

namespace {

// An ICO file is a 6-byte header with the image count, one 16-byte entry a
// picture (its last 4 bytes the offset of its data), then the data.
constexpr int kIcoHeader = 6;
constexpr int kIcoEntry = 16;
constexpr int kIcoCountAt = 4;
constexpr int kIcoEntryOffsetAt = 12;

// Qt's writer writes one picture a file: the files' entries are joined.
QByteArray joinIcoFiles(const QList<QByteArray>& files) {
  QByteArray header = files.first().first(kIcoHeader);
  qToLittleEndian<quint16>(quint16(files.size()), header.data() + kIcoCountAt);
  QByteArray entries;
  QByteArray data;
  const qsizetype dataStart = kIcoHeader + kIcoEntry * files.size();
  for (const QByteArray& file : files) {
    QByteArray entry = file.sliced(kIcoHeader, kIcoEntry);
    const quint32 from = qFromLittleEndian<quint32>(entry.constData() + kIcoEntryOffsetAt);
    qToLittleEndian<quint32>(quint32(dataStart + data.size()), entry.data() + kIcoEntryOffsetAt);
    entries += entry;
    data += file.sliced(from);
  }
  return header + entries + data;
}

QByteArray icoOf(const QPixmap& pixmap) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "ico");
  return writer.write(pixmap.toImage()) ? buffer.data() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: trevok-render-icons SVG OUT_PREFIX SIZE...\n");
    return 2;
  }
  const QIcon icon(args.at(1));
  const bool toIco = args.at(2).endsWith(QStringLiteral(".ico"));
  QList<QByteArray> icoFiles;
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool ok = false;
    const int size = args.at(i).toInt(&ok);
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    ok = ok && pixmap.size() == QSize(size, size);
    if (ok && toIco) {
      icoFiles << icoOf(pixmap);
      ok = !icoFiles.last().isEmpty();
    } else if (ok) {
      ok = pixmap.save(args.at(2) + QLatin1Char('-') + args.at(i) + QStringLiteral(".png"), "PNG");
    }
    if (!ok) {
      std::fprintf(stderr, "cannot render %s at %s\n", qPrintable(args.at(1)),
                   qPrintable(args.at(i)));
      return 1;
    }
  }
  if (toIco) {
    QFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(joinIcoFiles(icoFiles)) < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
      return 1;
    }
  }
  return 0;
}
