#include "cli/CliDisplay.h"

void CliDisplay::showMessage(const QString& text, MessageIcon) {
  m_err << text << Qt::endl;
  lastMessage = text;
}
