/*
 * Builds the daily or period cash report: one row band per journal entry, set between a title, a
 * column header and a closing summary. The summary holds counts, balances, an optional breakdown
 * by denomination, and signature lines. Data flows from a journal list (NaploLista) into
 * PenztarjelentesAdat, the only data the layout functions read. PenztarjelentesNyomtatvany
 * captures it together with the denominations, options and style, and rebuilds the report for each
 * page setup. The denomination helpers load the stored denominations, parse typed counts, and can
 * fill counts at random until less than the smallest denomination remains.
 */
#include "penztarjelentes.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The right edge of the table in mm; the header rule, the strike-through and the summary's rules
// end here.
constexpr double Jobb = 193.9;
constexpr double Alap = 9;   // pt
constexpr double Szoveg = 8; // pt, the text column
// A gap added to each row's line height; half of it sits above the wrapped name.
constexpr double SorTavolsag = 0.6;
const Qt::Alignment Kozep = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment Jobbra = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Balra = Qt::AlignLeft | Qt::AlignVCenter;

struct Oszlop
{
    double bal, jobb;
};
constexpr Oszlop Datum{0, 18}, Sorszam{18, 46}, Nev{46, 131.5}, Bevetel{131.8, 151.9}, Kiadas{152.1, 172.2},
    Egyenleg{172.5, 193.9};

bool VanSzam(const QString &szam)
{
    // A "-" means no voucher number and is left out like an empty one.
    return !szam.isEmpty() && szam != u"-"_s;
}

QString Db(int db)
{
    // Counts go through Money::fromForint so they get the same formatting as list amounts,
    // followed by " db".
    return ListaOsszeg(Money::fromForint(db)) + u" db"_s;
}

QString Ft(Money m)
{
    return ListaOsszeg(m) + u" Ft"_s;
}

Sav Cim(const PenztarjelentesAdat &adat, ListaStilus stilus)
{
    // Only this copy of the style changes, not the caller's: the title band here carries no date.
    stilus.datum = false;
    ListaSavEpito s =
        ListaCimSav(stilus, 0, 65.7, 128.7, PenztarjelentesCim(adat), PenztarjelentesIdoszak(adat));
    // The report id sits at the right, above a rule at 8.6 mm with its caption below; the whole
    // band is 19 mm high.
    s.szoveg(159, 191.3, 2, 6, PenztarjelentesAzonosito(adat.tol, adat.ig), 12, true, Kozep);
    s.vonal(162, 188.3, 8.6);
    s.szoveg(159, 191.3, 8.8, 4, u"jelentés azonosító"_s, Alap, false, Kozep);
    return s.kesz(19);
}

Sav Fejlec(bool bizonylatszammal, const ListaStilus &stilus)
{
    ListaSavEpito s(stilus.csalad);
    s.szoveg(Datum.bal, Datum.jobb, 0, 5, u"Dátum"_s, Alap, true, Kozep);
    s.szoveg(Sorszam.bal, Sorszam.jobb, 0, 5, u"Sorszám"_s, Alap, true, Kozep);
    s.szoveg(Nev.bal, Nev.jobb, 0, 5,
             bizonylatszammal ? u"Név / Szöveg / Bizonylatszám"_s : u"Név / Szöveg"_s, Alap, true, Balra);
    s.szoveg(Bevetel.bal, Bevetel.jobb, 0, 5, u"Bevétel (Ft)"_s, Alap, true, Jobbra);
    s.szoveg(Kiadas.bal, Kiadas.jobb, 0, 5, u"Kiadás (Ft)"_s, Alap, true, Jobbra);
    s.szoveg(Egyenleg.bal, Egyenleg.jobb, 0, 5, u"Egyenleg (Ft)"_s, Alap, true, Jobbra);
    // The rule under the header is drawn only when the style has no grid.
    if (!stilus.racs)
        s.vonal(0, Jobb, 5.3);
    return s.kesz(5.8);
}

// The rows of a report, with what they share made once for the report: the family, the fonts and
// the line height, and the measures of the wrapping name and text.
class Sorok
{
public:
    // Members are initialised in declaration order, so m_alap exists before m_sor and m_nev use
    // it. Both wrap measures use the 85.5 mm name column width.
    explicit Sorok(const QString &beallitottCsalad)
        : m_csalad(ListaCsalad(beallitottCsalad)), m_alap(ListaSavEpito(m_csalad).betu(Alap)),
          m_sor(SorMagassag(m_alap) + SorTavolsag), m_nev(m_alap, Nev.jobb - Nev.bal),
          m_szoveg(ListaSavEpito(m_csalad).betu(Szoveg), Nev.jobb - Nev.bal)
    {
    }

    Sav sor(const PenztarjelentesTetel &t, bool bizonylatszammal);

private:
    const QString m_csalad;
    const QFont m_alap;
    const double m_sor; // a movement's line
    SortoresMero m_nev, m_szoveg;
};

Sav Sorok::sor(const PenztarjelentesTetel &t, bool bizonylatszammal)
{
    ListaSavEpito s(m_csalad);
    // Five texts, the name, the strike-through and the text line.
    s.tartalek(8);
    // The first line is m_sor high. The name wraps starting 0.3 mm down, and `nev`, the height
    // tordelt reports plus the gap, is where the text line begins.
    const double sor = m_sor;
    const double nev =
        s.tordelt(Nev.bal, Nev.jobb, SorTavolsag / 2, sor - SorTavolsag, t.ugyfelnev, m_nev) + SorTavolsag;
    // The date, number and amounts take one line of height `sor`, level with the name's first
    // line.
    s.szoveg(Datum.bal, Datum.jobb, 0, sor, ListaDatum(t.datum), m_alap, Kozep);
    s.szoveg(Sorszam.bal, Sorszam.jobb, 0, sor, t.sorszam, m_alap, Kozep);
    s.szoveg(Bevetel.bal, Bevetel.jobb, 0, sor, ListaOsszeg(t.bevetel), m_alap, Jobbra);
    s.szoveg(Kiadas.bal, Kiadas.jobb, 0, sor, ListaOsszeg(t.kiadas), m_alap, Jobbra);
    s.szoveg(Egyenleg.bal, Egyenleg.jobb, 0, sor, ListaOsszeg(t.egyenleg), m_alap, Jobbra);
    // A spoiled entry is struck through across the whole width, halfway down the first line.
    if (t.rontott)
        s.vonal(0, Jobb, sor / 2, 0.3);
    const QString szoveg = PenztarjelentesSzoveg(t, bizonylatszammal);
    double h = nev;
    // The text line is added only when there is text. Its wrapped height, with 3.5 mm per line,
    // extends the band, which ends 0.5 mm below it.
    if (!szoveg.isEmpty())
        h += s.tordelt(Nev.bal, Nev.jobb, nev, 3.5, szoveg, m_szoveg);
    return s.kesz(h + 0.5);
}

Sav Osszesito(const PenztarjelentesAdat &adat, const QList<Cimlet> &cimletek,
              const PenztarjelentesOpciok &opciok, const ListaStilus &stilus)
{
    const PenztarjelentesOsszesen o = PenztarjelentesOsszesites(adat);
    ListaSavEpito s(stilus.csalad);
    s.vonal(0, Jobb, 0.5);
    const double h = 4.6;
    // Three rows 4.6 mm apart start 1.5 mm under the top rule, with counts on the left and
    // balances on the right; the third row of each is bold.
    const double sorok[3] = {1.5, 1.5 + h, 1.5 + 2 * h};
    const std::pair<QString, int> darabok[3] = {{u"Bevételi pénztárbizonylat:"_s, o.bevetelDb},
                                                {u"Kiadási pénztárbizonylat:"_s, o.kiadasDb},
                                                {u"Összesen:"_s, o.bevetelDb + o.kiadasDb}};
    for (int i = 0; i < 3; ++i) {
        s.szoveg(0, 38.6, sorok[i], h, darabok[i].first, Alap, i == 2, Balra);
        s.szoveg(38.6, 52.9, sorok[i], h, Db(darabok[i].second), Alap, i == 2, Jobbra);
    }
    const QString forgalom = adat.napi() ? u"Napi forgalom:"_s : u"Időszaki forgalom:"_s;
    s.szoveg(70, Bevetel.bal, sorok[0], h, u"Nyitó egyenleg:"_s, Alap, false, Jobbra);
    s.szoveg(Egyenleg.bal, Egyenleg.jobb, sorok[0], h, ListaOsszeg(adat.nyito), Alap, false, Jobbra);
    s.szoveg(70, Bevetel.bal, sorok[1], h, forgalom, Alap, false, Jobbra);
    s.szoveg(Bevetel.bal, Bevetel.jobb, sorok[1], h, ListaOsszeg(o.bevetel), Alap, false, Jobbra);
    s.szoveg(Kiadas.bal, Kiadas.jobb, sorok[1], h, ListaOsszeg(o.kiadas), Alap, false, Jobbra);
    // The turnover row's balance column shows income minus expense for the period.
    s.szoveg(Egyenleg.bal, Egyenleg.jobb, sorok[1], h, ListaOsszeg(o.bevetel - o.kiadas), Alap, false,
             Jobbra);
    s.szoveg(70, Bevetel.bal, sorok[2], h, u"Záró egyenleg:"_s, Alap, true, Jobbra);
    s.szoveg(Egyenleg.bal, Egyenleg.jobb, sorok[2], h, ListaOsszeg(adat.zaro()), Alap, true, Jobbra);

    // Without denominations, the notes line starts at 10.7 + 4.6 + 4 = 19.3. The signature lines
    // then sit 24 mm lower at 43.3, and the band is 49.3 mm high.
    double y = sorok[2] + h + 4;
    if (!opciok.cimletezesNelkul) {
        constexpr Oszlop darab{112, 134}, cimlet{134, 160}, osszeg{160, Jobb};
        s.szoveg(darab.bal, Jobb, y, 5, u"Záró egyenleg címletenként"_s, Alap, true, Balra);
        y += 5;
        s.szoveg(darab.bal, darab.jobb, y, h, u"Darab"_s, Alap, true, Jobbra);
        s.szoveg(cimlet.bal, cimlet.jobb, y, h, u"Címlet"_s, Alap, true, Jobbra);
        s.szoveg(osszeg.bal, osszeg.jobb, y, h, u"Összeg"_s, Alap, true, Jobbra);
        y += h;
        s.vonal(darab.bal, Jobb, y);
        // One 4.2 mm row per denomination, zero counts included, so ten denominations add 42 mm.
        for (const Cimlet &c : cimletek) {
            s.szoveg(darab.bal, darab.jobb, y, 4.2, Db(c.darab), Alap, false, Jobbra);
            s.szoveg(cimlet.bal, cimlet.jobb, y, 4.2, Ft(c.cimlet), Alap, false, Jobbra);
            s.szoveg(osszeg.bal, osszeg.jobb, y, 4.2, Ft(c.osszeg()), Alap, false, Jobbra);
            y += 4.2;
        }
        s.vonal(darab.bal, Jobb, y);
        y += 4;
    }
    Cella &megjegyzes = s.szoveg(
        0, Jobb, y, 5, u"Egyéb feljegyzések (pl. eltérés esetén többlet vagy hiány feltüntetése, stb.):"_s,
        Alap, false, Balra);
    megjegyzes.betu = s.betu(Alap, false, true);
    y += 24;
    // Two 58 mm signature lines, for the cashier and the checker, each with its caption half a
    // millimetre below.
    for (const auto &[bal, felirat] : {std::pair{20.0, u"Pénztáros"_s}, std::pair{116.0, u"Ellenőr"_s}}) {
        s.vonal(bal, bal + 58, y, 0.25);
        s.szoveg(bal, bal + 58, y + 0.5, 4.5, felirat, Alap, false, Kozep);
    }
    return s.kesz(y + 6);
}

} // namespace

PenztarjelentesAdat PenztarjelentesAdatListabol(const NaploLista &lista, bool idoszaki)
{
    PenztarjelentesAdat adat;
    adat.tol = lista.tol();
    adat.ig = lista.ig();
    adat.idoszaki = idoszaki;
    adat.nyito = lista.idoszakNyito();
    adat.tetelek.reserve(lista.size());
    for (qsizetype i = 0; i < lista.size(); ++i) {
        PenztarjelentesTetel t;
        t.datum = lista.datum(i);
        t.sorszam = lista.calcSorszam(i);
        t.ugyfelnev = lista.ugyfelnev(i);
        // Items 1 to 3 of each list row go to indexes 0 to 2.
        for (int n = 1; n <= 3; ++n) {
            t.szoveg[std::size_t(n - 1)] = lista.tetelSzoveg(i, n);
            t.bizonylatszam[std::size_t(n - 1)] = lista.bizonylatszam(i, n);
        }
        t.bevetel = lista.bevetel(i);
        t.kiadas = lista.kiadas(i);
        t.egyenleg = lista.egyenleg(i);
        t.tipus = lista.tipus(i);
        t.rontott = lista.rontott(i);
        adat.tetelek.append(std::move(t));
    }
    return adat;
}

NaploLista IdoszakNaploLista(AppContext &context, const QDate &tol, const QDate &ig)
{
    TDataModule1 &dm = context.adatModul();
    Penztarkonyv konyv(dm.engine(), dm.MainConnection());
    NaploSzuro szuro;
    szuro.tol = tol;
    szuro.ig = ig;
    return NaploLista::felepites(konyv, szuro);
}

PenztarjelentesAdat PenztarjelentesAdatBetoltes(AppContext &context, const QDate &tol, const QDate &ig,
                                                bool idoszaki)
{
    // The requested dates replace the list's own in the report.
    PenztarjelentesAdat adat = PenztarjelentesAdatListabol(IdoszakNaploLista(context, tol, ig), idoszaki);
    adat.tol = tol;
    adat.ig = ig;
    return adat;
}

QString PenztarjelentesCim(const PenztarjelentesAdat &adat)
{
    return adat.napi() ? u"Napi pénztárjelentés"_s : u"Időszaki pénztárjelentés"_s;
}

QString PenztarjelentesIdoszak(const PenztarjelentesAdat &adat)
{
    // A daily report shows only the end date; a period report shows both dates.
    if (adat.napi())
        return u"( "_s + ListaDatum(adat.ig) + u" )"_s;
    return u"( "_s + ListaDatum(adat.tol) + u" - "_s + ListaDatum(adat.ig) + u" )"_s;
}

QString PenztarjelentesAzonosito(const QDate &tol, const QDate &ig)
{
    // The year, month and day of the end date, then N and the day count, inclusive. A one-day
    // report ends in N1; a week whose start is six days before its end ends in N7. Month and day
    // are not zero-padded.
    return u"%1-%2-%3-N%4"_s.arg(ig.year()).arg(ig.month()).arg(ig.day()).arg(tol.daysTo(ig) + 1);
}

QString PenztarjelentesSzoveg(const PenztarjelentesTetel &tetel, bool bizonylatszammal)
{
    // A spoiled entry shows only the fixed text, whatever its items hold.
    if (tetel.rontott)
        return u"RONTOTT TÉTEL"_s;
    QString szoveg;
    // Items are joined with "; ", added only once something is already written. A voucher number
    // follows its own text in brackets, or stands alone when there is no text. Texts "a", "", "c"
    // with numbers "1", "2", "-" give "a (1); 2; c".
    for (std::size_t n = 0; n < 3; ++n) {
        const QString sajat = tetel.szoveg[n].trimmed();
        const QString szam = tetel.bizonylatszam[n].trimmed();
        const QString elvalaszto = szoveg.trimmed().isEmpty() ? QString() : u"; "_s;
        if (!sajat.isEmpty())
            szoveg += (n == 0 ? QString() : elvalaszto) + sajat;
        if (bizonylatszammal && VanSzam(szam))
            szoveg += sajat.isEmpty() ? QString((n == 0 ? QString() : elvalaszto) + szam)
                                      : QString(u" ("_s + szam + u')');
    }
    return szoveg;
}

PenztarjelentesOsszesen PenztarjelentesOsszesites(const PenztarjelentesAdat &adat)
{
    PenztarjelentesOsszesen o;
    for (const PenztarjelentesTetel &t : adat.tetelek) {
        // Spoiled entries count in neither the pieces nor the totals.
        if (t.rontott)
            continue;
        // Only type 'B' is income; any other type counts as an expense and adds its expense
        // amount.
        if (t.tipus == u'B') {
            ++o.bevetelDb;
            o.bevetel += t.bevetel;
        } else {
            ++o.kiadasDb;
            o.kiadas += t.kiadas;
        }
    }
    return o;
}

QList<Cimlet> CimletekBetoltes(QSqlDatabase db)
{
    // Denominations come largest first with zero counts, so AutomatikusCimletezes, when it
    // restarts at index 0, starts from the largest.
    QSqlQuery q = execBound(db, u"SELECT CIMLET FROM CIMLETEK ORDER BY CIMLET DESC"_s);
    QList<Cimlet> cimletek;
    while (q.next())
        cimletek.append({Money::fromRaw(q.value(0).toLongLong()), 0});
    return cimletek;
}

Money CimletOsszeg(const QList<Cimlet> &cimletek)
{
    Money osszeg;
    for (const Cimlet &c : cimletek)
        osszeg += c.osszeg();
    return osszeg;
}

int CimletDarabErtelmezes(const QString &szoveg)
{
    const QString s = szoveg.trimmed();
    // Eight or more characters after trimming, non-numbers and negatives all give 0. " 12 " gives
    // 12 and "-5" gives 0, so a count is at most 9 999 999.
    if (s.size() >= 8)
        return 0;
    bool ok = false;
    const int db = s.toInt(&ok);
    return ok && db >= 0 ? db : 0;
}

Money CimletezendoOsszeg(const PenztarjelentesAdat &adat)
{
    return Kerekites(adat.zaro(), 0);
}

Veletlen OraVeletlen()
{
    // Seeded with the current milliseconds cut to 32 bits. The shared_ptr makes every copy of the
    // returned function draw from one sequence; each call gives 0 to 99.
    auto generator = std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch()));
    return [generator] {
        return generator->bounded(100);
    };
}

void AutomatikusCimletezes(QList<Cimlet> &cimletek, Money osszeg, const Veletlen &veletlen)
{
    for (Cimlet &c : cimletek)
        c.darab = 0;
    // The smallest positive denomination bounds the loop; with none, every count stays 0.
    std::optional<Money> legkisebb;
    for (const Cimlet &c : cimletek) {
        if (c.cimlet > Money() && (!legkisebb || c.cimlet < *legkisebb))
            legkisebb = c.cimlet;
    }
    if (!legkisebb)
        return;
    const qsizetype n = cimletek.size();
    Money maradek = osszeg;
    qsizetype i = 0;
    qsizetype ures = 0; // rows passed since the last piece taken
    const auto vesz = [&](qsizetype j) {
        maradek -= cimletek[j].cimlet;
        ++cimletek[j].darab;
        ures = 0;
    };
    // The loop stops once the remainder is below the smallest denomination, and that remainder
    // stays uncounted: with only 5 and 10, 1 234 leaves 4. A zero or negative amount takes
    // nothing.
    while (maradek >= *legkisebb) {
        if (ures >= n) {
            // A whole round took nothing: the largest denomination that fits.
            qsizetype legjobb = -1;
            // One denomination always fits here, since the remainder is at least the smallest, so
            // legjobb is never -1.
            for (qsizetype j = 0; j < n; ++j) {
                const Money c = cimletek[j].cimlet;
                if (c > Money() && c <= maradek && (legjobb < 0 || c > cimletek[legjobb].cimlet))
                    legjobb = j;
            }
            vesz(legjobb);
            continue;
        }
        if (i >= n)
            i = 0;
        const Money c = cimletek[i].cimlet;
        // A row is passed over with half chance even when it fits; a non-positive or too large one
        // is always passed. Each pass counts towards a full empty round.
        if (c <= Money() || c > maradek || veletlen() >= 50) {
            ++i;
            ++ures;
            continue;
        }
        vesz(i);
        // After each take, half the time the walk restarts at the first row; otherwise it stays on
        // the same row and may take it again.
        if (veletlen() < 50)
            i = 0;
    }
}

Jelentes PenztarjelentesJelentes(const PenztarjelentesAdat &adat, const QList<Cimlet> &cimletek,
                                 const PenztarjelentesOpciok &opciok, const ListaStilus &stilus,
                                 const Oldalbeallitas &oldal)
{
    Jelentes j;
    j.oldal = oldal;
    j.nyomtathatoTerulet = true;
    j.sorJeloles = ListaSorJeloles(stilus, 0, Jobb);
    j.cim = Cim(adat, stilus);
    j.fejlec = Fejlec(opciok.bizonylatszammal, stilus);
    j.torzs.reserve(adat.tetelek.size());
    // Fonts and wrap measures are built once per pagination and shared by every row band.
    Sorok sorok(stilus.csalad);
    for (const PenztarjelentesTetel &t : adat.tetelek)
        j.torzs.append(sorok.sor(t, opciok.bizonylatszammal));
    j.osszesito = Osszesito(adat, cimletek, opciok, stilus);
    j.lablec = ListaLablec(stilus, NyomtathatoSzelesseg(oldal));
    return j;
}

Nyomtatvany PenztarjelentesNyomtatvany(AppContext &context, PenztarjelentesAdat adat, QList<Cimlet> cimletek,
                                       const PenztarjelentesOpciok &opciok, const ListaStilus &stilus)
{
    const QString nev = PenztarjelentesCim(adat) + u' ' + PenztarjelentesIdoszak(adat);
    // The data, denominations, options and style move into the builder, which rebuilds the report
    // for each page setup.
    return ListaNyomtatvany(context, nev, false,
                            [adat = std::move(adat), cimletek = std::move(cimletek), opciok,
                             stilus](const Oldalbeallitas &oldal) {
                                return PenztarjelentesJelentes(adat, cimletek, opciok, stilus, oldal);
                            });
}

} // namespace tb
