#pragma once

// The application object: every event goes through notify(), where an error that no window
// handled is caught and handed to the program's error handler instead of ending the process.
// A dialog whose first show (where windows load their data) failed is closed afterwards
// (rejected), so no empty window stays on the screen.

#include <QApplication>
#include <exception>
#include <functional>

namespace tb {

class TAlkalmazas final : public QApplication
{
public:
    TAlkalmazas(int &argc, char **argv);

    void setHibaKezelo(std::function<void(const std::exception &)> kezelo) { m_kezelo = std::move(kezelo); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void kezeles(QObject *receiver, QEvent::Type tipus, const std::exception &e);

    std::function<void(const std::exception &)> m_kezelo;
    bool m_kezelesben = false;
};

} // namespace tb
