#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "gamedata/GameFolder.h"

// Answers the install-folder questions from a script and keeps what was
// asked, in order: "info: <text>" or "question: <text>" for a question by
// its icon, "message: <text>" for a warning, "choose" for the file dialog,
// "found: <folder>, <folder>..." for the choice among the folders found.
class ScriptedPrompts : public InstallFolderPrompts {
 public:
  // One step of the script: the answer to a question, the path the file
  // dialog gives, or the index taken among the folders found (nothing for
  // Cancel).
  struct Step {
    enum class Kind { Answer, Choose, Pick } kind;
    bool ok = false;
    std::optional<QString> path;
    std::optional<int> index;
  };
  static Step answer(bool ok) { return {Step::Kind::Answer, ok, {}, {}}; }
  static Step choose(std::optional<QString> path) { return {Step::Kind::Choose, false, path, {}}; }
  static Step pick(std::optional<int> index) { return {Step::Kind::Pick, false, {}, index}; }

  QList<Step> script;
  QStringList asked;
  // Set when a prompt came past the end of the script or out of step.
  bool overrun = false;
  // False plays a front end without a person.
  bool asking = true;
  // The folders offered by the last choice.
  QList<GameCandidate> offered;
  // Runs before each prompt, for a test that notes what the screen showed.
  std::function<void()> onPrompt;

  void showMessage(const QString& text, MessageIcon icon) override {
    if (onPrompt) onPrompt();
    asked << (icon == MessageIcon::Exclamation ? QStringLiteral("message: ")
                                               : QStringLiteral("other message: ")) +
                 text;
  }

  Answer ask(Question question, const QString& text, MessageIcon icon) override {
    if (onPrompt) onPrompt();
    asked << (icon == MessageIcon::Information ? QStringLiteral("info: ")
              : icon == MessageIcon::Question  ? QStringLiteral("question: ")
                                               : QStringLiteral("other: ")) +
                 text;
    if (!expect(Step::Kind::Answer))
      return question == Question::ConfirmNoInstallFolder ? Answer::Ok : Answer::Cancel;
    return script.takeFirst().ok ? Answer::Ok : Answer::Cancel;
  }

  std::optional<QString> chooseExecutable() override {
    if (onPrompt) onPrompt();
    asked << QStringLiteral("choose");
    if (!expect(Step::Kind::Choose)) return std::nullopt;
    return script.takeFirst().path;
  }

  std::optional<int> chooseFoundFolder(const QList<GameCandidate>& found) override {
    if (onPrompt) onPrompt();
    offered = found;
    QStringList folders;
    for (const GameCandidate& candidate : found) folders << candidate.folder;
    asked << QStringLiteral("found: ") + folders.join(QStringLiteral(", "));
    if (!expect(Step::Kind::Pick)) return std::nullopt;
    return script.takeFirst().index;
  }

  bool canAsk() const override { return asking; }

 private:
  // Past the end of the script or out of step, the prompts decline (Cancel,
  // then OK on the warning), so that a wrong loop ends instead of hanging.
  bool expect(Step::Kind kind) {
    if (!script.isEmpty() && script.first().kind == kind) return true;
    overrun = true;
    return false;
  }
};
