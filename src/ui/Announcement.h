#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader a short text once, as a notification that appears
// with the text: a reader speaks a notification when it shows, whatever has
// the focus. It draws nothing and takes no input.
class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* parent);

  void say(const QString& text);
  QString text() const { return m_text; }

 private:
  QString m_text;
};
