#pragma once

// The journal filter's criteria as the filter window holds them, and what the cash register
// makes of them: the conditions and description lines that NaploLista::felepites() takes.
// No widgets: the window copies its controls into a NaploSzuroFeltetelek and back.

#include "money.h"
#include "naplolista.h"
#include "szures.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tb {

class AppContext;
class Engine;

// One user of the filter's user list.
struct TSzuresCsopRecord
{
    QString ertek;   // the login name compared with FELHASZNALONEV; "NULL" for the administrator
    QString felirat; // the text of the check list
    bool kijelolt = false;

    friend bool operator==(const TSzuresCsopRecord &, const TSzuresCsopRecord &) = default;
};

// The items of the voided-state list ("Bizonylat állapota szerint:").
enum RontottAllapot
{
    CsakRontott = 0,    // "csak a rontott bizonylatok megjelenítése"
    CsakErvenyes = 1,   // "csak az érvényes (nem rontott) bizonylatok megjelenítése"
    MindenBizonylat = 2 // "minden bizonylat megjelenítése"
};
// The list's item texts, in index order.
QStringList RontottAllapotSzovegek();

// Every criterion of the filter window. The default values are those of SzuresTorlese().
struct NaploSzuroFeltetelek
{
    // The date interval; a null date is not set.
    QDate datumtol;
    QDate datumig;
    // Serial numbers without the prefix, as typed (digits only); empty is not set.
    QString sorszamtol;
    QString sorszamig;
    // The four texts with their modes (SzovegMod); an empty text is not set.
    QString ugyfelnev;
    int ugyfelnevMod = SzovegPontosan;
    QString bizonylatszam;
    int bizonylatszamMod = SzovegKezdodik;
    QString jogcim;
    int jogcimMod = SzovegPontosan;
    QString szoveg;
    int szovegMod = SzovegPontosan;
    // Number of attachments; 0 is not set.
    int melleklettol = 0;
    int mellekletig = 0;
    // "Bevétel:" and "Kiadás:" with their ranges; a zero amount sets no bound. The ranges
    // count only while their box is checked.
    bool bevetel = false;
    Money beveteltol;
    Money bevetelig;
    bool kiadas = false;
    Money kiadastol;
    Money kiadasig;
    int rontott = MindenBizonylat;
    // Every user of the list, in its order; the selected ones filter.
    QList<TSzuresCsopRecord> felhasznalok;

    friend bool operator==(const NaploSzuroFeltetelek &, const NaploSzuroFeltetelek &) = default;
};

// Resets every criterion to its default: texts empty, dates not set, the partner, title and
// text modes "pontosan:", the document number mode "kezdődik:", ranges 0, both boxes unchecked,
// every voucher shown, and no user selected (the users stay in the list).
void SzuresTorlese(NaploSzuroFeltetelek &feltetelek);

// The date interval of the per-user setting "Szűrés dátum intervallum" (a period code of
// IdoszakHatarok(), default "EV") with `ma` as the reference date. The code "-" (or any other
// unknown code) leaves both dates not set.
void InduloElsoalaphelyzet(NaploSzuroFeltetelek &feltetelek, const QString &idoszakKod, const QDate &ma);

// The conditions of the criteria in the register's order, with their description lines:
//  1. serial number range        "a sorszám"
//  2. partner name               "a név"
//  3. document number (1-3)      "a bizonylatszám"
//  4. title (1-3)                "a jogcím"
//  5. text (1-3)                 "a szöveg"
//  6. attachments range          "a mellékletek száma"
//  7. income range               "a bevétel összege" (only while "Bevétel:" is checked)
//  8. expense range              "a kiadás összege"  (only while "Kiadás:" is checked)
//  9. only expenses ("csak a kiadások,") or only incomes ("csak a bevételek,") when exactly one
//     of the two boxes is checked
// 10. voided state: the item's text + ","
// 11. the selected users         "a felhasználó neve"
// The date interval goes into tol/ig; NaploLista::felepites() adds it last as "a dátum".
NaploSzuro NaploSzuroKeszites(const Engine &engine, const NaploSzuroFeltetelek &feltetelek);

// The filter's user list from the system database: every account that is not a removed one,
// by login name. The administrator's account ("Rendszergazda") has the value "NULL" and its
// login name as caption; the others their login name as value and their full name as caption,
// or, when the current user is the administrator, login name + " (" + full name + ")". None is
// selected. A failing query gives an empty list.
QList<TSzuresCsopRecord> FelhasznaloListaFeltoltes(AppContext &context);

// The offer lists of the three lookups, each in name order; a list that cannot be read is empty.
struct SzuresNevlistak
{
    QStringList partnerek; // UGYFEL
    QStringList jogcimek;  // JOGCIM
    QStringList szovegek;  // SZOVEGTORZS
};
SzuresNevlistak SzuresNevlistakBetoltes(QSqlDatabase db);

} // namespace tb
