/*
 * Asks the window system for a lock key's state, through the one body of lockKeyState() that the
 * build selects: Windows, X11, or a fallback that has no answer.
 */
#include "app/LockKeyState.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(TREVOK_HAVE_X11) && QT_CONFIG(xcb)
// Last, because Xlib defines macros that clash with Qt's names.
#include <X11/XKBlib.h>
#endif

#if defined(Q_OS_WIN)

std::optional<bool> lockKeyState(LockKey key) {
  int virtualKey = VK_CAPITAL;
  switch (key) {
    case LockKey::Kana:
      virtualKey = VK_KANA;
      break;
    case LockKey::Caps:
      virtualKey = VK_CAPITAL;
      break;
    case LockKey::Num:
      virtualKey = VK_NUMLOCK;
      break;
    case LockKey::Scroll:
      virtualKey = VK_SCROLL;
      break;
  }
  // The low bit is the toggle state; the high bit only tells that the key is held down.
  return (GetKeyState(virtualKey) & 1) != 0;
}

#elif defined(TREVOK_HAVE_X11) && QT_CONFIG(xcb)

namespace {

// The indicator names of the X keyboard extension's keymaps.
const char* indicatorName(LockKey key) {
  switch (key) {
    case LockKey::Kana:
      return "Kana";
    case LockKey::Caps:
      return "Caps Lock";
    case LockKey::Num:
      return "Num Lock";
    case LockKey::Scroll:
      return "Scroll Lock";
  }
  return "";
}

}  // namespace

std::optional<bool> lockKeyState(LockKey key) {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  // There is no X display when Qt runs on another platform plugin, such as Wayland or offscreen.
  if (!display) return std::nullopt;
  // True means only if it exists: an unknown name gives 0 instead of creating a new atom on the
  // server.
  const Atom indicator = XInternAtom(display, indicatorName(key), True);
  if (indicator == 0) return std::nullopt;  // the keymap has no such indicator
  Bool on = False;
  if (!XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
    return std::nullopt;
  return on != False;
}

#else

std::optional<bool> lockKeyState(LockKey) { return std::nullopt; }

#endif
