/*
 * Builds the pieces every printed list shares. ListaStilusBetoltes gathers the header lines, the
 * foot line and the current time from the application context. The formatting helpers turn
 * amounts, dates and timestamps into list text. ListaSavEpito collects cells into one band until
 * kesz() hands the band over. ListaCimSav and ListaLablec use that builder for the title band and
 * for the page footer, whose page-number markers are filled in later at pagination.
 * ListaNyomtatvany sets up a document with the per-user printer and font settings and keeps the
 * caller's assembler.
 */
#include "listanyomtatas.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "nyomtatvany.h"
#include "segedfuggvenyek.h"
#include "szovegek.h"

#include <QFontDatabase>
#include <QLocale>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace tb {

ListaStilus ListaStilusBetoltes(AppContext &context)
{
    // The settings object is read once. The datum, racs, satir and satirSzin options keep the
    // struct's defaults for the caller to set.
    const Beallitasok beall = context.beallitasok();
    ListaStilus s;
    s.sor1 = beall.read(beallitas::ListaSor1);
    s.sor2 = beall.read(beallitas::ListaSor2);
    s.labSor = ProgramAzonositoSor(context.allapot.ProgramVerzio());
    s.most = context.ora().now();
    return s;
}

QString ListaOsszeg(Money osszeg)
{
    // One locale object, built on the first call, is reused for every amount of every list.
    static const QLocale magyar(QLocale::Hungarian, QLocale::Hungary);
    return OsszegFormazas(osszeg, 0, magyar);
}

QString ListaDatum(const QDate &datum)
{
    int ev = 0, honap = 0, nap = 0;
    datum.getDate(&ev, &honap, &nap);
    // Invalid dates and years that are not four digits take the slower QDate::toString path with
    // the same pattern; an invalid date gives an empty string there.
    if (!datum.isValid() || ev < 1000 || ev > 9999)
        return datum.toString(u"yyyy.MM.dd."_s);
    // Written digit by digit: a list prints thousands of dates.
    const auto szamjegy = [](int n) {
        // The fast path relies on month and day having at most two digits and the year exactly
        // four, so each digit is one character.
        return QChar(u'0' + n);
    };
    const QChar betuk[] = {szamjegy(ev / 1000),
                           szamjegy(ev / 100 % 10),
                           szamjegy(ev / 10 % 10),
                           szamjegy(ev % 10),
                           u'.',
                           szamjegy(honap / 10),
                           szamjegy(honap % 10),
                           u'.',
                           szamjegy(nap / 10),
                           szamjegy(nap % 10),
                           u'.'};
    // Eleven characters; for example 2026, 3, 9 gives 2,0,2,6,'.',0,3,'.',0,9,'.', which is
    // "2026.03.09.".
    return QString(betuk, std::size(betuk));
}

QString ListaIdopont(const QDateTime &idopont)
{
    return idopont.toString(u"yyyy.MM.dd. hh:mm"_s);
}

QString ListaCsalad(const QString &csalad)
{
    // An empty family queries the font database on every call, which is why a list of many bands
    // resolves it once.
    return csalad.isEmpty() ? PalatinoCsalad(QFontDatabase::families()) : csalad;
}

ListaSavEpito::ListaSavEpito(const QString &csalad) : m_csalad(ListaCsalad(csalad)) {}

QFont ListaSavEpito::betu(double pont, bool felkover, bool dolt)
{
    // The lists' fonts are shared by every band that uses them: made once for the run and never
    // destroyed, as a font must not outlive the application's font data at exit.
    static auto *const betuk = new QHash<QString, QFont>;
    // The key joins the family, the size in tenths of a point and the style flags. For example,
    // 10.5 pt bold gives "<family>/105b", so 10.49 and 10.5 share one font.
    const QString kulcs = m_csalad + u'/' + QString::number(qRound(pont * 10)) + (felkover ? u"b"_s : u""_s) +
                          (dolt ? u"i"_s : u""_s);
    auto it = betuk->constFind(kulcs);
    if (it == betuk->cend()) {
        QFont f(m_csalad);
        f.setPointSizeF(pont);
        f.setBold(felkover);
        f.setItalic(dolt);
        it = betuk->insert(kulcs, f);
    }
    return *it;
}

Cella &ListaSavEpito::szoveg(double x1, double x2, double y, double magassag, const QString &szoveg,
                             double pont, bool felkover, Qt::Alignment igazitas)
{
    return this->szoveg(x1, x2, y, magassag, szoveg, betu(pont, felkover), igazitas);
}

Cella &ListaSavEpito::szoveg(double x1, double x2, double y, double magassag, const QString &szoveg,
                             const QFont &betu, Qt::Alignment igazitas)
{
    // The returned reference points into m_sav.cellak and may be invalidated by the next append;
    // tartalek() reserves room ahead.
    Cella &c = m_sav.cellak.emplaceBack();
    c.szoveg = szoveg;
    c.hely = QRectF(x1, y, x2 - x1, magassag);
    c.betu = betu;
    c.igazitas = igazitas;
    return c;
}

double ListaSavEpito::tordelt(double x1, double x2, double y, double magassag, const QString &szoveg,
                              double pont, bool felkover)
{
    const QFont f = betu(pont, felkover);
    // The cell grows to the taller of the asked height and the wrapped text. For example, 4 mm
    // asked against wrapped text needing 10.5 mm gives 10.5, and the caller places what follows
    // with the returned value.
    const double kell = std::max(magassag, SortoresMagassag(szoveg, f, x2 - x1));
    Cella &c = this->szoveg(x1, x2, y, kell, szoveg, f, Qt::AlignLeft | Qt::AlignTop);
    c.sortores = true;
    return kell;
}

double ListaSavEpito::tordelt(double x1, double x2, double y, double magassag, const QString &szoveg,
                              SortoresMero &mero)
{
    // Heights come from mero's cache in mero's font, so repeated texts of a long column are
    // measured once.
    const double kell = std::max(magassag, mero.magassag(szoveg));
    Cella &c = this->szoveg(x1, x2, y, kell, szoveg, mero.betu(), Qt::AlignLeft | Qt::AlignTop);
    c.sortores = true;
    return kell;
}

void ListaSavEpito::vonal(double x1, double x2, double y, double vastagsag)
{
    Cella c;
    // A rule is a zero-height cell with only a top border, so painting draws a line at y from x1
    // to x2.
    c.hely = QRectF(x1, y, x2 - x1, 0);
    c.keret = FelsoKeret;
    c.keretVastagsag = vastagsag;
    m_sav.cellak.append(c);
}

Sav ListaSavEpito::kesz(double magassag)
{
    m_sav.magassag = magassag;
    // The band is moved out, so call kesz once, as the builder's last call.
    return std::move(m_sav);
}

ListaSavEpito ListaCimSav(const ListaStilus &stilus, double datumX, double cimBal, double cimJobb,
                          const QString &cim, const QString &alcim)
{
    ListaSavEpito s(stilus.csalad);
    s.szoveg(0, 120, 0, 4.5, stilus.sor1, 9);
    s.szoveg(0, 120, 4.5, 4.5, stilus.sor2, 9);
    if (stilus.datum)
        s.szoveg(datumX, datumX + 30, 0, 4.5, ListaIdopont(stilus.most), 9);
    // For example, cimBal 0 and cimJobb 190 give kozep 95, and both title cells span 35 to 155 mm.
    const double kozep = (cimBal + cimJobb) / 2;
    // The title and the line under it are centred on the given span; a longer text grows both ways.
    s.szoveg(kozep - 60, kozep + 60, 4.5, 7.5, cim, 16, true, Qt::AlignCenter);
    // The title ends at 4.5 + 7.5 = 12 mm, so the subtitle starts 0.4 mm below it.
    s.szoveg(kozep - 60, kozep + 60, 12.4, 5, alcim, 10, true, Qt::AlignCenter);
    // The builder is returned rather than a band, so the caller can add cells and then call kesz
    // with the band's height.
    return s;
}

Sav ListaLablec(const ListaStilus &stilus, double szelesseg)
{
    ListaSavEpito s(stilus.csalad);
    // The markers stay in the text; pagination replaces them with the page number and the page
    // count.
    s.szoveg(szelesseg - 40, szelesseg, 0.5, 4.2, OldalSzamJel + u'/' + OldalOsszesJel + u" oldal"_s, 9,
             false, Qt::AlignRight | Qt::AlignVCenter);
    // The rule lies just below the page number, which ends at 0.5 + 4.2 = 4.7 mm.
    s.vonal(0, szelesseg, 5);
    s.szoveg(0, szelesseg, 5.3, 3.8, stilus.labSor, 8, false, Qt::AlignCenter);
    // The foot line ends at 5.3 + 3.8 = 9.1 mm, inside the 9.5 mm band.
    return s.kesz(9.5);
}

SorJeloles ListaSorJeloles(const ListaStilus &stilus, double bal, double jobb)
{
    SorJeloles j;
    // With shading off, satir stays an invalid colour, which means no shading.
    if (stilus.satir)
        j.satir = stilus.satirSzin;
    j.racs = stilus.racs;
    j.bal = bal;
    j.jobb = jobb;
    return j;
}

Nyomtatvany ListaNyomtatvany(AppContext &context, const QString &nev, bool fekvo,
                             Nyomtatvany::Osszeallito osszeallitas)
{
    Nyomtatvany ny;
    ny.dokumentumNev = nev;
    ny.oldal.papir = QPageSize::A4;
    ny.oldal.tajolas = fekvo ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The false argument picks the list margins rather than the voucher margins.
    ListaNyomtatoBeallitas(context.registry(), ny, false);
    // This reads the list font setting; the final true lets the default family leave the cells'
    // own fonts untouched.
    NyomtatasiBetutipusBeallitas(context, ny, false, true);
    ny.osszeallitas = std::move(osszeallitas);
    return ny;
}

double NyomtathatoSzelesseg(const Oldalbeallitas &oldal)
{
    // For example, A4 portrait with 7 mm side margins gives 210 − 7 − 7 = 196 mm.
    return oldal.meret().width() - oldal.margok.left() - oldal.margok.right();
}

} // namespace tb
