#pragma once

#include <QByteArray>
#include <QSettings>

// The settings file's text: sections of "name=value" lines, escaped as
// Qt's own INI files escape them, so that files written before read the
// same. Reading goes line by line: a line that cannot be read (stray
// bytes, a quote left open, a section name left open) is passed over and
// counted, and every other line still counts.
namespace IniText {

// The values of `text`, named "section/name" ("name" in [General]).
// `skippedLines` counts the lines passed over.
QSettings::SettingsMap parse(const QByteArray& text, int& skippedLines);
// The text of `values`, which parse reads back unchanged.
QByteArray write(const QSettings::SettingsMap& values);

// The QSettings format that reads and writes files with parse and write.
QSettings::Format format();

}  // namespace IniText
