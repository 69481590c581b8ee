// The editor's window in a process of its own, for the test that kills it:
// opens the corps file named, makes two edits through the form's buttons,
// waits until the recovery copy holds them, says "edited" and runs until
// it is killed. Arguments: the state folder, the game folder, the corps file.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

#include "app/MainFrame.h"
#include "corps/RecoveryCopy.h"
#include "settings/Settings.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompts.h"
#include "ui/Controls.h"
#include "ui/TrevokView.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) return 2;
  MemorySettingsStore store;
  store.WriteProfileString(Settings::kZentrovaInstallDir, args[2]);
  ScriptedPrompts prompts;
  ScriptedChooser chooser;
  chooser.answers = {args[3]};
  RecoveryCopy copy(args[1]);
  const auto frame = startMainFrame(store, prompts, chooser);
  frame->view().startRecovery(copy);
  frame->view().OnFileOpen();

  control<QListWidget>(*frame, 1008)->setCurrentRow(0);
  control<QPushButton>(*frame, 1011)->click();  // delete the first template
  control<QListWidget>(*frame, 1013)->setCurrentRow(0);
  control<QPushButton>(*frame, 1015)->click();  // duplicate the first unit
  copy.waitUntilWritten();
  std::puts("edited");
  std::fflush(stdout);
  return app.exec();
}
