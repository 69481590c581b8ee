#pragma once

// Installs the program's own accessible interfaces, once, before the first
// window is built: every line edit is then read whole by a screen reader.
void installAccessibleInterfaces();
