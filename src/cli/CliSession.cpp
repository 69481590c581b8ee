#include "cli/CliSession.h"

#include <QDir>
#include <QFileInfo>

#include "corps/CorpsSave.h"
#include "corps/Messages.h"
#include "gamedata/GameFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GameSearch.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"

namespace {

// The one folder where players keep the game; of several it takes none,
// and names them, for --game to choose.
QString onlyGameFolder(CliContext& context) {
  const QList<GameCandidate> found =
      findGameFolders(GameSearchPlaces::fromEnvironment(), context.fs);
  if (found.size() == 1) return found.first().folder;
  if (found.size() > 1) {
    context.err << QStringLiteral("ゲームが複数の場所にあります。--game で選んでください:")
                << Qt::endl;
    for (const GameCandidate& candidate : found)
      context.err << QStringLiteral("  %1 (%2)")
                         .arg(QDir::toNativeSeparators(candidate.folder),
                              InstallFolderTexts::placeName(candidate.place))
                  << Qt::endl;
  }
  return {};
}

QString withSeparator(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
    return folder;
  return folder + QLatin1Char('/');
}

}  // namespace

GameData loadCliGameData(const QCommandLineParser& parser, CliContext& context) {
  GameData data;
  if (parser.isSet(QStringLiteral("game"))) {
    data.installFolder = withSeparator(parser.value(QStringLiteral("game")));
  } else {
    QString corpsFolder;
    readFolderSettings(context.settings, data.installFolder, corpsFolder);
  }
  const QString given = data.installFolder;
  // A command line cannot ask, so it never enters the editor's questions:
  // a folder named on the command line is the only one looked at; the stored
  // one falls back on the places where players keep the game, as in the
  // editor; without either the tool goes on without the game's files.
  data.folderKnown = GameFiles::holdsGameData(context.fs, data.installFolder);
  if (!data.folderKnown && !parser.isSet(QStringLiteral("game"))) {
    data.installFolder = onlyGameFolder(context);
    data.folderKnown = !data.installFolder.isEmpty();
  }
  if (!data.folderKnown) data.installFolder.clear();
  data.LoadUnitCatalog(context.fs);
  data.LoadProductionKinds(context.fs);
  if (parser.isSet(QStringLiteral("game")) && !data.catalog.isLoaded())
    context.err << QStringLiteral("「%1」にゲームのデータがありません").arg(given) << Qt::endl;
  return data;
}

CliSession::CliSession(CliContext& context, GameData data)
    : display(context.err),
      gameData(std::move(data)),
      editor(display, context.settings, gameData, context.fs) {}

ForceEditor::PathChooser chosen(const QString& path) {
  return [path] { return std::optional<QString>(path); };
}

bool CliSession::open(const QString& path) { return editor.openFile(chosen(path)); }

std::optional<ForceFile> readCorpsFile(CliContext& context, const QString& path) {
  CliSession session(context, GameData());
  if (!session.open(path)) return std::nullopt;
  return session.editor.force();
}

bool saveFile(CliContext& context, const QString& path, QByteArrayView bytes, Backup backupRule) {
  CliDisplay messages(context.err);
  const bool backup =
      backupRule == Backup::AsEditor &&
      context.settings.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault) == 1;
  return saveCorpsFile(context.fs, messages, path, bytes, backup);
}
