// Costs of the cash book on a journal of ten years, each against a floor doing the plainest
// comparable database work in the same run:
//   - building the journal list (whole journal, one year) against a forward-only query that
//     reads every value of the same rows in the same order;
//   - saving a new voucher in the middle of a year (number, insert, shift, commit) against the
//     bare shifting UPDATE of the same rows;
//   - renumbering the journal after a closed day, with the numbers right and with every number
//     off by one, against reading the same rows (and, off by one, one UPDATE putting them back);
//   - the balance at a date against its bare SUM query;
//   - the heap use of the list of the whole journal, in bytes per listed row.
// Two parts of the list's cost are measured on their own, to read its ratio by: the opening
// balance of a dated list (BM_ListOpening) and the text store fed with every text of the
// journal (BM_ListTextStore).
// The embedded engine always runs; the server engine runs when TALLERBOX_PG_HOST, _PORT, _USER
// and _PASSWORD name a server. At the end the ratios to the floors are printed.
//
// The filled embedded database is kept in <temp>/tallerbox-bench-journal and reused while it
// holds the generated journal (TALLERBOX_BENCH_REFILL=1 fills it again); on the server the
// database is reused the same way while the server lives.

#include "heap_tracking.h"

#include "adatbazis.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "money.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "szovegtar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Kapcsolat = tb::TDataModule1::Kapcsolat;

const QString CompanyDb = u"kv_tallerbox_Naplobench"_s;
constexpr int ElsoEv = 2016;
constexpr int Evek = 10;
constexpr int SorokSzama = 100000;
// Vouchers per year around 10 000; the differences add up to 0.
constexpr std::array<int, Evek> EviElteres{-900, -700, -500, -300, -100, 100, 300, 500, 700, 900};

const QDate ListaEvTol(2021, 1, 1);
const QDate ListaEvIg(2021, 12, 31);
const QDate MentesDatum(2021, 7, 1);      // the saved voucher's day, the middle of a year
const QDate EgyenlegDatum(2020, 12, 31);  // the middle of the journal
const QDate LezartNap(ElsoEv, 1, 15);     // the closed day for the renumbering

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? nullText() : QVariant(s);
}

// --- the generated journal ----------------------------------------------------------------

// The repeating texts of the journal.
struct Szotar
{
    QStringList partnerek;
    QStringList bevetelJogcimek;
    QStringList kiadasJogcimek;
    QStringList szovegek;
    QStringList felhasznalok; // index 0: the administrator (null)
    QStringList szamlaElotagok;

    Szotar()
    {
        const QStringList nevek{u"Kovács"_s,  u"Nagy"_s,    u"Tóth"_s,    u"Szabó"_s,   u"Horváth"_s, u"Varga"_s,
                                u"Kiss"_s,    u"Molnár"_s,  u"Németh"_s,  u"Farkas"_s,  u"Balogh"_s,  u"Papp"_s,
                                u"Takács"_s,  u"Juhász"_s,  u"Lakatos"_s, u"Mészáros"_s, u"Oláh"_s,   u"Simon"_s,
                                u"Rácz"_s,    u"Fekete"_s,  u"Szilágyi"_s, u"Török"_s,  u"Fehér"_s,   u"Balázs"_s,
                                u"Gál"_s,     u"Kis"_s,     u"Szűcs"_s,   u"Kocsis"_s,  u"Pintér"_s,  u"Orbán"_s};
        const QStringList utonevek{u"Péter"_s,  u"Éva"_s,      u"Gábor"_s, u"Judit"_s,  u"László"_s,
                                   u"Katalin"_s, u"Zoltán"_s, u"Erzsébet"_s, u"István"_s, u"Ágnes"_s};
        const QStringList formak{u"%1 és Társa Kft."_s, u"%1 Bt."_s,          u"%1-Ker Kft."_s,
                                 u"%1 Épker Zrt."_s,    u"%1 Trans Kft."_s,   u"%1 Autószerviz Bt."_s,
                                 u"%1 Pékség Kft."_s,   u"%1 %2 e.v."_s,      u"%1 %2"_s,
                                 u"%1 és Fiai Kereskedelmi Kft."_s};
        partnerek = {u"MOL Nyrt."_s, u"Magyar Posta Zrt."_s, u"OTP Bank Nyrt."_s, u"Tesco-Global Zrt."_s,
                     u"Auchan Magyarország Kft."_s, u"Praktiker Kft."_s, u"OBI Hungary Retail Kft."_s,
                     u"Nemzeti Útdíjfizetési Szolgáltató Zrt."_s};
        for (int i = 0; i < 300; ++i) {
            const QString forma = formak[i / 30];
            const QString nev = nevek[i % 30];
            partnerek << (forma.contains(u"%2"_s) ? forma.arg(nev, utonevek[(i * 7) % 10]) : forma.arg(nev));
        }
        bevetelJogcimek = {u"Kimenő számla kiegy."_s, u"Kp. felvét bankból"_s, u"Egyéb kp. bevét"_s,
                           u"Előleg elszámolás"_s,    u"Kölcsön visszafiz."_s, u"Készpénzes eladás"_s};
        kiadasJogcimek = {u"Bejövő számla kiegy."_s, u"Egyéb kp. kiadás"_s, u"Bérfizetés"_s,
                          u"Bérelőleg"_s,            u"Üzemanyag"_s,        u"Irodaszer"_s,
                          u"Postaköltség"_s,         u"Kiküldetés"_s,       u"Reprezentáció"_s,
                          u"Anyagbeszerzés"_s,       u"Bankba befizetés"_s, u"Javítás, karbantart."_s,
                          u"Parkolás, útdíj"_s,      u"Takarítószer"_s};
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
        const QStringList honapok{u"január"_s,  u"február"_s, u"március"_s,   u"április"_s,
                                  u"május"_s,   u"június"_s,  u"július"_s,    u"augusztus"_s,
                                  u"szeptember"_s, u"október"_s, u"november"_s, u"december"_s};
        for (const QString &h : honapok) {
            szovegek << u"Bérelőleg, "_s + h << u"Munkabér kifizetése, "_s + h + u" havi"_s
                     << u"Irodabérlet rezsi, "_s + h;
        }
        felhasznalok = {QString(), u"kovacs.eva"_s, u"nagy.peter"_s, u"szabo.judit"_s, u"toth.gabor"_s};
        szamlaElotagok = {u"SZ"_s, u"EL"_s, u"KSZ"_s, u"NY"_s, u"E-SZ"_s, u"BSZ"_s, u"VS"_s, u"TK"_s};
    }
};

struct GenTetel
{
    std::int32_t bizonylat = -1; // running document number; -1: a repeating text
    std::int16_t jogcim = 0;
    std::int16_t szoveg = -1; // -1: none
    std::int64_t osszeg = 0;
};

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
    std::mt19937_64 rnd(20261213);
    const auto egyenletes = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rnd); };
    const auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
    const auto logEgyenletes = [&](double a, double b) {
        return qint64(std::exp(egyenletes(std::log(a), std::log(b))));
    };

    std::vector<GenSor> sorok;
    sorok.reserve(SorokSzama);
    std::int32_t bizonylatSzamlalo = 0;
    for (int e = 0; e < Evek; ++e) {
        const int ev = ElsoEv + e;
        std::vector<std::int32_t> napok; // working days, Saturdays now and then
        for (QDate d(ev, 1, 1); d.year() == ev; d = d.addDays(1)) {
            if (d.dayOfWeek() <= 5 || (d.dayOfWeek() == 6 && d.day() % 7 == 1))
                napok.push_back(std::int32_t(d.toJulianDay()));
        }
        const std::size_t kezdet = sorok.size();
        const int darab = 10000 + EviElteres[std::size_t(e)];
        for (int i = 0; i < darab; ++i) {
            GenSor s;
            s.nap = napok[std::size_t(egesz(0, int(napok.size()) - 1))];
            s.tipus = egyenletes(0, 1) < 0.4 ? u'B' : u'K';
            // A few big partners come up often, the rest less and less.
            s.partner = std::int16_t(egyenletes(0, 1) < 0.25 ? egesz(0, 7)
                                                              : 8 + int(300 * std::pow(egyenletes(0, 1), 2.0)));
            const double t = egyenletes(0, 1);
            s.tetelek = t < 0.8 ? 1 : (t < 0.9 ? 2 : 3);
            std::int64_t osszesen = 0;
            for (int n = 0; n < s.tetelek; ++n) {
                GenTetel &tt = s.tetel[std::size_t(n)];
                tt.bizonylat = egyenletes(0, 1) < 0.9 ? bizonylatSzamlalo++ : -1;
                tt.jogcim = std::int16_t(s.tipus == u'B' ? egesz(0, int(sz.bevetelJogcimek.size()) - 1)
                                                         : egesz(0, int(sz.kiadasJogcimek.size()) - 1));
                tt.szoveg = std::int16_t(egyenletes(0, 1) < 0.15 ? -1 : egesz(0, int(sz.szovegek.size()) - 1));
                const qint64 forint = s.tipus == u'B' ? logEgyenletes(1000, 500000) : logEgyenletes(100, 200000);
                tt.osszeg = tb::Money::fromForint(forint).raw();
                osszesen += tt.osszeg;
            }
            const qint64 kerekitett = tb::KeszpenzKerekites(tb::Money::fromRaw(osszesen)).raw();
            (s.tipus == u'B' ? s.bevetel : s.kiadas) = kerekitett;
            s.melleklet = std::int8_t(egesz(0, 3));
            s.rontott = egyenletes(0, 1) < 0.015;
            s.felhasznalo = std::int8_t(egyenletes(0, 1) < 0.3 ? 0 : egesz(1, int(sz.felhasznalok.size()) - 1));
            sorok.push_back(s);
        }
        std::stable_sort(sorok.begin() + std::ptrdiff_t(kezdet), sorok.end(), [](const GenSor &a, const GenSor &b) {
            return a.nap != b.nap ? a.nap < b.nap : a.tipus < b.tipus;
        });
        int bevetel = 1;
        int kiadas = 1;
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
    QSqlQuery q = tb::execBound(db, u"SELECT COUNT(*), CAST(SUM(BEVETEL) AS BIGINT), CAST(SUM(KIADAS) AS BIGINT) "
                                    u"FROM PENZMOZGASOK"_s);
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

const QString Oszlopok = u"TIPUS, SORSZAM, BEVETEL, KIADAS, DATUM, UGYFELNEV, "
                         u"BIZONYLATSZAM1, JOGCIM1, SZOVEG1, OSSZEG1, "
                         u"BIZONYLATSZAM2, JOGCIM2, SZOVEG2, OSSZEG2, "
                         u"BIZONYLATSZAM3, JOGCIM3, SZOVEG3, OSSZEG3, "
                         u"MELLEKLET, RONTOTT, FELHASZNALONEV, BUILDNO"_s;
constexpr int OszlopDarab = 22;
constexpr int SorokUtasitasonkent = 40; // 880 values, within every engine's limit

QString beszuras(int sorok)
{
    const QString egy = u'(' + u"?, "_s.repeated(OszlopDarab - 1) + u"?)"_s;
    QStringList csoportok;
    for (int i = 0; i < sorok; ++i)
        csoportok << egy;
    return u"INSERT INTO PENZMOZGASOK ("_s + Oszlopok + u") VALUES "_s + csoportok.join(u", "_s);
}

void ertekek(QSqlQuery &q, int kezdoIndex, const GenSor &s, const Szotar &sz)
{
    const QDate datum = QDate::fromJulianDay(s.nap);
    int c = kezdoIndex;
    q.bindValue(c++, QString(QChar(s.tipus)));
    q.bindValue(c++, s.sorszam);
    q.bindValue(c++, qint64(s.bevetel));
    q.bindValue(c++, qint64(s.kiadas));
    q.bindValue(c++, datum);
    q.bindValue(c++, sz.partnerek[s.partner]);
    for (int n = 0; n < 3; ++n) {
        const GenTetel &t = s.tetel[std::size_t(n)];
        if (n >= s.tetelek) {
            q.bindValue(c++, nullText());
            q.bindValue(c++, nullText());
            q.bindValue(c++, nullText());
            q.bindValue(c++, qint64(0));
            continue;
        }
        QString bizonylatszam;
        if (t.bizonylat >= 0) {
            bizonylatszam = sz.szamlaElotagok[(s.partner + n) % sz.szamlaElotagok.size()] + u'-' +
                            QString::number(datum.year()) + u'/' + QString::number(t.bizonylat).rightJustified(6, u'0');
        } else {
            bizonylatszam = s.tipus == u'B' ? u"nyugta"_s : u"pénztárbizonylat"_s;
        }
        q.bindValue(c++, bizonylatszam);
        q.bindValue(c++, s.tipus == u'B' ? sz.bevetelJogcimek[t.jogcim] : sz.kiadasJogcimek[t.jogcim]);
        q.bindValue(c++, t.szoveg < 0 ? nullText() : QVariant(sz.szovegek[t.szoveg]));
        q.bindValue(c++, qint64(t.osszeg));
    }
    q.bindValue(c++, int(s.melleklet));
    q.bindValue(c++, s.rontott ? QVariant(u"T"_s) : nullText());
    q.bindValue(c++, textOrNull(sz.felhasznalok[s.felhasznalo]));
    q.bindValue(c++, 0);
}

// Fills the journal with prepared multi-row inserts, one writing transaction per year.
void feltoltes(tb::Engine &engine, QSqlDatabase &db, const std::vector<GenSor> &sorok, const Szotar &sz)
{
    tb::execBound(db, u"DELETE FROM PENZMOZGASOK"_s);
    QSqlQuery teli(db);
    if (!teli.prepare(beszuras(SorokUtasitasonkent)))
        throw tb::SqlError(teli.lastError());
    std::size_t i = 0;
    while (i < sorok.size()) {
        const int ev = QDate::fromJulianDay(sorok[i].nap).year();
        std::size_t veg = i;
        while (veg < sorok.size() && QDate::fromJulianDay(sorok[veg].nap).year() == ev)
            ++veg;
        tb::Tranzakcio tx(engine, db);
        if (!tx.isActive())
            throw tb::SqlError(tx.error());
        while (i < veg) {
            const std::size_t n = std::min<std::size_t>(SorokUtasitasonkent, veg - i);
            QSqlQuery resz(db);
            QSqlQuery &q = n == SorokUtasitasonkent ? teli : resz;
            if (n != SorokUtasitasonkent && !q.prepare(beszuras(int(n))))
                throw tb::SqlError(q.lastError());
            for (std::size_t k = 0; k < n; ++k)
                ertekek(q, int(k) * OszlopDarab, sorok[i + k], sz);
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

struct Ceg
{
    QString nev; // "sqlite" or "postgresql"
    QTemporaryDir registryDir;
    std::unique_ptr<tb::AppContext> context;
    tb::Engine *engine = nullptr;
    QSqlDatabase db;
    std::unique_ptr<tb::Penztarkonyv> konyv;
    int mentettSorszam = 0; // the number a new expense voucher on MentesDatum gets
    qint64 tablaMeret = 0;  // server: the compact journal table's size in bytes
};

// Server: the journal table's size in bytes.
qint64 tablaMeret(Ceg &c)
{
    QSqlQuery q = tb::execBound(c.db, u"SELECT pg_relation_size('penzmozgasok')"_s);
    return q.next() ? q.value(0).toLongLong() : 0;
}

const QString SorszamOlvasas = u"SELECT ID, SORSZAM, DATUM, TIPUS FROM PENZMOZGASOK"_s;

// Whether every number of the journal is right: gap-free per year and type, from 1.
bool sorszamokRendben(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(SorszamOlvasas + u" ORDER BY DATUM, TIPUS, SORSZAM"_s))
        throw tb::SqlError(q.lastError());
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
        if (q.value(1).toInt() != vart)
            return false;
        ++vart;
    }
    return true;
}

void beallitas(Ceg &c, const tb::beallitas::Kulcs &kulcs, const QString &ertek)
{
    if (!tb::BeallitasMentes(c.db, c.context->uzenetek(), kulcs.nev.toString(), ertek))
        throw tb::SqlError(u"A beállítás nem menthető: "_s + kulcs.nev.toString());
}

// Opens (creating when needed) the company database on the engine of `st.Tarhely`, and fills the
// journal unless it holds the generated one already. Null when the engine cannot be reached.
std::unique_ptr<Ceg> cegMegnyitas(const QString &nev, const std::function<void(tb::RunState &)> &hely,
                                  const std::function<void(tb::RegistryStore &, const tb::RunState &)> &regisztralas)
{
    auto c = std::make_unique<Ceg>();
    c->nev = nev;
    auto registry = std::make_unique<tb::RegistryStore>(c->registryDir.filePath(u"user.ini"_s),
                                                        c->registryDir.filePath(u"machine.ini"_s));
    c->context = std::make_unique<tb::AppContext>(std::move(registry), std::make_unique<PrintingMessages>());
    tb::RunState &st = c->context->allapot;
    st.SzamitogepNev = u"BENCHGEP"_s;
    st.Adatforras = u"BENCHGEP\\KORVELLINE"_s;
    st.SzerverGep = u"BENCHGEP"_s;
    st.SQLPeldany = u"KORVELLINE"_s;
    hely(st);
    regisztralas(c->context->registry(), st);

    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas k(*c->context, status);
    if (!k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb))
        return nullptr;
    c->db = c->context->adatModul().MainConnection();
    if (!k.CegesAdatbazisEllenorzes(c->db, true))
        return nullptr;
    c->engine = &c->context->adatModul().engine();
    c->konyv = std::make_unique<tb::Penztarkonyv>(*c->engine, c->db);

    beallitas(*c, tb::beallitas::LezartIdoszak, u"0"_s);
    const Szotar sz;
    const std::vector<GenSor> sorok = naploGeneralas(sz);
    const bool ujratoltes = qEnvironmentVariableIntValue("TALLERBOX_BENCH_REFILL") != 0;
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
        if (!c->konyv->Ujrasorszamozas(true) || !tx.commit() || !sorszamokRendben(c->db))
            throw tb::SqlError(u"A sorszámok nem hozhatók rendbe: "_s + c->konyv->hiba());
        std::fprintf(stderr, "%s: numbers put right after an earlier run\n", qPrintable(nev));
    }
    c->mentettSorszam = c->konyv->KovetkezoSorszam(tb::Kiadas, true, MentesDatum);
    if (c->engine->kind() == tb::EngineKind::PostgreSQL) {
        tb::execBound(c->db, u"VACUUM FULL ANALYZE PENZMOZGASOK"_s);
        c->tablaMeret = tablaMeret(*c);
    }
    return c;
}

std::unique_ptr<Ceg> sqliteCeg()
{
    const QString folder = QDir::temp().filePath(u"tallerbox-bench-journal"_s);
    return cegMegnyitas(
        u"sqlite"_s,
        [&](tb::RunState &st) {
            st.Tarhely.kind = tb::EngineKind::SQLite;
            st.Tarhely.folder = folder;
        },
        [](tb::RegistryStore &, const tb::RunState &) {});
}

std::unique_ptr<Ceg> postgresCeg()
{
    const QString host = qEnvironmentVariable("TALLERBOX_PG_HOST");
    const int port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
    const QString user = qEnvironmentVariable("TALLERBOX_PG_USER");
    if (host.isEmpty() || port == 0 || user.isEmpty() || !qEnvironmentVariableIsSet("TALLERBOX_PG_PASSWORD")) {
        std::fprintf(stderr, "postgresql: skipped (set TALLERBOX_PG_HOST, TALLERBOX_PG_PORT, TALLERBOX_PG_USER and "
                             "TALLERBOX_PG_PASSWORD to measure the server engine)\n");
        return nullptr;
    }
    auto c = cegMegnyitas(
        u"postgresql"_s,
        [&](tb::RunState &st) {
            st.Tarhely.kind = tb::EngineKind::PostgreSQL;
            st.Tarhely.host = host;
            st.Tarhely.port = port;
            st.SQLFelhasznalo = user;
            st.SQLJelszo = qEnvironmentVariable("TALLERBOX_PG_PASSWORD");
        },
        [](tb::RegistryStore &reg, const tb::RunState &st) {
            // The password is known: no probing of the default ones.
            reg.RegistryIras(false, {}, u"SQLPASS"_s, st.SQLJelszo);
        });
    if (!c)
        std::fprintf(stderr, "postgresql: server not reachable, skipped\n");
    return c;
}

// --- the list --------------------------------------------------------------------------------

// The statement the list runs, with the list's columns, condition and order.
const QString ListaSql = u"SELECT hp.ID, hp.TIPUS, hp.SORSZAM, hp.BEVETEL, hp.KIADAS, hp.DATUM, hp.UGYFELNEV, "
                         u"hp.BIZONYLATSZAM1, hp.JOGCIM1, hp.SZOVEG1, hp.OSSZEG1, "
                         u"hp.BIZONYLATSZAM2, hp.JOGCIM2, hp.SZOVEG2, hp.OSSZEG2, "
                         u"hp.BIZONYLATSZAM3, hp.JOGCIM3, hp.SZOVEG3, hp.OSSZEG3, "
                         u"hp.MELLEKLET, hp.RONTOTT, hp.FELHASZNALONEV, hp.BUILDNO "
                         u"FROM PENZMOZGASOK hp WHERE hp.ID > 0"_s;
constexpr int ListaOszlopok = 23;

tb::NaploSzuro listaSzuro(bool ev)
{
    tb::NaploSzuro sz;
    if (ev) {
        sz.tol = ListaEvTol;
        sz.ig = ListaEvIg;
    }
    return sz;
}

// The floor: the rows of the list read with a plain forward-only query, every value touched.
qint64 listaAlap(QSqlDatabase &db, bool ev)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString order = u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s;
    bool ok = false;
    if (ev) {
        ok = q.prepare(ListaSql + u" AND hp.datum >= ? AND hp.datum <= ?"_s + order);
        q.addBindValue(ListaEvTol);
        q.addBindValue(ListaEvIg);
        ok = ok && q.exec();
    } else {
        ok = q.exec(ListaSql + order);
    }
    if (!ok)
        throw tb::SqlError(q.lastError());
    qint64 sorok = 0;
    while (q.next()) {
        for (int c = 0; c < ListaOszlopok; ++c) {
            QVariant v = q.value(c);
            benchmark::DoNotOptimize(v);
        }
        ++sorok;
    }
    return sorok;
}

void hibaval(benchmark::State &state, const QString &text)
{
    state.SkipWithError(qPrintable(text));
}

void BM_ListFloor(benchmark::State &state, Ceg *c, bool ev)
{
    qint64 sorok = 0;
    try {
        for (auto _ : state)
            sorok = listaAlap(c->db, ev);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

void BM_List(benchmark::State &state, Ceg *c, bool ev)
{
    const tb::NaploSzuro szuro = listaSzuro(ev);
    qsizetype sorok = 0;
    try {
        for (auto _ : state) {
            const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, szuro);
            if (lista.javitasiKiserletek() != 0)
                return hibaval(state, u"the list renumbered the journal"_s);
            sorok = lista.size();
            benchmark::DoNotOptimize(lista.idoszakZaro());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

// A part of the list's work besides its query: the opening balance of the one-year list, the sum
// of every earlier voucher.
void BM_ListOpening(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(c->konyv->EgyenlegDatumElott(ListaEvTol));
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// The list's text store on its own: every text of the whole journal, in list order, stored the
// way the list stores them, without the database. Read per row against the list's cost over its
// floor.
void BM_ListTextStore(benchmark::State &state, Ceg *c)
{
    std::vector<QString> szovegek;
    try {
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (!q.exec(ListaSql + u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s))
            throw tb::SqlError(q.lastError());
        while (q.next()) {
            for (const int col : {6, 7, 8, 9, 11, 12, 13, 15, 16, 17, 21})
                szovegek.push_back(q.value(col).toString());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    for (auto _ : state) {
        tb::SzovegTar tar;
        for (const QString &s : szovegek)
            benchmark::DoNotOptimize(tar.felvesz(s));
        tar.lezar();
        benchmark::DoNotOptimize(tar.darab());
    }
    state.counters["rows"] = double(szovegek.size() / 11);
}

// The list's heap use: the peak while it is built and what it keeps, both above the use before.
void BM_ListMemory(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            // The floor's peak first: what the driver alone holds while the rows are read.
            std::int64_t alap = heap::current();
            std::int64_t foglalasok = heap::allocations();
            heap::resetPeak();
            const double alapSorok = double(listaAlap(c->db, false));
            const std::int64_t alapCsucs = heap::peak() - alap;
            const std::int64_t alapFoglalasok = heap::allocations() - foglalasok;

            alap = heap::current();
            foglalasok = heap::allocations();
            heap::resetPeak();
            std::optional<tb::NaploLista> lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(false));
            const std::int64_t csucs = heap::peak() - alap;
            const std::int64_t marad = heap::current() - alap;
            const std::int64_t listaFoglalasok = heap::allocations() - foglalasok;
            const double sorok = double(lista->size());
            state.counters["rows"] = sorok;
            state.counters["peak_B_per_row"] = double(csucs) / sorok;
            state.counters["kept_B_per_row"] = double(marad) / sorok;
            state.counters["memoria_B_per_row"] = double(lista->memoria()) / sorok;
            state.counters["floor_peak_B_per_row"] = double(alapCsucs) / alapSorok;
            state.counters["allocs_per_row"] = double(listaFoglalasok) / sorok;
            state.counters["floor_allocs_per_row"] = double(alapFoglalasok) / alapSorok;
            lista.reset();
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- saving ----------------------------------------------------------------------------------

const QString Eltolas = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1, BUILDNO = BUILDNO + 1 "
                        u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM >= ? AND ID <> ? AND TIPUS = ?"_s;
const QString Visszatolas = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                            u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM > ? AND TIPUS = ?"_s;

QVariantList evHatarok()
{
    return {QDate(MentesDatum.year(), 1, 1), QDate(MentesDatum.year() + 1, 1, 1)};
}

// The floor: the bare shift of the rows after the new voucher, in autocommit.
void BM_SaveFloor(benchmark::State &state, Ceg *c)
{
    QSqlQuery vissza(c->db);
    qint64 sorok = 0;
    for (auto _ : state) {
        QSqlQuery q(c->db);
        if (!tb::execStatement(q, Eltolas,
                               evHatarok() << c->mentettSorszam << qint64(0) << QString(tb::Kiadas)))
            return hibaval(state, q.lastError().text());
        sorok = q.numRowsAffected();
        state.PauseTiming();
        const bool ok = tb::execStatement(vissza, Visszatolas,
                                          evHatarok() << c->mentettSorszam << QString(tb::Kiadas));
        state.ResumeTiming();
        if (!ok)
            return hibaval(state, vissza.lastError().text());
    }
    state.counters["shifted"] = double(sorok);
}

void BM_Save(benchmark::State &state, Ceg *c)
{
    tb::Bizonylat minta;
    minta.tipus = tb::Kiadas;
    minta.datum = MentesDatum;
    minta.ugyfelnev = u"Kovács és Társa Kft."_s;
    minta.tetelek[0] = {u"SZ-2021/900001"_s, u"Irodaszer"_s, u"Irodaszer vásárlás"_s, tb::Money::fromForint(12345)};
    minta.osszesenBeallitas();
    minta.melleklet = 1;
    minta.felhasznalonev = u"kovacs.eva"_s;
    for (auto _ : state) {
        tb::Bizonylat b = minta;
        const tb::MentesEredmeny r = tb::BizonylatMentes(*c->engine, c->db, b);
        if (!r.ok())
            return hibaval(state, u"saving failed: "_s + r.hiba);
        state.PauseTiming();
        const tb::MentesEredmeny t = tb::BizonylatTorles(*c->engine, c->db, b.id);
        const bool sorszamJo = b.sorszam == c->mentettSorszam;
        state.ResumeTiming();
        if (!t.ok())
            return hibaval(state, u"deleting failed: "_s + t.hiba);
        if (!sorszamJo)
            return hibaval(state, u"the saved voucher got an unexpected number"_s);
    }
}

// --- renumbering -----------------------------------------------------------------------------

// Sets the closed day for the renumbering benchmarks and clears it after them.
class LezartIdoszak
{
public:
    explicit LezartIdoszak(Ceg &c) : m_c(c)
    {
        beallitas(m_c, tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(LezartNap)));
    }
    ~LezartIdoszak() { beallitas(m_c, tb::beallitas::LezartIdoszak, u"0"_s); }
    LezartIdoszak(const LezartIdoszak &) = delete;
    LezartIdoszak &operator=(const LezartIdoszak &) = delete;

private:
    Ceg &m_c;
};

// Moves every number after the closed day up by one, in its own transaction.
bool elcsusztatas(Ceg &c)
{
    tb::Tranzakcio tx(*c.engine, c.db);
    QSqlQuery q(c.db);
    return tx.isActive() &&
           tb::execStatement(q, u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1 WHERE DATUM > ?"_s, {LezartNap}) &&
           tx.commit();
}

// Reads the rows the renumbering reads, in its order.
void sorszamokOlvasasa(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!tb::execStatement(q, SorszamOlvasas + u" WHERE DATUM > ? ORDER BY DATUM, TIPUS, SORSZAM"_s, {LezartNap}))
        throw tb::SqlError(q.lastError());
    while (q.next()) {
        for (int i = 0; i < 4; ++i) {
            QVariant v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
    }
}

// The floor: in a writing transaction, the renumbering's read, and when the numbers are off one
// UPDATE that puts them all back.
void BM_RenumberFloor(benchmark::State &state, Ceg *c, bool elcsuszott)
{
    LezartIdoszak lezart(*c);
    try {
        for (auto _ : state) {
            if (elcsuszott) {
                state.PauseTiming();
                const bool ok = elcsusztatas(*c);
                state.ResumeTiming();
                if (!ok)
                    return hibaval(state, u"shifting the numbers failed"_s);
            }
            tb::Tranzakcio tx(*c->engine, c->db);
            sorszamokOlvasasa(c->db);
            QSqlQuery q(c->db);
            if (elcsuszott &&
                !tb::execStatement(q, u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                                      u"WHERE DATUM > ?"_s,
                                   {LezartNap}))
                return hibaval(state, q.lastError().text());
            if (!tx.commit())
                return hibaval(state, tx.error());
        }
        if (!sorszamokRendben(c->db))
            return hibaval(state, u"the numbers are not right afterwards"_s);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_Renumber(benchmark::State &state, Ceg *c, bool elcsuszott)
{
    LezartIdoszak lezart(*c);
    try {
        for (auto _ : state) {
            if (elcsuszott) {
                state.PauseTiming();
                const bool ok = elcsusztatas(*c);
                state.ResumeTiming();
                if (!ok)
                    return hibaval(state, u"shifting the numbers failed"_s);
            }
            tb::Tranzakcio tx(*c->engine, c->db);
            if (!c->konyv->Ujrasorszamozas(true) || !tx.commit())
                return hibaval(state, u"renumbering failed: "_s + c->konyv->hiba());
        }
        if (!sorszamokRendben(c->db))
            return hibaval(state, u"the numbers are not right afterwards"_s);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- balance ---------------------------------------------------------------------------------

void BM_BalanceFloor(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            QSqlQuery q = tb::execBound(
                c->db, u"SELECT SUM(BEVETEL - KIADAS) FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND DATUM <= ?"_s,
                {EgyenlegDatum});
            if (!q.next())
                return hibaval(state, u"no sum"_s);
            QVariant v = q.value(0);
            benchmark::DoNotOptimize(v);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_Balance(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(c->konyv->EgyenlegDatumig(EgyenlegDatum));
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- registration and the ratio table ----------------------------------------------------------

// Brings the database to the same state before each benchmark. On the server the shifting
// benchmarks leave dead row versions behind: they are vacuumed, and once the table has grown by
// half it is compacted again, as a journal that is mostly appended to stays compact. The
// embedded engine's write-ahead log is emptied.
void alaphelyzet(Ceg &c)
{
    if (c.engine->kind() == tb::EngineKind::PostgreSQL) {
        if (tablaMeret(c) > c.tablaMeret * 3 / 2)
            tb::execBound(c.db, u"VACUUM FULL ANALYZE PENZMOZGASOK"_s);
        else
            tb::execBound(c.db, u"VACUUM PENZMOZGASOK"_s);
    } else {
        tb::execBound(c.db, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    }
}

struct Par
{
    std::string meres;
    std::string alap;
    double cel = 0; // the ratio aimed at; 0: none
};
std::vector<Par> g_parok;
std::vector<std::string> g_memoria;

using Futtatas = std::function<void(benchmark::State &, Ceg *)>;

void regisztral(Ceg *c, const std::string &nev, const Futtatas &f, benchmark::TimeUnit unit, int ismetles)
{
    benchmark::RegisterBenchmark(nev.c_str(),
                                 [c, f](benchmark::State &s) {
                                     try {
                                         alaphelyzet(*c);
                                     } catch (const tb::SqlError &e) {
                                         return s.SkipWithError(qPrintable(e.text()));
                                     }
                                     f(s, c);
                                 })
        ->UseRealTime()
        ->Unit(unit)
        ->Repetitions(ismetles);
}

void regisztralas(Ceg *c)
{
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    using benchmark::State;
    const std::string e = c->nev.toStdString() + '/';
    // The floor first, then the measured routine; each repeated, the best repetition counts.
    const auto par = [&](const std::string &nev, const Futtatas &floor, const Futtatas &meres, benchmark::TimeUnit unit,
                         int ismetles, double cel) {
        regisztral(c, e + nev + "Floor", floor, unit, ismetles);
        regisztral(c, e + nev, meres, unit, ismetles);
        g_parok.push_back({e + nev, e + nev + "Floor", cel});
    };
    par("BM_ListWhole", [](State &s, Ceg *k) { BM_ListFloor(s, k, false); },
        [](State &s, Ceg *k) { BM_List(s, k, false); }, kMillisecond, 5, 2.0);
    par("BM_ListYear", [](State &s, Ceg *k) { BM_ListFloor(s, k, true); },
        [](State &s, Ceg *k) { BM_List(s, k, true); }, kMillisecond, 5, 2.0);
    regisztral(c, e + "BM_ListOpening", BM_ListOpening, kMicrosecond, 5);
    regisztral(c, e + "BM_ListTextStore", BM_ListTextStore, kMillisecond, 5);
    par("BM_Save", BM_SaveFloor, BM_Save, kMillisecond, 5, 3.0);
    par("BM_RenumberRight", [](State &s, Ceg *k) { BM_RenumberFloor(s, k, false); },
        [](State &s, Ceg *k) { BM_Renumber(s, k, false); }, kMillisecond, 5, 0);
    par("BM_RenumberOffByOne", [](State &s, Ceg *k) { BM_RenumberFloor(s, k, true); },
        [](State &s, Ceg *k) { BM_Renumber(s, k, true); }, kMillisecond, 3, 0);
    par("BM_Balance", BM_BalanceFloor, BM_Balance, kMicrosecond, 5, 0);
    const std::string memoria = e + "BM_ListMemory";
    benchmark::RegisterBenchmark(memoria.c_str(), [c](State &s) { BM_ListMemory(s, c); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(kMillisecond);
    g_memoria.push_back(memoria);
}

// The console output, then a table of each benchmark's time against its floor's: the best
// repetitions (the least disturbed by other work on the machine) and, for the spread, the medians.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            const std::string nev = r.run_name.function_name;
            m_idok[nev].push_back(r.real_accumulated_time / double(r.iterations));
            for (const auto &[k, v] : r.counters)
                m_szamlalok[nev][k] = v.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream().flush();
        std::fflush(stderr);
        std::FILE *out = stdout;
        std::fprintf(out, "\n%-34s %11s %11s %7s %13s %8s\n", "benchmark", "best", "floor best", "ratio",
                     "median ratio", "target");
        for (const Par &p : g_parok) {
            const double m = legjobb(p.meres);
            const double a = legjobb(p.alap);
            if (m <= 0 || a <= 0)
                continue;
            const double arany = m / a;
            std::fprintf(out, "%-34s %11s %11s %7.2f %13.2f %8s\n", p.meres.c_str(), ido(m).c_str(), ido(a).c_str(),
                         arany, median(p.meres) / median(p.alap),
                         p.cel > 0 ? (arany <= p.cel ? "met" : "MISSED") : "-");
        }
        for (const std::string &nev : g_memoria) {
            const auto it = m_szamlalok.find(nev);
            if (it == m_szamlalok.end())
                continue;
            auto &c = it->second;
            const double csucs = c["peak_B_per_row"];
            std::fprintf(out,
                         "%s: %.0f rows, peak %.0f B/row (%s), kept %.0f B/row, memoria() %.0f B/row, "
                         "floor query peak %.1f B/row; allocations per row %.1f (floor %.1f)\n",
                         nev.c_str(), c["rows"], csucs, csucs < 300 ? "under 300: met" : "not under 300: MISSED",
                         c["kept_B_per_row"], c["memoria_B_per_row"], c["floor_peak_B_per_row"], c["allocs_per_row"],
                         c["floor_allocs_per_row"]);
        }
    }

private:
    std::vector<double> rendezett(const std::string &nev) const
    {
        const auto it = m_idok.find(nev);
        std::vector<double> v = it == m_idok.end() ? std::vector<double>() : it->second;
        std::sort(v.begin(), v.end());
        return v;
    }
    double legjobb(const std::string &nev) const
    {
        const std::vector<double> v = rendezett(nev);
        return v.empty() ? 0 : v.front();
    }
    double median(const std::string &nev) const
    {
        const std::vector<double> v = rendezett(nev);
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static std::string ido(double s)
    {
        char buf[32];
        if (s >= 1)
            std::snprintf(buf, sizeof buf, "%.2f s", s);
        else if (s >= 1e-3)
            std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.0f us", s * 1e6);
        return buf;
    }

    std::map<std::string, std::vector<double>> m_idok;
    std::map<std::string, std::map<std::string, double>> m_szamlalok;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!heap::active())
        std::fprintf(stderr, "warning: the heap counting is not in effect; the memory figures are void\n");

    std::vector<std::unique_ptr<Ceg>> cegek;
    try {
        if (auto c = sqliteCeg())
            cegek.push_back(std::move(c));
        else
            std::fprintf(stderr, "sqlite: the company database could not be opened\n");
        if (auto c = postgresCeg())
            cegek.push_back(std::move(c));
    } catch (const tb::SqlError &e) {
        std::fprintf(stderr, "setting up failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    for (const auto &c : cegek)
        regisztralas(c.get());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto &c : cegek) {
        c->konyv.reset();
        c->db = QSqlDatabase();
        c->context.reset();
    }
    return 0;
}
