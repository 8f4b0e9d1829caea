#pragma once

// What the cash register shows, apart from its widgets: the columns of each mode with their
// captions, widths and default order, the texts of the title, the totals line, the closed-period
// label and the filter marker's hint, and the sort label.

#include "money.h"
#include "naplolista.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tb {

class RegistryStore;

// "3 soros rögzítés" = "1": every item line is shown ("FULL"); otherwise line 1 only ("SIMPLE").
enum class NaploMod
{
    Egyszeru,
    Teljes
};
NaploMod NaploModBeolvasas(const RegistryStore &registry);
// The layout key: "Hazipenztar V2 " + "FULL" / "SIMPLE".
QString NaploRacsKulcs(NaploMod mod);

struct NaploOszlopLeiras
{
    NaploOszlop oszlop;
    QString felirat; // the column's title
    int szelesseg;   // display width in characters
    bool lathato;    // shown in this mode
    Qt::Alignment igazitas;
    bool osszeg; // an amount: "#,###0 Ft"
};

// Every column of the list in the default order of the mode; hidden ones at the end.
QList<NaploOszlopLeiras> NaploOszlopok(NaploMod mod);

// The widest texts the column can hold as the register shows them, so that its default width
// shows them whole: a voucher number of the company's format, the largest amounts the editor
// accepts (a voucher's total is three items), the most attachments. Empty for the columns whose
// width in characters is enough.
QStringList NaploOszlopMintak(NaploOszlop oszlop, const SorszamFormatum &formatum);

// An amount as the journal windows show it: "1 234 Ft" (whole forints, Hungarian grouping).
QString NaploOsszegSzoveg(Money osszeg);
// "Házipénztár áttekintése (" + rows + " tétel)".
QString NaploCimSzoveg(qsizetype sorok);
// "Pénztár lezárva 2024.03.31.-ig!", empty without a closed period.
QString LezartIdoszakSzoveg(const QDate &lezartNap);
// "Szűrőfeltételek:" + line break + the description lines.
QString SzurtListaTipp(const QStringList &leiras);
// "Dátum szerint növekvő" / "... csökkenő".
QString RendezesSzoveg(const QString &felirat, Qt::SortOrder irany);

// The values of the totals line.
struct NaploOsszesitoSzovegek
{
    QString bevetel;
    QString kiadas;
    QString kulonbseg;
    QString kerekites;
    QString nyito; // empty unless the list is filtered by the date only
    QString zaro;
};
NaploOsszesitoSzovegek NaploOsszesitok(const NaploLista &lista);

} // namespace tb
