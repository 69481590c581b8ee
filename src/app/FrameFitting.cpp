#include "app/FrameFitting.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <algorithm>

#include "ui/DialogUnits.h"

namespace {

constexpr QSize kStartSize(749, 535);
constexpr int kDesignBaseWidth = 6;
constexpr int kDesignBaseHeight = 12;

}  // namespace

QSize startFrameSize(const DialogUnits& formUnits) {
  return QSize(kStartSize.width() * formUnits.baseWidth() / kDesignBaseWidth,
               kStartSize.height() * formUnits.baseHeight() / kDesignBaseHeight);
}

void growFrameToHoldForm(QMainWindow& frame, QAbstractScrollArea& area, QSize formSize,
                         QSize limit) {
  // Polished first: the bars take the fonts the desktop gives their classes
  // only then, and the status bar takes its new height from the layout
  // request that follows.
  frame.ensurePolished();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  frame.layout()->activate();
  const QSize missing = formSize - area.maximumViewportSize();
  const auto grown = [](int size, int more, int most) {
    return more > 0 ? std::max(size, std::min(size + more, most)) : size;
  };
  frame.resize(grown(frame.width(), missing.width(), limit.width()),
               grown(frame.height(), missing.height(), limit.height()));
}

void shrinkFrameToFitForm(QMainWindow& frame, QAbstractScrollArea& area, QSize formSize) {
  frame.layout()->activate();
  // The viewport's size without scroll bars. Where the form does not fit in
  // one direction, that direction's scroll bar will take room from the other.
  const QSize room = area.maximumViewportSize();
  const int barWidth = area.verticalScrollBar()->sizeHint().width();
  const int barHeight = area.horizontalScrollBar()->sizeHint().height();
  bool scrollsAcross = formSize.width() > room.width();
  const bool scrollsDown = formSize.height() + (scrollsAcross ? barHeight : 0) > room.height();
  if (scrollsDown) scrollsAcross = formSize.width() + barWidth > room.width();
  const QSize needed(formSize.width() + (scrollsDown ? barWidth : 0),
                     formSize.height() + (scrollsAcross ? barHeight : 0));

  const int spareWidth = std::max(0, room.width() - needed.width());
  const int spareHeight = std::max(0, room.height() - needed.height());
  frame.resize(frame.width() - spareWidth, frame.height() - spareHeight);
}
