#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "io/FileSystem.h"

// Keeps one file up to date from a thread of its own, so that the caller
// never waits for the disk. Each request replaces the one still waiting:
// only the latest content is written. A write goes to a temporary file
// beside the target, is flushed and then renamed over it, so the target
// holds either its previous content or the new one, never a part.
//
// A `claim`, when given, runs first on that thread (taking a lock, reading
// what an earlier run left); while it has not run, requests wait, and when
// it fails they are dropped.
class BackgroundWriter {
 public:
  BackgroundWriter(FileSystem& fs, const QString& path, std::function<bool()> claim = {});
  // Finishes the request still waiting, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void write(QByteArray content);
  void remove();
  // Returns once every request so far is carried out.
  void waitUntilDone();
  // The same, giving up after `bound`: false when requests are still open.
  bool waitUntilDone(std::chrono::milliseconds bound);
  // Whether the claim held, once it has run.
  bool claimed();
  // Calls `then` on the thread of `context` once the claim has run; `context`
  // must outlive the writer.
  void whenClaimed(QObject* context, std::function<void()> then);
  // The system's reason for the last request that failed, empty when the
  // last one succeeded.
  QString lastFailure() const;

 private:
  struct Request {
    bool remove = false;
    QByteArray content;
  };
  void run();
  QString carryOut(const Request& request);
  void submit(Request request);

  FileSystem& m_fs;
  const QString m_path;
  const std::function<bool()> m_claim;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::optional<Request> m_waiting;
  bool m_claimRun = false;
  bool m_claimHeld = false;
  QList<std::pair<QObject*, std::function<void()>>> m_afterClaim;
  bool m_busy = false;
  bool m_stopping = false;
  QString m_lastFailure;
  std::thread m_thread;  // last: starts once the rest is set up
};
