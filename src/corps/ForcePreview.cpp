/*
 * Reads the first 40 bytes of a corps file and takes the force name from them.
 */
#include "corps/ForcePreview.h"

#include "corps/ForceLayout.h"
#include "io/ByteOrder.h"

QByteArray readForceNamePreview(FileSystem& fs, const QString& path) {
  if (path.isEmpty()) return {};
  constexpr int nameEnd = ForceHeader::kForceName + ForceHeader::kForceNameWidth;
  QByteArray head;
  QString reason;
  if (readFileHead(fs, path, nameEnd, head, reason, HeadSize::AtMost) != ReadResult::Ok) return {};
  // A 20-byte file gets 20 zero bytes, so readText has its whole field.
  if (head.size() < nameEnd) head.append(QByteArray(nameEnd - head.size(), '\0'));
  return ByteOrder::readText(head, ForceHeader::kForceName, ForceHeader::kForceNameWidth);
}
