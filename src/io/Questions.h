#pragma once

#include <QString>
#include <QStringView>

enum class MessageIcon { Stop, Exclamation, Information, Question };

// Every question the program asks. A face answers by what is asked, never
// by the icon or the text, which may change.
enum class Question {
  SelectInstallFolder,          // point at the game's executable (OK) or not (Cancel)
  ConfirmNoInstallFolder,       // run without the game's reference files
  ConfirmOverwrite,             // save over the corps file
  ConfirmOverwriteChangedFile,  // save over a file another program changed since
  ConfirmDeleteAllTemplates,
  ConfirmDeleteAllUnits,
  SaveUnsavedEdits,     // save, discard or cancel before the corps on screen goes
  RestoreRecoveryCopy,  // bring back, discard or keep for later the edits a run left unsaved
};

// The answers a question offers: its buttons.
enum class Answers {
  OkCancel,
  SaveDiscardCancel,    // 保存, 保存しない, キャンセル
  RestoreDiscardLater,  // 復元, 破棄, 後で (the copy stays for the next start)
};

enum class Answer { Ok, Cancel, Save, Discard, Restore, Later };

// One question: what it asks (%1 and %2 stand for what the asker fills in),
// the answers it offers, and the answer the command line gives, where no
// one can be asked.
struct QuestionRow {
  Question id;
  QStringView text;
  Answers answers;
  Answer commandLineAnswer;
};

const QuestionRow& questionRow(Question question);

// The question's text with the asker's words (a path, a time) filled in.
QString questionText(Question question);
QString questionText(Question question, const QString& arg);
QString questionText(Question question, const QString& arg1, const QString& arg2);
