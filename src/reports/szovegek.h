#pragma once

// Texts of the printed documents: an amount in Hungarian words (the cash voucher's "Összeg
// szöveggel:"), month and weekday names, and the program's identification line at the foot of
// printed pages. No state, no database.

#include "money.h"

#include <QDate>
#include <QString>

namespace tb {

// The amount in words: "egyezer-ötszáz", "kettő egész öt tized". The sign is not written; whole
// parts of 10^12 or more keep only their last twelve digits. Hundredths are rounded, a half to
// the even neighbour.
QString OsszegSzoveggel(Money osszeg);
// The amount in words followed by " forint", with one blank between them also where the words
// end in " milliárd ": "egy milliárd forint", "egyezer-ötszáz forint".
QString OsszegSzoveggelForint(Money osszeg);
// A number of one to three digits in words ("kettőszázöt"); "00" gives the empty text.
QString HaromjegySzoveggel(QStringView szamjegyek);

// "január" ... "december"; abbreviated "jan.", "febr.", "márc.", "szept." ...; other numbers
// give the empty text.
QString HonapNev(int honap, bool rovid = false);
// 1 and 8 "vasárnap", 2 "hétfő" ... 7 "szombat"; other numbers give the empty text.
QString NapNev(int nap);
int EvSzama(const QDate &datum);
// The text with its first letter in upper case (accented letters too).
QString NagyKezdobetu(const QString &szoveg);
// The user's temporary folder with a trailing separator; `programUtvonal` when there is none.
QString TempKonyvtar(const QString &programUtvonal);
// "KORVELLINE Tallerbox " + the program's version.
QString ProgramAzonositoSor(const QString &programVerzio);

} // namespace tb
