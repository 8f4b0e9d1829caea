// The generated company shared by the journal benchmark programs. See journal_fixture.h.

#include "journal_fixture.h"

#include "adatbazis.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "money.h"
#include "registry.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <libpq-fe.h>
#include <random>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace tbbench {

namespace {

using Kapcsolat = tb::TDataModule1::Kapcsolat;

// Picks the larger or the smaller company database by Millio, so the two journal sizes never
// overwrite each other.
const QString CompanyDb = Millio ? u"kv_tallerbox_Naplomillio"_s : u"kv_tallerbox_Naplobench"_s;
// A year's vouchers differ from the yearly average by -9 % (the first year) to +9 % (the last),
// evenly; the differences add up to 0 (-900, -700, ... 900 over ten years of 10 000).
int eviElteres(int e)
{
    // Integer arithmetic; with ten years of 10 000, e = 4 gives (8 - 9) * 9 * 10000 / 900 = -100.
    return (2 * e - (Evek - 1)) * 9 * EviAtlag / (100 * (Evek - 1));
}

// --- the generated journal ----------------------------------------------------------------

// The repeating texts of the journal.
struct Szotar
{
    // Entries 0 to 7 are fixed partners and 8 to 307 generated ones; GenSor::partner indexes this
    // list.
    QStringList partnerek;
    QStringList bevetelJogcimek;
    QStringList kiadasJogcimek;
    QStringList szovegek;
    // An empty entry leaves the voucher without a user name in bizonylat().
    QStringList felhasznalok; // index 0: the administrator (null)
    QStringList szamlaElotagok;

    Szotar()
    {
        const QStringList nevek{u"Kovács"_s,   u"Nagy"_s,  u"Tóth"_s,   u"Szabó"_s,  u"Horváth"_s,
                                u"Varga"_s,    u"Kiss"_s,  u"Molnár"_s, u"Németh"_s, u"Farkas"_s,
                                u"Balogh"_s,   u"Papp"_s,  u"Takács"_s, u"Juhász"_s, u"Lakatos"_s,
                                u"Mészáros"_s, u"Oláh"_s,  u"Simon"_s,  u"Rácz"_s,   u"Fekete"_s,
                                u"Szilágyi"_s, u"Török"_s, u"Fehér"_s,  u"Balázs"_s, u"Gál"_s,
                                u"Kis"_s,      u"Szűcs"_s, u"Kocsis"_s, u"Pintér"_s, u"Orbán"_s};
        const QStringList utonevek{u"Péter"_s,   u"Éva"_s,    u"Gábor"_s,    u"Judit"_s,  u"László"_s,
                                   u"Katalin"_s, u"Zoltán"_s, u"Erzsébet"_s, u"István"_s, u"Ágnes"_s};
        const QStringList formak{u"%1 és Társa Kft."_s,
                                 u"%1 Bt."_s,
                                 u"%1-Ker Kft."_s,
                                 u"%1 Épker Zrt."_s,
                                 u"%1 Trans Kft."_s,
                                 u"%1 Autószerviz Bt."_s,
                                 u"%1 Pékség Kft."_s,
                                 u"%1 %2 e.v."_s,
                                 u"%1 %2"_s,
                                 u"%1 és Fiai Kereskedelmi Kft."_s};
        partnerek = {u"MOL Nyrt."_s,
                     u"Magyar Posta Zrt."_s,
                     u"OTP Bank Nyrt."_s,
                     u"Tesco-Global Zrt."_s,
                     u"Auchan Magyarország Kft."_s,
                     u"Praktiker Kft."_s,
                     u"OBI Hungary Retail Kft."_s,
                     u"Nemzeti Útdíjfizetési Szolgáltató Zrt."_s};
        // i / 30 picks one of the ten forms for each block of 30 partners, and i % 30 picks the
        // family name, so the 300 names are all distinct; forms with %2 also get a first name, (i
        // * 7) % 10.
        for (int i = 0; i < 300; ++i) {
            const QString forma = formak[i / 30];
            const QString nev = nevek[i % 30];
            partnerek << (forma.contains(u"%2"_s) ? forma.arg(nev, utonevek[(i * 7) % 10]) : forma.arg(nev));
        }
        bevetelJogcimek = {u"Kimenő számla kiegy."_s, u"Kp. felvét bankból"_s, u"Egyéb kp. bevét"_s,
                           u"Előleg elszámolás"_s,    u"Kölcsön visszafiz."_s, u"Készpénzes eladás"_s};
        kiadasJogcimek = {u"Bejövő számla kiegy."_s,
                          u"Egyéb kp. kiadás"_s,
                          u"Bérfizetés"_s,
                          u"Bérelőleg"_s,
                          u"Üzemanyag"_s,
                          u"Irodaszer"_s,
                          u"Postaköltség"_s,
                          u"Kiküldetés"_s,
                          u"Reprezentáció"_s,
                          u"Anyagbeszerzés"_s,
                          u"Bankba befizetés"_s,
                          u"Javítás, karbantart."_s,
                          u"Parkolás, útdíj"_s,
                          u"Takarítószer"_s};
        szovegek = {u"Irodaszer vásárlás"_s,
                    u"Tankolás - céges gépkocsi (ABC-123)"_s,
                    u"Tankolás - céges gépkocsi (MKX-904)"_s,
                    u"Fénymásolópapír, toner"_s,
                    u"Ajánlott levelek feladása"_s,
                    u"Csomagküldés futárszolgálattal"_s,
                    u"Vendéglátás üzleti tárgyaláson"_s,
                    u"Kiküldetés Debrecen, napidíj"_s,
                    u"Kiküldetés Győr, szállás"_s,
                    u"Alkatrész a gyártósorhoz"_s,
                    u"Csavarok, kötőelemek"_s,
                    u"Tisztítószerek a műhelybe"_s,
                    u"Kávé, tea, cukor a tárgyalóba"_s,
                    u"Parkolójegy, belváros"_s,
                    u"Autópálya e-matrica, éves"_s,
                    u"Nyomtatvány, pénztárbizonylat tömb"_s,
                    u"Bélyegző készítés"_s,
                    u"Kulcsmásolás"_s,
                    u"Izzók, elemek"_s,
                    u"Munkaruha"_s,
                    u"Készpénzes vevő, bolti eladás"_s,
                    u"Számla kiegyenlítése készpénzben"_s,
                    u"Pénztárfeltöltés a bankszámláról"_s,
                    u"Előleg visszafizetése"_s,
                    u"Napi bevétel befizetése a bankba"_s};
        const QStringList honapok{u"január"_s,     u"február"_s, u"március"_s,  u"április"_s,
                                  u"május"_s,      u"június"_s,  u"július"_s,   u"augusztus"_s,
                                  u"szeptember"_s, u"október"_s, u"november"_s, u"december"_s};
        // 25 fixed texts plus three per month give 61 texts; GenTetel::szoveg indexes them.
        for (const QString &h : honapok) {
            szovegek << u"Bérelőleg, "_s + h << u"Munkabér kifizetése, "_s + h + u" havi"_s
                     << u"Irodabérlet rezsi, "_s + h;
        }
        felhasznalok = {QString(), u"kovacs.eva"_s, u"nagy.peter"_s, u"szabo.judit"_s, u"toth.gabor"_s};
        szamlaElotagok = {u"SZ"_s, u"EL"_s, u"KSZ"_s, u"NY"_s, u"E-SZ"_s, u"BSZ"_s, u"VS"_s, u"TK"_s};
    }
};

// One line item of a generated voucher, stored as indexes into Szotar so that the whole journal
// stays compact.
struct GenTetel
{
    std::int32_t bizonylat = -1; // running document number; -1: a repeating text
    std::int16_t jogcim = 0;
    std::int16_t szoveg = -1; // -1: none
    std::int64_t osszeg = 0;
};

// One generated voucher; bizonylat() turns it into a tb::Bizonylat for storing.
struct GenSor
{
    std::int32_t nap = 0; // Julian day
    char16_t tipus = u'B';
    std::int32_t sorszam = 0;
    std::int64_t bevetel = 0;
    std::int64_t kiadas = 0;
    std::int16_t partner = 0;
    std::int8_t tetelek = 1;
    std::array<GenTetel, 3> tetel;
    std::int8_t melleklet = 0;
    bool rontott = false;
    std::int8_t felhasznalo = 0;
};

// The journal in numbering order, correctly numbered: gap-free per year and type from 1.
std::vector<GenSor> naploGeneralas(const Szotar &sz)
{
    // The fixed seed makes every run produce the same journal, which lets cegMegnyitas compare the
    // stored totals with a freshly generated copy instead of refilling.
    std::mt19937_64 rnd(20261213);
    const auto egyenletes = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rnd);
    };
    const auto egesz = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(rnd);
    };
    const auto logEgyenletes = [&](double a, double b) {
        // Uniform in log space, so amounts from 1000 to 10 000 are as likely as those from 10 000
        // to 100 000.
        return qint64(std::exp(egyenletes(std::log(a), std::log(b))));
    };

    std::vector<GenSor> sorok;
    sorok.reserve(SorokSzama);
    std::int32_t bizonylatSzamlalo = 0;
    for (int e = 0; e < Evek; ++e) {
        const int ev = ElsoEv + e;
        std::vector<std::int32_t> napok; // working days, Saturdays now and then
        for (QDate d(ev, 1, 1); d.year() == ev; d = d.addDays(1)) {
            // Weekdays plus the Saturdays falling on the 1st, 8th, 15th, 22nd or 29th of a month.
            if (d.dayOfWeek() <= 5 || (d.dayOfWeek() == 6 && d.day() % 7 == 1))
                napok.push_back(std::int32_t(d.toJulianDay()));
        }
        const std::size_t kezdet = sorok.size();
        const int darab = EviAtlag + eviElteres(e);
        for (int i = 0; i < darab; ++i) {
            GenSor s;
            s.nap = napok[std::size_t(egesz(0, int(napok.size()) - 1))];
            s.tipus = egyenletes(0, 1) < 0.4 ? u'B' : u'K';
            // A few big partners come up often, the rest less and less.
            s.partner = std::int16_t(
                egyenletes(0, 1) < 0.25 ? egesz(0, 7) : 8 + int(300 * std::pow(egyenletes(0, 1), 2.0)));
            const double t = egyenletes(0, 1);
            s.tetelek = t < 0.8 ? 1 : (t < 0.9 ? 2 : 3);
            std::int64_t osszesen = 0;
            for (int n = 0; n < s.tetelek; ++n) {
                GenTetel &tt = s.tetel[std::size_t(n)];
                // The document counter runs on across years and types, and about 10 % of items get
                // no number, which bizonylat() turns into a receipt text.
                tt.bizonylat = egyenletes(0, 1) < 0.9 ? bizonylatSzamlalo++ : -1;
                tt.jogcim = std::int16_t(s.tipus == u'B' ? egesz(0, int(sz.bevetelJogcimek.size()) - 1)
                                                         : egesz(0, int(sz.kiadasJogcimek.size()) - 1));
                tt.szoveg =
                    std::int16_t(egyenletes(0, 1) < 0.15 ? -1 : egesz(0, int(sz.szovegek.size()) - 1));
                const qint64 forint =
                    s.tipus == u'B' ? logEgyenletes(1000, 500000) : logEgyenletes(100, 200000);
                tt.osszeg = tb::Money::fromForint(forint).raw();
                osszesen += tt.osszeg;
            }
            // Only the voucher total is rounded for cash; the item amounts keep their raw values.
            const qint64 kerekitett = tb::KeszpenzKerekites(tb::Money::fromRaw(osszesen)).raw();
            (s.tipus == u'B' ? s.bevetel : s.kiadas) = kerekitett;
            s.melleklet = std::int8_t(egesz(0, 3));
            s.rontott = egyenletes(0, 1) < 0.015;
            s.felhasznalo =
                std::int8_t(egyenletes(0, 1) < 0.3 ? 0 : egesz(1, int(sz.felhasznalok.size()) - 1));
            sorok.push_back(s);
        }
        // stable_sort keeps the generation order among vouchers of the same day and type, and 'B'
        // sorts before 'K', so on each day the incomes come first.
        std::stable_sort(sorok.begin() + std::ptrdiff_t(kezdet), sorok.end(),
                         [](const GenSor &a, const GenSor &b) {
                             return a.nap != b.nap ? a.nap < b.nap : a.tipus < b.tipus;
                         });
        int bevetel = 1;
        int kiadas = 1;
        // Numbering restarts at 1 for each year and each type, which is the rule sorszamokRendben
        // checks.
        for (std::size_t i = kezdet; i < sorok.size(); ++i)
            sorok[i].sorszam = sorok[i].tipus == u'B' ? bevetel++ : kiadas++;
    }
    return sorok;
}

struct Osszegzes
{
    qint64 darab = 0;
    qint64 bevetel = 0;
    qint64 kiadas = 0;
    bool operator==(const Osszegzes &) const = default;
};

Osszegzes osszegzes(const std::vector<GenSor> &sorok)
{
    Osszegzes o;
    for (const GenSor &s : sorok) {
        ++o.darab;
        o.bevetel += s.bevetel;
        o.kiadas += s.kiadas;
    }
    return o;
}

Osszegzes taroltOsszegzes(QSqlDatabase &db)
{
    // CAST to BIGINT makes both engines return the sums as integers; the totals match the
    // generated ones only if count, incomes and expenses all agree.
    QSqlQuery q =
        tb::execBound(db, u"SELECT COUNT(*), CAST(SUM(BEVETEL) AS BIGINT), CAST(SUM(KIADAS) AS BIGINT) "
                          u"FROM PENZMOZGASOK"_s);
    // With no result row the zeros count as a mismatch, so a non-empty generated journal triggers
    // a refill.
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

// The voucher row without its ID: the columns each inserted row binds.
int oszlopDarab()
{
    return int(tb::schema::Penzmozgasok().columns.size()) - 1;
}
constexpr int SorokUtasitasonkent = 40; // 880 values, within every engine's limit

QString beszuras(int sorok)
{
    // For 3 columns and 2 rows the statement ends in "VALUES (?, ?, ?), (?, ?, ?)".
    const QString egy = u'(' + u"?, "_s.repeated(oszlopDarab() - 1) + u"?)"_s;
    QStringList csoportok;
    for (int i = 0; i < sorok; ++i)
        csoportok << egy;
    const tb::TableDef &t = tb::schema::Penzmozgasok();
    return u"INSERT INTO "_s + t.name + u" ("_s + t.columnList({}, true) + u") VALUES "_s +
           csoportok.join(u", "_s);
}

tb::Bizonylat bizonylat(const GenSor &s, const Szotar &sz)
{
    tb::Bizonylat b;
    b.datum = QDate::fromJulianDay(s.nap);
    b.tipus = QChar(s.tipus);
    b.sorszam = s.sorszam;
    b.bevetel = tb::Money::fromRaw(s.bevetel);
    b.kiadas = tb::Money::fromRaw(s.kiadas);
    b.ugyfelnev = sz.partnerek[s.partner];
    for (int n = 0; n < s.tetelek; ++n) {
        const GenTetel &t = s.tetel[std::size_t(n)];
        tb::BizonylatTetel &bt = b.tetelek[std::size_t(n)];
        if (t.bizonylat >= 0) {
            // For partner 10, item 1 and document 42 the prefix index is (10 + 1) % 8 = 3, giving
            // "NY-<year>/000042".
            bt.bizonylatszam = sz.szamlaElotagok[(s.partner + n) % sz.szamlaElotagok.size()] + u'-' +
                               QString::number(b.datum.year()) + u'/' +
                               QString::number(t.bizonylat).rightJustified(6, u'0');
        } else {
            bt.bizonylatszam = s.tipus == u'B' ? u"nyugta"_s : u"pénztárbizonylat"_s;
        }
        bt.jogcim = s.tipus == u'B' ? sz.bevetelJogcimek[t.jogcim] : sz.kiadasJogcimek[t.jogcim];
        if (t.szoveg >= 0)
            bt.szoveg = sz.szovegek[t.szoveg];
        bt.osszeg = tb::Money::fromRaw(t.osszeg);
    }
    b.melleklet = s.melleklet;
    b.rontott = s.rontott;
    // Index 0 holds an empty string, so vouchers of the administrator keep felhasznalonev unset.
    const QString &felhasznalo = sz.felhasznalok[s.felhasznalo];
    if (!felhasznalo.isEmpty())
        b.felhasznalonev = felhasznalo;
    return b;
}

void ertekek(QSqlQuery &q, int kezdoIndex, const GenSor &s, const Szotar &sz)
{
    int c = kezdoIndex;
    // Row k of a multi-row statement starts at placeholder k * oszlopDarab(), so the values fill
    // the placeholders in order.
    for (const QVariant &v : tb::BizonylatSorErtekek(bizonylat(s, sz), true))
        q.bindValue(c++, v);
}

// Fills the journal with prepared multi-row inserts, one writing transaction per year.
void feltoltes(tb::Engine &engine, QSqlDatabase &db, const std::vector<GenSor> &sorok, const Szotar &sz)
{
    // Clears the table first so that a refill never mixes with rows from an earlier fill.
    tb::execBound(db, u"DELETE FROM PENZMOZGASOK"_s);
    QSqlQuery teli(db);
    if (!teli.prepare(beszuras(SorokUtasitasonkent)))
        throw tb::SqlError(teli.lastError());
    std::size_t i = 0;
    while (i < sorok.size()) {
        const int ev = QDate::fromJulianDay(sorok[i].nap).year();
        std::size_t veg = i;
        // Rows come in year order from naploGeneralas, so each year is a contiguous range [i,
        // veg).
        while (veg < sorok.size() && QDate::fromJulianDay(sorok[veg].nap).year() == ev)
            ++veg;
        tb::Tranzakcio tx(engine, db);
        if (!tx.isActive())
            throw tb::SqlError(tx.error());
        while (i < veg) {
            const std::size_t n = std::min<std::size_t>(SorokUtasitasonkent, veg - i);
            QSqlQuery resz(db);
            // Full batches reuse the statement prepared once; only the final shorter batch of a
            // year prepares a statement for its size, e.g. 9100 rows give 227 full batches and one
            // of 20 rows.
            QSqlQuery &q = n == SorokUtasitasonkent ? teli : resz;
            if (n != SorokUtasitasonkent && !q.prepare(beszuras(int(n))))
                throw tb::SqlError(q.lastError());
            for (std::size_t k = 0; k < n; ++k)
                ertekek(q, int(k) * oszlopDarab(), sorok[i + k], sz);
            if (!q.exec())
                throw tb::SqlError(q.lastError());
            i += n;
        }
        if (!tx.commit())
            throw tb::SqlError(tx.error());
    }
}

// --- one engine's company database -----------------------------------------------------------

class PrintingMessages final : public tb::MessageService
{
public:
    void warning(const QString &text, const QString &title) override { print(title, text); }
    void information(const QString &text, const QString &title) override { print(title, text); }
    // Returns the default answer without asking, so the maintenance steps run unattended and only
    // print their messages.
    Answer question(const QString &text, const QString &title, Answer defaultAnswer) override
    {
        print(title, text);
        return defaultAnswer;
    }

private:
    static void print(const QString &title, const QString &text)
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
    }
};

// Opens (creating when needed) the company database on the engine of `st.Tarhely()`, and fills the
// journal unless it holds the generated one already. Null when the engine cannot be reached.
std::unique_ptr<Ceg>
cegMegnyitas(const QString &nev, const std::function<void(tb::RunState &)> &hely,
             const std::function<void(tb::RegistryStore &, const tb::RunState &)> &regisztralas)
{
    auto c = std::make_unique<Ceg>();
    c->nev = nev;
    // The registry lives in the company's own registry directory, kept apart from the user's
    // settings.
    auto registry = std::make_unique<tb::RegistryStore>(c->registryDir.filePath(u"user.ini"_s),
                                                        c->registryDir.filePath(u"machine.ini"_s));
    c->context = std::make_unique<tb::AppContext>(std::move(registry), std::make_unique<PrintingMessages>());
    tb::RunState &st = c->context->allapot;
    st.szamitogepRogzitese(u"BENCHGEP"_s, st.WindowsNev());
    st.adatforrasRogzitese(u"BENCHGEP\\KORVELLINE"_s, u"BENCHGEP"_s, u"KORVELLINE"_s);
    // The location comes after the machine and data source are recorded, and the registry callback
    // comes last, since it may read what the location callback stored.
    hely(st);
    regisztralas(c->context->registry(), st);

    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas k(*c->context, status);
    // The system database first, as the program makes it: a missing one is not made beside
    // company databases (bench_register opens it).
    if (k.AdatbazisBiztositas(Kapcsolat::Rendszer, QString::fromLatin1(tb::schema::SystemDatabase)))
        k.RendszerTablakEllenorzese();
    k.hibakAtvetele();
    // Null here and on the company check below lets the caller skip this engine.
    if (!k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb))
        return nullptr;
    c->db = c->context->adatModul().MainConnection();
    if (!k.CegesAdatbazisEllenorzes(c->db, true))
        return nullptr;
    c->engine = &c->context->adatModul().engine();
    c->konyv = std::make_unique<tb::Penztarkonyv>(*c->engine, c->db);

    // Stored before any refill or renumbering, which run through the Penztarkonyv and the settings
    // table.
    beallitas(*c, tb::beallitas::LezartIdoszak, u"0"_s);
    const Szotar sz;
    const std::vector<GenSor> sorok = naploGeneralas(sz);
    const bool ujratoltes = qEnvironmentVariableIntValue("TALLERBOX_BENCH_REFILL") != 0;
    // Regenerating the journal is needed anyway for the comparison; the costly fill runs only when
    // forced by TALLERBOX_BENCH_REFILL or when the totals differ.
    if (ujratoltes || taroltOsszegzes(c->db) != osszegzes(sorok)) {
        QElapsedTimer t;
        t.start();
        std::fprintf(stderr, "%s: filling the journal with %d vouchers...\n", qPrintable(nev), SorokSzama);
        feltoltes(*c->engine, c->db, sorok, sz);
        std::fprintf(stderr, "%s: filled in %.1f s\n", qPrintable(nev), double(t.elapsed()) / 1000.0);
    } else {
        std::fprintf(stderr, "%s: reusing the filled journal\n", qPrintable(nev));
    }
    if (!sorszamokRendben(c->db)) {
        // A run broken off between its shifting steps: put the numbers right once.
        tb::Tranzakcio tx(*c->engine, c->db);
        // The renumbering and its check both run inside one transaction, and a failure in either
        // throws with the book's error text.
        if (!c->konyv->Ujrasorszamozas(true) || !tx.commit() || !sorszamokRendben(c->db))
            throw tb::SqlError(u"A sorszámok nem hozhatók rendbe: "_s + c->konyv->hiba());
        std::fprintf(stderr, "%s: numbers put right after an earlier run\n", qPrintable(nev));
    }
    if (c->engine->kind() == tb::EngineKind::PostgreSQL) {
        // Compacts the table and records its size as the baseline alaphelyzet compares against
        // before each benchmark.
        tb::execBound(c->db, u"VACUUM FULL ANALYZE PENZMOZGASOK"_s);
        c->tablaMeret = tablaMeret(*c);
    }
    return c;
}

} // namespace

qint64 tablaMeret(Ceg &c)
{
    // Size in bytes of the table's main data; 0 when no row comes back.
    QSqlQuery q = tb::execBound(c.db, u"SELECT pg_relation_size('penzmozgasok')"_s);
    return q.next() ? q.value(0).toLongLong() : 0;
}

const QString SorszamOlvasas = u"SELECT ID, SORSZAM, DATUM, TIPUS FROM PENZMOZGASOK"_s;

bool sorszamokRendben(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(SorszamOlvasas + u" ORDER BY DATUM, TIPUS, SORSZAM"_s))
        throw tb::SqlError(q.lastError());
    // Counters restart at 1 for each new year, since rows arrive ordered by date first.
    int ev = 0;
    int bevetel = 1;
    int kiadas = 1;
    while (q.next()) {
        const int sorEv = q.value(2).toDate().year();
        if (sorEv != ev) {
            ev = sorEv;
            bevetel = kiadas = 1;
        }
        int &vart = q.value(3).toString() == u"B"_s ? bevetel : kiadas;
        // Returns false at the first gap or repeat; for instance incomes numbered 1, 2, 4 in a
        // year fail at 4.
        if (q.value(1).toInt() != vart)
            return false;
        ++vart;
    }
    return true;
}

void beallitas(Ceg &c, const tb::beallitas::Kulcs &kulcs, const QString &ertek)
{
    // Throws instead of returning, so a setting that cannot be saved stops the setup in
    // cegekMegnyitasa.
    if (!tb::BeallitasMentes(c.db, kulcs.nev.toString(), ertek))
        throw tb::SqlError(u"A beállítás nem menthető: "_s + kulcs.nev.toString());
}

std::unique_ptr<Ceg> sqliteCeg()
{
    // The folder depends on the size too, so each journal size keeps its own filled database
    // between runs.
    const QString folder =
        QDir::temp().filePath(Millio ? u"tallerbox-bench-journal-million"_s : u"tallerbox-bench-journal"_s);
    return cegMegnyitas(
        u"sqlite"_s,
        [&](tb::RunState &st) {
            tb::ServerLocation tarhely;
            tarhely.kind = tb::EngineKind::SQLite;
            tarhely.folder = folder;
            st.tarhelyRogzitese(tarhely);
        },
        [](tb::RegistryStore &, const tb::RunState &) {});
}

std::unique_ptr<Ceg> postgresCeg()
{
    const QString host = qEnvironmentVariable("TALLERBOX_PG_HOST");
    const int port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
    const QString user = qEnvironmentVariable("TALLERBOX_PG_USER");
    // The password only has to be set, and it may be empty; missing settings skip the engine
    // instead of failing the whole run.
    if (host.isEmpty() || port == 0 || user.isEmpty() ||
        !qEnvironmentVariableIsSet("TALLERBOX_PG_PASSWORD")) {
        std::fprintf(stderr,
                     "postgresql: skipped (set TALLERBOX_PG_HOST, TALLERBOX_PG_PORT, TALLERBOX_PG_USER and "
                     "TALLERBOX_PG_PASSWORD to measure the server engine)\n");
        return nullptr;
    }
    auto c = cegMegnyitas(
        u"postgresql"_s,
        [&](tb::RunState &st) {
            tb::ServerLocation tarhely;
            tarhely.kind = tb::EngineKind::PostgreSQL;
            tarhely.host = host;
            tarhely.port = port;
            st.tarhelyRogzitese(tarhely);
            st.belepesiAdatokRogzitese(user, qEnvironmentVariable("TALLERBOX_PG_PASSWORD"));
        },
        [](tb::RegistryStore &reg, const tb::RunState &st) {
            // The password is known: no probing of the default ones.
            reg.RegistryIras(false, {}, u"SQLPASS"_s, st.SQLJelszo());
        });
    if (!c)
        std::fprintf(stderr, "postgresql: server not reachable, skipped\n");
    return c;
}

std::vector<std::unique_ptr<Ceg>> cegekMegnyitasa(const std::function<void(Ceg &)> &elokeszites)
{
    std::vector<std::unique_ptr<Ceg>> cegek;
    try {
        // An SQLite failure is reported but PostgreSQL is still tried; postgresCeg reports its own
        // skips.
        if (auto c = sqliteCeg())
            cegek.push_back(std::move(c));
        else
            std::fprintf(stderr, "sqlite: the company database could not be opened\n");
        if (auto c = postgresCeg())
            cegek.push_back(std::move(c));
        if (elokeszites) {
            for (const auto &c : cegek)
                elokeszites(*c);
        }
    } catch (const tb::SqlError &e) {
        std::fprintf(stderr, "setting up failed: %s\n", qPrintable(e.text()));
        // Any SQL error during setup drops every company, and cegekFuttatasa then returns 1.
        cegek.clear();
    }
    return cegek;
}

void cegekLezarasa(std::vector<std::unique_ptr<Ceg>> &cegek)
{
    for (auto &c : cegek) {
        // Releases the book, then this copy of the connection, then the context that owns the data
        // module, so no handle still refers to the connection when the context goes.
        c->konyv.reset();
        c->db = QSqlDatabase();
        c->context.reset();
    }
}

int cegekFuttatasa(std::vector<std::unique_ptr<Ceg>> cegek, const std::function<void(Ceg *)> &regisztralas,
                   const std::vector<Par> &parok, RatioReporter::Kiegeszites kiegeszites)
{
    // Exit code 1 when no engine could be opened.
    if (cegek.empty())
        return 1;
    for (const auto &c : cegek)
        regisztralas(c.get());
    RatioReporter reporter(parok, std::move(kiegeszites));
    // The companies stay alive until the benchmarks finish, because each registered benchmark
    // holds a raw pointer to its Ceg.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    cegekLezarasa(cegek);
    return 0;
}

tb::NaploSzuro listaSzuro(bool ev)
{
    tb::NaploSzuro sz;
    if (ev) {
        // Only the year filter sets a range; otherwise the default filter is returned unchanged.
        sz.tol = ListaEvTol;
        sz.ig = ListaEvIg;
    }
    return sz;
}
namespace {

const QString ListaRend = u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s;
const QString ListaEvFeltetel = u" AND hp.datum >= ? AND hp.datum <= ?"_s;

// Integer columns of the voucher row, by place; the rest are texts (dates too on SQLite).
std::vector<bool> egeszOszlopok()
{
    // One flag per column in schema order, used by the raw readers as the column type of each
    // result column.
    std::vector<bool> r;
    for (const tb::ColumnDef &col : tb::schema::Penzmozgasok().columns)
        r.push_back(col.type == tb::ColumnType::Identity || col.type == tb::ColumnType::Int ||
                    col.type == tb::ColumnType::Money);
    return r;
}

template <typename T>
T nativHandle(QSqlDatabase &db, const char *nev)
{
    const QVariant v = db.driver()->handle();
    // The driver reports its handle type by name; either the requested name or "pg_conn*" is
    // accepted, and anything else throws.
    if (!v.isValid() || (qstrcmp(v.typeName(), nev) != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        throw tb::SqlError(u"no native handle"_s);
    return *static_cast<const T *>(v.constData());
}

qint64 sqliteNyers(QSqlDatabase &db, bool ev)
{
    sqlite3 *h = nativHandle<sqlite3 *>(db, "sqlite3*");
    const QByteArray sql =
        (tb::NaploListaLekerdezes() + (ev ? ListaEvFeltetel : QString()) + ListaRend).toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw tb::SqlError(QString::fromUtf8(sqlite3_errmsg(h)));
    // Finalizes the statement on every exit, including the throws below.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> vege(st, sqlite3_finalize);
    if (ev) {
        const QByteArray tol = ListaEvTol.toString(Qt::ISODate).toUtf8();
        const QByteArray ig = ListaEvIg.toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the dates, as the byte arrays die at the end of this
        // block.
        sqlite3_bind_text(st, 1, tol.constData(), int(tol.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, ig.constData(), int(ig.size()), SQLITE_TRANSIENT);
    }
    // Built once on the first call and shared by all later calls.
    static const std::vector<bool> egesz = egeszOszlopok();
    const int oszlopok = int(egesz.size());
    qint64 sorok = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::int64_t osszeg = 0;
        for (int c = 0; c < oszlopok; ++c) {
            if (egesz[std::size_t(c)]) {
                osszeg += sqlite3_column_int64(st, c);
            } else {
                // The text is fetched before its byte count, so sqlite3_column_bytes reports the
                // UTF-8 length of that text.
                const unsigned char *t = sqlite3_column_text(st, c);
                osszeg += sqlite3_column_bytes(st, c);
                benchmark::DoNotOptimize(t);
            }
        }
        // Summing and DoNotOptimize keep the compiler from dropping the column reads.
        benchmark::DoNotOptimize(osszeg);
        ++sorok;
    }
    if (rc != SQLITE_DONE)
        throw tb::SqlError(QString::fromUtf8(sqlite3_errmsg(h)));
    return sorok;
}

qint64 postgresNyers(QSqlDatabase &db, bool ev)
{
    PGconn *h = nativHandle<PGconn *>(db, "PGconn*");
    const QByteArray sql = (tb::NaploListaLekerdezes() +
                            (ev ? u" AND hp.datum >= $1 AND hp.datum <= $2"_s : QString()) + ListaRend)
                               .toUtf8();
    const QByteArray tol = ListaEvTol.toString(Qt::ISODate).toUtf8();
    const QByteArray ig = ListaEvIg.toString(Qt::ISODate).toUtf8();
    const std::array<const char *, 2> ertekek{tol.constData(), ig.constData()};
    const std::array<Oid, 2> tipusok{1082, 1082}; // date
    // The parameters go out as date text, while the last argument, 1, asks for binary results;
    // with no year filter the count is 0 and the arrays are ignored.
    if (PQsendQueryParams(h, sql.constData(), ev ? 2 : 0, tipusok.data(), ertekek.data(), nullptr, nullptr,
                          1) != 1 ||
        PQsetSingleRowMode(h) != 1)
        throw tb::SqlError(QString::fromUtf8(PQerrorMessage(h)));
    static const std::vector<bool> egesz = egeszOszlopok();
    const int oszlopok = int(egesz.size());
    qint64 sorok = 0;
    QString hiba;
    // Single-row mode delivers one result per row, then a final empty PGRES_TUPLES_OK, then null;
    // every result is read until null so the connection is free for the next query, and an error
    // is thrown only after that.
    while (PGresult *r = PQgetResult(h)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            std::int64_t osszeg = 0;
            for (int c = 0; c < oszlopok; ++c) {
                const char *v = PQgetvalue(r, 0, c);
                const int hossz = PQgetlength(r, 0, c);
                if (egesz[std::size_t(c)]) {
                    std::uint64_t x = 0;
                    for (int i = 0; i < hossz; ++i)
                        x = (x << 8) | static_cast<unsigned char>(v[i]);
                    osszeg += std::int64_t(x);
                } else {
                    osszeg += hossz;
                    benchmark::DoNotOptimize(v);
                }
            }
            benchmark::DoNotOptimize(osszeg);
            ++sorok;
        } else if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            hiba = QString::fromUtf8(PQresultErrorMessage(r));
        }
        PQclear(r);
    }
    if (!hiba.isEmpty())
        throw tb::SqlError(hiba);
    return sorok;
}

} // namespace

qint64 listaAlap(QSqlDatabase &db, bool ev)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = false;
    if (ev) {
        ok = q.prepare(tb::NaploListaLekerdezes() + ListaEvFeltetel + ListaRend);
        q.addBindValue(ListaEvTol);
        q.addBindValue(ListaEvIg);
        ok = ok && q.exec();
    } else {
        ok = q.exec(tb::NaploListaLekerdezes() + ListaRend);
    }
    if (!ok)
        throw tb::SqlError(q.lastError());
    // Reads every column through QVariant, the cost the Qt SQL layer adds on top of the raw
    // readers.
    const int oszlopok = int(tb::schema::Penzmozgasok().columns.size());
    qint64 sorok = 0;
    while (q.next()) {
        for (int c = 0; c < oszlopok; ++c) {
            QVariant v = q.value(c);
            benchmark::DoNotOptimize(v);
        }
        ++sorok;
    }
    return sorok;
}

qint64 listaNyersAlap(Ceg &c, bool ev)
{
    return c.engine->kind() == tb::EngineKind::PostgreSQL ? postgresNyers(c.db, ev) : sqliteNyers(c.db, ev);
}

void alaphelyzet(Ceg &c)
{
    if (c.engine->kind() == tb::EngineKind::PostgreSQL) {
        // Plain VACUUM keeps the table steady between runs; once it grows past 1.5 times the
        // baseline, e.g. 150 MB over 100 MB, a full vacuum rewrites it.
        if (tablaMeret(c) > c.tablaMeret * 3 / 2)
            tb::execBound(c.db, u"VACUUM FULL ANALYZE PENZMOZGASOK"_s);
        else
            tb::execBound(c.db, u"VACUUM PENZMOZGASOK"_s);
    } else {
        // Folds the WAL back into the database and truncates it, so each run starts from the same
        // file state.
        tb::execBound(c.db, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    }
}

void hibaval(benchmark::State &state, const QString &text)
{
    state.SkipWithError(qPrintable(text));
}

benchmark::internal::Benchmark *cegesRegisztracio(Ceg *c, const std::string &nev, const CegFuttatas &f)
{
    return benchmark::RegisterBenchmark(nev.c_str(),
                                        [c, f](benchmark::State &s) {
                                            try {
                                                // Runs before every benchmark run, and a failure
                                                // skips that run with the error text instead of
                                                // measuring a dirty table.
                                                alaphelyzet(*c);
                                            } catch (const tb::SqlError &e) {
                                                return s.SkipWithError(qPrintable(e.text()));
                                            }
                                            f(s, c);
                                        })
        ->UseRealTime();
}

// --- the ratio table ---------------------------------------------------------------------------

RatioReporter::RatioReporter(const std::vector<Par> &parok, Kiegeszites kiegeszites)
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), m_parok(parok),
      m_kiegeszites(std::move(kiegeszites))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs) {
        // Aggregates, failed runs and runs with no iterations are left out; repetitions of one
        // benchmark append under the same name.
        if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
            continue;
        const std::string nev = r.run_name.function_name;
        // Time per iteration of this run; legjobb and median pick among these values.
        m_idok[nev].push_back(r.real_accumulated_time / double(r.iterations));
        for (const auto &[k, v] : r.counters)
            m_szamlalok[nev][k] = v.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    GetOutputStream().flush();
    // Flushing the console stream and stderr first keeps the ratio table from interleaving with
    // earlier output.
    std::fflush(stderr);
    std::FILE *out = stdout;
    std::fprintf(out, "\n%-34s %11s %11s %7s %13s %8s %11s %7s %13s %8s\n", "benchmark", "best", "floor best",
                 "ratio", "median ratio", "target", "raw floor", "ratio", "median ratio", "target");
    const auto cel = [](double arany, double c) {
        // A target of 0 or less means none is set; otherwise the ratio must not exceed it.
        return c > 0 ? (arany <= c ? "met" : "MISSED") : "-";
    };
    for (const Par &p : m_parok) {
        const double m = legjobb(p.meres);
        const double a = legjobb(p.alap);
        // Pairs missing either measurement are left out of the table.
        if (m <= 0 || a <= 0)
            continue;
        const double arany = m / a;
        std::fprintf(out, "%-34s %11s %11s %7.2f %13.2f %8s", p.meres.c_str(), ido(m).c_str(), ido(a).c_str(),
                     arany, median(p.meres) / median(p.alap), cel(arany, p.cel));
        // The raw columns appear only for pairs that name a raw baseline with recorded times.
        const double n = p.nyers.empty() ? 0 : legjobb(p.nyers);
        if (n > 0)
            std::fprintf(out, " %11s %7.2f %13.2f %8s", ido(n).c_str(), m / n,
                         median(p.meres) / median(p.nyers), cel(m / n, p.nyersCel));
        std::fprintf(out, "\n");
    }
    if (m_kiegeszites)
        m_kiegeszites(out, *this);
}

std::vector<double> RatioReporter::rendezett(const std::string &nev) const
{
    const auto it = m_idok.find(nev);
    // Works on a sorted copy, so the stored times keep their order; an unknown name gives an empty
    // list.
    std::vector<double> v = it == m_idok.end() ? std::vector<double>() : it->second;
    std::sort(v.begin(), v.end());
    return v;
}

double RatioReporter::legjobb(const std::string &nev) const
{
    const std::vector<double> v = rendezett(nev);
    return v.empty() ? 0 : v.front();
}

double RatioReporter::median(const std::string &nev) const
{
    const std::vector<double> v = rendezett(nev);
    // The upper middle for an even count: four values give index 2.
    return v.empty() ? 0 : v[v.size() / 2];
}

const std::map<std::string, double> *RatioReporter::szamlalok(const std::string &nev) const
{
    const auto it = m_szamlalok.find(nev);
    // The pointer into the map stays valid while no new name is added.
    return it == m_szamlalok.end() ? nullptr : &it->second;
}

std::string RatioReporter::ido(double s)
{
    char buf[32];
    // For example 0.0042 s prints as "4.2 ms" and 0.00005 s as "50 us".
    if (s >= 1)
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    else if (s >= 1e-3)
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.0f us", s * 1e6);
    return buf;
}

bool FestesFigyelo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        festve = true;
    // Only records the paint and passes the event on to the base class, so nothing is filtered
    // out.
    return QObject::eventFilter(watched, event);
}

bool festesig(const FestesFigyelo &figyelo)
{
    // Pumps events for at most 60 s and returns whether a paint arrived in that time.
    const QDeadlineTimer hatar(60000);
    while (!figyelo.festve && !hatar.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return figyelo.festve;
}

} // namespace tbbench
