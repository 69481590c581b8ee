#include "ui/UnitInfoDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/Settings.h"
#include "text/ShiftJis.h"
#include "ui/DialogUnits.h"
#include "ui/ShiftJisLineEdit.h"

namespace {

constexpr int kRecordNameBytes = 24;
constexpr int kFormationNameBytes = 16;

// The rows of the behaviour lists; the defence columns stand one unit lower
// in the second row.
constexpr int kAttackRowY[6] = {45, 60, 75, 91, 105, 121};
constexpr int kDefenceRowY[6] = {45, 61, 75, 91, 105, 121};
constexpr int kFormationChoiceY[4] = {150, 166, 180, 196};
constexpr int kFormationChoiceHeight[4] = {15, 14, 15, 14};

QString controlName(int id) { return QStringLiteral("ctl%1").arg(id); }

// Builds the controls of a dialog template in template order, which is also
// the tab order; every rectangle is in dialog units.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(QDialog* dialog) : m_dialog(dialog), m_units(dialog->font()) {}

  template <typename Widget>
  Widget* place(Widget* widget, int id, int x, int y, int width, int height) {
    if (id != 0) widget->setObjectName(controlName(id));
    widget->setGeometry(m_units.rect(x, y, width, height));
    return widget;
  }

  QLineEdit* readOnlyBox(int id, int x, int y, int width, int height) {
    auto* box = place(new QLineEdit(m_dialog), id, x, y, width, height);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
  }

  ShiftJisLineEdit* nameBox(int id, int maxBytes, int x, int y, int width, int height) {
    return place(new ShiftJisLineEdit(maxBytes, m_dialog), id, x, y, width, height);
  }

  QLabel* label(const QString& text, Qt::Alignment alignment, int x, int y, int width, int height) {
    auto* label = place(new QLabel(text, m_dialog), 0, x, y, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
  }

  // A group box only frames: it stays below the controls it surrounds, so
  // they keep their clicks.
  void groupBox(const QString& title, int x, int y, int width, int height) {
    place(new QGroupBox(title, m_dialog), 0, x, y, width, height)->lower();
  }

  // The template's height of a drop-down list includes the opened list, which
  // Qt sizes itself; the closed list keeps the style's height.
  QComboBox* dropDownList(int id, int x, int y, int width) {
    auto* list = place(new QComboBox(m_dialog), id, x, y, width, 0);
    list->resize(list->width(), list->sizeHint().height());
    return list;
  }

  QRadioButton* radioButton(int id, const QString& text, int x, int y, int width, int height) {
    return place(new QRadioButton(text, m_dialog), id, x, y, width, height);
  }

  QPushButton* pushButton(int id, const QString& text, int x, int y, int width, int height) {
    return place(new QPushButton(text, m_dialog), id, x, y, width, height);
  }

  const DialogUnits& units() const { return m_units; }

 private:
  QDialog* m_dialog;
  DialogUnits m_units;
};

// Fills a behaviour list in value order and selects the stored byte; a byte
// with no item leaves nothing selected.
void fillChoices(QComboBox* list, const QStringList& texts, std::uint8_t stored) {
  list->addItems(texts);
  list->setCurrentIndex(stored < texts.size() ? stored : -1);
}

}  // namespace

CUnitInfoDialog::CUnitInfoDialog(const UnitInfoData& info, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_data(info), m_settings(settings) {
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

CUnitInfoDialog::~CUnitInfoDialog() { storePosition(); }

void CUnitInfoDialog::done(int result) {
  storePosition();
  QDialog::done(result);
}

void CUnitInfoDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_positionPending = true;
}

void CUnitInfoDialog::buildControls() {
  TemplateBuilder t(this);
  setFixedSize(t.units().x(255), t.units().y(225));

  m_recordName = t.nameBox(1034, kRecordNameBytes, 5, 5, 100, 15);
  for (int i = 0; i < 6; ++i) m_memberNames[i] = t.readOnlyBox(1028 + i, 15, 45 + 15 * i, 80, 15);
  for (int i = 0; i < 6; ++i) m_armaments[i] = t.readOnlyBox(1048 + i, 95, 45 + 15 * i, 10, 15);
  m_boardingTotal = t.readOnlyBox(1037, 150, 150, 40, 15);
  m_boardingTotal->setAlignment(Qt::AlignRight);
  m_loadingTotal = t.readOnlyBox(1038, 205, 150, 40, 15);
  m_loadingTotal->setAlignment(Qt::AlignRight);

  QPushButton* ok = t.pushButton(1, QStringLiteral("OK"), 145, 205, 50, 15);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* cancel = t.pushButton(2, QStringLiteral("ｷｬﾝｾﾙ"), 200, 205, 50, 15);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  for (int i = 0; i < 6; ++i)
    t.label(QString::number(i + 1), Qt::AlignRight, 5, 45 + 15 * i, 8, 10);
  t.groupBox(QStringLiteral("搭乗"), 145, 140, 50, 30);
  t.groupBox(QStringLiteral("搭載"), 200, 140, 50, 30);
  t.label(QStringLiteral("武\n装"), Qt::AlignHCenter, 95, 25, 10, 20);

  for (int i = 0; i < 3; ++i) m_positions[i] = t.readOnlyBox(1054 + i, 105 + 10 * i, 150, 10, 15);
  for (int i = 0; i < 3; ++i)
    m_positions[3 + i] = t.readOnlyBox(1057 + i, 105 + 10 * i, 165, 10, 15);
  t.label(QStringLiteral("前衛"), Qt::AlignLeft, 85, 150, 15, 10);
  t.label(QStringLiteral("後衛"), Qt::AlignLeft, 85, 165, 15, 10);
  t.groupBox(QStringLiteral("フォーメーション"), 5, 140, 135, 80);

  // The radio buttons share their parent with the order choices, so each set
  // is made exclusive through its own group rather than by parent.
  m_formationChoices = new QButtonGroup(this);
  for (int f = 0; f < 4; ++f) {
    m_formationChoices->addButton(
        t.radioButton(1060 + f, QString(), 10, kFormationChoiceY[f], 10, kFormationChoiceHeight[f]),
        f);
  }
  connect(m_formationChoices, &QButtonGroup::idClicked, this, &CUnitInfoDialog::showFormation);
  for (int f = 0; f < 4; ++f)
    m_formationNames[f] = t.nameBox(1064 + f, kFormationNameBytes, 25, 150 + 15 * f, 55, 15);

  struct Column {
    QComboBox** lists;
    int firstId;
    int x;
    const int* rowY;
    const char* heading;
  };
  const Column columns[] = {
      {m_vanguardAttack, 1069, 110, kAttackRowY, "前衛\n攻撃"},
      {m_vanguardDefence, 1075, 145, kDefenceRowY, "前衛\n防衛"},
      {m_rearguardAttack, 1081, 180, kAttackRowY, "後衛\n攻撃"},
      {m_rearguardDefence, 1087, 215, kDefenceRowY, "後衛\n防衛"},
  };
  for (const Column& column : columns) {
    for (int i = 0; i < 6; ++i)
      column.lists[i] = t.dropDownList(column.firstId + i, column.x, column.rowY[i], 35);
    t.label(QString::fromUtf8(column.heading), Qt::AlignLeft, column.x, 25, 20, 20);
  }

  t.groupBox(QStringLiteral("命令"), 85, 180, 50, 35);
  auto* orderChoices = new QButtonGroup(this);
  m_manual = t.radioButton(1093, QStringLiteral("ﾏﾆｭｱﾙ"), 90, 190, 35, 10);
  m_auto = t.radioButton(1094, QStringLiteral("ｵｰﾄ"), 90, 200, 29, 10);
  orderChoices->addButton(m_manual);
  orderChoices->addButton(m_auto);
}

void CUnitInfoDialog::showMembers() {
  for (int i = 0; i < 6; ++i) {
    const MemberRow& row = m_data.members[i];
    m_memberNames[i]->setText(ShiftJis::decode(row.name));
    m_armaments[i]->setText(QString::number(row.armament));
    fillChoices(m_vanguardAttack[i], attackActionTexts(), row.vanguardAttack);
    fillChoices(m_rearguardAttack[i], attackActionTexts(), row.rearguardAttack);
    fillChoices(m_vanguardDefence[i], defenceActionTexts(), row.vanguardDefence);
    fillChoices(m_rearguardDefence[i], defenceActionTexts(), row.rearguardDefence);
  }
  m_boardingTotal->setText(m_data.boardingTotal);
  m_loadingTotal->setText(m_data.loadingTotal);
}

// Shows the positions and order mode of formation f and puts the stored
// names back over anything typed; the behaviour lists keep their choices.
void CUnitInfoDialog::showFormation(int f) {
  const FormationView view = GetFormationView(m_data.recordCopy, f);
  for (int i = 0; i < 6; ++i) m_positions[i]->setText(QString::number(view.positions[i]));
  // An unknown order mode leaves the order choice as it was.
  if (view.orderMode == kOrderManual) m_manual->setChecked(true);
  if (view.orderMode == kOrderAuto) m_auto->setChecked(true);
  showNames();
}

void CUnitInfoDialog::showNames() {
  m_recordName->setBytes(m_data.recordName);
  for (int f = 0; f < 4; ++f) m_formationNames[f]->setBytes(m_data.formationNames[f]);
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
