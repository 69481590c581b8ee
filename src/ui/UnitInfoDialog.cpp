#include "ui/UnitInfoDialog.h"

#include <QButtonGroup>
#include <QComboBox>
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
  setFixedSize(t.units().x(255), t.units().y(225));
  for (const DialogControl::Row& row : UnitInfoForm::controls()) {
    QWidget* made = t.control(row);
    // A group box only frames: it stays below the controls it surrounds, so
    // they keep their clicks.
    if (row.kind == DialogControl::Kind::GroupBox) made->lower();
  }
  m_recordName = findControl<ShiftJisLineEdit>(*this, UnitInfoForm::RecordName);
  for (int i = 0; i < 6; ++i) {
    m_memberNames[i] = findControl<QLineEdit>(*this, UnitInfoForm::MemberName1 + i);
    m_armaments[i] = findControl<QLineEdit>(*this, UnitInfoForm::Armament1 + i);
    m_vanguardAttack[i] = findControl<QComboBox>(*this, UnitInfoForm::VanguardAttack1 + i);
    m_vanguardDefence[i] = findControl<QComboBox>(*this, UnitInfoForm::VanguardDefence1 + i);
    m_rearguardAttack[i] = findControl<QComboBox>(*this, UnitInfoForm::RearguardAttack1 + i);
    m_rearguardDefence[i] = findControl<QComboBox>(*this, UnitInfoForm::RearguardDefence1 + i);
  }
  for (int i = 0; i < 3; ++i) {
    m_positions[i] = findControl<QLineEdit>(*this, UnitInfoForm::VanguardPosition1 + i);
    m_positions[3 + i] = findControl<QLineEdit>(*this, UnitInfoForm::RearguardPosition1 + i);
  }
  m_boardingTotal = findControl<QLineEdit>(*this, UnitInfoForm::BoardingTotal);
  m_boardingTotal->setAlignment(Qt::AlignRight);
  m_loadingTotal = findControl<QLineEdit>(*this, UnitInfoForm::LoadingTotal);
  m_loadingTotal->setAlignment(Qt::AlignRight);
  m_manual = findControl<QRadioButton>(*this, UnitInfoForm::OrderManual);
  m_auto = findControl<QRadioButton>(*this, UnitInfoForm::OrderAuto);

  auto* ok = findControl<QPushButton>(*this, UnitInfoForm::Ok);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(findControl<QPushButton>(*this, UnitInfoForm::Cancel), &QPushButton::clicked, this,
          &QDialog::reject);

  // The radio buttons share their parent with the order choices, so each set
  // is made exclusive through its own group rather than by parent.
  m_formationChoices = new QButtonGroup(this);
  for (int f = 0; f < 4; ++f) {
    m_formationChoices->addButton(
        findControl<QRadioButton>(*this, UnitInfoForm::FormationChoice1 + f), f);
    m_formationNames[f] = findControl<ShiftJisLineEdit>(*this, UnitInfoForm::FormationName1 + f);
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
  m_orderChoices = new QButtonGroup(this);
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
  QList<std::pair<int, QString>> names;
  for (const DialogControl::Row& row : UnitInfoForm::controls())
    if (!row.accessibleName.isEmpty()) names.append({row.id, row.accessibleName.toString()});
  // The read-only boxes are outside the Tab order: the drop-down lists,
  // which are in it, tell the row's member.
  const QString columns[4] = {QStringLiteral("前衛攻撃"), QStringLiteral("前衛防衛"),
                              QStringLiteral("後衛攻撃"), QStringLiteral("後衛防衛")};
  for (int i = 0; i < 6; ++i) {
    const QString member = memberText(i) + QStringLiteral(": ");
    for (int c = 0; c < 4; ++c)
      names.append({UnitInfoForm::VanguardAttack1 + 6 * c + i, member + columns[c]});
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
