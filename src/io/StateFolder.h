#pragma once

#include <QString>

// The folder where the program keeps what it must find again after a crash:
// $XDG_STATE_HOME/Trevok (by default ~/.local/state/Trevok) on Linux,
// %LOCALAPPDATA%\Trevok on Windows. It may not exist yet.
QString userStateFolder();
