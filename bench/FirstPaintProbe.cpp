// Loaded into a Qt program with LD_PRELOAD by scripts/bench-startup, so that
// the editor and the bare window are timed the same way without either
// carrying code for it. When TREVOK_FIRST_PAINT_T0 holds the wall-clock time
// of the exec in nanoseconds since the epoch, the first paint of a main
// window prints
//   first-paint-ms=<since exec> width=<w> height=<h> maxrss-kb=<peak so far>
// on standard error once the frame is on screen, and the program quits.
// With TREVOK_FIRST_PAINT_SMAPS set to a path, the memory map of that moment
// (/proc/self/smaps) is copied there, to see what the resident pages are.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(qint64 t0) : m_t0(t0) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* window = qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window());
    if (!window) return false;
    m_seen = true;
    // Queued: it runs once this paint and the flush to the screen are done.
    QTimer::singleShot(0, [this, window] { report(window); });
    return false;
  }

 private:
  void report(QWidget* window) {
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "first-paint-ms=%.1f width=%d height=%d maxrss-kb=%ld\n",
                 double(now - m_t0) / 1e6, window->width(), window->height(), usage.ru_maxrss);
    const QString smaps = qEnvironmentVariable("TREVOK_FIRST_PAINT_SMAPS");
    if (!smaps.isEmpty()) {
      QFile in(QStringLiteral("/proc/self/smaps"));
      QFile out(smaps);
      if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
    }
    QCoreApplication::quit();
  }

  qint64 m_t0;
  bool m_seen = false;
};

void install() {
  bool ok = false;
  const qint64 t0 = qEnvironmentVariable("TREVOK_FIRST_PAINT_T0").toLongLong(&ok);
  if (ok) QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(t0));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
