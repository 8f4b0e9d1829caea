#pragma once

// "Változásnapló": the change log of the company's cash book, either of a period (filtered by
// days, user and operation) or the history of one voucher, in the shared browse grid, with the
// fields of the current row before and after, printed and saved as a spreadsheet like the other
// lists. It only reads: the log is never changed.

#include "ablakkonvencio.h"
#include "racsmodell.h"
#include "valtozasnaplo.h"

#include <QList>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tb {

class DatumMezo;
class TRacs;

class TValtozasnaploForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // `bizonylatId` 0: the period's log (this month at first); otherwise the history of that
    // voucher, whose printed number is `bizonylatszam`.
    explicit TValtozasnaploForm(AppContext &context, qint64 bizonylatId = 0,
                                const QString &bizonylatszam = {}, QWidget *parent = nullptr);
    ~TValtozasnaploForm() override;

    const NaploFeltetel &szuro() const { return m_szuro; }
    // The listed rows in the grid's order.
    QList<NaploRekord> megjelenitettSorok() const;

    void Betoltes();
    void NyomtatasAct();
    void ExcelAct();

private:
    void szuroKeszites(QBoxLayout *layout);
    void reszletekKeszites(QBoxLayout *layout);
    void szuroValtozott();
    void reszletekFrissitese();

    NaploFeltetel m_szuro;
    // A listed row with its one-line change, put together once when the rows are read.
    struct ListaSor
    {
        NaploRekord rekord;
        QString valtozas;
    };
    TListaModell<ListaSor> *m_modell = nullptr;
    TRacs *m_racs = nullptr;
    DatumMezo *m_tol = nullptr;
    DatumMezo *m_ig = nullptr;
    QComboBox *m_felhasznalo = nullptr;
    QComboBox *m_muvelet = nullptr;
    QTableWidget *m_reszletek = nullptr;
};

// The history of the voucher `bizonylatId` (printed number `bizonylatszam`) over `parent`.
void BizonylatTortenetMegnyitasa(AppContext &context, qint64 bizonylatId, const QString &bizonylatszam,
                                 QWidget *parent);
// The period's change log over `parent`.
void ValtozasnaploMegnyitasa(AppContext &context, QWidget *parent);

} // namespace tb
