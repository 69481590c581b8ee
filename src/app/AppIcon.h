#pragma once

#include <QIcon>

// The program's icon: drawn as SVG, with a 48-pixel PNG for where no SVG
// renderer is available.
QIcon appIcon();
