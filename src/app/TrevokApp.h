#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "app/MainFrame.h"
#include "app/StartupPrompts.h"
#include "corps/RecoveryCopy.h"
#include "settings/SettingsStore.h"
#include "ui/ForceFileChooser.h"

// The application: its names, Qt's own texts in Japanese, the form's font
// and style, and the one main window.
class CTrevokApp : public QApplication {
  Q_OBJECT

 public:
  CTrevokApp(int& argc, char** argv);

  // Opens the main window. Command-line arguments are not looked at: the
  // editor opens no corps file named there.
  void InitInstance();
  // Closes the main window and writes the settings file, once. Called when
  // the event loop has ended.
  void closeDown();

 private:
  QTranslator m_qtTranslator;
  QSettingsStore m_settings;
  StartupPrompts m_prompts;
  DialogForceFileChooser m_chooser;
  RecoveryCopy m_recovery;
  // Declared last, so destroyed first: closing down the window writes to
  // the settings store.
  std::unique_ptr<CMainFrame> m_mainFrame;
};
