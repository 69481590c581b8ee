#include "app/TrevokApp.h"

#include <QLibraryInfo>

#include "app/AppIcon.h"
#include "app/SettingsFile.h"
#include "io/StateFolder.h"
#include "ui/DialogUnits.h"
#include "ui/FormStyle.h"
#include "ui/TrevokView.h"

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

  setFont(formFont());
  // On top of the style the desktop chose, so its look stays.
  setStyle(new FormStyle(style()));
}

void CTrevokApp::InitInstance() {
  reportUnreadSettings(m_settings, m_prompts);
  m_mainFrame = startMainFrame(m_settings, m_prompts, m_chooser);
  m_mainFrame->view().startRecovery(m_recovery);
}

void CTrevokApp::closeDown() {
  m_mainFrame.reset();  // stores the window position and the folders
  syncSettingsAtExit(m_settings, m_prompts);
}
