#pragma once

#include <QObject>

#include "app/LockKeyState.h"

class QLabel;
class QStatusBar;

// The key indicators at the right of the status bar: "ｶﾅ", "CAP", "NUM",
// "SCRL". Each is shown active while its lock key is on and inactive when it
// is off or the platform cannot tell. They are brought up to date after
// every key press or release and when the program becomes active.
class StatusIndicators : public QObject {
  Q_OBJECT

 public:
  explicit StatusIndicators(QStatusBar& statusBar);

  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Indicator {
    LockKey key;
    QLabel* label;
  };
  QList<Indicator> m_indicators;
};
