#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "app/MainFrame.h"
#include "app/StartupPrompts.h"
#include "app/TerminationSignal.h"
#include "settings/SettingsStore.h"
#include "ui/ForceFileChooser.h"

// The application: its names, Qt's own texts in Japanese, the form's font
// and style, the one main window, and the end of the session.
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

  // The session manager's request before a log-out or shut-down: where it
  // lets the program ask (`mayAsk`), the question about unsaved edits comes
  // first, and false (キャンセル) asks it to cancel the log-out. Otherwise
  // the settings are written as closing down writes them, for the process
  // may end without another word.
  bool commitSession(bool mayAsk);
  // SIGTERM: no more questions, and the event loops end; closeDown then
  // writes the settings as at a normal exit. Unsaved edits are lost.
  void endOnSignal();
  bool endedBySignal() const { return m_endedBySignal; }
  CMainFrame* mainFrame() const { return m_mainFrame.get(); }  // for tests

 private:
  QTranslator m_qtTranslator;
  QSettingsStore m_settings;
  StartupPrompts m_prompts;
  DialogForceFileChooser m_chooser;
  TerminationSignal m_termination;
  bool m_endedBySignal = false;
  // Declared last, so destroyed first: closing down the window writes to
  // the settings store.
  std::unique_ptr<CMainFrame> m_mainFrame;
};
