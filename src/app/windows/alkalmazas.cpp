#include "alkalmazas.h"

#include <stdexcept>

namespace tb {

TAlkalmazas::TAlkalmazas(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAlkalmazas::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // An error raised while the handler itself shows its boxes is not handled twice.
        if (m_kezelo && !m_kezelesben) {
            m_kezelesben = true;
            m_kezelo(e);
            m_kezelesben = false;
        }
    } catch (...) {
        if (m_kezelo && !m_kezelesben) {
            m_kezelesben = true;
            m_kezelo(std::runtime_error("Ismeretlen hiba történt."));
            m_kezelesben = false;
        }
    }
    return false;
}

} // namespace tb
