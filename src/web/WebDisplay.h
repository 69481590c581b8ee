#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "corps/EditorDisplay.h"

// The page's side of the editor: what the core shows is kept here for the
// page to draw, and questions are answered from a list the page gives.
//
// A question finds its answer in that list, in the order asked. When the
// list has none left, the question is noted as open and answered "Cancel"
// ("Later" for the recovery offer): every question comes before its
// command changes anything, so the command ends with nothing done, the page asks the player, and
// runs the command again with the answer added.
class WebDisplay : public EditorDisplay {
 public:
  // Before each command: the answers to its questions and no messages yet.
  void startCommand(const QJsonArray& answers);
  // Whether the command met a question the page has to ask.
  bool questionOpen() const { return !m_question.isEmpty(); }
  const QJsonObject& question() const { return m_question; }
  const QJsonArray& messages() const { return m_messages; }

  // A name box's bytes after the player edited its text; false when the
  // edit is refused (the box keeps its text).
  enum class NameBox { Force, Template, Unit };
  bool editName(NameBox box, const QString& text, qsizetype cursor);
  QString nameText(NameBox box) const;

  // The player selected an entry: the page shows it already, and the core
  // does not show the list again for it.
  void noteSelection(RecordSource id, const RecordList& list);

  // What the form shows; of the lists, only those shown since the last
  // command (null for the others, which the page still has).
  QJsonObject state() const;

  // Where the corps-name box's bytes go each time they change, shown by the
  // editor or typed.
  void onForceNameTyped(std::function<void(const QByteArray&)> typed) {
    m_forceNameTyped = std::move(typed);
  }
  QByteArray nameBytes(NameBox box) const { return m_names[int(box)]; }

  void showMessage(const QString& text, MessageIcon icon) override;
  Answer ask(Question question, const QString& text, MessageIcon icon) override;
  void showTemplatePane(const PaneTexts& pane) override;
  void showUnitPane(const PaneTexts& pane) override;
  void showCounts(const CountTexts& counts) override;
  void setProductionTypeBox(const QString& text) override;
  void showList(RecordSource id, const RecordList& list) override;
  void setForceNameBox(const QByteArray& name) override;
  void showHistory(bool canUndo, bool canRedo) override;

 private:
  QJsonArray m_answers;
  int m_answered = 0;
  QJsonObject m_question;
  QJsonArray m_messages;

  std::array<QByteArray, 3> m_names;  // corps, template pane, unit pane
  std::array<QJsonObject, 3> m_lists;
  std::array<bool, 3> m_listShown{};
  std::array<PaneTexts, 2> m_panes;
  CountTexts m_counts;
  QString m_productionType;
  bool m_canUndo = false;
  bool m_canRedo = false;
  std::function<void(const QByteArray&)> m_forceNameTyped;
};
