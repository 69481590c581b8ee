#include "ui/SettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "settings/Settings.h"
#include "ui/AssistiveText.h"
#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"

namespace {

// A stored 2 ("indeterminate") shows as checked, as a two-state box shows
// it; any value outside 0 to 2 shows unchecked.
bool shownChecked(int stored) { return stored == 1 || stored == 2; }

}  // namespace

CSettingsDialog::CSettingsDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
  setFont(formFont());
  setWindowTitle(QStringLiteral("詳細設定"));
  buildControls();
  loadValues();
}

// Controls in template order, which is also the tab order; rectangles in
// dialog units.
void CSettingsDialog::buildControls() {
  DialogTemplate t(this, DialogUnits(font()));
  setFixedSize(t.units().x(179), t.units().y(145));

  t.groupBox(QStringLiteral("インポートオプション"), 5, 5, 170, 85);
  t.groupBox(QStringLiteral("インポートタイプ"), 10, 15, 115, 55);
  m_importType = new QButtonGroup(this);
  const QString typeTexts[] = {QStringLiteral("ひな型と部隊をインポート"),
                               QStringLiteral("ひな型をインポート"),
                               QStringLiteral("部隊をインポート")};
  for (int type = 0; type < 3; ++type)
    m_importType->addButton(t.radioButton(SettingsForm::ImportBoth + type, typeTexts[type], 15,
                                          25 + 15 * type, 100, 10),
                            type);
  m_isAllImport =
      t.checkBox(SettingsForm::StopUnlessAllFit,
                 QStringLiteral("全て追加できないときは処理を中止する"), 10, 75, 155, 10);

  t.groupBox(QStringLiteral("バックアップオプション"), 5, 95, 170, 25);
  m_isBackup = t.checkBox(SettingsForm::MakeBackup,
                          QStringLiteral("バックアップファイルを作成する"), 10, 105, 150, 10);

  QPushButton* ok = t.pushButton(SettingsForm::Ok, QStringLiteral("OK"), 70, 125, 50, 15);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* cancel =
      t.pushButton(SettingsForm::Cancel, QStringLiteral("ｷｬﾝｾﾙ"), 125, 125, 50, 15);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A screen reader names the groups the focus enters.
  gatherIntoGroupBoxes(*this);
}

void CSettingsDialog::loadValues() {
  int importType = m_settings.GetProfileInt(Settings::kImportType, Settings::kImportTypeDefault);
  const int isAllImport =
      m_settings.GetProfileInt(Settings::kIsAllImport, Settings::kIsAllImportDefault);
  const int isBackup = m_settings.GetProfileInt(Settings::kIsBackup, Settings::kIsBackupDefault);

  // An unknown import type is corrected in the store at once, whatever the
  // user then does.
  if (importType < 0 || importType > 2) {
    importType = 0;
    m_settings.WriteProfileInt(Settings::kImportType, importType);
  }
  m_importType->button(importType)->setChecked(true);
  m_isAllImport->setChecked(shownChecked(isAllImport));
  m_isBackup->setChecked(shownChecked(isBackup));
}

void CSettingsDialog::accept() {
  m_settings.WriteProfileInt(Settings::kImportType, m_importType->checkedId());
  m_settings.WriteProfileInt(Settings::kIsAllImport, m_isAllImport->isChecked() ? 1 : 0);
  m_settings.WriteProfileInt(Settings::kIsBackup, m_isBackup->isChecked() ? 1 : 0);
  QDialog::accept();
}
