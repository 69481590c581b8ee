/*
 * Turns unit records into clipboard or drag data and back. read takes the binary form whenever it
 * is present, so a bad one is refused even beside a good text. A refusal carries an error and no
 * records.
 */
#include "ui/RecordMime.h"

#include <QMimeData>

#include "corps/ForceFile.h"
#include "corps/ForceLayout.h"
#include "formats/RecordsText.h"

namespace RecordMime {
namespace {

Records refused(const QString& why) { return {{}, RecordsText::notRecords(why)}; }

Records fromBytes(const QByteArray& bytes) {
  const qsizetype n = bytes.size() / UnitRecord::kSize;
  // The division rounds down, so the remainder is tested too: at 418 bytes a record, 836 bytes are
  // two, while 837 also give n = 2 but are refused.
  if (bytes.isEmpty() || bytes.size() % UnitRecord::kSize != 0 || n > RecordsText::kMaxRecords)
    return refused(
        QStringLiteral("%1 バイトのデータは、%2 バイトのレコード %3 件までの並びではありません")
            .arg(bytes.size())
            .arg(UnitRecord::kSize)
            .arg(RecordsText::kMaxRecords));
  Records read;
  for (qsizetype i = 0; i < n; ++i) {
    const QByteArray record = bytes.mid(i * UnitRecord::kSize, UnitRecord::kSize);
    // One empty slot refuses the whole data, not just that record.
    if (!RecordView(record).inUse())
      return refused(QStringLiteral("%1 件目は空きスロットです").arg(i + 1));
    read.records << record;
  }
  return read;
}

}  // namespace

QMimeData* make(const QList<QByteArray>& records) {
  auto* data = new QMimeData;
  data->setData(QLatin1String(kType), records.join());
  data->setText(RecordsText::write(records));
  return data;
}

Records read(const QMimeData* data) {
  if (data->hasFormat(QLatin1String(kType))) return fromBytes(data->data(QLatin1String(kType)));
  if (!data->hasText()) return refused(QStringLiteral("文字もデータもありません"));
  const RecordsText::Read text = RecordsText::read(data->text().toUtf8());
  if (!text.error.isEmpty()) return refused(text.error);
  return {text.records, {}};
}

bool offersRecords(const QMimeData* data) {
  return data && (data->hasFormat(QLatin1String(kType)) ||
                  (data->hasText() && RecordsText::claimsToBe(data->text())));
}

}  // namespace RecordMime
