#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "app/MainFrame.h"
#include "app/StartupPrompts.h"
#include "app/TerminationSignal.h"
#include "corps/RecoveryCopy.h"
#include "settings/SettingsStore.h"
#include "ui/ForceFileChooser.h"

// The application: its names, Qt's own texts in Japanese, the form's font
// and style, the one main window, and the end of the session.
class CTrevokApp : public QApplication {
  Q_OBJECT

 public:
  CTrevokApp(int& argc, char** argv);

  // Opens the main window and the corps file `path` names, if any, as Open
  // would; once the window has drawn its first frame, offers what a run
  // left unsaved.
  void InitInstance(const QString& path = QString());
  // Closes the main window and writes the settings file, once. Called when
  // the event loop has ended.
  void closeDown();

  // The session manager's request before a log-out or shut-down: where it
  // lets the program ask (`mayAsk`), the question about unsaved edits comes
  // first, and false (キャンセル) asks it to cancel the log-out. Otherwise
  // the settings are written as closing down writes them, and the recovery
  // copy takes the corps as it stands, for the process may end without
  // another word.
  bool commitSession(bool mayAsk);
  // SIGTERM: no more questions, and the event loops end; closeDown then
  // writes the settings as at a normal exit. Unsaved edits stay in the
  // recovery copy, which the next start offers to restore.
  void endOnSignal();
  bool endedBySignal() const { return m_endedBySignal; }
  // The recovery copy was still being written when the program stopped
  // waiting for it at the end: the program ends without waiting more.
  bool recoveryUnfinished() const { return m_recoveryUnfinished; }
  CMainFrame* mainFrame() const { return m_mainFrame.get(); }  // for tests
  RecoveryCopy& recoveryCopy() { return m_recovery; }          // for tests
  // Whether the offer was made (or there was none) and the copy is kept.
  bool recoveryStarted() const { return m_recoveryStarted; }  // for tests

 private:
  // The session ends without a close: the recovery copy takes what the
  // window shows now, a corps name typed and not committed included, and is
  // on the disk before this returns, or after kExitWait the program says on
  // standard error that it does not wait longer.
  void keepUnsavedEdits();

  QTranslator m_qtTranslator;
  QSettingsStore m_settings;
  StartupPrompts m_prompts;
  DialogForceFileChooser m_chooser;
  RecoveryCopy m_recovery;
  TerminationSignal m_termination;
  bool m_endedBySignal = false;
  bool m_recoveryStarted = false;
  bool m_recoveryUnfinished = false;
  // Declared last, so destroyed first: closing down the window writes to
  // the settings store.
  std::unique_ptr<CMainFrame> m_mainFrame;
};
