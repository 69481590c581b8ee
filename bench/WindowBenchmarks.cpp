// The editor form's costs in a real, shown window, each against its floor
// in the same run: a list operation ("add to templates", with the repaint
// it causes) at 80 rows against the same operation at 5, and Ctrl+O to a
// painted corps file dialog through a chooser that keeps its dialog against
// one that builds a new dialog each time.
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "RatioReporter.h"
#include "SampleData.h"
#include "corps/ForceEditor.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "ui/DialogTemplate.h"
#include "ui/ForceFileChooser.h"
#include "ui/TrevokView.h"

namespace {

// The file dialog's part of a command: the path is already chosen.
ForceEditor::PathChooser given(const QString& path) {
  return [path] { return std::optional<QString>(path); };
}

// Lets the window do what it does after an operation: the delayed item
// layout, then the paint.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The sample game folder and the form on screen, showing a corps saved
// with `templates` templates.
struct Window {
  QTemporaryDir dir;
  QString game = dir.filePath(QStringLiteral("game"));
  QString corps = game + QStringLiteral("/User/bench.prm");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;  // never asked: the game folder is there
  std::unique_ptr<ForceFileChooser> chooser;
  std::unique_ptr<CTrevokView> view;

  explicit Window(int templates,
                  std::unique_ptr<ForceFileChooser> c = std::make_unique<DialogForceFileChooser>())
      : chooser(std::move(c)) {
    QString error;
    if (!dir.isValid() || !SampleData::writeGameFolder(game, error))
      qFatal("%s", qPrintable(error));
    settings.WriteProfileString(Settings::kForceDataDir, game + QStringLiteral("/User/"));
    GameData gameData;
    gameData.installFolder = game + QLatin1Char('/');
    loadGameData(gameData, prompts, FileSystem::platform(), GameSearchPlaces());
    view = std::make_unique<CTrevokView>(std::move(gameData), settings, prompts, *chooser,
                                         FileSystem::platform());
    view->show();
    ForceEditor& editor = view->editor();
    if (!editor.openFile(given(game + QStringLiteral("/User/sample.prm")))) qFatal("sample");
    editor.SelectTemplate(0);
    while (editor.templateList().count() < templates) editor.DuplicateTemplate();
    if (editor.templateList().count() != templates || !editor.saveFileAs(given(corps)))
      qFatal("corps");
    select();
  }

  // Takes back the timed add: the template it added is the selected one.
  void reset() {
    if (!view->editor().DeleteTemplate()) qFatal("take back");
    select();
  }

  // The selections of a file just opened and a unit clicked: the next add
  // goes to the end of the template list.
  void select() {
    view->findChild<QListWidget*>(controlName(1008))->selectionModel()->clear();
    view->editor().SelectUnit(1);
    settle();
  }
};

// The timed part of the list operation, kept out of line so that
// `valgrind --tool=callgrind --toggle-collect='*timedAdd*'` counts just it.
[[gnu::noinline]] void timedAdd(CTrevokView& view) {
  view.editor().AddUnitToTemplates();
  settle();
}

// "Add to templates" at `rows` rows after it, the repaint included; the
// delete that takes it back is not timed.
void addToTemplates(benchmark::State& state, int rows) {
  Window window(rows - 1);
  for (auto _ : state) {
    timedAdd(*window.view);
    state.PauseTiming();
    if (window.view->editor().templateList().count() != rows) state.SkipWithError("add");
    window.reset();
    state.ResumeTiming();
  }
}

// Rejects each corps file dialog once it has painted.
class DialogCloser : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(static_cast<QWidget*>(watched)->window());
          dialog && dialog->isVisible())
        QTimer::singleShot(0, dialog, &QDialog::reject);
    }
    return false;
  }
};

// Ctrl+O to a painted dialog, then cancelled: with one chooser that keeps
// its dialog (after a first, untimed call), or with a new chooser each time,
// which builds a new dialog as every call did before the dialog was kept.
void openDialog(benchmark::State& state, bool kept) {
  Window window(4);
  DialogCloser closer;
  qApp->installEventFilter(&closer);
  const auto choose = [&](ForceFileChooser& chooser) {
    chooser.choose(ForceFileChooser::Mode::Open, window.game + QStringLiteral("/User/"),
                   QStringLiteral("sample.prm"), window.view.get());
    settle();
  };
  if (kept) choose(*window.chooser);
  for (auto _ : state) {
    if (kept) {
      choose(*window.chooser);
    } else {
      DialogForceFileChooser fresh;
      choose(fresh);
    }
  }
  qApp->removeEventFilter(&closer);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  using benchmark::kMicrosecond;
  using benchmark::RegisterBenchmark;

  RegisterBenchmark("window_add_at_5_rows", addToTemplates, 5)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("window_add_at_80_rows", addToTemplates, 80)->Unit(kMicrosecond)->UseRealTime();
  RegisterBenchmark("open_dialog_new", openDialog, false)
      ->Unit(kMicrosecond)
      ->UseRealTime()
      ->Iterations(30);
  RegisterBenchmark("open_dialog_kept", openDialog, true)
      ->Unit(kMicrosecond)
      ->UseRealTime()
      ->Iterations(30);

  RatioReporter reporter({
      {"window_add_at_80_rows", "window_add_at_5_rows", 1.2},
      {"open_dialog_kept", "open_dialog_new", 0.6},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
