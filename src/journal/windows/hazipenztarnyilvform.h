#pragma once

// The cash register "Házipénztár": every voucher that passes the filter, with the running
// balance, the period totals and the closed-period notice, and the entry point of every voucher
// action. The list itself is the journal engine's (NaploLista); the grid is the shared browse
// grid; deleting, voiding and reordering go through the register actions (naplomuveletek.h).

#include "ablakkonvencio.h"
#include "naplolista.h"
#include "naplomuveletek.h"
#include "nyilvantartasnezet.h"

#include <functional>

class QAction;
class QMenu;
class QVBoxLayout;

namespace tb {

class THazipenztarSzuresForm;
class TNaploModell;
class TRacs;
class TLinkLabel;

class THazipenztarnyilvForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // Opens the voucher editor for a voucher of `tipus` (`id` 0: new; `forrasId`: copied from);
    // returns the ID of the last voucher saved in it, 0 when nothing was saved.
    using SzerkesztoNyito = std::function<qint64(QChar tipus, qint64 id, qint64 forrasId)>;
    // What the print, report, chart and import actions open, once their windows exist.
    enum class Kimutatas
    {
        BizonylatNyomtatas, // the selected voucher
        KotegesNyomtatas,   // every listed voucher
        IdoszakiJelentes,
        NapiJelentes,
        BizonylatLista,
        HaviAtlag,
        Grafikon,
        ImportBevetel,
        ImportKiadas,
        BizonylatTortenet, // the selected voucher's history in the change log
        Valtozasnaplo,     // the change log of a period
    };
    // Gets the register (its list and display order) and the selected voucher's ID; returns true
    // when the list should be rebuilt afterwards.
    using KimutatasNyito =
        std::function<bool(THazipenztarnyilvForm &nyilvantartas, Kimutatas, qint64 kijeloltId)>;

    THazipenztarnyilvForm(AppContext &context, THazipenztarSzuresForm &szures, QWidget *parent = nullptr);
    ~THazipenztarnyilvForm() override;

    // Replaces the voucher editor (tests); by default THazipenztarszerkForm opens.
    void setSzerkesztoNyito(SzerkesztoNyito nyito) { m_szerkeszto = std::move(nyito); }
    void setKimutatasNyito(KimutatasNyito nyito) { m_kimutatas = std::move(nyito); }
    // Given to every voucher editor the register opens: printing offered after a save.
    void setNyomtatasAjanlo(std::function<void(qint64 mentettId, QChar tipus)> ajanlo)
    {
        m_nyomtatasAjanlo = std::move(ajanlo);
    }

    const NaploLista &lista() const;
    // The list's rows in the grid's order (indexes into lista()).
    std::vector<std::int32_t> megjelenitettSorrend() const;
    TRacs *racs() const { return m_racs; }
    // The voucher of the grid's current row; false when there is none.
    bool kijelolt(KijeloltTetel *tetel) const;
    NaploMod mod() const { return m_mod; }

    // Rebuilds the list from the filter and selects the return row.
    void GenerateQuery();
    // Rebuilds keeping the current column; selects `visszaId` (0: none).
    void Frissites(qint64 visszaId);

    // The actions (also reachable through their shortcuts and menus).
    void UjBizonylat(QChar tipus);
    void ModositAct();
    void MasolasAct();
    void ToroltAct();
    void SzuresAct();
    void SzuresKiAct();
    void ExcelAct();
    void NaponBeluliAtrendezesAct(bool fel);
    void BizonylatnyomtatasMeghivasa(bool kotegelt);
    void PenztarJelentesPro(bool napi);
    void KimutatasAct(Kimutatas k);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void fejlecKeszites(QVBoxLayout *layout);
    void osszesitoKeszites(QVBoxLayout *layout);
    void gombokKeszites();
    QAction *akcio(const QString &nev, const QString &szoveg, const QKeySequence &billentyu);
    void CalcOsszesen();
    void lezartidoszakFriss();
    void TetelSzerkMeghiv(QChar tipus, qint64 id, qint64 forrasId);

    THazipenztarSzuresForm &m_szures;
    NaploMod m_mod;
    TNaploModell *m_modell;
    TRacs *m_racs;
    QLabel *m_szurtJelzo;
    TLinkLabel *m_szuresKi;
    QLabel *m_lezart;
    QLabel *m_nyitoCimke;
    QLabel *m_zaroCimke;
    QLabel *m_bevetel;
    QLabel *m_kiadas;
    QLabel *m_kulonbseg;
    QLabel *m_kerekites;
    QLabel *m_nyito;
    QLabel *m_zaro;
    QAction *m_torolAct = nullptr;
    QAction *m_sorrendFel = nullptr;
    QAction *m_sorrendLe = nullptr;
    QMenu *m_egyebMenu = nullptr;
    QList<QMenu *> m_sorrendMenuk;
    bool m_rontasMod = false;
    bool m_elsoMegjelenes = true;
    SzerkesztoNyito m_szerkeszto;
    KimutatasNyito m_kimutatas;
    std::function<void(qint64, QChar)> m_nyomtatasAjanlo;
};

// What the register opens: the voucher editor (empty: THazipenztarszerkForm), the print, report,
// chart and import windows, and the print offer of the editors it opens.
struct HazipenztarNyitok
{
    THazipenztarnyilvForm::SzerkesztoNyito szerkeszto;
    THazipenztarnyilvForm::KimutatasNyito kimutatas;
    std::function<void(qint64 mentettId, QChar tipus)> nyomtatasAjanlo;
};

} // namespace tb

namespace tb {

// What the main window's "&Házipénztár" button opens: the register with its filter window, the
// filter shown first when "Kimutatások előtt mindig legyen szűrés" is not "0" (the register then
// opens only when the filter is confirmed), with the windows it opens.
void HazipenztarMegnyitasa(AppContext &context, QWidget *parent, const HazipenztarNyitok &nyitok = {});

} // namespace tb
