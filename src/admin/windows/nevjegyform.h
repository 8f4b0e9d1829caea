#pragma once

// "Névjegy": the program's name and version, its maker's contacts, this computer's name and
// the server it connects to. The administrator may change the server here; the new one takes
// effect at the next start, so the window then asks the main window to end the program.

#include "ablakkonvencio.h"

#include <QCoreApplication>
#include <QStringList>

class QLineEdit;
class QToolButton;

namespace tb {

class TNevjegyForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // `programNev` is the main window's heading; `argumentumok` the command line, program first.
    TNevjegyForm(AppContext &context, const QString &programNev, const QString &verzio,
                 QWidget *parent = nullptr, const QStringList &argumentumok = QCoreApplication::arguments());

public slots:
    // A click on the server's name: opens it for editing when that is allowed.
    void csatlakozasKattintas();
    void adatforrasMentes();
    void adatforrasMegse();

signals:
    // The server was changed: the program has to end.
    void programVegeKell();

private:
    void szerkesztes(bool be);

    QStringList m_argumentumok;
    TLinkLabel *m_csatlakozas;
    QLineEdit *m_adatforras;
    QToolButton *m_mentes;
    QToolButton *m_megse;
};

} // namespace tb
