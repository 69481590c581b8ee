#pragma once

#include <QString>

#include "corps/EditorDisplay.h"

class QWidget;

// A message captioned "Trevok" with the given icon and OK.
void showMessageBox(QWidget* parent, const QString& text, MessageIcon icon);
// A question captioned "Trevok" with OK/Cancel, by default with the question
// icon; true when the answer is OK.
bool askOkCancelBox(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::Question);
// A question captioned "Trevok" with 保存(S), 保存しない(N) and キャンセル;
// closing the box or Escape answers キャンセル.
Answer askSaveDiscardCancelBox(QWidget* parent, const QString& text, MessageIcon icon);
// The offer to bring back unsaved edits, with 復元(R), 破棄(D) and 後で(L);
// closing the box or Escape answers 後で.
Answer askRestoreDiscardLaterBox(QWidget* parent, const QString& text);
// `question` in the box of the answers its row offers.
Answer askQuestionBox(QWidget* parent, Question question, const QString& text, MessageIcon icon);
