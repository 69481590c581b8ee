// The corps file as JSON: export then build gives back any image byte for
// byte, and build takes any text without crashing. The first byte chooses:
// 0 an image (the rest, cut or zero-filled to 67,190 bytes), 1 a JSON text
// (the rest), 2 the sample file's JSON with the rest written over it at an
// offset taken from the input.
#include "FuzzSupport.h"
#include "SampleFiles.h"
#include "cli/CorpsJson.h"

namespace {

QByteArray roundTrip(const ForceFile& image) {
  QString error;
  const std::optional<ForceFile> built =
      CorpsJson::buildCorps(CorpsJson::exportCorps(image).toText().toUtf8(), error);
  FUZZ_CHECK(built.has_value(), error);
  return built->bytes();
}

// Whatever build accepts is an image, and exporting that gives it back.
void checkBuild(const QByteArray& json) {
  QString error;
  const std::optional<ForceFile> built = CorpsJson::buildCorps(json, error);
  if (!built) {
    FUZZ_CHECK(!error.isEmpty(), QString());
    return;
  }
  FUZZ_CHECK(built->bytes().size() == ForceLayout::kFileSize, QString());
  FUZZ_CHECK(roundTrip(*built) == built->bytes(), QString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  switch (input.byte() % 3) {
    case 0: {
      QByteArray image = input.rest();
      image.resize(ForceLayout::kFileSize, '\0');
      FUZZ_CHECK(roundTrip(ForceFile(QByteArrayView(image))) == image, QString());
      break;
    }
    case 1:
      checkBuild(input.rest());
      break;
    case 2: {
      static const QByteArray sample =
          CorpsJson::exportCorps(ForceFile(QByteArrayView(sampleFiles().corps[0])))
              .toText()
              .toUtf8();
      const int at = (input.byte() << 8 | input.byte()) % sample.size();
      QByteArray json = sample;
      const QByteArray patch = input.rest();
      json.replace(at, qMin(patch.size(), json.size() - at), patch);
      checkBuild(json);
      break;
    }
  }
  return 0;
}
