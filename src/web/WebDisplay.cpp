/*
 * Keeps the last thing the core showed in plain members and packs it into one JSON object when
 * asked. Each command begins with startCommand, which clears the answers, the open question, the
 * messages and the list flags; the panes, counts, names and list contents stay from one command to
 * the next. The core then calls ask and the show methods, which overwrite those members, and
 * state() reads them at the end. Names are held as Shift-JIS bytes and decoded only on their way
 * to the page. Each change to the corps name also goes to the callback set with onForceNameTyped.
 */
#include "web/WebDisplay.h"

#include "corps/ForceLayout.h"
#include "text/ShiftJis.h"
#include "text/ShiftJisField.h"

namespace {

QString iconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QStringLiteral("stop");
    case MessageIcon::Exclamation:
      return QStringLiteral("exclamation");
    case MessageIcon::Information:
      return QStringLiteral("information");
    // Leaves the switch for the last return, so every path gives a name.
    case MessageIcon::Question:
      break;
  }
  return QStringLiteral("question");
}

// The questions by the names the page answers them by.
QString questionName(Question question) {
  switch (question) {
    case Question::SelectInstallFolder:
      return QStringLiteral("SelectInstallFolder");
    case Question::ConfirmNoInstallFolder:
      return QStringLiteral("ConfirmNoInstallFolder");
    case Question::ConfirmOverwrite:
      return QStringLiteral("ConfirmOverwrite");
    case Question::ConfirmOverwriteChangedFile:
      return QStringLiteral("ConfirmOverwriteChangedFile");
    case Question::ConfirmDeleteAllTemplates:
      return QStringLiteral("ConfirmDeleteAllTemplates");
    case Question::ConfirmDeleteAllUnits:
      return QStringLiteral("ConfirmDeleteAllUnits");
    case Question::SaveUnsavedEdits:
      return QStringLiteral("SaveUnsavedEdits");
    case Question::RestoreRecoveryCopy:
      break;
  }
  return QStringLiteral("RestoreRecoveryCopy");
}

// The name here is the pane's full one; the box below it holds a copy cut to the record's width.
QJsonObject paneObject(const PaneTexts& pane) {
  return {{QStringLiteral("name"), ShiftJis::decode(pane.name)},
          {QStringLiteral("price"), pane.price},
          {QStringLiteral("boarding"), pane.boarding}};
}

// The words the page may put in its "answers" list, matched exactly and in lower case.
constexpr std::pair<Answer, const char16_t*> kAnswerNames[] = {
    {Answer::Ok, u"ok"},           {Answer::Cancel, u"cancel"},   {Answer::Save, u"save"},
    {Answer::Discard, u"discard"}, {Answer::Restore, u"restore"}, {Answer::Later, u"later"},
};

QString buttonsName(Answers answers) {
  switch (answers) {
    case Answers::OkCancel:
      return QStringLiteral("okcancel");
    case Answers::SaveDiscardCancel:
      return QStringLiteral("savediscardcancel");
    case Answers::RestoreDiscardLater:
      break;
  }
  return QStringLiteral("restorediscardlater");
}

// Indexed by NameBox, in the same order as m_names: corps, template, unit. Templates and units
// share one record layout, hence the same width twice.
constexpr int kWidths[3] = {ForceHeader::kForceNameWidth, UnitRecord::kNameWidth,
                            UnitRecord::kNameWidth};

}  // namespace

void WebDisplay::startCommand(const QJsonArray& answers) {
  m_answers = answers;
  m_answered = 0;
  m_question = {};
  m_messages = {};
  // Only the flags are cleared. m_lists keeps its contents, because noteSelection later changes
  // just the selection in them.
  m_listShown = {};
}

// Takes the next given answer, or notes the question as open. With answers ["ok"] and two
// questions, the first returns Ok and moves m_answered to 1; the second finds the list used up, is
// noted, and returns Cancel.
Answer WebDisplay::ask(Question question, const QString& text, MessageIcon icon) {
  const QuestionRow& row = questionRow(question);
  if (m_answered < m_answers.size()) {
    const QString given = m_answers.at(m_answered++).toString();
    for (const auto& [answer, name] : kAnswerNames) {
      if (given == QStringView(name)) return answer;
    }
    // A given answer that matches no name is used up all the same, and its question is not noted
    // as open.
    return Answer::Cancel;
  }
  // Only the first unanswered question is kept. Answers are matched by order, so the page has to
  // supply that one before any that follow it.
  if (m_question.isEmpty())
    m_question = {{QStringLiteral("id"), questionName(question)},
                  {QStringLiteral("text"), text},
                  {QStringLiteral("icon"), iconName(icon)},
                  {QStringLiteral("buttons"), buttonsName(row.answers)}};
  // Not asked yet: the answer that does nothing.
  return row.answers == Answers::RestoreDiscardLater ? Answer::Later : Answer::Cancel;
}

void WebDisplay::showMessage(const QString& text, MessageIcon icon) {
  m_messages.append(
      QJsonObject{{QStringLiteral("text"), text}, {QStringLiteral("icon"), iconName(icon)}});
}

bool WebDisplay::editName(NameBox box, const QString& text, qsizetype cursor) {
  QByteArray& bytes = m_names[int(box)];
  const std::optional<QByteArray> edited =
      ShiftJis::editedField(bytes, text, cursor, kWidths[int(box)]);
  // Nothing has been stored yet, so a refused edit leaves the old bytes and calls no one.
  if (!edited) return false;
  bytes = *edited;
  // Only the corps name is passed on as it is typed. The other two boxes just hold their bytes
  // until a rename fetches them with nameBytes.
  if (box == NameBox::Force && m_forceNameTyped) m_forceNameTyped(bytes);
  return true;
}

QString WebDisplay::nameText(NameBox box) const { return ShiftJis::decode(m_names[int(box)]); }

void WebDisplay::showTemplatePane(const PaneTexts& pane) {
  m_panes[0] = pane;
  // Showing a pane replaces whatever was typed in its name box and not yet used by a rename.
  m_names[1] = ShiftJis::cutToWidth(pane.name, kWidths[1]).toByteArray();
}

void WebDisplay::showUnitPane(const PaneTexts& pane) {
  m_panes[1] = pane;
  m_names[2] = ShiftJis::cutToWidth(pane.name, kWidths[2]).toByteArray();
}

void WebDisplay::showCounts(const CountTexts& counts) { m_counts = counts; }

void WebDisplay::setProductionTypeBox(const QString& text) { m_productionType = text; }

void WebDisplay::showList(RecordSource id, const RecordList& list) {
  QJsonArray names;
  for (const RecordEntry& entry : list.entries()) names.append(ShiftJis::decode(entry.name));
  m_lists[int(id)] = {{QStringLiteral("entries"), names},
                      {QStringLiteral("selection"), list.selection()}};
  m_listShown[int(id)] = true;
}

void WebDisplay::noteSelection(RecordSource id, const RecordList& list) {
  // Replaces the selection alone; the entries stay as the last showList left them.
  m_lists[int(id)].insert(QStringLiteral("selection"), list.selection());
  // Without the flag, state() would send null for this list and the new selection would not reach
  // the page.
  m_listShown[int(id)] = true;
}

void WebDisplay::setForceNameBox(const QByteArray& name) {
  m_names[0] = ShiftJis::cutToWidth(name, kWidths[0]).toByteArray();
  if (m_forceNameTyped) m_forceNameTyped(m_names[0]);
}

void WebDisplay::showHistory(bool canUndo, bool canRedo) {
  m_canUndo = canUndo;
  m_canRedo = canRedo;
}

QJsonObject WebDisplay::state() const {
  QJsonArray lists;
  // The position tells the page which list it is: if only the one at index 1 was shown, this gives
  // [null, {...}, null].
  for (int i = 0; i < 3; ++i) lists.append(m_listShown[i] ? QJsonValue(m_lists[i]) : QJsonValue());
  return {
      {QStringLiteral("lists"), lists},
      {QStringLiteral("panes"), QJsonArray{paneObject(m_panes[0]), paneObject(m_panes[1])}},
      {QStringLiteral("counts"), QJsonArray{m_counts.air, m_counts.heli, m_counts.land,
                                            m_counts.sea, m_counts.undersea, m_counts.total}},
      {QStringLiteral("productionType"), m_productionType},
      {QStringLiteral("names"),
       QJsonArray{nameText(NameBox::Force), nameText(NameBox::Template), nameText(NameBox::Unit)}},
      {QStringLiteral("canUndo"), m_canUndo},
      {QStringLiteral("canRedo"), m_canRedo}};
}
