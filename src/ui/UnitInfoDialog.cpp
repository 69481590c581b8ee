#include "ui/UnitInfoDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "corps/ForceLayout.h"
#include "settings/Settings.h"
#include "text/ShiftJis.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Announcement.h"
#include "ui/AssistiveText.h"
#include "ui/BoxText.h"
#include "ui/DialogControls.h"
#include "ui/DialogTemplate.h"
#include "ui/ShiftJisLineEdit.h"

namespace {

// The rows of the behaviour lists; the defence columns stand one unit lower
// in the second row.
constexpr int kAttackRowY[6] = {45, 60, 75, 91, 105, 121};
constexpr int kDefenceRowY[6] = {45, 61, 75, 91, 105, 121};
constexpr int kFormationChoiceY[4] = {150, 166, 180, 196};
constexpr int kFormationChoiceHeight[4] = {15, 14, 15, 14};

const QString kEmptyRow = QStringLiteral("空き");

bool isEmptyRow(const MemberRow& member) { return member.name.isEmpty() && member.armament == 0; }

// What a drop-down list tells after its name: the choice, or that its row
// holds no member.
QString choiceDescription(const QString& choice, bool emptyRow) {
  if (emptyRow) return kEmptyRow;
  return choice.isEmpty() ? QStringLiteral("選択なし") : QStringLiteral("選択: ") + choice;
}

// Fills a behaviour list in value order and selects the stored code; a byte
// that holds none leaves nothing selected.
template <typename Code, std::size_t N>
void fillChoices(QComboBox* list, const std::array<Code, N>& codes, std::uint8_t stored) {
  int chosen = -1;
  for (const Code code : codes) {
    if (storedCode(codes, stored) == code) chosen = list->count();
    list->addItem(choiceText(code));
  }
  list->setCurrentIndex(chosen);
}

}  // namespace

CUnitInfoDialog::CUnitInfoDialog(const UnitInfoData& info, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_data(info), m_settings(settings) {
  const QuietAccessibility quiet;
  setFont(formFont());
  setWindowTitle(m_data.title);
  buildControls();

  showMembers();
  const int selected = m_data.selectedFormation;
  const bool known = selected >= 0 && selected < 4;
  if (known) m_formationChoices->button(selected)->setChecked(true);
  // An unknown formation checks no choice and shows the first formation.
  showFormation(known ? selected : 0);
  m_recordName->setFocus();

  placeWindow();
}

CUnitInfoDialog::~CUnitInfoDialog() {
  storePosition();
  if (m_announcement->parent() != this) delete m_announcement;
}

void CUnitInfoDialog::done(int result) {
  storePosition();
  QDialog::done(result);
}

void CUnitInfoDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_positionPending = true;
  // As Qt itself does once a choice of the group had the focus.
  tabStopOnCheckedChoice(*m_formationChoices);
  tabStopOnCheckedChoice(*m_orderChoices);
}

void CUnitInfoDialog::buildControls() {
  DialogTemplate t(this, DialogUnits(font()));
  // A group box only frames: it stays below the controls it surrounds, so
  // they keep their clicks.
  const auto frame = [&](const QString& title, int x, int y, int width, int height) {
    t.groupBox(title, x, y, width, height)->lower();
  };
  setFixedSize(t.units().x(255), t.units().y(225));

  m_recordName = t.nameBox(UnitInfoForm::RecordName, UnitRecord::kNameWidth, 5, 5, 100, 15);
  for (int i = 0; i < 6; ++i)
    m_memberNames[i] = t.readOnlyBox(UnitInfoForm::MemberName1 + i, 15, 45 + 15 * i, 80, 15);
  for (int i = 0; i < 6; ++i)
    m_armaments[i] = t.readOnlyBox(UnitInfoForm::Armament1 + i, 95, 45 + 15 * i, 10, 15);
  m_boardingTotal = t.readOnlyBox(UnitInfoForm::BoardingTotal, 150, 150, 40, 15);
  m_boardingTotal->setAlignment(Qt::AlignRight);
  m_loadingTotal = t.readOnlyBox(UnitInfoForm::LoadingTotal, 205, 150, 40, 15);
  m_loadingTotal->setAlignment(Qt::AlignRight);

  QPushButton* ok = t.pushButton(UnitInfoForm::Ok, QStringLiteral("OK"), 145, 205, 50, 15);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* cancel =
      t.pushButton(UnitInfoForm::Cancel, QStringLiteral("ｷｬﾝｾﾙ"), 200, 205, 50, 15);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  for (int i = 0; i < 6; ++i)
    t.label(QString::number(i + 1), Qt::AlignRight, 5, 45 + 15 * i, 8, 10);
  frame(QStringLiteral("搭乗"), 145, 140, 50, 30);
  frame(QStringLiteral("搭載"), 200, 140, 50, 30);
  t.label(QStringLiteral("武\n装"), Qt::AlignHCenter, 95, 25, 10, 20);

  for (int i = 0; i < 3; ++i)
    m_positions[i] = t.readOnlyBox(UnitInfoForm::VanguardPosition1 + i, 105 + 10 * i, 150, 10, 15);
  for (int i = 0; i < 3; ++i)
    m_positions[3 + i] =
        t.readOnlyBox(UnitInfoForm::RearguardPosition1 + i, 105 + 10 * i, 165, 10, 15);
  t.label(QStringLiteral("前衛"), Qt::AlignLeft, 85, 150, 15, 10);
  t.label(QStringLiteral("後衛"), Qt::AlignLeft, 85, 165, 15, 10);
  frame(QStringLiteral("フォーメーション"), 5, 140, 135, 80);

  // The radio buttons share their parent with the order choices, so each set
  // is made exclusive through its own group rather than by parent.
  m_formationChoices = new QButtonGroup(this);
  for (int f = 0; f < 4; ++f) {
    m_formationChoices->addButton(
        t.radioButton(UnitInfoForm::FormationChoice1 + f, QString(), 10, kFormationChoiceY[f], 10,
                      kFormationChoiceHeight[f]),
        f);
  }
  connect(m_formationChoices, &QButtonGroup::idClicked, this, &CUnitInfoDialog::showFormation);
  // A choice checked without a click (a screen reader's action, the keyboard)
  // switches the view too; a click on the checked choice only clicks.
  connect(m_formationChoices, &QButtonGroup::idToggled, this, [this](int f, bool checked) {
    if (!checked) return;
    showFormation(f);
    // Checked by the keyboard or a click, the choice takes the focus and
    // tells its positions itself; checked while the focus is elsewhere (a
    // reader's action), they are announced. The check made while the
    // window is built is not told.
    const QList<QAbstractButton*> choices = m_formationChoices->buttons();
    const bool focused =
        std::any_of(choices.cbegin(), choices.cend(), [](auto* c) { return c->hasFocus(); });
    if (isVisible() && !focused)
      m_announcement->say(positionsText(GetFormationView(m_data.recordCopy, f)));
  });
  for (int f = 0; f < 4; ++f)
    m_formationNames[f] = t.nameBox(UnitInfoForm::FormationName1 + f, FormationSlot::kNameWidth, 25,
                                    150 + 15 * f, 55, 15);

  struct Column {
    QComboBox** lists;
    int firstId;
    int x;
    const int* rowY;
    const char* heading;
  };
  const Column columns[] = {
      {m_vanguardAttack, UnitInfoForm::VanguardAttack1, 110, kAttackRowY, "前衛\n攻撃"},
      {m_vanguardDefence, UnitInfoForm::VanguardDefence1, 145, kDefenceRowY, "前衛\n防衛"},
      {m_rearguardAttack, UnitInfoForm::RearguardAttack1, 180, kAttackRowY, "後衛\n攻撃"},
      {m_rearguardDefence, UnitInfoForm::RearguardDefence1, 215, kDefenceRowY, "後衛\n防衛"},
  };
  for (const Column& column : columns) {
    for (int i = 0; i < 6; ++i)
      column.lists[i] = t.dropDownList(column.firstId + i, column.x, column.rowY[i], 35);
    t.label(QString::fromUtf8(column.heading), Qt::AlignLeft, column.x, 25, 20, 20);
  }

  frame(QStringLiteral("命令"), 85, 180, 50, 35);
  m_orderChoices = new QButtonGroup(this);
  m_manual = t.radioButton(UnitInfoForm::OrderManual, QStringLiteral("ﾏﾆｭｱﾙ"), 90, 190, 35, 10);
  m_auto = t.radioButton(UnitInfoForm::OrderAuto, QStringLiteral("ｵｰﾄ"), 90, 200, 29, 10);
  m_orderChoices->addButton(m_manual);
  m_orderChoices->addButton(m_auto);
  // Tab reaches a choice group at its checked choice, also after the check
  // moved without the focus (another formation's order mode).
  for (QButtonGroup* group : {m_formationChoices, m_orderChoices})
    connect(group, &QButtonGroup::buttonToggled, this, [this, group] {
      if (isVisible()) tabStopOnCheckedChoice(*group);
    });

  describeControls();
}

void CUnitInfoDialog::describeControls() {
  gatherIntoGroupBoxes(*this);
  QList<std::pair<int, QString>> names = {
      {UnitInfoForm::RecordName, QStringLiteral("名前")},
      {UnitInfoForm::BoardingTotal, QStringLiteral("搭乗")},
      {UnitInfoForm::LoadingTotal, QStringLiteral("搭載")},
  };
  const QString columns[4] = {QStringLiteral("前衛攻撃"), QStringLiteral("前衛防衛"),
                              QStringLiteral("後衛攻撃"), QStringLiteral("後衛防衛")};
  for (int i = 0; i < 6; ++i) {
    const QString row = QStringLiteral("%1番目: ").arg(i + 1);
    names.append({UnitInfoForm::MemberName1 + i, row + QStringLiteral("部隊名")});
    names.append({UnitInfoForm::Armament1 + i, row + QStringLiteral("武装")});
    // The read-only boxes are outside the Tab order: the drop-down lists,
    // which are in it, tell the row's member.
    const QString member = memberText(i) + QStringLiteral(": ");
    for (int c = 0; c < 4; ++c)
      names.append({UnitInfoForm::VanguardAttack1 + 6 * c + i, member + columns[c]});
  }
  for (int p = 0; p < 3; ++p) {
    names.append({UnitInfoForm::VanguardPosition1 + p, QStringLiteral("前衛 %1").arg(p + 1)});
    names.append({UnitInfoForm::RearguardPosition1 + p, QStringLiteral("後衛 %1").arg(p + 1)});
  }
  for (int f = 0; f < 4; ++f) {
    names.append(
        {UnitInfoForm::FormationChoice1 + f, QStringLiteral("フォーメーション %1").arg(f + 1)});
    names.append(
        {UnitInfoForm::FormationName1 + f, QStringLiteral("フォーメーション %1: 名前").arg(f + 1)});
  }
  nameControls(*this, names);
  labelDropDownsByName(*this);
  keepStartInViewOnFocus(*this);
  // A screen reader finds no value in a drop-down list, nor hears of a new
  // choice made with the arrow keys: the current choice is its description,
  // which the reader speaks after its name (a description that only repeats
  // the name, which Qt takes from the current choice, it leaves out), and a
  // new one is announced.
  // In the window below, where there is one: a reader speaks a notice in
  // a dialog after the dialog's name and description.
  m_announcement = new Announcement(parentWidget() ? parentWidget()->window() : this);
  for (int i = 0; i < 6; ++i) {
    const bool empty = isEmptyRow(m_data.members[i]);
    for (QComboBox* list :
         {m_vanguardAttack[i], m_vanguardDefence[i], m_rearguardAttack[i], m_rearguardDefence[i]}) {
      connect(list, &QComboBox::currentTextChanged, list, [list, empty](const QString& text) {
        list->setAccessibleDescription(choiceDescription(text, empty));
      });
      list->setAccessibleDescription(choiceDescription(list->currentText(), empty));
      connect(list, &QComboBox::activated, this,
              [this, list] { m_announcement->say(list->currentText()); });
    }
  }
}

// "1番目 主力戦車イワオ、武装 1", or "2番目 空き" for a row without a member
// (a member the catalogue does not name shows only its armament).
QString CUnitInfoDialog::memberText(int row) const {
  const MemberRow& member = m_data.members[row];
  const QString place = QStringLiteral("%1番目 ").arg(row + 1);
  if (isEmptyRow(member)) return place + kEmptyRow;
  const QString name = ShiftJis::decode(member.name);
  return place + (name.isEmpty() ? QString() : name + QStringLiteral("、")) +
         QStringLiteral("武装 %1").arg(member.armament);
}

// Positions as "前衛 1、2、3 / 後衛 4、5、—", an empty one as a dash.
QString CUnitInfoDialog::positionsText(const FormationView& view) {
  QStringList shown;
  for (const int position : view.positions)
    shown << (position == 0 ? QStringLiteral("—") : QString::number(position));
  return QStringLiteral("前衛 %1 / 後衛 %2")
      .arg(shown.mid(0, 3).join(QStringLiteral("、")), shown.mid(3).join(QStringLiteral("、")));
}

// Told with the window: the totals by their labels and the formation shown.
void CUnitInfoDialog::describeWindow(const FormationView& view) {
  setAccessibleDescription(
      QStringLiteral("搭乗 %1、搭載 %2、").arg(m_data.boardingTotal, m_data.loadingTotal) +
      positionsText(view));
}

void CUnitInfoDialog::showMembers() {
  for (int i = 0; i < 6; ++i) {
    const MemberRow& row = m_data.members[i];
    showFromStart(m_memberNames[i], ShiftJis::decode(row.name));
    showFromStart(m_armaments[i], QString::number(row.armament));
    fillChoices(m_vanguardAttack[i], kAttackActions, row.vanguardAttack);
    fillChoices(m_rearguardAttack[i], kAttackActions, row.rearguardAttack);
    fillChoices(m_vanguardDefence[i], kDefenceActions, row.vanguardDefence);
    fillChoices(m_rearguardDefence[i], kDefenceActions, row.rearguardDefence);
  }
  showFromStart(m_boardingTotal, m_data.boardingTotal);
  showFromStart(m_loadingTotal, m_data.loadingTotal);
}

// Shows the positions and order mode of formation f and puts the stored
// names back over anything typed; the behaviour lists keep their choices.
void CUnitInfoDialog::showFormation(int f) {
  const FormationView view = GetFormationView(m_data.recordCopy, f);
  for (int i = 0; i < 6; ++i) showFromStart(m_positions[i], QString::number(view.positions[i]));
  describeWindow(view);
  // An unknown order mode leaves the order choice as it was.
  if (const std::optional<OrderMode> mode = storedCode(kOrderModes, view.orderMode))
    (*mode == OrderMode::Manual ? m_manual : m_auto)->setChecked(true);
  showNames();
}

void CUnitInfoDialog::showNames() {
  showBytesFromStart(m_recordName, m_data.recordName);
  for (int f = 0; f < 4; ++f) {
    showBytesFromStart(m_formationNames[f], m_data.formationNames[f]);
    // A choice shows no text; a screen reader tells the formation by name,
    // with its positions.
    m_formationChoices->button(f)->setAccessibleDescription(
        m_formationNames[f]->text() + QStringLiteral("、") +
        positionsText(GetFormationView(m_data.recordCopy, f)));
  }
}

// Opens at the stored left and top edges, as they are, even off the screen;
// without them, centred over the parent's window as Qt would place it.
void CUnitInfoDialog::placeWindow() {
  adjustPosition(parentWidget());
  const QPoint centred = pos();
  const int top = m_settings.GetProfileInt(Settings::kUnitInfoWindowTop, centred.y());
  const int left = m_settings.GetProfileInt(Settings::kUnitInfoWindowLeft, centred.x());
  move(left, top);
}

// The frame's rectangle, the one move() places, so the next opening lands
// where this one was left. Right and bottom are the first pixels outside.
void CUnitInfoDialog::storePosition() {
  if (!m_positionPending) return;
  m_positionPending = false;
  // From the position and size, computed in 64 bits: a QRect's right edge
  // overflows for a window far to the right.
  const QPoint topLeft = pos();
  const QSize size = frameSize();
  writeEdge(m_settings, Settings::kUnitInfoWindowTop, topLeft.y());
  writeEdge(m_settings, Settings::kUnitInfoWindowBottom, qint64(topLeft.y()) + size.height());
  writeEdge(m_settings, Settings::kUnitInfoWindowLeft, topLeft.x());
  writeEdge(m_settings, Settings::kUnitInfoWindowRight, qint64(topLeft.x()) + size.width());
}
