#include "cli/CliSession.h"

#include <QDir>
#include <QFileInfo>

#include "corps/CorpsSave.h"
#include "corps/Messages.h"
#include "gamedata/GameFolder.h"
#include "gamedata/GameSearch.h"
#include "gamedata/InstallFolderTexts.h"
#include "settings/Settings.h"

namespace {

// A command line cannot ask: the game folder is what it is, and the tool
// goes on without the catalogue when its file is not there. Of several
// folders that hold the game it takes none, and says which they are.
class NoPrompts : public InstallFolderPrompts {
 public:
  explicit NoPrompts(QTextStream& err) : m_err(err) {}
  void showMessage(const QString&, MessageIcon) override {}
  bool askOkCancel(const QString&, MessageIcon) override { return false; }
  std::optional<QString> chooseExecutable() override { return std::nullopt; }
  std::optional<int> chooseFoundFolder(const QList<GameCandidate>& found) override {
    m_err << QStringLiteral("ゲームが複数の場所にあります。--game で選んでください:") << Qt::endl;
    for (const GameCandidate& candidate : found)
      m_err << QStringLiteral("  %1 (%2)")
                   .arg(QDir::toNativeSeparators(candidate.folder),
                        InstallFolderTexts::placeName(candidate.place))
            << Qt::endl;
    return std::nullopt;
  }
  bool canAsk() const override { return false; }

 private:
  QTextStream& m_err;
};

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
  NoPrompts prompts(context.err);
  // A folder named on the command line is the only one looked at; the stored
  // one falls back on the places where players keep the game, as in the editor.
  const GameSearchPlaces places = parser.isSet(QStringLiteral("game"))
                                      ? GameSearchPlaces()
                                      : GameSearchPlaces::fromEnvironment();
  loadGameData(data, prompts, context.fs, places);
  if (parser.isSet(QStringLiteral("game")) && !data.catalog.isLoaded())
    context.err << QStringLiteral("「%1」にゲームのデータがありません").arg(given) << Qt::endl;
  return data;
}

CliSession::CliSession(CliContext& context, GameData data)
    : display(context.err),
      gameData(std::move(data)),
      editor(display, context.settings, gameData, context.fs) {}

bool CliSession::open(const QString& path) {
  editor.setPathMembers(path);
  return editor.LoadForceFile();
}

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
