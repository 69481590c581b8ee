#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "ui/ForceFileChooser.h"

// Stands in for the corps file dialog: notes each call and gives the next
// path it is told, nothing (Cancel) when it runs out.
class ScriptedChooser : public ForceFileChooser {
 public:
  struct Call {
    Mode mode;
    QString folder;
    QString fileName;
  };

  std::optional<QString> choose(Mode mode, const QString& initialFolder,
                                const QString& initialFileName, QWidget*) override {
    calls.append({mode, initialFolder, initialFileName});
    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
  }

  QList<Mode> modes() const {
    QList<Mode> result;
    for (const Call& call : calls) result << call.mode;
    return result;
  }

  QList<std::optional<QString>> answers;
  QList<Call> calls;
};
