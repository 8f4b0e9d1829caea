#include "alkalmazas.h"

#include <QDialog>
#include <QPointer>
#include <stdexcept>

namespace tb {

TAlkalmazas::TAlkalmazas(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAlkalmazas::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        kezeles(receiver, event->type(), e);
    } catch (...) {
        kezeles(receiver, event->type(), std::runtime_error("Ismeretlen hiba történt."));
    }
    return false;
}

void TAlkalmazas::kezeles(QObject *receiver, QEvent::Type tipus, const std::exception &e)
{
    const QPointer<QObject> cimzett = receiver;
    // An error raised while the handler itself shows its boxes is not handled twice.
    if (m_kezelo && !m_kezelesben) {
        m_kezelesben = true;
        m_kezelo(e);
        m_kezelesben = false;
    }
    // A window loads its data when it is first shown: when that failed, it is closed as soon as
    // its own event loop runs, instead of staying on the screen empty.
    if (auto *ablak = qobject_cast<QDialog *>(cimzett.data()); ablak && tipus == QEvent::Show)
        QMetaObject::invokeMethod(ablak, &QDialog::reject, Qt::QueuedConnection);
}

} // namespace tb
