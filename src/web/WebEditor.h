#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "corps/ForceEditor.h"
#include "corps/RecoveryCopy.h"
#include "gamedata/GameData.h"
#include "settings/SettingsStore.h"
#include "web/WebDisplay.h"

// The editor as the page drives it: one command in, what the form shows
// and what the command wrote out. The page keeps the player's files in the
// in-memory file system under kFiles and the recovery copy under kState,
// and moves them to and from the browser's own storage.
class WebEditor {
 public:
  static inline const QString kFiles = QStringLiteral("/files");
  static inline const QString kState = QStringLiteral("/state");

  WebEditor();

  // Runs `command` ({"op": ..., "answers": [...], ...}) and gives
  // {"value", "state", "messages", "question", "written"}; "question" is
  // set when the page has to ask the player before running it again.
  QJsonObject run(const QJsonObject& command);

 private:
  QJsonValue dispatch(const QString& op, const QJsonObject& command);
  QJsonValue unitInfo(int listId, int index) const;
  QJsonValue copyText(RecordSource list) const;
  bool paste(RecordSource target, const QString& text);
  void useGameFolder(const QString& folder);

  WebDisplay m_display;
  MemorySettingsStore m_settings;
  GameData m_gameData;
  ForceEditor m_editor;
  std::unique_ptr<RecoveryCopy> m_recovery;
};
