/*
 * Lists on the error stream each folder found to hold the game, with the kind of place it is, and
 * chooses none, leaving the choice to --game.
 */
#include "cli/CliPrompts.h"

#include <QDir>

#include "gamedata/InstallFolderTexts.h"

std::optional<int> CliPrompts::chooseFoundFolder(const QList<GameCandidate>& found) {
  m_err << QStringLiteral("ゲームが複数の場所にあります。--game で選んでください:") << Qt::endl;
  for (const GameCandidate& candidate : found)
    m_err << QStringLiteral("  %1 (%2)")
                 .arg(QDir::toNativeSeparators(candidate.folder),
                      InstallFolderTexts::placeName(candidate.place))
          << Qt::endl;
  return std::nullopt;
}
