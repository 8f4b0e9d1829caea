#pragma once

// The condition builders of the journal filter and of the chart filter, and the period codes of
// their date intervals. No widgets: the windows pass in what the user typed or picked.
//
// Each builder appends to a SzuroFeltetel
//   - an SQL fragment that begins with " AND " and holds "?" placeholders,
//   - the values bound to those placeholders, in placeholder order,
//   - at most one description line in Hungarian, with the values as the user typed them and a
//     closing ",", which LeirasLezaras() turns into "." on the last line,
// and returns true when it added a condition. When it returns false it added nothing.
//
// Column names (and the stem of a three-column condition) are the program's own identifiers,
// such as "hp.ugyfelnev"; anything else is a programming error (asserted, and refused without
// adding anything when assertions are off). Values never become part of the SQL text.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tb {

class Engine;

struct SzuroFeltetel
{
    // " AND ..." fragments, so that the caller writes "... WHERE 1=1" + sql and binds `values`
    // in order (for example with execBound()).
    QString sql;
    QVariantList values;
    // The human-readable lines, one per condition.
    QStringList leiras;
};

// What the texts of a range condition hold.
enum class TolIgErtek
{
    Egesz,  // whole numbers (serial numbers, attachment counts), bound as qint64
    Osszeg, // amounts in forints as Money::parse() reads them, bound as Money::raw() (qint64)
};

// The range fromText..toText on `column`; either end may be blank (white space only) and is
// then open. Both blank: false. A text that cannot be read as `ertek` (or, for a whole number,
// lies outside qint64): false, and nothing is added even when the other end is valid.
// Description: `description` + " nagyobb egyenlő, mint " + from / " " + from + " - " + to /
// " kisebb egyenlő, mint " + to, then ","; the texts appear trimmed, otherwise as typed.
bool TolIgFeltetel(SzuroFeltetel &feltetel, const QString &fromText, const QString &description,
                   const QString &column, const QString &toText, TolIgErtek ertek = TolIgErtek::Egesz);

// The date range from..to on `column`; an invalid (null) date leaves that end open. Both
// invalid: false. The dates are bound as QDate; the description shows them as "yyyy.MM.dd.":
// `description` + " " + from + " dátumtól," / from + " - " + to + "," / to + " dátumig,".
// Note the order of the arguments: the end of the range comes first.
bool DatumTolIgFeltetel(SzuroFeltetel &feltetel, const QString &column, const QString &description,
                        const QDate &to, const QDate &from);

// The text modes of the filter windows' mode lists.
enum SzovegMod
{
    SzovegKezdodik = 0,   // "kezdődik:"     the column begins with the pattern
    SzovegPontosan = 1,   // "pontosan:"     the column equals the value
    SzovegTartalmazza = 2 // "tartalmazza:"  the column contains the pattern
};

// A text condition on `column`. An empty value, or a mode outside 0-2: false.
// Modes 0 and 2 read the value as a search pattern (SQLIdezes() with the pattern flag: "*" any
// text, "?" one character, "**" a literal "*", "%" and "_" only themselves) and compare
// case-folded, the same way on both engines (Á = á, a != á). Mode 1 compares the value as typed
// with "=", case-folded the same way.
// Descriptions: mode 0 `description` + " \"" + value + "\" részlettel kezdődik,",
// mode 1 `description` + ": \"" + value + "\" ,", mode 2 `description` + " \"" + value +
// "\" részletet tartalmazza,".
bool SzovegFeltetel(SzuroFeltetel &feltetel, const Engine &engine, const QString &value,
                    const QString &description, const QString &column, int mode);

// As SzovegFeltetel(), matching when any of the columns `columnStem` + "1", "2" or "3" matches
// (the value is bound once for each column). The description is that of SzovegFeltetel().
bool HaromMezosSzovegFeltetel(SzuroFeltetel &feltetel, const Engine &engine, const QString &value,
                              const QString &description, const QString &columnStem, int mode);

// The users selected in the filter, as (value, caption): the value is compared with `column`
// letter case aside, the value "NULL" (the administrator) matches rows whose column IS NULL. No user
// selected: false. Selecting every user still adds the condition. Description: `description` + " " + the
// captions in double quotes, separated by ", ", + ",".
bool FelhasznaloFeltetel(SzuroFeltetel &feltetel, const Engine &engine,
                         const QList<QPair<QString, QString>> &selected, const QString &description,
                         const QString &column);

// Finishes the description lines: the last character of the last line (its ",") is removed and
// "." appended unless the line then already ends with "." (as after a date). An empty list stays
// empty.
void LeirasLezaras(QStringList &leiras);

// Sets from and to by the period code, in the year of the reference date: `from` when it is a
// valid date, otherwise `today` (the program takes it from the context's Clock).
//   "EV" the whole year, "F1"/"F2" the half-years, "N1".."N4" the quarters,
//   "HO" + two digits (01-12) that month, "HO" alone the reference month,
//   "HET" Monday to Sunday of the reference date's week (the Monday may fall in the previous
//   year and the Sunday in the next), "NAP" the reference date alone.
// A prefix ending in "_" is ignored ("DatumPopup_HO03" is "HO03"): only the text after the
// first "_" counts. An unknown code, or no valid reference date, leaves both dates unchanged.
void IdoszakHatarok(QDate &from, QDate &to, const QString &code, const QDate &today);

} // namespace tb
