#pragma once

#include <optional>

enum class LockKey { Kana, Caps, Num, Scroll };

// Whether a lock key is on, where the window system tells it: on X11 through
// the keyboard's named indicators, on Windows through the key's toggle
// state. Nothing where it cannot be told (other platforms, offscreen).
std::optional<bool> lockKeyState(LockKey key);
