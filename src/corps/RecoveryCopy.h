#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "corps/ForceFile.h"
#include "io/BackgroundWriter.h"
#include "io/FileSystem.h"

// What the editor needs to bring back a corps whose edits were not saved:
// the corps image, both lists in order, the corps name in its box, the file
// it belongs to (as that file was when loaded or last saved) and when the
// copy was taken.
struct RecoveryContent {
  QString path;
  // The file's identity when it was loaded or last saved. Its digest is not
  // kept: a digest holds only within one run.
  std::optional<FileSystem::Identity> diskIdentity;
  QDateTime takenAt;
  QByteArray forceNameBox;
  QList<int> templateSlots;
  QList<int> unitSlots;
  ForceFile image;

  QByteArray encode() const;
  // Nothing when the bytes are not a whole recovery copy of this program.
  static std::optional<RecoveryContent> decode(const QByteArray& bytes);
};

// The recovery copy in the user's state folder. Writing happens on a thread
// of its own; a write that fails is tried again with the next edit and never
// stands in the editor's way. Only one running editor keeps a copy: the one
// holding the folder's lock. The lock is taken, and the copy an earlier run
// left is read, on the writer's thread too, so that a slow disk never holds
// up the window's first frame.
class RecoveryCopy {
 public:
  RecoveryCopy(const QString& folder, FileSystem& fs = FileSystem::platform());

  // Whether this run keeps the copy: false while another editor holds it.
  // Waits for the writer's thread to have tried the lock.
  bool owned() const { return m_writer->claimed(); }
  // Calls `then` on the thread of `context` once the lock was tried and the
  // copy left behind read; `context` must outlive this object.
  void whenReady(QObject* context, std::function<void()> then) {
    m_writer->whenClaimed(context, std::move(then));
  }
  // The copy a run that ended without saving left behind, as the writer's
  // thread read it when it took the lock; nothing once this run has kept or
  // discarded a copy of its own.
  std::optional<RecoveryContent> leftAtStart() const;
  // The same read from the disk now.
  std::optional<RecoveryContent> leftOver() const;
  void keep(const RecoveryContent& content);
  void discard();
  void waitUntilWritten();
  // The same, giving up after `bound`: false while a write is still going
  // on. A copy is replaced only once written whole, so the one before it
  // stays until then.
  bool waitUntilWritten(std::chrono::milliseconds bound) { return m_writer->waitUntilDone(bound); }
  QString path() const { return m_path; }

 private:
  std::optional<RecoveryContent> readLeftOver() const;

  FileSystem& m_fs;
  QString m_path;
  QLockFile m_lock;
  // Written by the writer's thread before its claim ends; read after it.
  std::optional<RecoveryContent> m_leftAtStart;
  bool m_replaced = false;                     // by keep() or discard(), on the caller's thread
  std::unique_ptr<BackgroundWriter> m_writer;  // last: its thread uses the rest
};
