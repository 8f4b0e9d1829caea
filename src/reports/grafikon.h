#pragma once

// The figures of the chart window: income, expense, turnover, balances and voucher counts of a
// year broken down by weekday, day of month, month, quarter or year, with up to three previous
// years beside it, filtered like the journal. No widgets: the window draws what this computes.
//
// The amounts and counts come from one aggregate query per chart (values bound, voided vouchers
// left out) that sums by voucher date; the days are then folded into weekdays (Monday first),
// days of the month, months, quarters or years here, so both engines give the same figures
// whatever a server's calendar settings say. Balances come from Penztarkonyv::EgyenlegDatumig()
// at each period's end.

#include "money.h"
#include "szures.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tb {

class Engine;

// "Kimutatás:" in the order of the list.
enum class GrafikonFajta
{
    Bevetelek,    // "Bevételek"
    Kiadasok,     // "Kiadások"
    Forgalom,     // "Időszaki forgalom"
    Egyenlegek,   // "Egyenlegek"
    BevetelDarab, // "Bevételi bizonylatok darabszáma"
    KiadasDarab,  // "Kiadási bizonylatok darabszáma"
    OsszesDarab,  // "Összes bizonylat darabszáma"
};

// "Időszak:" in the order of the list.
enum class GrafikonBontas
{
    HetNapjai,   // "Hét napjai"
    HonapNapjai, // "Hónap napjai"
    Havi,        // "Havi"
    Negyedeves,  // "Negyedéves"
    Eves,        // "Éves"
};

QString GrafikonFajtaSzoveg(GrafikonFajta fajta);
QString GrafikonBontasSzoveg(GrafikonBontas bontas);
// Every kind in list order.
QList<GrafikonFajta> GrafikonFajtak();
// The breakdowns offered for a kind: balances only by month, quarter and year.
QList<GrafikonBontas> GrafikonBontasok(GrafikonFajta fajta);
// Whether the kind counts vouchers ("db") rather than adding up amounts ("Ft").
bool DarabszamFajta(GrafikonFajta fajta);

// The chart filter's fields. Dates not set are null; an empty text sets no condition.
struct GrafikonSzures
{
    QDate datumtol;
    QDate datumig;
    QString bizonylatszam;
    int bizonylatszamMod = SzovegKezdodik;
    QString ugyfelnev;
    int ugyfelnevMod = SzovegPontosan;
    QString jogcim;
    int jogcimMod = SzovegPontosan;
    QString szoveg;
    int szovegMod = SzovegPontosan;

    // A document number, title or text is set: they match the voucher's items one by one.
    bool tetelSzures() const;
    friend bool operator==(const GrafikonSzures &, const GrafikonSzures &) = default;
};

// What a chart is asked for.
struct GrafikonKeres
{
    GrafikonFajta fajta = GrafikonFajta::Forgalom;
    GrafikonBontas bontas = GrafikonBontas::Havi;
    int ev = 0;
    // Previous years shown beside it, 0-3; "Éves" ignores it.
    int elozoEvek = 0;
    GrafikonSzures szures;
};

struct GrafikonPont
{
    int x = 0;       // weekday 1 (Monday) .. 7, day 1..31, month 1..12, quarter 1..4 or year
    QString felirat; // "hétfő", "15. ", "márc.", "2. negyedév", "2024. "
    Money ertek;     // an amount, a balance, or a count in whole units
    friend bool operator==(const GrafikonPont &, const GrafikonPont &) = default;
};

struct GrafikonSorozat
{
    int ev = 0;
    QString cim; // "2024. év"
    QList<GrafikonPont> pontok;
};

struct GrafikonEredmeny
{
    QString cim;        // "Havi bevétel (2022-2024)"
    QString tengelyCim; // "Bevétel (Ft)", "Bizonylatok (db)"
    QString egyseg;     // "Ft" or "db"
    // The earliest year first; the chosen year is the last.
    QList<GrafikonSorozat> sorozatok;
    // The filter's description lines of the chosen year, finished with LeirasLezaras(); the
    // date range, when the filter has one, is the first.
    QStringList leiras;
    // The year label of the title ("2024", "2022-2024"; empty for the yearly breakdown).
    QString evCimke;
    // The filter's date range (null ends: open).
    QDate datumtol;
    QDate datumig;
    bool szurt() const { return !leiras.isEmpty(); }
    // The title as a person reads it: the date range of the filter after the title
    // ("Havi bevétel, 2024.12.01.–2024.12.31.", the year label left out when the range lies in
    // that one year; "Havi bevétel (2024), 2024.03.01.-tól"), the filter's other description
    // lines under it.
    QString teljesCim() const;
};

// The years that have a voucher, in order; the year of `ma` when there is none.
QList<int> GrafikonEvek(QSqlDatabase db, const QDate &ma);

// The figures of a chart. `evek` is the window's year list (the balances by year run from its
// first year to the year of `ma`). Throws SqlError on a database error.
GrafikonEredmeny GrafikonAdatok(Engine &engine, QSqlDatabase db, const GrafikonKeres &keres,
                                const QList<int> &evek, const QDate &ma);

// A value as the chart shows it: whole units grouped the Hungarian way ("1 234 567").
QString GrafikonErtekSzoveg(Money ertek);
// A share as the chart shows it: "12,5%".
QString GrafikonSzazalekSzoveg(double szazalek);

// A pie of the points: only positive values get a slice; a share is a slice's part of their sum.
// Slices of less than EgyebHatar percent each, when there are at least two of them, are drawn as
// one rest slice "Egyéb" (x 0) after the others, so that a pie of many small parts stays readable.
inline constexpr double EgyebHatar = 2.0;
inline constexpr int EgyebX = 0;
struct KorSzelet
{
    GrafikonPont pont;
    double szazalek = 0;
};
struct Kordiagram
{
    QList<KorSzelet> szeletek;
    // Not empty when points were left out because they are negative ("Negatív érték ...") or
    // when nothing is left to draw.
    QString megjegyzes;
};
Kordiagram KordiagramSzeletek(const QList<GrafikonPont> &pontok);
// The mark of a point of a bar, line or area chart: its value, or with `szazalek` its part of
// the series' values taken without their sign ("-12,5%" for a negative one).
QString PontFelirat(const GrafikonPont &pont, const QList<GrafikonPont> &pontok, bool szazalek);

// The chart's 16 colours, for slices and default series colours.
QList<QColor> GrafikonPaletta();
// The automatic colour of a point (a bar or a slice): the palette's colour of its x value, so a
// month, a weekday or a quarter has the same colour on every chart; the rest slice the first one.
QColor PontSzin(const GrafikonPont &pont);
// Colours as the settings store them: a number with red in the lowest byte, blue in the highest.
QColor TaroltSzin(const QString &ertek, const QColor &alap);
QString SzinTarolas(const QColor &szin);

// The quick filter: which master-data list it offers and which filter field it sets.
enum class VillamszuresTipus
{
    Partner, // "Partner neve szerint", stored "PARTNER NEVE"
    Jogcim,  // "Jogcím szerint", stored "JOGCIM"
    Szoveg,  // "Szöveg szerint", stored "SZOVEG"
};
QString VillamszuresSzoveg(VillamszuresTipus tipus);
QString VillamszuresKod(VillamszuresTipus tipus);
// An unknown code reads as "JOGCIM".
VillamszuresTipus VillamszuresKodbol(const QString &kod);
// The names of the list in Hungarian order, those meant only for the other voucher type left out
// for an income or expense kind. Throws SqlError.
QStringList VillamszuresNevek(const Engine &engine, QSqlDatabase db, VillamszuresTipus tipus,
                              GrafikonFajta fajta);

} // namespace tb
