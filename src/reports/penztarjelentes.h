#pragma once

// The cash report ("Időszaki pénztárjelentés", "Napi pénztárjelentés"): every movement of a period
// with its running balance, the counts and sums of the income and expense vouchers, the opening,
// turnover and closing balance, the closing balance by denomination, remarks and signatures. Also
// the denomination count that comes before it: the till's denominations, the check of their total
// against the closing balance and the automatic fill. No widgets.

#include "listanyomtatas.h"
#include "nyomtatvany.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <array>
#include <functional>

namespace tb {

class AppContext;
class NaploLista;

struct PenztarjelentesTetel
{
    QDate datum;
    QString sorszam; // the printed number
    QString ugyfelnev;
    std::array<QString, 3> szoveg, bizonylatszam;
    Money bevetel, kiadas, egyenleg;
    QChar tipus = u'B';
    bool rontott = false;
};

struct PenztarjelentesAdat
{
    QDate tol, ig;
    bool idoszaki = false;               // periodic even for a single day
    Money nyito;                         // the balance at the end of the day before `tol`
    QList<PenztarjelentesTetel> tetelek; // in numbering order, with the running balance

    bool napi() const { return !idoszaki && tol == ig; }
    // The closing balance: the last movement's balance, or the opening when there is none.
    Money zaro() const { return tetelek.isEmpty() ? nyito : tetelek.last().egyenleg; }
};

// The movements of a list filtered by a date interval only (its balances are real).
PenztarjelentesAdat PenztarjelentesAdatListabol(const NaploLista &lista, bool idoszaki);
// The journal of the days `tol` to `ig`, filtered by those dates alone, as the register lists it.
NaploLista IdoszakNaploLista(AppContext &context, const QDate &tol, const QDate &ig);
// The movements of the days `tol` to `ig` read from the journal.
PenztarjelentesAdat PenztarjelentesAdatBetoltes(AppContext &context, const QDate &tol, const QDate &ig,
                                                bool idoszaki);

// "Időszaki pénztárjelentés" or "Napi pénztárjelentés".
QString PenztarjelentesCim(const PenztarjelentesAdat &adat);
// "( 2024.03.01. - 2024.03.31. )", daily "( 2024.03.05. )".
QString PenztarjelentesIdoszak(const PenztarjelentesAdat &adat);
// The report's identifier: the last day's year-month-day without leading zeros, "-N" and the
// number of days: "2024-3-31-N31", daily "2024-3-5-N1".
QString PenztarjelentesAzonosito(const QDate &tol, const QDate &ig);
// The text column of a movement: its texts joined by "; ", with the document numbers (never "-")
// in brackets after their text, or bare without one. A voided movement shows "RONTOTT TÉTEL".
QString PenztarjelentesSzoveg(const PenztarjelentesTetel &tetel, bool bizonylatszammal);

// The counts and sums of the vouchers that are not voided.
struct PenztarjelentesOsszesen
{
    int bevetelDb = 0, kiadasDb = 0;
    Money bevetel, kiadas;
};
PenztarjelentesOsszesen PenztarjelentesOsszesites(const PenztarjelentesAdat &adat);

// --- the denomination count ---

struct Cimlet
{
    Money cimlet;
    int darab = 0;
    Money osszeg() const { return cimlet * darab; }
};

// The till's denominations (CIMLETEK), largest first, every count 0.
QList<Cimlet> CimletekBetoltes(QSqlDatabase db);
// The sum of count × denomination.
Money CimletOsszeg(const QList<Cimlet> &cimletek);
// A count as typed: 8 or more characters, or no number, give 0.
int CimletDarabErtelmezes(const QString &szoveg);
// The closing balance that the count must match: rounded to whole forints.
Money CimletezendoOsszeg(const PenztarjelentesAdat &adat);

// A draw of 0..99.
using Veletlen = std::function<int()>;
// A source of draws seeded from the clock.
Veletlen OraVeletlen();

// Fills the counts at random so that they add up to `osszeg`: from the largest denomination
// down, each draw below 50 takes one piece of a denomination that still fits (and a second draw
// below 50 starts again from the largest), otherwise moves to the next one. A remainder below the
// smallest denomination stays uncounted. Ends on every table: denominations of 0 or less are
// never taken, an empty table or an amount below every denomination counts nothing, and a round
// over every denomination that takes nothing takes the largest that fits.
void AutomatikusCimletezes(QList<Cimlet> &cimletek, Money osszeg, const Veletlen &veletlen);

inline const QString CimletezesElteresUzenet =
    QStringLiteral("A címletezés alapján számolt összeg nem egyezik a pénztár záróegyenlegével!");

// --- the report ---

struct PenztarjelentesOpciok
{
    bool bizonylatszammal = true;
    bool cimletezesNelkul = false;
};

Jelentes PenztarjelentesJelentes(const PenztarjelentesAdat &adat, const QList<Cimlet> &cimletek,
                                 const PenztarjelentesOpciok &opciok, const ListaStilus &stilus,
                                 const Oldalbeallitas &oldal);

// The document: A4 portrait, named by the title and the period line, the per-user printer setup
// and list font.
Nyomtatvany PenztarjelentesNyomtatvany(AppContext &context, PenztarjelentesAdat adat, QList<Cimlet> cimletek,
                                       const PenztarjelentesOpciok &opciok, const ListaStilus &stilus);

} // namespace tb
