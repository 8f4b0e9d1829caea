#pragma once

// The cash voucher: "BEVÉTELI PÉNZTÁRBIZONYLAT" and "KIADÁSI PÉNZTÁRBIZONYLAT" as printed, one
// 99 mm band per copy, three to an A4 sheet with a cut line under each, one to a sheet, or one
// in the middle of an A5 landscape sheet. No widgets: the print window and the tests build the
// same document from here.

#include "bizonylat.h"
#include "nyomtatvany.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tb {

class AppContext;
class NaploLista;

// Measures of the voucher, mm.
inline constexpr double BizonylatSavMagassag = 99;
inline constexpr double BizonylatOldalMargo = 7;

// How the vouchers of one print run look: paper, copies and the company's texts.
struct PenztarbizonylatBeallitas
{
    bool a4 = true;         // false: A5 landscape
    bool egyLapon = false;  // A4 only: every copy on a sheet of its own
    int bevetelPeldany = 3; // copies of each income voucher
    int kiadasPeldany = 2;  // copies of each expense voucher
    bool keszito = false;   // print the recording user's name after "Kiállító:"
    QString cegSor;         // the company line
    QString labSor;         // the foot line
    QColor bevetelSzin{Qt::black};
    QColor kiadasSzin{Qt::black};
    QString betuCsalad; // the layout's family; empty: the installed Palatino
};

// One voucher with its printed number and its issuer's name (empty unless asked for).
struct PenztarbizonylatAdat
{
    Bizonylat bizonylat;
    QString sorszam;
    QString keszitoNev;
};

// The company's defaults: paper, vouchers to a sheet, copies, the issuer flag, the company line
// with its tax number and the foot line.
PenztarbizonylatBeallitas PenztarbizonylatBeallitasBetoltes(AppContext &context);

// The income title when the voucher has an income amount, else the expense one.
bool BevetelBizonylat(const Bizonylat &b);
// "*egyezer-ötszáz forint*".
QString BizonylatOsszegSzoveggel(Money osszeg);
// "1 234 Ft".
QString BizonylatOsszeg(Money osszeg);
// "Bevételi pénztárbizonylat (2026-B00017)", "Kiadási pénztárbizonylat"; the number is left out
// when empty.
QString BizonylatDokumentumNev(QChar tipus, const QString &sorszam);

// The band of one voucher copy, `magassag` high.
Sav PenztarbizonylatSav(const PenztarbizonylatAdat &adat, const PenztarbizonylatBeallitas &beallitas,
                        double magassag);

// The page setup: A4 portrait without top margin, or A5 landscape with the voucher in the middle.
Oldalbeallitas PenztarbizonylatOldal(const PenztarbizonylatBeallitas &beallitas);

// The document of the vouchers, each repeated as many times as its type's copies, with the
// per-user printer and tray and the voucher font.
Nyomtatvany PenztarbizonylatNyomtatvany(AppContext &context, QList<PenztarbizonylatAdat> bizonylatok,
                                        const PenztarbizonylatBeallitas &beallitas,
                                        const QString &dokumentumNev);

// The voucher as stored, with its number and issuer; nullopt when there is no such voucher.
std::optional<PenztarbizonylatAdat> PenztarbizonylatBetoltes(AppContext &context, qint64 id, bool keszito);
// The listed vouchers in the given order (list row indexes).
QList<PenztarbizonylatAdat> PenztarbizonylatokListabol(AppContext &context, const NaploLista &lista,
                                                       const std::vector<std::int32_t> &sorrend,
                                                       bool keszito);

} // namespace tb
