/*
 * Makes each text a fresh appearance of a one-pixel widget, even when the text repeats.
 */
#include "ui/Announcement.h"

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  hide();
}

void Announcement::say(const QString& text) {
  hide();
  m_text = text;
  show();
}
