#pragma once

// Small pure helpers for amounts, texts, file names and version numbers. None of them touches
// a database, the registry or the screen.

#include "money.h"

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace tb {

// The escape character of the LIKE patterns made by SQLIdezes(); queries use them as
// "... LIKE ? ESCAPE '\'".
inline constexpr QChar LikeEscape = u'\\';

// Rounds `x` to `decimals` decimals (0 to 4), halves away from zero: 2.5 -> 3, -2.5 -> -3,
// 1.005 with 2 decimals -> 1.01. A count below 0 is taken as 0, above 4 leaves `x` unchanged.
// Throws MoneyOverflow when rounding up the largest amounts leaves the range.
Money Kerekites(Money x, int decimals);

// Rounds `x` for payment in cash: first to whole forints with Kerekites(), then the last digit
// of the absolute value 1 or 2 goes down to 0, 3 or 4 up to 5, 6 or 7 down to 5, 8 or 9 up to
// the next ten, 0 and 5 stay; the sign is kept (-1003 -> -1005).
Money KeszpenzKerekites(Money x);

// The amount rounded with Kerekites(x, decimals) as text in the pattern "#,###0" (and, when
// `decimals` > 0, a decimal separator and exactly that many digits): every three whole digits
// grouped with the locale's group separator, the locale's decimal separator and minus sign.
// Four-digit amounts are grouped too ("1 234"). An amount that rounds to zero has no sign.
QString OsszegFormazas(Money x, int decimals,
                       const QLocale &locale = QLocale(QLocale::Hungarian, QLocale::Hungary));
// An amount as the voucher editor and its amount fields show it: whole forints, grouped, " Ft"
// ("1 234 Ft").
QString OsszegSzoveg(Money osszeg);

// Prepares a user's text as the value of a query parameter. Values are always bound, never
// pasted into SQL, so without `minta` the text is returned unchanged.
// With `minta` the search text becomes a pattern for "LIKE ? ESCAPE '\'": "*" stands for any
// run of characters, "?" for one character and "**" for one literal "*"; every other character
// matches only itself ("\" -> "\\", "%" -> "\%", "_" -> "\_").
QString SQLIdezes(const QString &text, bool minta);

// Makes a text usable as a file name: each of  " \ / | > < : * ?  becomes "_", tab characters
// and the character with code 31 are removed.
QString FajlnevTisztitas(const QString &text);

// A text as every engine can keep it: the NUL character and UTF-16 surrogates without their pair
// are removed, everything else stays. A null text stays null. Every writer of user texts
// (vouchers, master data) stores what this returns.
QString TarolhatoSzoveg(const QString &text);

// Turns line breaks into spaces: CR LF, then LF CR, then single LF, then single CR each become
// one space (so "a\r\n\r\nb" gives two spaces).
QString SortoresCsere(const QString &text);

// A number already formatted as text, with every `localSeparator` replaced by `serverSeparator`
// when the two differ.
QString SQLSzam(const QString &number, QChar localSeparator, QChar serverSeparator);

// The build number of a version text: what follows the last "." as an integer ("3.2.1.51" ->
// 51); the whole text when there is no "."; 0 when that part is not an integer.
int BuildSzam(const QString &version);

// The digits 0-9 of the date formatted with `shortDateFormat` (QDate format syntax), in order;
// with the Hungarian format year, month and day as eight digits ("20240305"). An invalid date
// gives empty text.
QString DatumSzamjegyek(const QDate &date, QStringView shortDateFormat = u"yyyy.MM.dd.");

// Day counts as the settings store dates: whole days since 30 December 1899 (45291 is
// 31 December 2023). An invalid date gives 0.
qint64 DatumNapszam(const QDate &date);
QDate NapszamDatum(qint64 days);

} // namespace tb
