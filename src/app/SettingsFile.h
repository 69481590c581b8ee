#pragma once

#include "io/UserMessages.h"
#include "settings/SettingsStore.h"

// At start-up: tells the user when the settings file, or some of its
// lines, could not be read.
void reportUnreadSettings(const QSettingsStore& settings, UserMessages& messages);
// At exit: writes the settings file and tells the user when that failed.
void syncSettingsAtExit(QSettingsStore& settings, UserMessages& messages);
