/*
 * Compares the identity first and reads the file only when that is unchanged.
 */
#include "io/FileStamp.h"

#include <QHash>

namespace {

// Any fixed seed: digests are compared only within one run.
constexpr size_t kDigestSeed = 0x5eed;

size_t digestOf(QByteArrayView bytes) { return qHash(bytes, kDigestSeed); }

}  // namespace

FileStamp stampOf(const std::optional<FileSystem::Identity>& identity, QByteArrayView bytes) {
  return {identity, digestOf(bytes), bytes.size()};
}

StampCheck checkStamp(FileSystem& fs, const QString& path, const FileStamp& stamp,
                      QString& reason) {
  const std::optional<FileSystem::Identity> now = fs.identity(path);
  if (now != stamp.identity) return StampCheck::Changed;
  // Neither then nor now has the path an identity, so there are no bytes to compare.
  if (!now) return StampCheck::Same;
  QByteArray bytes;
  // Bytes beyond stamp.length aren't digested; a change there shows only in the identity.
  switch (readFileHead(fs, path, stamp.length, bytes, reason)) {
    case ReadResult::Ok:
      return digestOf(bytes) == stamp.digest ? StampCheck::Same : StampCheck::Changed;
    case ReadResult::Short:
      return StampCheck::Changed;
    case ReadResult::CannotOpen:
    case ReadResult::ReadError:
      break;
  }
  return StampCheck::Unreadable;
}
