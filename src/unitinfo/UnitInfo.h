#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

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

// The behaviour codes of a member and the order code of a formation, by the
// values the file stores.
enum class AttackAction : std::uint8_t { Attack, Ambush, Evade };
enum class DefenceAction : std::uint8_t { Intercept, Evade };
enum class OrderMode : std::uint8_t { Manual, Auto };

// Every code in value order, the order in which the window lists them.
inline constexpr std::array kAttackActions{AttackAction::Attack, AttackAction::Ambush,
                                           AttackAction::Evade};
inline constexpr std::array kDefenceActions{DefenceAction::Intercept, DefenceAction::Evade};
inline constexpr std::array kOrderModes{OrderMode::Manual, OrderMode::Auto};

// The code a stored byte holds; nothing for any other value (0xFF in a
// blank record: none chosen).
template <typename Code, std::size_t N>
std::optional<Code> storedCode(const std::array<Code, N>& codes, std::uint8_t stored) {
  for (const Code code : codes) {
    if (std::uint8_t(code) == stored) return code;
  }
  return std::nullopt;
}

// The texts of the behaviour lists.
QString choiceText(AttackAction action);   // 攻撃, 要撃, 回避
QString choiceText(DefenceAction action);  // 迎撃, 回避
