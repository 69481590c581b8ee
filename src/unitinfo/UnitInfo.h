#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One member row of the unit information.
struct MemberRow {
  QByteArray name;   // catalogue name bytes; empty without a member
  int armament = 0;  // stored armament + 1; 0 without a member
  std::uint8_t vanguardAttack = 0xFF;
  std::uint8_t rearguardAttack = 0xFF;
  std::uint8_t vanguardDefence = 0xFF;
  std::uint8_t rearguardDefence = 0xFF;
  bool operator==(const MemberRow&) const = default;
};

// Everything the unit information window shows of one record.
struct UnitInfoData {
  QString title;
  QByteArray recordName;
  std::array<MemberRow, 6> members;
  QString boardingTotal;
  QString loadingTotal;
  std::array<QByteArray, 4> formationNames;
  int selectedFormation = 0;
  QByteArray recordCopy;  // the whole 418-byte record
};

// The positions and order mode of one formation.
struct FormationView {
  std::array<int, 6> positions{};  // three vanguard, then three rearguard; 0 = empty
  std::uint8_t orderMode = 0;
  bool operator==(const FormationView&) const = default;
};

// The view of formation f (0..3) of a record copy. Any other f (as from an
// activeFormation byte outside 0..3) gives the empty view: every position 0
// and order mode 0; the caller decides what to show instead.
FormationView GetFormationView(const QByteArray& recordCopy, int f);

// The choice texts, in value order.
QStringList attackActionTexts();   // 攻撃, 要撃, 回避
QStringList defenceActionTexts();  // 迎撃, 回避
inline constexpr std::uint8_t kOrderManual = 0;
inline constexpr std::uint8_t kOrderAuto = 1;
