#include "cli/CliSession.h"

#include <QDir>

#include "cli/CliPrompts.h"
#include "corps/Messages.h"
#include "gamedata/GameFileLayout.h"
#include "gamedata/GameFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GameSearch.h"
#include "io/IoTexts.h"
#include "io/VirtualStore.h"
#include "settings/Settings.h"

namespace {

QString withSeparator(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
    return folder;
  return folder + QLatin1Char('/');
}

// The editor reads the first 67,190 bytes; what follows is named, not lost
// without a word.
void warnIfLonger(CliContext& context, const QString& path) {
  const qint64 size = fileSize(context, path);
  if (size > ForceLayout::kFileSize)
    context.err << QStringLiteral(
                       "ファイル「%1」は %2 バイトあり、軍団ファイル（%3 バイト）より長いため、"
                       "後ろの %4 バイトは読んでいません")
                       .arg(Messages::shownPath(path))
                       .arg(size)
                       .arg(ForceLayout::kFileSize)
                       .arg(size - ForceLayout::kFileSize)
                << Qt::endl;
}

// Why the folder named by --game holds no usable UNITINFO.DAT: none there,
// a cut one, or one that does not open.
QString catalogueMissing(CliContext& context, const QString& named, const QString& folder) {
  const QString catalog = GameFiles::entryIgnoringCase(folder, GameFiles::kCatalog);
  QString reason = IoTexts::missing();
  if (const std::optional<qint64> size = GameFiles::catalogueSize(context.fs, folder)) {
    reason = IoTexts::tooShort(*size, UnitCatalogLayout::kFileSize);
  } else {
    canOpenForReading(context.fs, catalog, reason);
  }
  if (reason == IoTexts::missing())
    return QStringLiteral("「%1」にゲームのデータ（UNITINFO.DAT）がありません").arg(named);
  return QStringLiteral("「%1」のゲームのデータを使えません\n%2: %3").arg(named, catalog, reason);
}

}  // namespace

std::optional<GameData> loadCliGameData(const ParsedArguments& arguments, CliContext& context) {
  const bool named = arguments.isSet(QStringLiteral("game"));
  GameData data;
  if (named) {
    data.installFolder = withSeparator(arguments.value(QStringLiteral("game")));
  } else {
    data.installFolder = readInstallFolder(context.settings);
  }
  // The editor's search with prompts that ask nothing. A folder named on
  // the command line is the only one looked at, and one without the game
  // is an error; the stored one falls back on the places where players keep
  // the game; without either the tool goes on without the game's files.
  CliPrompts prompts(context.err);
  data.folderKnown =
      LocateInstallFolder(data.installFolder, prompts, context.fs,
                          named ? GameSearchPlaces() : GameSearchPlaces::fromEnvironment());
  if (named && !data.folderKnown) {
    context.err << catalogueMissing(context, arguments.value(QStringLiteral("game")),
                                    data.installFolder)
                << Qt::endl;
    return std::nullopt;
  }
  if (!data.folderKnown) data.installFolder.clear();
  data.LoadUnitCatalog(context.fs);
  data.LoadProductionKinds(context.fs);
  return data;
}

QString gameSeenFile(CliContext& context, const QString& path) {
  const QString seen = gameSeenPath(path, context.virtualStore, context.fs);
  if (seen != path) context.err << readFromVirtualStore(path, seen) << Qt::endl;
  return seen;
}

ForceEditor::PathChooser chosen(CliContext& context, const QString& path) {
  return [&context, path] { return std::optional<QString>(gameSeenFile(context, path)); };
}

CliSession::CliSession(CliContext& commandContext, GameData data)
    : context(commandContext),
      display(commandContext.err),
      gameData(std::move(data)),
      editor(display, commandContext.settings, gameData, commandContext.fs) {}

bool CliSession::open(const QString& path) {
  if (!editor.openFile(chosen(context, path))) return false;
  warnIfLonger(context, editor.forcePath());  // the file read, which may be the game's copy
  return true;
}

std::optional<ForceFile> readForceFile(CliContext& context, const QString& path) {
  CliSession session(context, GameData());
  if (!session.open(path)) return std::nullopt;
  return session.editor.force();
}

qint64 fileSize(CliContext& context, const QString& path) {
  const std::optional<FileSystem::Identity> identity = context.fs.identity(path);
  return identity ? identity->size : -1;
}
