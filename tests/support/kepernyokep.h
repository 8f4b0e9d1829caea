#pragma once

// Pictures of windows for the documentation: when TALLERBOX_SCREENSHOTS names a folder, the
// window is painted offscreen and saved there as <name>.png. Otherwise nothing happens.

#include <QString>

class QWidget;

namespace tb::test {

void kepernyokep(QWidget *window, const QString &name);

} // namespace tb::test
