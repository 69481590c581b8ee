#include "ui/AccessibleInterfaces.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "ui/Announcement.h"

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

bool labelledByGroupBox(const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
  return r.second == QAccessible::Label && qobject_cast<QGroupBox*>(r.first->object());
}

// A line edit as a screen reader sees it. Qt's own interface gives every
// character an empty attribute run (start = end = offset), and a reader
// that joins the runs before speaking drops the last character; here the
// one run of plain text covers the whole line. A box with a label beside it
// is labelled by that label alone, not also by its group box.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shown();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    change(text, int(text.size()));
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    if (box()->isReadOnly())
      s.readOnly = true;
    else
      s.editable = true;
    if (box()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
    return s;
  }

  Relations relations(QAccessible::Relation match) const override {
    Relations all = QAccessibleWidget::relations(match);
    const auto isLabel = [](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
      return r.second == QAccessible::Label && qobject_cast<QLabel*>(r.first->object());
    };
    if (std::any_of(all.cbegin(), all.cend(), isLabel)) all.removeIf(labelledByGroupBox);
    return all;
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    box()->setSelection(startOffset, endOffset - startOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(shown().size()); }

  // The character's box, measured from the cursor's, which knows how far
  // the text is scrolled.
  QRect characterRect(int offset) const override {
    const QString text = shown();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics = box()->fontMetrics();
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int shift = metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    const QRect local(cursor.x() + shift, cursor.y(), metrics.horizontalAdvance(text.at(offset)),
                      cursor.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
  }
  // One run without attributes over the whole text; past its end, none.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const int count = characterCount();
    if (offset >= 0 && offset < count) {
      *startOffset = 0;
      *endOffset = count;
    } else {
      *startOffset = *endOffset = offset;
    }
    return {};
  }

  // QAccessibleEditableTextInterface: each change goes through setText,
  // so that the box's own checks see it.
  void deleteText(int startOffset, int endOffset) override {
    change(box()->text().remove(startOffset, endOffset - startOffset), startOffset);
  }
  void insertText(int offset, const QString& text) override {
    change(box()->text().insert(offset, text), offset + int(text.size()));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    change(box()->text().replace(startOffset, endOffset - startOffset, text),
           startOffset + int(text.size()));
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
  QString shown() const {
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : box()->displayText();
  }
  void change(const QString& text, int cursor) {
    if (box()->isReadOnly()) return;
    box()->setText(text);
    box()->setCursorPosition(cursor);
  }
};

// A group box, named by its title and labelling what it holds. Qt's own
// interface also has a group box labelled by the group box around it, and a
// reader then calls the inner group by the outer one's title.
class AccessibleGroupBox : public QAccessibleWidget {
 public:
  explicit AccessibleGroupBox(QGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<QGroupBox*>(widget())->title();
    return QAccessibleWidget::text(t);
  }

  Relations relations(QAccessible::Relation match) const override {
    Relations all = QAccessibleWidget::relations(match);
    all.removeIf(labelledByGroupBox);
    if (match & QAccessible::Labelled) {
      for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (QAccessibleInterface* held = QAccessible::queryAccessibleInterface(child))
          all.append({held, QAccessible::Labelled});
    }
    return all;
  }
};

// A radio button or check box. Qt's own interface has it labelled by the
// group box that holds it as well, and a reader then says the group's title
// after the group itself; here the group is only its parent.
class AccessibleChoice : public QAccessibleWidget {
 public:
  explicit AccessibleChoice(QAbstractButton* button)
      : QAccessibleWidget(button, qobject_cast<QRadioButton*>(button) ? QAccessible::RadioButton
                                                                      : QAccessible::CheckBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return QString(button()->text()).remove(QLatin1Char('&'));  // no mnemonic mark
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }

  Relations relations(QAccessible::Relation match) const override {
    Relations all = QAccessibleWidget::relations(match);
    all.removeIf(labelledByGroupBox);
    return all;
  }

  QStringList actionNames() const override {
    return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == toggleAction() || name == pressAction())
      button()->click();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// An announcement: a notification whose name is its text.
class AccessibleAnnouncement : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncement(Announcement* announcement)
      : QAccessibleWidget(announcement, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcement*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("QLineEdit"))
    return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
  if (className == QLatin1String("QGroupBox"))
    return new AccessibleGroupBox(static_cast<QGroupBox*>(object));
  if (className == QLatin1String("QRadioButton") || className == QLatin1String("QCheckBox"))
    return new AccessibleChoice(static_cast<QAbstractButton*>(object));
  if (className == QLatin1String("Announcement"))
    return new AccessibleAnnouncement(static_cast<Announcement*>(object));
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  Q_UNUSED(installed);
}

QuietAccessibility::QuietAccessibility()
    : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}

QuietAccessibility::~QuietAccessibility() { QAccessible::installUpdateHandler(m_previous); }
