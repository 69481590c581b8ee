#pragma once

#include <QDialog>

#include "settings/SettingsStore.h"
#include "unitinfo/UnitInfo.h"

class Announcement;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ShiftJisLineEdit;

// The read-only details of one record: members, behaviours, totals and the
// four formations. Nothing typed or chosen here is ever stored; only the
// window's position is kept in the settings.
class CUnitInfoDialog : public QDialog {
  Q_OBJECT

 public:
  CUnitInfoDialog(const UnitInfoData& info, SettingsStore& settings, QWidget* parent = nullptr);
  ~CUnitInfoDialog() override;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  // Names the controls for screen readers and puts them into their groups.
  void describeControls();
  void showMembers();
  void showFormation(int f);
  void showNames();
  QString memberText(int row) const;
  static QString positionsText(const FormationView& view);
  void describeWindow(const FormationView& view);
  void placeWindow();
  void storePosition();

  UnitInfoData m_data;
  SettingsStore& m_settings;
  bool m_positionPending = false;  // shown since the position was last stored

  ShiftJisLineEdit* m_recordName = nullptr;
  QLineEdit* m_memberNames[6] = {};
  QLineEdit* m_armaments[6] = {};
  QLineEdit* m_boardingTotal = nullptr;
  QLineEdit* m_loadingTotal = nullptr;
  QLineEdit* m_positions[6] = {};
  ShiftJisLineEdit* m_formationNames[4] = {};
  QComboBox* m_vanguardAttack[6] = {};
  QComboBox* m_vanguardDefence[6] = {};
  QComboBox* m_rearguardAttack[6] = {};
  QComboBox* m_rearguardDefence[6] = {};
  QButtonGroup* m_formationChoices = nullptr;
  QButtonGroup* m_orderChoices = nullptr;
  QRadioButton* m_manual = nullptr;
  QRadioButton* m_auto = nullptr;
  Announcement* m_announcement = nullptr;
};
