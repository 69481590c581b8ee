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

void CSettingsDialog::buildControls() {
  DialogTemplate t(this, DialogUnits(font()));
  setFixedSize(t.units().x(179), t.units().y(145));
  m_importType = new QButtonGroup(this);
  for (const DialogControl::Row& row : SettingsForm::controls()) {
    QWidget* made = t.control(row);
    // The three choices, numbered by the import type they store.
    if (row.kind == DialogControl::Kind::RadioButton)
      m_importType->addButton(static_cast<QRadioButton*>(made), row.id - SettingsForm::ImportBoth);
  }
  m_isAllImport = findControl<QCheckBox>(*this, SettingsForm::StopUnlessAllFit);
  m_isBackup = findControl<QCheckBox>(*this, SettingsForm::MakeBackup);
  auto* ok = findControl<QPushButton>(*this, SettingsForm::Ok);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(findControl<QPushButton>(*this, SettingsForm::Cancel), &QPushButton::clicked, this,
          &QDialog::reject);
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
  // Needs the range check above: button() returns null for an id that is not in the group.
  m_importType->button(importType)->setChecked(true);
  m_isAllImport->setChecked(shownChecked(isAllImport));
  m_isBackup->setChecked(shownChecked(isBackup));
}

// Writes the three values before the base class closes the dialog. A box left as it was shown is
// stored as 0 or 1: a stored 2 becomes 1, and a stored 7 becomes 0.
void CSettingsDialog::accept() {
  m_settings.WriteProfileInt(Settings::kImportType, m_importType->checkedId());
  m_settings.WriteProfileInt(Settings::kIsAllImport, m_isAllImport->isChecked() ? 1 : 0);
  m_settings.WriteProfileInt(Settings::kIsBackup, m_isBackup->isChecked() ? 1 : 0);
  QDialog::accept();
}
