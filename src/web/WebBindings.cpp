// The page's one entry: a command as JSON text in, its result as JSON text
// out (WebEditor::run).
#include <emscripten/bind.h>

#include <QJsonDocument>
#include <string>

#include "web/WebEditor.h"

namespace {

std::string runCommand(const std::string& command) {
  static WebEditor editor;
  const QJsonObject result =
      editor.run(QJsonDocument::fromJson(QByteArray::fromStdString(command)).object());
  return QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

EMSCRIPTEN_BINDINGS(trevok) { emscripten::function("run", &runCommand); }
