// The corps file as JSON. Most inputs are JSON texts, mutated at the JSON
// level with the dictionary fuzz_json.dict: whatever build accepts is an
// image whose export builds back to it, and whatever it refuses has a
// reason. An input that starts with a zero byte is a small image instead
// (the header and up to three records at chosen slots, the rest empty),
// and export then build must give it back byte for byte. One that starts
// with the byte 1 is a records text: what it reads are records in use that
// its writer gives back.
#include "FuzzSupport.h"
#include "formats/ForceJson.h"
#include "formats/RecordsText.h"

namespace {

constexpr int kMaxRecords = 3;

// On one line: the same JSON as export's indented text, with less white
// space for the fuzzer to spend its time on.
QByteArray roundTrip(const ForceFile& image) {
  const ForceJson::Built built =
      ForceJson::buildForce(ForceJson::exportForce(image).toLine().toUtf8());
  FUZZ_CHECK(built.image.has_value(), built.error);
  return built.image->bytes();
}

void checkBuild(const QByteArray& json) {
  const ForceJson::Built built = ForceJson::buildForce(json);
  if (!built.image) {
    FUZZ_CHECK(!built.error.isEmpty(), QString());
    return;
  }
  FUZZ_CHECK(built.error.isEmpty(), built.error);
  FUZZ_CHECK(built.image->bytes().size() == ForceLayout::kFileSize, QString());
  FUZZ_CHECK(roundTrip(*built.image) == built.image->bytes(), QString());
}

void checkRecordsText(const QByteArray& text) {
  const RecordsText::Read read = RecordsText::read(text);
  FUZZ_CHECK(read.records.isEmpty() != read.error.isEmpty(), read.error);
  for (const QByteArray& record : read.records)
    FUZZ_CHECK(record.size() == UnitRecord::kSize && RecordView(record).inUse(), QString());
  if (read.records.isEmpty()) return;
  FUZZ_CHECK(RecordsText::read(RecordsText::write(read.records).toUtf8()).records == read.records,
             QString());
}

// What the input holds, zero-filled to the size asked for.
QByteArray take(InputReader& input, int size) {
  QByteArray bytes = input.bytes(std::size_t(size));
  bytes.resize(size, '\0');
  return bytes;
}

ForceFile smallImage(InputReader& input) {
  QByteArray bytes =
      take(input, ForceHeader::kSize) + BuildBlankRecord().repeated(ForceLayout::kSlotCount);
  for (int i = 0; i < kMaxRecords && !input.atEnd(); ++i) {
    const int slot = input.byte() % ForceLayout::kSlotCount;
    bytes.replace(ForceLayout::slotOffset(slot), UnitRecord::kSize, take(input, UnitRecord::kSize));
  }
  return ForceFile(std::move(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0) {
    InputReader input(data + 1, size - 1);
    const ForceFile image = smallImage(input);
    FUZZ_CHECK(roundTrip(image) == image.bytes(), QString());
    return 0;
  }
  if (size > 0 && data[0] == 1) {
    checkRecordsText(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    return 0;
  }
  checkBuild(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
