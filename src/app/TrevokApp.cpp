#include "app/TrevokApp.h"

#include <QLibraryInfo>
#include <QSessionManager>
#include <cstdio>

#include "app/AppIcon.h"
#include "app/FirstFrame.h"
#include "app/SettingsFile.h"
#include "io/StateFolder.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/DialogUnits.h"
#include "ui/FormStyle.h"
#include "ui/TrevokView.h"

namespace {

// How long the end of a session waits for the recovery copy to be written.
constexpr std::chrono::milliseconds kExitWait{3000};

}  // namespace

CTrevokApp::CTrevokApp(int& argc, char** argv)
    : QApplication(argc, argv), m_recovery(userStateFolder()) {
  setApplicationName(QStringLiteral("Trevok"));
  setOrganizationName(QStringLiteral("Ombrine"));
  setApplicationVersion(QStringLiteral(TREVOK_VERSION));
  setDesktopFileName(QStringLiteral("org.ombrine.Trevok"));
  setWindowIcon(appIcon());

  // The editor speaks Japanese whatever the system's language, and so do
  // Qt's own buttons and questions. Without the translation they stay English.
  if (m_qtTranslator.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&m_qtTranslator);

  installAccessibleInterfaces();
  setFont(formFont());
  // On top of the style the desktop chose, so its look stays.
  setStyle(new FormStyle(style()));

  connect(&m_termination, &TerminationSignal::received, this, &CTrevokApp::endOnSignal);
  connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    const bool mayEnd = commitSession(mayAsk);
    if (mayAsk) manager.release();
    if (!mayEnd) manager.cancel();
  });
}

void CTrevokApp::InitInstance(const QString& path) {
  reportUnreadSettings(m_settings, m_prompts);
  m_recoveryStarted = false;
  m_mainFrame = startMainFrame(m_settings, m_prompts, m_chooser);
  // A SIGTERM during the questions ends the start-up here.
  if (!path.isEmpty() && !m_endedBySignal) m_mainFrame->view().openFileNamed(path);
  // The offer of what an earlier run left comes after the first frame, once
  // the writer's thread has taken the lock and read the copy.
  afterFirstFrame(m_mainFrame.get(), [this] {
    m_recovery.whenReady(this, [this] {
      if (m_mainFrame && !m_endedBySignal) m_mainFrame->view().startRecovery(m_recovery);
      m_recoveryStarted = true;
    });
  });
}

bool CTrevokApp::commitSession(bool mayAsk) {
  if (!m_mainFrame) return true;
  if (mayAsk && !m_mainFrame->view().queryClose()) return false;
  m_mainFrame->storeSettings();
  if (!mayAsk) keepUnsavedEdits();
  if (mayAsk)
    syncSettingsAtExit(m_settings, m_prompts);
  else
    m_settings.sync();
  return true;
}

void CTrevokApp::endOnSignal() {
  m_endedBySignal = true;
  m_prompts.stopAsking();
  keepUnsavedEdits();
  // Every event loop ends, also that of a dialog showing now. Not quit(),
  // which would close the window and so ask about unsaved edits.
  exit(0);
}

void CTrevokApp::keepUnsavedEdits() {
  if (!m_mainFrame) return;
  m_mainFrame->view().editor().keepRecoveryCopyNow();
  if (m_recovery.waitUntilWritten(kExitWait)) return;
  m_recoveryUnfinished = true;
  std::fputs(
      qPrintable(QStringLiteral("回復用のコピーが %1 秒で書き終わらないため、待たずに終了します。"
                                "ディスクにはその前のコピーが残っています。\n")
                     .arg(kExitWait.count() / 1000)),
      stderr);
}

void CTrevokApp::closeDown() {
  m_mainFrame.reset();  // stores the window position and the folders
  syncSettingsAtExit(m_settings, m_prompts);
}
