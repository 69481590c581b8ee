#pragma once

#include <QTemporaryDir>
#include <QTest>

#include "SampleData.h"
#include "corps/StepwiseEditor.h"
#include "support/Fixtures.h"
#include "support/RecordingDisplay.h"

// A ForceEditor with a recording display, a store in memory, game data held
// here and a temporary folder for its files.
struct EditorHarness {
  explicit EditorHarness(bool withCatalog = true, FileSystem& fs = FileSystem::platform())
      : editor(display, settings, gameData, fs) {
    if (withCatalog) gameData.catalog.setImage(SampleData::unitCatalog());
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  // Writes the image as `name` in the folder and opens it as the corps file.
  bool load(const ForceFile& image, const QString& name = QStringLiteral("corps.prm")) {
    Fixtures::writeFile(path(name), image.bytes());
    editor.setPathMembers(path(name));
    return editor.LoadForceFile();
  }

  // Writes the image as `name` and reads it as the import file.
  bool readImport(const ForceFile& image, const QString& name = QStringLiteral("import.prm")) {
    Fixtures::writeFile(path(name), image.bytes());
    return editor.readImportFile(path(name));
  }

  // The user types `name` into the corps-name box.
  void typeForceName(const QByteArray& name) {
    display.forceName = name;
    editor.typeForceName(name);
  }

  // The window's part of a user's click: the list shows the selection, then
  // the editor hears of it.
  void clickTemplate(int index) {
    display.lists[RecordSource::Templates].setSelection(index);
    editor.SelectTemplate(index);
  }
  void clickUnit(int index) {
    display.lists[RecordSource::Units].setSelection(index);
    editor.SelectUnit(index);
  }
  void clickImport(int index) {
    display.lists[RecordSource::Imports].setSelection(index);
    editor.noteImportSelection(index);
  }

  QTemporaryDir dir;
  RecordingDisplay display;
  MemorySettingsStore settings;
  GameData gameData;
  StepwiseEditor editor;
};
