#pragma once

// The application object: every event goes through notify(), where an error that no window
// handled is caught and handed to the program's error handler instead of ending the process.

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
    std::function<void(const std::exception &)> m_kezelo;
    bool m_kezelesben = false;
};

} // namespace tb
