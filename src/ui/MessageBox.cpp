/*
 * Shows the program's modal message boxes and turns the button pressed into a bool or an Answer.
 * Each box lives on the stack and blocks in exec() until it closes; events are still handled
 * meanwhile, so other code can run before the call returns. A caller that has a Question goes
 * through one dispatcher, which picks the box by the answers in the question's row.
 */
#include "ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when an enumerator is not handled.
  return QMessageBox::NoIcon;
}

const QString kCaption = QStringLiteral("Trevok");

}  // namespace

void showMessageBox(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(qtIcon(icon), kCaption, text, QMessageBox::Ok, parent);
  box.exec();
}

bool askOkCancelBox(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(qtIcon(icon), kCaption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Ok);
  // Closing the box or pressing Escape answers Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  // exec() gives the value of the standard button pressed, not an accepted or rejected code.
  return box.exec() == QMessageBox::Ok;
}

Answer askSaveDiscardCancelBox(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(qtIcon(icon), kCaption, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // The texts are set here so that they read the same with or without Qt's
  // own Japanese translation.
  box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    // Any result other than the two buttons above counts as Cancel, so a box that ends without a
    // choice neither saves nor discards.
    default:
      return Answer::Cancel;
  }
}

Answer askRestoreDiscardLaterBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, kCaption, text,
                  QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // A new text leaves the button's value as it is: 復元 still comes back from exec() as Yes, and 後で
  // as Cancel.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("復元(&R)"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("破棄(&D)"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("後で(&L)"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  // A box ended without an answer (the program ends meanwhile) is Later too.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Restore;
    case QMessageBox::Discard:
      return Answer::Discard;
    default:
      return Answer::Later;
  }
}

Answer askQuestionBox(QWidget* parent, Question question, const QString& text, MessageIcon icon) {
  switch (questionRow(question).answers) {
    case Answers::OkCancel:
      return askOkCancelBox(parent, text, icon) ? Answer::Ok : Answer::Cancel;
    case Answers::SaveDiscardCancel:
      return askSaveDiscardCancelBox(parent, text, icon);
    case Answers::RestoreDiscardLater:
      // `icon` has no effect here, as this box sets the question icon itself.
      return askRestoreDiscardLaterBox(parent, text);
  }
  return Answer::Cancel;
}
