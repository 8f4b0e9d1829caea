/*
 * Turns numbers into Hungarian words and supplies small text helpers for printed pages. An amount
 * is split into groups of three digits, and HaromjegySzoveggel spells each group through the two
 * digit tables. OsszegSzoveggel then joins the groups with their scale words and appends the
 * rounded hundredths. The month, weekday, folder and identification helpers are independent
 * lookups with no shared state.
 */
#include "szovegek.h"

#include <QDir>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const std::array<QStringView, 10> Egyes{u"nulla", u"egy", u"kettő", u"három", u"négy",
                                        u"öt",    u"hat", u"hét",   u"nyolc", u"kilenc"};
// Index 0 is empty so that a tens digit of zero adds nothing: "05" reads "öt".
const std::array<QStringView, 10> Tizes{u"",      u"tizen",  u"huszon", u"harminc",  u"negyven",
                                        u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};

int jegy(QChar c)
{
    return c.digitValue();
}

// Spells a group value of 0..999 through its decimal digits.
QString szavak(qint64 szam)
{
    return HaromjegySzoveggel(QString::number(szam));
}

} // namespace

QString HaromjegySzoveggel(QStringView szamjegyek)
{
    const qsizetype n = szamjegyek.size();
    if (n < 1 || n > 3)
        return {};
    QString eredmeny = Egyes[std::size_t(jegy(szamjegyek[n - 1]))].toString();
    if (n >= 2) {
        const int tizes = jegy(szamjegyek[n - 2]);
        const int egyes = jegy(szamjegyek[n - 1]);
        eredmeny = Tizes[std::size_t(tizes)].toString() + eredmeny;
        // A round ten replaces the whole word, because "tíz" and "húsz" differ from their
        // compounding forms "tizen" and "huszon". For "00" this leaves the empty text.
        if (egyes == 0) {
            if (tizes == 1)
                eredmeny = u"tíz"_s;
            else if (tizes == 2)
                eredmeny = u"húsz"_s;
            else
                eredmeny = Tizes[std::size_t(tizes)].toString();
        }
    }
    // A leading zero adds no hundreds, so "100" gives "egyszáz" and "205" gives "kettőszázöt".
    if (n == 3 && jegy(szamjegyek[0]) != 0)
        eredmeny = Egyes[std::size_t(jegy(szamjegyek[0]))].toString() + u"száz"_s + eredmeny;
    return eredmeny;
}

QString OsszegSzoveggel(Money osszeg)
{
    if (osszeg.isZero())
        return u"nulla"_s;
    const qint64 raw = osszeg.abs().raw();
    const qint64 egesz = (raw / Money::Scale) % 1'000'000'000'000;
    // Hundredths of the fraction (ten-thousandths / 100), a half to the even neighbour.
    const qint64 tortRaw = raw % Money::Scale;
    qint64 szazad = tortRaw / 100;
    const qint64 maradek = tortRaw % 100;
    // Example: a fraction of 0.125 gives 12 with a remainder of 50 and stays 12, since 12 is even.
    // A fraction of 0.135 gives 13 and becomes 14.
    if (maradek > 50 || (maradek == 50 && szazad % 2 == 1))
        ++szazad;

    const qint64 egyesek = egesz % 1000;
    const qint64 ezrek = egesz / 1000 % 1000;
    const qint64 milliok = egesz / 1'000'000 % 1000;
    const qint64 milliardok = egesz / 1'000'000'000 % 1000;
    QString szoveg;
    // Set once a millions or thousands group is written, so a hyphen goes only between those
    // groups and the ones: 1500 gives "egyezer-ötszáz". The milliárd group is followed by a blank
    // instead.
    int csoportok = 0;
    if (milliardok > 0)
        szoveg = szavak(milliardok) + u" milliárd "_s;
    if (milliok > 0) {
        szoveg += szavak(milliok) + u"millió"_s;
        csoportok = 1;
    }
    if (ezrek > 0) {
        if (csoportok > 0)
            szoveg += u'-';
        szoveg += szavak(ezrek) + u"ezer"_s;
        csoportok = 1;
    }
    if (egyesek > 0) {
        if (csoportok > 0)
            szoveg += u'-';
        szoveg += szavak(egyesek);
    }
    // Hundredths below ten are read as hundredths and whole tenths as tenths (50 gives "öt
    // tized"). Anything else is read as a bare number (25 gives "huszonöt").
    if (szazad > 0) {
        szoveg += u" egész"_s;
        if (szazad < 10)
            szoveg += u' ' + szavak(szazad) + u" század"_s;
        else if (szazad % 10 == 0 && szazad < 100)
            szoveg += u' ' + szavak(szazad / 10) + u" tized"_s;
        else
            szoveg += u' ' + szavak(szazad);
    }
    return szoveg;
}

QString OsszegSzoveggelForint(Money osszeg)
{
    QString szoveg = OsszegSzoveggel(osszeg);
    while (szoveg.endsWith(u' '))
        szoveg.chop(1);
    return szoveg + u" forint"_s;
}

QString HonapNev(int honap, bool rovid)
{
    static const std::array<QStringView, 12> nevek{u"január",     u"február", u"március",  u"április",
                                                   u"május",      u"június",  u"július",   u"augusztus",
                                                   u"szeptember", u"október", u"november", u"december"};
    if (honap < 1 || honap > 12)
        return {};
    const QString nev = nevek[std::size_t(honap - 1)].toString();
    if (!rovid)
        return nev;
    // February and March keep four letters ("febr.", "márc."), September keeps five ("szept."),
    // and the rest keep three ("jan.").
    const int hossz = honap == 2 || honap == 3 || honap == 9 ? (honap == 9 ? 5 : 4) : 3;
    return nev.left(hossz) + u'.';
}

QString NapNev(int nap)
{
    static const std::array<QStringView, 8> nevek{u"vasárnap",  u"hétfő",  u"kedd",    u"szerda",
                                                  u"csütörtök", u"péntek", u"szombat", u"vasárnap"};
    if (nap < 1 || nap > 8)
        return {};
    return nevek[std::size_t(nap - 1)].toString();
}

int EvSzama(const QDate &datum)
{
    return datum.year();
}

QString NagyKezdobetu(const QString &szoveg)
{
    if (szoveg.isEmpty())
        return szoveg;
    return szoveg.left(1).toUpper() + szoveg.mid(1);
}

QString TempKonyvtar(const QString &programUtvonal)
{
    const QString temp = QDir::tempPath();
    // Falls back to the program's path when the system reports no temporary folder, or one that
    // does not exist.
    const QString mappa = temp.isEmpty() || !QDir(temp).exists() ? programUtvonal : temp;
    return mappa.endsWith(u'/') ? mappa : mappa + u'/';
}

QString ProgramAzonositoSor(const QString &programVerzio)
{
    return u"KORVELLINE Tallerbox "_s + programVerzio;
}

} // namespace tb
