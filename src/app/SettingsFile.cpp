/*
 * Puts the settings store's read and write results into words for the user; success stays silent.
 */
#include "app/SettingsFile.h"

#include "settings/SettingsTexts.h"

void reportUnreadSettings(const QSettingsStore& settings, UserMessages& messages) {
  // An unread file comes first: skipped lines are mentioned only where the file was read.
  if (!settings.readsFile())
    messages.showMessage(SettingsTexts::notRead(settings.fileName()), MessageIcon::Exclamation);
  else if (settings.skippedLines() > 0)
    messages.showMessage(SettingsTexts::linesSkipped(settings.fileName(), settings.skippedLines()),
                         MessageIcon::Exclamation);
}

void syncSettingsAtExit(QSettingsStore& settings, UserMessages& messages) {
  if (!settings.sync())
    messages.showMessage(SettingsTexts::notWritten(settings.fileName()), MessageIcon::Stop);
}
