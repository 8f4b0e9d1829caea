/*
 * Saves a picture of a window as <name>.png in the folder named by TALLERBOX_SCREENSHOTS; does
 * nothing when that variable is empty or the window is null.
 */
#include "kepernyokep.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace tb::test {

void kepernyokep(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TALLERBOX_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    // Pending events are processed first, so layout and painting settle before the grab.
    QCoreApplication::processEvents();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace tb::test
