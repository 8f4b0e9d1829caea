#pragma once

// What the printed lists (voucher list, cash report, monthly average) share: their style options,
// the header lines, the page footer with the page count and the program's line, the amount format
// and a band builder whose positions measure from the printable area. No widgets.

#include "jelentes.h"
#include "money.h"
#include "nyomtatvany.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace tb {

class AppContext;

// The options and texts of one printed list.
struct ListaStilus
{
    bool datum = true; // the list's date and time at the top right
    bool racs = false; // a rule above every row
    bool satir = true; // every second row shaded
    QColor satirSzin{220, 220, 220};
    QString sor1, sor2; // "Lista 1.sor", "Lista 2.sor"
    QString labSor;     // the program's line at the foot
    QDateTime most;     // the list's date
    QString csalad;     // the layout's family; empty: the installed Palatino
};

// The company's header lines, the shading colour of the colour scheme, the foot line and the
// clock's now; the three options are the caller's.
ListaStilus ListaStilusBetoltes(AppContext &context);

// "#,###0": whole forints, thousands grouped ("12 345", "-500").
QString ListaOsszeg(Money osszeg);
// The dates of the lists: "2026.03.09.".
QString ListaDatum(const QDate &datum);
// The list's date and time: "2026.03.09. 14:05".
QString ListaIdopont(const QDateTime &idopont);

// The family a list prints with: `csalad`, or the installed Palatino clone when it is empty. A list
// of many bands resolves it once and builds its bands with the result.
QString ListaCsalad(const QString &csalad);

// Builds one band; x from the printable area's left edge, y from the band's top, in mm.
class ListaSavEpito
{
public:
    explicit ListaSavEpito(const QString &csalad);

    QFont betu(double pont, bool felkover = false, bool dolt = false);
    Cella &szoveg(double x1, double x2, double y, double magassag, const QString &szoveg, double pont,
                  bool felkover = false, Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignVCenter);
    Cella &szoveg(double x1, double x2, double y, double magassag, const QString &szoveg, const QFont &betu,
                  Qt::Alignment igazitas);
    // A wrapping text; returns the height it takes (at least `magassag`).
    double tordelt(double x1, double x2, double y, double magassag, const QString &szoveg, double pont,
                   bool felkover = false);
    // The same in the font of `mero`, which measures texts in cells of width x2 - x1.
    double tordelt(double x1, double x2, double y, double magassag, const QString &szoveg,
                   SortoresMero &mero);
    void vonal(double x1, double x2, double y, double vastagsag = 0.2);
    // Room for `cellak` cells.
    void tartalek(qsizetype cellak) { m_sav.cellak.reserve(cellak); }
    Sav kesz(double magassag);

private:
    QString m_csalad;
    Sav m_sav;
};

// The first page's top of every list: the header lines at 0, 0 and 0, 4.5 (9 pt), the date at
// `datumX` (9 pt) when chosen, the title centred between `cimBal` and `cimJobb` at 4.5 (16 pt
// bold) and the line under it centred at 12.4 (10 pt bold). The band is `magassag` high; the
// caller may add cells to it.
ListaSavEpito ListaCimSav(const ListaStilus &stilus, double datumX, double cimBal, double cimJobb,
                          const QString &cim, const QString &alcim);

// The page footer across `szelesseg` mm: "2/3 oldal" at the right (9 pt), a rule and the foot line
// centred (8 pt).
Sav ListaLablec(const ListaStilus &stilus, double szelesseg);

// The detail rows' marks of the style, from `bal` to `jobb`.
SorJeloles ListaSorJeloles(const ListaStilus &stilus, double bal, double jobb);

// A list document named `nev`: A4 portrait or landscape, the per-user printer setup and list font,
// its bands built by `osszeallitas` for each page setup.
Nyomtatvany ListaNyomtatvany(AppContext &context, const QString &nev, bool fekvo,
                             Nyomtatvany::Osszeallito osszeallitas);

// The width of the printable area, mm.
double NyomtathatoSzelesseg(const Oldalbeallitas &oldal);

} // namespace tb
