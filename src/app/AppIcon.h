#pragma once

#include <QIcon>

// The program's icons, as PNGs drawn from their SVGs at the build.
// The window icon, in every size the window system may ask for.
QIcon appIcon();
// A tool-bar icon by the name of its SVG in resources/icons, e.g. "file-new".
QIcon toolBarIcon(const QString& name);
