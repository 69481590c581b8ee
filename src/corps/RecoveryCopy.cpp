/*
 * Keeps one recovery copy of an edited corps in a folder, and turns it into bytes and back.
 * Writing and removing go to a BackgroundWriter, which is also given the claim to run: make the
 * folder, take the lock, read the copy left there. leftAtStart() and leftOver() ask owned() first,
 * which waits for that claim, so m_leftAtStart is not read while the writer's thread still fills
 * it. A copy that decode() cannot accept in full counts as none.
 */
#include "corps/RecoveryCopy.h"

#include <QDataStream>
#include <QDir>

namespace {

constexpr quint32 kMagic = 0x54525643;  // "TRVC"
// decode() refuses any other number, so this must change whenever the layout written by encode()
// does.
constexpr quint32 kVersion = 1;

// Each entry names a slot in use, and no slot is named twice: the editor
// relies on both when it edits the lists.
bool validLists(const ForceFile& image, const QList<int>& templates, const QList<int>& units) {
  // Shared by both lists, so slot 3 in the templates and again in the units is refused too.
  QList<bool> named(ForceLayout::kSlotCount, false);
  for (const QList<int>* list : {&templates, &units}) {
    for (int slot : *list) {
      if (slot < 0 || slot >= ForceLayout::kSlotCount || named[slot] || !image.slotInUse(slot))
        return false;
      named[slot] = true;
    }
  }
  return true;
}

}  // namespace

QByteArray RecoveryContent::encode() const {
  QByteArray bytes;
  bytes.reserve(ForceLayout::kFileSize + 1024);
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // decode() sets the same stream version; without it, the form of types such as QDateTime would
  // follow the Qt in use.
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kVersion << path << takenAt << forceNameBox << templateSlots << unitSlots;
  out << bool(diskIdentity);
  if (diskIdentity)
    out << diskIdentity->device << diskIdentity->inode << diskIdentity->size
        << diskIdentity->modifiedNs << diskIdentity->changedNs;
  out << image.bytes();
  return bytes;
}

std::optional<RecoveryContent> RecoveryContent::decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, version = 0;
  in >> magic >> version;
  if (magic != kMagic || version != kVersion) return std::nullopt;
  RecoveryContent c;
  bool hasIdentity = false;
  in >> c.path >> c.takenAt >> c.forceNameBox >> c.templateSlots >> c.unitSlots >> hasIdentity;
  if (hasIdentity) {
    FileSystem::Identity id;
    in >> id.device >> id.inode >> id.size >> id.modifiedNs >> id.changedNs;
    c.diskIdentity = id;
  }
  QByteArray image;
  in >> image;
  // A failed read leaves its mark in the stream's status, so one test covers all the reads above.
  // atEnd() refuses surplus bytes, and the size is tested before validLists() looks up slots in
  // the image.
  if (in.status() != QDataStream::Ok || !in.atEnd() || image.size() != ForceLayout::kFileSize ||
      c.path.isEmpty())
    return std::nullopt;
  c.image = ForceFile(std::move(image));
  if (!validLists(c.image, c.templateSlots, c.unitSlots)) return std::nullopt;
  return c;
}

RecoveryCopy::RecoveryCopy(const QString& folder, FileSystem& fs)
    : m_fs(fs),
      m_path(folder + QStringLiteral("/recovery.trevok")),
      m_lock(folder + QStringLiteral("/recovery.lock")) {
  m_writer = std::make_unique<BackgroundWriter>(m_fs, m_path, [this, folder] {
    // A lock left by a run that was killed names a process that is gone,
    // which QLockFile takes as stale and replaces.
    if (!QDir().mkpath(folder) || !m_lock.tryLock(0)) return false;
    m_leftAtStart = readLeftOver();
    return true;
  });
}

std::optional<RecoveryContent> RecoveryCopy::leftAtStart() const {
  return owned() && !m_replaced ? m_leftAtStart : std::nullopt;
}

std::optional<RecoveryContent> RecoveryCopy::leftOver() const {
  return owned() ? readLeftOver() : std::nullopt;
}

std::optional<RecoveryContent> RecoveryCopy::readLeftOver() const {
  QByteArray bytes;
  QString reason;
  if (readFileHead(m_fs, m_path, 16 * 1024 * 1024, bytes, reason, HeadSize::AtMost) !=
      ReadResult::Ok)
    return std::nullopt;
  return RecoveryContent::decode(bytes);
}

// Not owned, the writer drops what it is given.
void RecoveryCopy::keep(const RecoveryContent& content) {
  m_replaced = true;
  m_writer->write(content.encode());
}

void RecoveryCopy::discard() {
  m_replaced = true;
  m_writer->remove();
}

void RecoveryCopy::waitUntilWritten() { m_writer->waitUntilDone(); }
