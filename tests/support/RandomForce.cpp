/*
 * Makes random corps images and names for tests from the caller's generator. force() draws the
 * shares of templates and of memberless records once per image, so that whole images differ in
 * character, then builds each record through Fixtures and hands the filled slots to
 * Fixtures::force().
 */
#include "support/RandomForce.h"

#include <QMap>
#include <algorithm>

#include "corps/ForceLayout.h"
#include "support/Fixtures.h"

namespace RandomForce {

QByteArray force(QRandomGenerator& rng) {
  QMap<int, QByteArray> records;
  const int n = int(rng.bounded(161));
  const int templateShare = int(rng.bounded(101));
  const int bareShare = int(rng.bounded(25));
  const bool packed = rng.bounded(2) == 0;
  QList<int> order;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) order << s;
  // Without the shuffle the records fill slots 0 to n - 1 with no gaps; with it, blank slots lie
  // between them.
  if (!packed) std::shuffle(order.begin(), order.end(), rng);
  for (int i = 0; i < n; ++i) {
    std::uint8_t kind = rng.bounded(100) < templateShare ? 0x80 : 0x00;
    if (rng.bounded(20) == 0) kind = std::uint8_t(rng.bounded(256));
    QList<Fixtures::Member> members;
    if (rng.bounded(100) >= bareShare) {
      const int m = 1 + int(rng.bounded(6));
      for (int k = 0; k < m; ++k) {
        // Of 20 rolls, one gives 0xFFFF, one gives 2000 to 65534, one gives 0 to 1999, and the
        // other 17 stay within 0 to 31, so that records often share an index.
        const quint32 roll = rng.bounded(20);
        const int index = roll == 0   ? 0xFFFF
                          : roll == 1 ? 2000 + int(rng.bounded(63535))
                          : roll == 2 ? int(rng.bounded(2000))
                                      : int(rng.bounded(32));
        members.append(Fixtures::Member{index, int(rng.bounded(256))});
      }
    }
    QByteArray recordName;
    const int length = int(rng.bounded(25));
    for (int c = 0; c < length; ++c) recordName += char(1 + rng.bounded(255));
    // The | 1 keeps the seed from being 0, which would turn the noise off.
    QByteArray r = Fixtures::record(recordName, kind, members, rng.generate() | 1);
    r[UnitRecord::kSlotMark] = char(rng.bounded(255));  // anything but 0xFF
    records[order[i]] = r;
  }
  QByteArray forceName;
  for (int c = 0; c < int(rng.bounded(25)); ++c) forceName += char('A' + rng.bounded(26));
  return Fixtures::force(records, forceName, std::uint8_t(rng.bounded(256)), rng.generate() | 1)
      .bytes();
}

QByteArray name(QRandomGenerator& rng) {
  const quint32 roll = rng.bounded(10);
  // One name in ten is empty and one in ten has 25 to 30 bytes.
  const int length = roll == 0   ? 0
                     : roll == 1 ? 25 + int(rng.bounded(6))
                                 : 1 + int(rng.bounded(24));
  QByteArray bytes;
  for (int c = 0; c < length; ++c) bytes += char(1 + rng.bounded(255));
  return bytes;
}

}  // namespace RandomForce
