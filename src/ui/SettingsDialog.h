#pragma once

#include <QDialog>

#include "settings/SettingsStore.h"

class QButtonGroup;
class QCheckBox;

// 詳細設定: the import type, the import-all rule and the backup option. It
// starts from the stored values at every opening and stores them on OK.
class CSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  CSettingsDialog(SettingsStore& settings, QWidget* parent = nullptr);

  void accept() override;

 private:
  void buildControls();
  void loadValues();

  SettingsStore& m_settings;
  QButtonGroup* m_importType = nullptr;  // ids 0 to 2, the stored values
  QCheckBox* m_isAllImport = nullptr;
  QCheckBox* m_isBackup = nullptr;
};
