#pragma once

// The voucher editor: records a new income ("B") or expense ("K") voucher, a copy of an existing
// one, or changes one. Opened modally by the cash register and by the main window's "&Bevétel"
// and "&Kiadás" buttons; the caller has checked the right to do so.
//
// Results for the caller: exec() returns Accepted after a save that closed the editor;
// mentettId() is the last voucher saved here (0 for none), which in continuous recording is set
// even when the editor was finally cancelled.

#include "ablakkonvencio.h"
#include "bizonylatszerkeszto.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace tb {

class TDatumEdit;
class TKeresoMezo;
class TOsszegEdit;

class THazipenztarszerkForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // `tipus` "B" or "K"; `id` the voucher to change, 0 for a new one; `masolasForras` the voucher
    // whose data a new voucher starts with, 0 for none.
    THazipenztarszerkForm(AppContext &context, QChar tipus, qint64 id, qint64 masolasForras,
                          QWidget *parent = nullptr);
    ~THazipenztarszerkForm() override;

    QChar tipus() const { return m_szerk->tipus(); }
    qint64 bizonylatId() const { return m_szerk->id(); }
    // 0 when the voucher to copy no longer existed.
    qint64 masolasForras() const { return m_szerk->masolasForras(); }
    qint64 mentettId() const { return m_szerk->mentettId(); }
    // Continuous recording: after a save the editor stays open for the next new voucher.
    bool folyamatos() const { return m_szerk->folyamatos(); }
    bool haromSoros() const { return m_haromSoros; }
    // The first voucher of a company without an opening balance: the question that offers to
    // give the balance before the voucher (asked by whoever opens the editor); empty otherwise.
    const QString &nyitoEgyenlegKerdes() const { return m_nyitoKerdes; }
    // Shows the day's balance again, after the settings changed (the opening balance).
    void EgyenlegFrissites() { NyitoEgyenlegLekeres(); }

    // Called after every save with the saved voucher's ID: the place where printing the voucher
    // is offered. Nothing is offered while it is not set.
    using NyomtatasAjanlo = std::function<void(qint64 mentettId, QChar tipus)>;
    void setNyomtatasAjanlo(NyomtatasAjanlo ajanlo) { m_nyomtatasAjanlo = std::move(ajanlo); }

public slots:
    void RendbenActionExecute();
    void NezetActionExecute();
    // Cancel: a new voucher asks before its input is dropped.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void epites();
    QWidget *fejresz();
    QWidget *egySorosPanel();
    QWidget *haromSorosPanel();
    void TetelAdatokbetoltese();
    void elrendezes(bool harom);
    void urlapBeolvasas();
    void osszegekBeolvasasa();
    void OsszegValueFrissites(bool egyenlegIs = true);
    void NyitoEgyenlegLekeres();
    void datumKilepes();
    QWidget *mezo(SzerkesztoMezo mezo) const;
    void fokusz(SzerkesztoMezo mezo);
    void hibaJelzes(const EllenorzesHiba &hiba);
    bool tobbSorAdat() const;
    void tovabbiSorokTorlese();

    std::unique_ptr<BizonylatSzerkeszto> m_szerk;
    NyomtatasAjanlo m_nyomtatasAjanlo;
    QString m_nyitoKerdes;
    bool m_haromSoros = false;
    bool m_kerdesNelkul = false; // closing without the Cancel question
    QDate m_belepesiDatum;       // the date when the date field got the focus

    QLabel *m_sorszam = nullptr;
    QLabel *m_datumFelirat = nullptr;
    TDatumEdit *m_datum = nullptr;
    QLabel *m_ugyfelFelirat = nullptr;
    TKeresoMezo *m_ugyfel = nullptr;
    std::array<TKeresoMezo *, 3> m_jogcim{};
    std::array<QLineEdit *, 3> m_bizonylatszam{};
    std::array<TKeresoMezo *, 3> m_szoveg{};
    std::array<TOsszegEdit *, 3> m_osszeg{};
    QSpinBox *m_melleklet = nullptr;
    QLabel *m_kerekites = nullptr;
    QLabel *m_kerekitesEgySoros = nullptr;
    QLabel *m_vegosszeg = nullptr;
    QLabel *m_egyenleg = nullptr;
    QWidget *m_egySorPanel = nullptr;
    QWidget *m_haromSorPanel = nullptr;
    QGridLayout *m_egySorRacs = nullptr;
    QGridLayout *m_haromSorRacs = nullptr;
    QAction *m_rendbenAction = nullptr;
    QAction *m_nezetAction = nullptr;
    QToolButton *m_mentesGomb = nullptr;
    QToolButton *m_nezetGomb = nullptr;
};

} // namespace tb
