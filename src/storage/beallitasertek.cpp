/*
 * Turns stored setting texts into typed values and back. Each parser returns nothing for text it
 * cannot read, so the caller falls back to the key's default.
 */
#include "beallitasertek.h"

#include "segedfuggvenyek.h"

using namespace Qt::Literals::StringLiterals;

namespace tb::beallitas {

std::optional<bool> LogikaiErtek(QStringView szoveg)
{
    // Always has a value: only "1" is true.
    return szoveg.trimmed() == u"1";
}

std::optional<int> EgeszErtek(QStringView szoveg)
{
    bool ok = false;
    const int n = szoveg.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<Money> OsszegErtek(QStringView szoveg)
{
    return Money::parse(szoveg);
}

std::optional<QDate> NapszamErtek(QStringView szoveg)
{
    bool ok = false;
    const qint64 napok = szoveg.trimmed().toLongLong(&ok);
    if (!ok || napok < 0)
        return std::nullopt;
    // A count of 0 gives an invalid QDate, meaning "no date".
    return napok == 0 ? QDate() : NapszamDatum(napok);
}

std::optional<Szinszam> SzinszamErtek(QStringView szoveg)
{
    bool ok = false;
    const qint64 n = szoveg.trimmed().toLongLong(&ok);
    // Colours are limited to 0..0xFFFFFF.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return std::nullopt;
    return Szinszam{n};
}

QString Szovegkent(bool ertek)
{
    return ertek ? u"1"_s : u"0"_s;
}

QString Szovegkent(int ertek)
{
    return QString::number(ertek);
}

QString Szovegkent(const Money &ertek)
{
    QString s = ertek.toPlainString();
    // Trailing decimal zeros and then a bare point are cut, e.g. "1500.00" → "1500." → "1500",
    // "12.50" → "12.5".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A negative zero such as "-0.00" trims to "-0" and is stored as "0".
    return s == u"-0"_s ? u"0"_s : s;
}

QString Szovegkent(const QDate &ertek)
{
    return QString::number(DatumNapszam(ertek));
}

QString Szovegkent(const Szinszam &ertek)
{
    return QString::number(ertek.szam);
}

} // namespace tb::beallitas
