// export and build: the corps file as JSON and back.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/OutputTarget.h"
#include "corps/Messages.h"
#include "formats/ForceJson.h"
#include "formats/RecordsText.h"

namespace {

// Far more than the JSON of any corps file, edited or not; a larger file is
// refused rather than cut.
constexpr qint64 kJsonSizeLimit = 64 * 1024 * 1024;

// The records text of the slots --slot names, in the order given; empty
// with `status` after the message when one holds no record.
QByteArray slotsText(Invocation& invocation, const ForceFile& image, int& status) {
  // Bytes are gathered for every requested slot before any text is made, so one bad slot refuses
  // the whole export and no partial text gets out. A slot named twice is written twice.
  QList<QByteArray> records;
  for (const QString& value : invocation.arguments.values(QStringLiteral("slot"))) {
    bool ok = false;
    // toInt clears `ok` for text that is not wholly a number, such as "12x", and the range test
    // then takes the rest: with the 160 slots of the help, 159 passes while 160 and -1 are
    // refused.
    const int slot = value.toInt(&ok);
    if (!ok || slot < 0 || slot >= ForceLayout::kSlotCount) {
      invocation.context.err << QStringLiteral("スロットは 0 から %1 までの整数です: %2")
                                    .arg(ForceLayout::kSlotCount - 1)
                                    .arg(value)
                             << Qt::endl;
      // A value that is no slot number is a usage error, status 2. A valid slot that holds no
      // record is a refusal instead, status 1.
      status = ExitStatus::kError;
      return {};
    }
    if (!image.slotInUse(slot)) {
      invocation.context.err << QStringLiteral("スロット %1 にはレコードがありません").arg(slot)
                             << Qt::endl;
      status = ExitStatus::kFound;
      return {};
    }
    records << image.record(slot).bytes().toByteArray();
  }
  return RecordsText::write(records).toUtf8();
}

// Both forms end up as UTF-8 bytes in `json`, whether the whole file as JSON or the records text
// of the chosen slots, so the output code below serves either one.
int runExport(Invocation& invocation) {
  if (!gameOptionHolds(invocation)) return ExitStatus::kError;
  const std::optional<ForceFile> image =
      readForceFile(invocation.context, invocation.files().first());
  if (!image) return ExitStatus::kError;
  int status = ExitStatus::kOk;
  const QByteArray json = invocation.arguments.isSet(QStringLiteral("slot"))
                              ? slotsText(invocation, *image, status)
                              : ForceJson::exportForce(*image).toText().toUtf8();
  // Empty text is how slotsText reports a refusal; its message is already out and `status` holds
  // the exit code. This has to come before the output is touched, or a refused export would
  // overwrite the target with nothing.
  if (json.isEmpty()) return status;
  const QString output = invocation.arguments.value(QStringLiteral("output"));
  if (output.isEmpty()) {
    invocation.out.bytes(json);
    return ExitStatus::kOk;
  }
  // The JSON is no corps file: it keeps no backup.
  return writeOutput(invocation, output, json, Backup::None) ? ExitStatus::kOk : ExitStatus::kError;
}

}  // namespace

// Both a failed read and an oversized file come back as nullopt with the message already written,
// so the caller only has to return an error status.
std::optional<QByteArray> readJsonFile(CliContext& context, const QString& path) {
  QByteArray json;
  QString reason;
  // One byte more than the limit is requested, so that a file that is too large shows itself by
  // its length without being read to the end. AtMost is needed because nearly every file is
  // shorter than that.
  switch (readFileHead(context.fs, path, kJsonSizeLimit + 1, json, reason, HeadSize::AtMost)) {
    case ReadResult::Ok:
      break;
    case ReadResult::CannotOpen:
    case ReadResult::Short:
      context.err << QStringLiteral("ファイル「%1」をオープンできません\n%2")
                         .arg(Messages::shownPath(path), reason)
                  << Qt::endl;
      return std::nullopt;
    case ReadResult::ReadError:
      context.err << Messages::readError(path, reason) << Qt::endl;
      return std::nullopt;
  }
  // Exactly 67108864 bytes pass; 67108865 bytes, the most the read above can return, are refused.
  // Without the extra byte a longer file would look like one that just fits, and its cut JSON
  // would go on to the parser.
  if (json.size() > kJsonSizeLimit) {
    context.err << QStringLiteral("ファイル「%1」は %2 MiB を超えているため、読み込みません")
                       .arg(Messages::shownPath(path))
                       .arg(kJsonSizeLimit / (1024 * 1024))
                << Qt::endl;
    return std::nullopt;
  }
  return json;
}

namespace {

// The steps run from cheap to costly: the options are checked first, then the JSON is read, then
// the image is built. The output is written last, so a refusal at an earlier step leaves an
// existing corps file as it was.
int runBuild(Invocation& invocation) {
  CliContext& context = invocation.context;
  if (!gameOptionHolds(invocation)) return ExitStatus::kError;
  const QString output = invocation.arguments.value(QStringLiteral("output"));
  if (output.isEmpty()) {
    context.err << QStringLiteral("-o で書き出す軍団ファイルを指定してください") << Qt::endl;
    return ExitStatus::kError;
  }
  const std::optional<QByteArray> json = readJsonFile(context, invocation.files().first());
  if (!json) return ExitStatus::kError;
  const ForceJson::Built built = ForceJson::buildForce(*json);
  // A missing image means `error` holds the reason. `malformed` separates text that is not JSON at
  // all, status 2, from readable JSON whose contents break the rules of the format, status 1.
  if (!built.image) {
    context.err << built.error << Qt::endl;
    return built.malformed ? ExitStatus::kError : ExitStatus::kFound;
  }
  // Unlike the JSON of export, this output is a corps file, so it is written with the editor's
  // backup mode instead of none.
  return writeOutput(invocation, gameSeenFile(context, output), built.image->bytes(),
                     Backup::AsEditor)
             ? ExitStatus::kOk
             : ExitStatus::kError;
}

}  // namespace

const Command& exportCommand() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static const Command command{
      "export",
      QStringLiteral("軍団ファイルを JSON に書き出す"),
      QStringLiteral("[--game DIR] [--slot N...] [-o OUT.json] FILE"),
      QStringLiteral("軍団ファイルの全バイトを JSON で書き出します。形式は "
                     "/usr/share/doc/trevok/corps-json.md にあります。\n"
                     "ファイルが 67190 バイトより長いときは、読まなかったバイト数を"
                     "エラー出力で知らせます。FILE が - なら標準入力を読みます。\n"
                     "--slot を付けると、そのスロットのレコードだけを、人が読めて"
                     "エディタの「貼り付け」と copy --text が読む文字で書き出します。"),
      {CommonOptions::gameChecked(),
       {QStringLiteral("slot"),
        QStringLiteral("このスロット（0から159、繰り返し可）のレコードだけを書き出す"),
        QStringLiteral("N")},
       CommonOptions::output(
           QStringLiteral("JSON の書き先（省略時と - は標準出力。名前付きパイプや文字デバイスには"
                          "そのまま流し込む）"))},
      1,
      1,
      runExport};
  return command;
}

// The option table does not make -o mandatory, since export shares the same option and can do
// without it; runBuild itself refuses when it is absent.
const Command& buildCommand() {
  static const Command command{
      "build",
      QStringLiteral("JSON から軍団ファイルを書く"),
      QStringLiteral("[--game DIR] IN.json -o FILE"),
      QStringLiteral("export の JSON から軍団ファイルを書きます。変えていない文字列は元の"
                     "バイトのまま、変えた文字列はコードページ932で書きます。\n"
                     "書けない文字（NUL を含む）、範囲外の数値、足りないキー、知らないキー、"
                     "二度現れるキーは、レコードと項目を示して拒否します（終了ステータス 1）。\n"
                     "JSON として読めないものは、行と文字の位置を示して終了ステータス 2 です。\n"
                     "IN.json が - なら標準入力を読みます。"),
      {CommonOptions::gameChecked(),
       CommonOptions::output(
           QStringLiteral("書き出す軍団ファイル（- は標準出力。名前付きパイプや文字デバイスには"
                          "そのまま流し込む）"))},
      1,
      1,
      runBuild};
  return command;
}
