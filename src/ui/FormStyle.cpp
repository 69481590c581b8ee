#include "ui/FormStyle.h"

// Group boxes take the common style's geometry and drawing: the title is
// indented into the top line, the line is left out behind it, and the
// frame is the etched three-dimensional rectangle. Some desktop styles
// instead draw the frame below the title, where it runs through the first
// row of controls.

FormStyle::FormStyle(QStyle* base) : QProxyStyle(base) {}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_GroupBox_TextLabelVerticalAlignment:
      return Qt::AlignVCenter;
    case SH_DialogButtonBox_ButtonsHaveIcons:
      return 0;
    case SH_Menu_AllowActiveAndDisabled:
      return 1;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
  if (control == CC_GroupBox)
    return QCommonStyle::subControlRect(control, option, subControl, widget);
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  if (control == CC_GroupBox)
    QCommonStyle::drawComplexControl(control, option, painter, widget);
  else
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameGroupBox)
    QCommonStyle::drawPrimitive(element, option, painter, widget);
  else
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
