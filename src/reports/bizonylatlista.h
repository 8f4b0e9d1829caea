#pragma once

// "Bizonylatok listája": the register's list as displayed (its rows, order, filter lines and
// totals) on A4 landscape, one line per voucher ("Egyszerű lista") or with its item lines
// ("Részletes lista"). No widgets: the window and the tests build the same document from here.

#include "listanyomtatas.h"
#include "nyomtatvany.h"

#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace tb {

class AppContext;
class NaploLista;

struct BizonylatlistaTetel
{
    QString jogcim, bizonylatszam, szoveg;
    Money osszeg;
};

struct BizonylatlistaSor
{
    QDate datum;
    QString sorszam; // the printed number
    QString ugyfelnev;
    int melleklet = 0;
    Money bevetel, kiadas, egyenleg, kerekites;
    QChar tipus = u'B';
    bool rontott = false;
    std::array<BizonylatlistaTetel, 3> tetelek;
};

struct BizonylatlistaAdat
{
    QList<BizonylatlistaSor> sorok;
    QStringList szuro; // the filter's description lines; empty when the list is not filtered
    Money bevetel, kiadas, kulonbseg, kerekites;
};

// The rows in the given display order (list row indexes), the filter lines and the totals.
BizonylatlistaAdat BizonylatlistaAdatListabol(const NaploLista &lista,
                                              const std::vector<std::int32_t> &sorrend);

// Which item amounts of a detailed row print: the second and third when not 0, the first only
// when another item line prints or the voucher was rounded (else it repeats the voucher's amount).
std::array<bool, 3> TetelOsszegLathato(const BizonylatlistaSor &sor);
// Whether item line 2 and 3 print at all (their amount is not 0); line 1 always prints.
std::array<bool, 3> TetelSorLathato(const BizonylatlistaSor &sor);

// The bands of the list for the page setup.
Jelentes BizonylatlistaJelentes(const BizonylatlistaAdat &adat, bool reszletes, const ListaStilus &stilus,
                                const Oldalbeallitas &oldal);

inline const QString BizonylatlistaNev = QStringLiteral("Bizonylatok listája");

// The document: A4 landscape, "Bizonylatok listája", the per-user printer setup and list font.
Nyomtatvany BizonylatlistaNyomtatvany(AppContext &context, BizonylatlistaAdat adat, bool reszletes,
                                      const ListaStilus &stilus);

} // namespace tb
