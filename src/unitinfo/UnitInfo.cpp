#include "unitinfo/UnitInfo.h"

#include "corps/ForceFile.h"

FormationView GetFormationView(const QByteArray& recordCopy, int f) {
  // Only the four formation blocks exist; anything else gives the empty
  // view (no position, order mode 0) rather than bytes of another field.
  if (f < 0 || f >= UnitRecord::kFormationCount || recordCopy.size() < UnitRecord::kSize) return {};
  const RecordView record(recordCopy);
  FormationView view;
  for (int i = 0; i < 6; ++i) {
    const std::uint8_t v = record.formationByte(f, FormationSlot::kVanguard + i);
    view.positions[i] = v == 0xFF ? 0 : v + 1;
  }
  view.orderMode = record.formationByte(f, FormationSlot::kOrderMode);
  return view;
}

QString choiceText(AttackAction action) {
  switch (action) {
    case AttackAction::Attack:
      return QStringLiteral("攻撃");
    case AttackAction::Ambush:
      return QStringLiteral("要撃");
    case AttackAction::Evade:
      return QStringLiteral("回避");
  }
  return {};
}

QString choiceText(DefenceAction action) {
  switch (action) {
    case DefenceAction::Intercept:
      return QStringLiteral("迎撃");
    case DefenceAction::Evade:
      return QStringLiteral("回避");
  }
  return {};
}
