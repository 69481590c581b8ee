#pragma once

#include <QWidget>
#include <functional>

// Calls `then` from the event loop once `window` has painted its first
// frame, so that the frame is on the screen before whatever `then` shows.
void afterFirstFrame(QWidget* window, std::function<void()> then);
