#pragma once

// "Időszaki / Napi pénztárjelentés nyomtatása": the count of the till's denominations against the
// closing balance (typed in the grid, or filled in automatically), the report's options, and the
// report through the preview. The window stays open after printing.

#include "ablakkonvencio.h"
#include "penztarjelentes.h"

class QCheckBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace tb {

class TPenztarjelentesForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TPenztarjelentesForm(AppContext &context, PenztarjelentesAdat adat, QWidget *parent = nullptr);
    ~TPenztarjelentesForm() override;

    // The draws of the automatic fill (tests); by default seeded from the clock on each fill.
    void setVeletlen(Veletlen veletlen) { m_veletlen = std::move(veletlen); }
    const QList<Cimlet> &cimletek() const { return m_cimletek; }

    // Checks the count against the closing balance, saves the options and shows the report;
    // true when it was printed.
    bool RendbenAct();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void racsKitoltes();
    void darabMentes(QTableWidgetItem *item);
    void osszegFrissites();
    void AutomatikusFeltoltes();
    bool PenztarjelentesNyomtatasa();

    PenztarjelentesAdat m_adat;
    Money m_zaro;
    QList<Cimlet> m_cimletek;
    Veletlen m_veletlen;
    bool m_kitoltes = false;
    QTableWidget *m_racs;
    QLabel *m_zaroCimke;
    QLabel *m_osszeg;
    QCheckBox *m_bizonylatszam;
    QCheckBox *m_cimletezesNelkul;
    QCheckBox *m_racsozas;
    QCheckBox *m_satirozas;
    QCheckBox *m_automatikus;
};

// Opens the cash report window for the days `tol` to `ig` of the open company's journal
// (periodic when `idoszaki` or when the days differ, daily otherwise).
void PenztarjelentesMegnyitasa(AppContext &context, const QDate &tol, const QDate &ig, bool idoszaki,
                               QWidget *parent);

} // namespace tb
