#pragma once

// What the voucher editor does with data, without its widgets: the settings it follows, the offer
// lists, loading a voucher (a change, a copy or a new one with its proposed date and default
// names), the number and balance it shows, totals after cash rounding, the checks before saving
// in their order, the save itself and what follows it (the remembered date, the names for the
// master data, the daily-limit warning).
//
// The window (THazipenztarszerkForm) copies its fields into bizonylat(), asks this class and
// shows what it answers. Saving goes through BizonylatMentes(), which numbers the voucher, writes
// it and shifts the other numbers in one writing transaction.

#include "beallitasok.h"
#include "bizonylat.h"
#include "money.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tb {

class AppContext;
class MessageService;

// How the lookup fields help typing ("Törzs keresés módja"), a setting of the catalogue.
using beallitas::KeresesMod;

// The editor's fields, named as the window's controls are (objectName).
enum class SzerkesztoMezo
{
    Nincs, // the focus stays where it is (on the save button)
    Datum,
    Ugyfelnev,
    Jogcim1,
    Jogcim2,
    Jogcim3,
    Bizonylatszam1,
    Bizonylatszam2,
    Bizonylatszam3,
    Szoveg1,
    Szoveg2,
    Szoveg3,
    Osszeg1,
    Osszeg2,
    Osszeg3,
    Melleklet,
};
// The field of item line `sor` (0, 1 or 2).
SzerkesztoMezo JogcimMezo(int sor);
SzerkesztoMezo BizonylatszamMezo(int sor);
SzerkesztoMezo SzovegMezo(int sor);
SzerkesztoMezo OsszegMezo(int sor);
// The control's objectName: "DBDatum", "EditUgyfelnev", "EditJogcim1", "DBBizonylatszam1",
// "EditSzoveg1", "osszeg1", "DBMelleklet"; empty for Nincs.
QString MezoNev(SzerkesztoMezo mezo);

// Lengths of the text fields: UgyfelnevHossz, JogcimHossz, BizonylatszamHossz, SzovegHossz
// (bizonylat.h).
inline constexpr int OsszegHossz = 11; // characters of an amount as typed
inline constexpr int MaxMelleklet = 999;

// A lookup field's text as it is checked and saved: line breaks become spaces, then trimmed.
QString KeresoMezoTisztitas(const QString &szoveg);

// Proposed date of a new voucher. With the date field disabled (strict mode): today. Otherwise
// by "Dátum felajánlás": "Utolsó dátum" the latest voucher date, "Utolsó rögzítés" the date
// remembered for the company (none: today), anything else today. A proposal after today or
// before 1 January 1980 (no voucher yet) gives today.
QDate DatumFelajanlasbol(bool datumSzerkesztheto, const QString &felajanlasMod, const QDate &utolsoDatum,
                         const QDate &utoljaraRogzitett, const QDate &ma);

// Totals of the item lines.
struct Osszesites
{
    Money osszesen;  // the lines added up, cash-rounded
    Money kerekites; // osszesen minus the sum of the lines, whole forints
};
Osszesites OsszegSzamolas(const std::array<Money, 3> &osszegek);
// The one-line layout's rounding text: "(Kerekítés: -2 Ft)", empty when the rounding is 0.
QString EgySorosKerekitesSzoveg(Money kerekites);

// The day's closing balance before and after the voucher.
struct NapiEgyenleg
{
    Money elotte;
    Money utana;
};
// `egyenlegDatumig`: the balance at the end of the voucher's day as stored. A changed voucher
// dated on or after the day it was loaded with is already counted in it, so its loaded total is
// taken out first.
NapiEgyenleg EgyenlegSzamolas(QChar tipus, Money egyenlegDatumig, Money osszesen, bool modositas,
                              const QDate &datum, const QDate &betoltottDatum, Money betoltottOsszeg);
// "napi záróegyenleg: 1 000 Ft, befizetés után: 1 100 Ft." ("kiadás után" for an expense).
QString EgyenlegSzoveg(QChar tipus, const NapiEgyenleg &egyenleg);

// A name that the save offers to the master data: table ("UGYFEL", "JOGCIM", "SZOVEGTORZS")
// and the name as saved.
struct TorzsadatJelolt
{
    QString tabla;
    QString nev;
    friend bool operator==(const TorzsadatJelolt &, const TorzsadatJelolt &) = default;
};
// The names of the voucher that "Automata törzsfelvitel" asks for: the partner with "NEV", the
// three titles with "JOGCIM", the three texts with "SZOVEG"; blank ones left out.
QList<TorzsadatJelolt> AutomataTorzsadatok(const QString &beallitas, const Bizonylat &b);

// The daily-limit warning after a save; empty when the day closes at or below the limit or
// there is no limit (`limit` 0). The second sentence only for a voucher dated today.
QString NapiLimitFigyelmeztetes(qint64 limit, Money zaroEgyenleg, const QDate &datum, const QDate &ma);

// An offer list: the names of a master-data table offered for a voucher type, in name order,
// and the one marked as default (empty when none).
struct TorzsLista
{
    QStringList nevek;
    QString alapertelmezett;
};
// Items of "UGYFEL", "JOGCIM" or "SZOVEGTORZS" offered for `tipus` (its own type and "M").
TorzsLista TorzsListaBetoltes(QSqlDatabase db, const QString &tabla, QChar tipus);

// The settings the editor follows, read when it opens.
struct SzerkesztoBeallitasok
{
    bool folyamatos = false;       // "Folyamatos rögzítés" (only for a new voucher, not a copy)
    bool folyamatosUzenet = false; // "Folyamatos rögzítés közben üzenet"
    KeresesMod keresesMod = KeresesMod::AutoPopup;
    bool haromSoros = false;   // "3 soros rögzítés": always three lines, no layout switch
    QString datumFelajanlas;   // "Dátum felajánlás"
    bool elteroTargyev = true; // "Figyelmeztetés eltérő tárgyév esetén"
    bool szigoru = false;      // company: "Szigorú üzemmód" is "1"
    QString automataTorzs;     // company: "Automata törzsfelvitel"
    KonyvBeallitasok konyv;    // company: numbering, closed period, limit ...
};

// A failed check: the warning (empty when the user answered a question No) and the field that
// takes the focus.
struct EllenorzesHiba
{
    QString uzenet;
    SzerkesztoMezo mezo = SzerkesztoMezo::Nincs;
};

class BizonylatSzerkeszto
{
public:
    // `tipus` "B" or "K"; `id` 0 for a new voucher; `masolasForras` the voucher to copy, 0 for none.
    BizonylatSzerkeszto(AppContext &context, QChar tipus, qint64 id, qint64 masolasForras);

    const SzerkesztoBeallitasok &beallitasok() const { return m_beallitasok; }
    QChar tipus() const { return m_tipus; }
    qint64 id() const { return m_id; }
    qint64 masolasForras() const { return m_masolasForras; }
    qint64 mentettId() const { return m_mentettId; }
    bool folyamatos() const { return m_beallitasok.folyamatos; }
    bool modositas() const { return m_id != 0; }
    // The date may be edited unless the company works in strict mode.
    bool datumSzerkesztheto() const { return !m_beallitasok.szigoru; }
    QDate ma() const;

    // A new voucher while the journal is empty and the opening balance was never set: the
    // information to show before anything else; empty otherwise.
    QString nyitoEgyenlegTajekoztatas() const;

    // Loads the voucher: false when the changed voucher is gone. For a new voucher: a copy of
    // the source (the source's date when the date may be edited, else today), or the proposed
    // date with the default names of the offer lists.
    bool betoltes();
    // The voucher being edited; the window writes its fields here before checking and saving.
    Bizonylat &bizonylat() { return m_b; }
    const Bizonylat &bizonylat() const { return m_b; }
    const TorzsLista &ugyfelLista() const { return m_ugyfelek; }
    const TorzsLista &jogcimLista() const { return m_jogcimek; }
    const TorzsLista &szovegLista() const { return m_szovegek; }
    // "Új bevétel rögzítése", "Bevétel módosítása", "Új kiadás rögzítése", "Kiadás módosítása".
    QString cim() const;
    // The three-line layout is needed: lines 2 or 3 carry an amount.
    bool haromSorSzukseges() const;

    // The number the voucher would get on its current date (shown until it is saved): a change
    // on its loaded day keeps its number. Written into bizonylat().sorszam.
    void sorszamAdas();
    // "Sorszám: " + the printed voucher number.
    QString sorszamFelirat() const;
    // The day's closing balance before and after the voucher with its current date and total.
    NapiEgyenleg egyenleg() const;

    // The checks before saving, in order, on bizonylat() (its lookup texts already cleaned):
    // the first failure, nothing when the voucher may be saved. Asks the different-year question
    // through `uzenetek`. Puts the rounded total into BEVETEL or KIADAS.
    std::optional<EllenorzesHiba> ellenorzesek(MessageService &uzenetek);

    // Saves bizonylat() with BizonylatMentes(): the saving user's login name (none for the
    // administrator), then number, row and shift in one transaction. The right to record a new
    // voucher of the type (HAZIPENZTAR_UJ) or to change one (HAZIPENZTAR_MODOSITAS) is checked
    // here, whoever calls; without it nothing is written (NincsJog). For a new voucher the date
    // is remembered for the "Utolsó rögzítés" proposal. On success mentettId() is the voucher's ID.
    MentesEredmeny mentes();
    // The editor's words for a refused save, and the field to focus.
    EllenorzesHiba mentesHiba(const MentesEredmeny &eredmeny) const;

    // After a save: the names for the master data and the daily-limit warning (empty for none).
    QList<TorzsadatJelolt> torzsadatJeloltek() const;
    QString limitFigyelmeztetes() const;

private:
    Penztarkonyv konyv() const;
    QDate datumFelajanlas() const;
    std::optional<EllenorzesHiba> tetelEllenorzes() const;
    std::optional<EllenorzesHiba> szigoruEllenorzes() const;
    Money betoltottOsszeg() const { return m_tipus == Bevetel ? m_betoltott.bevetel : m_betoltott.kiadas; }

    AppContext &m_context;
    QChar m_tipus;
    qint64 m_id;
    qint64 m_masolasForras;
    qint64 m_mentettId = 0;
    SzerkesztoBeallitasok m_beallitasok;
    TorzsLista m_ugyfelek;
    TorzsLista m_jogcimek;
    TorzsLista m_szovegek;
    Bizonylat m_b;
    Bizonylat m_betoltott; // a change as loaded: date, number, total, change counter
};

} // namespace tb
