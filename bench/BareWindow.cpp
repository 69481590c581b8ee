// The floors of the start-up benchmark: a main window of the given size,
// made the way the editor makes its own. Empty, or with "ja" the same
// window showing Japanese text in the form's font (IPAPGothic 9 pt, asked
// for by the name it is installed under) and two lists.
// Usage: trevok-bare-window WIDTH HEIGHT [ja]
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

QWidget* japaneseForm() {
  auto* form = new QWidget;
  auto* rows = new QVBoxLayout(form);
  rows->addWidget(
      new QLabel(QStringLiteral("軍団名　生産タイプ　航空　ヘリ　陸上　海上　海中　合計")));
  auto* lists = new QHBoxLayout;
  for (const QStringList& names : {QStringList{"航空打撃群", "機甲師団", "艦隊ひな型"},
                                   QStringList{"第一航空隊", "第二機甲大隊", "潜水戦隊"}}) {
    auto* list = new QListWidget;
    list->addItems(names);
    lists->addWidget(list);
  }
  rows->addLayout(lists);
  rows->addWidget(new QLabel(QStringLiteral("ひな型へ追加　部隊へ追加　複製　削除　全て削除")));
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  QMainWindow window;
  if (args.value(3) == QStringLiteral("ja")) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(9);
    QApplication::setFont(font);
    window.setCentralWidget(japaneseForm());
  }
  window.resize(args.value(1, QStringLiteral("640")).toInt(),
                args.value(2, QStringLiteral("480")).toInt());
  window.show();
  return app.exec();
}
