#pragma once

#include <QProxyStyle>

// The desktop's style with the few changes the editor's windows need:
// - a group box sets its title into the frame line, at half the title's
//   height, which is where the dialog templates expect the line when they
//   place the controls just below a box's top edge;
// - dialog and message-box buttons carry no icons, whatever the desktop
//   theme gives them;
// - a greyed menu item can be highlighted, so that its prompt shows in the
//   status bar as for any other item.
class FormStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Draws everything else with `base`, which it takes over.
  explicit FormStyle(QStyle* base);

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
