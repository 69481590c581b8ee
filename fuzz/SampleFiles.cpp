/*
 * Builds the corps files and game tables that fuzz runs start from. The sample folder has to be
 * written first, because three of the corps files are read back from it; three more are built in
 * memory as whole images. The finished set sits in a function static, so it is made on the first
 * call and shared, read-only, by later ones.
 */
#include "SampleFiles.h"

#include <QDir>

#include "FuzzSupport.h"
#include "SampleData.h"
#include "corps/ForceFile.h"
#include "io/ByteOrder.h"

namespace {

QByteArray corpsOf(int templates, int units, bool withMembers) {
  ForceFile image;
  for (int s = 0; s < ForceLayout::kSlotCount; ++s) {
    QByteArray r = BuildBlankRecord();
    if (s < templates + units) {
      ByteOrder::writeText(r, UnitRecord::kName, UnitRecord::kNameWidth,
                           QByteArray::number(s).prepend(s < templates ? "T" : "U"));
      ByteOrder::writeU8(r, UnitRecord::kSlotMark, 0);
      ByteOrder::writeU8(r, UnitRecord::kKind,
                         s < templates ? UnitRecord::kTemplateKind : UnitRecord::kUnitKind);
      // Slot s gets a single member, at position s % 6 and naming index s % 40: slot 47 fills
      // position 5 with index 7.
      if (withMembers)
        ByteOrder::writeU16(r, UnitRecord::memberOffset(s % 6) + MemberSlot::kUnitIndex,
                            std::uint16_t(s % 40));
    }
    image.setRecord(s, r);
  }
  return image.bytes();
}

SampleFiles make() {
  SampleFiles files;
  const QString folder = scratchPath(QStringLiteral("sample"));
  QString error;
  FUZZ_CHECK(SampleData::writeGameFolder(folder, error), error);
  const QDir user(folder + QStringLiteral("/User"));
  for (const char* name : {"sample.prm", "templates80.prm", "小隊.prm"})
    files.corps << readScratchFile(user.filePath(QString::fromUtf8(name)));
  files.corps << corpsOf(0, 0, false) << corpsOf(80, 80, true) << corpsOf(80, 80, false);
  files.catalog = SampleData::unitCatalog();
  files.productionKinds = SampleData::productionKinds();
  files.gameData.folderKnown = true;
  files.gameData.installFolder = folder + QLatin1Char('/');
  files.gameData.catalog.setImage(files.catalog);
  files.gameData.productionKinds.setImage(files.productionKinds);
  // noGameData stays as constructed, with neither table set.
  return files;
}

}  // namespace

const SampleFiles& sampleFiles() {
  static const SampleFiles files = make();
  return files;
}
