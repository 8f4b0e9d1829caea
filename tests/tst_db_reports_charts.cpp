// The figures behind the chart window on the engine named by TALLERBOX_TEST_ENGINE, against
// hand-computed values: every engine must give exactly these, so both give the same.

#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "grafikon.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::GrafikonBontas;
using tb::GrafikonFajta;
using tb::GrafikonKeres;
using tb::Money;

// The filter type is registered so it can be a data column read by QFETCH.
Q_DECLARE_METATYPE(tb::GrafikonSzures)

namespace {

const QString CompanyDb = u"kv_tallerbox_Grafikon"_s;
// "Today" of the tests: the journal holds a voucher dated in the next year.
const QDate Ma(2025, 6, 15);

struct Tetel
{
    QString jogcim;
    qint64 osszeg;
};

struct Utalvany
{
    QChar tipus;
    QDate datum;
    QList<Tetel> tetelek; // the total is their sum
    bool rontott = false;
};

// Weekdays: 2024-03-04 and 2024-05-20 are Mondays, 2024-03-10 and 2023-12-31 Sundays,
// 2023-06-15 a Thursday. Opening balance 10 000.
const QList<Utalvany> &naplo()
{
    // Balances worked from the opening 10 000: 2022 +400 gives 10 400; 2023 −250 in June gives 10
    // 150, then +700 in December gives 10 850; 2024 March +1000 +500 −300 gives 12 050. The voided
    // 2 000 of May leaves nothing, and 2026 adds 9 000.
    static const QList<Utalvany> n{
        {u'B', {2022, 2, 1}, {{u"Posta"_s, 400}}},
        {u'K', {2023, 6, 15}, {{u"Irodaszer"_s, 250}}},
        {u'B', {2023, 12, 31}, {{u"Posta"_s, 700}}},
        {u'B', {2024, 3, 4}, {{u"Posta"_s, 1000}}},
        {u'B', {2024, 3, 10}, {{u"Bérleti díj"_s, 500}}},
        {u'K', {2024, 3, 10}, {{u"Posta"_s, 100}, {u"Irodaszer"_s, 200}}},
        {u'K', {2024, 5, 20}, {{u"Posta"_s, 2000}}, true},
        {u'B', {2026, 1, 5}, {{u"Posta"_s, 9000}}},
    };
    return n;
}

// The series as text: year, number of points, and the points that are not zero.
QString kep(const tb::GrafikonEredmeny &e)
{
    // Only points that are not zero are written, but the count in brackets counts them all. A year
    // with no figures therefore reads "2025[12]: ".
    QStringList sorok;
    for (const tb::GrafikonSorozat &s : e.sorozatok) {
        QStringList pontok;
        for (const tb::GrafikonPont &p : s.pontok)
            if (!p.ertek.isZero())
                pontok << p.felirat.trimmed() + u' ' + QString::number(p.ertek.wholePart());
        // For example, a year with 12 points of which only March is 300 reads "2024[12]: márc.
        // 300".
        sorok << QString::number(s.ev) + u'[' + QString::number(s.pontok.size()) + u"]: "_s +
                     pontok.join(u", "_s);
    }
    return sorok.join(u" | "_s);
}

} // namespace

class TestDbReportsCharts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void figures_data();
    void figures();
    void labelsRunThroughTheWholePeriod();
    void identicalItemsCountEach();

private:
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    tb::Engine &engine() { return m_env->context().adatModul().engine(); }
    void fill(bool ures);

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbReportsCharts::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The company database and the opening balance of 10 000 are set once for every test.
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    tb::test::beallitas(*m_env, db(), tb::beallitas::NyitoEgyenleg.nev.toString(), u"10000"_s);
}

void TestDbReportsCharts::cleanupTestCase()
{
    m_env.reset();
}

void TestDbReportsCharts::fill(bool ures)
{
    // Each fill empties the journal first. With ures the company stays empty, and GrafikonEvek
    // then gives only the current year.
    tb::test::uresNaplo(db());
    if (ures)
        return;
    int sorszam = 0;
    for (const Utalvany &u : naplo()) {
        tb::Bizonylat b;
        b.tipus = u.tipus;
        // Vouchers are numbered from 1 in list order, and the number also goes into each item's
        // document number.
        b.sorszam = ++sorszam;
        b.datum = u.datum;
        b.ugyfelnev = u"Teszt Kft."_s;
        // Items fill positions 0 to n−1 with an empty text.
        for (qsizetype i = 0; i < u.tetelek.size(); ++i)
            b.tetelek[size_t(i)] = {u"SZ-"_s + QString::number(sorszam),
                                    u.tetelek[i].jogcim,
                                    {},
                                    Money::fromForint(u.tetelek[i].osszeg)};
        b.osszesenBeallitas();
        // The voided flag is set after the total, so a voided voucher keeps its amount. The charts
        // must leave it out by the flag.
        b.rontott = u.rontott;
        tb::BizonylatBeszuras(db(), b);
    }
}

void TestDbReportsCharts::figures_data()
{
    QTest::addColumn<bool>("ures");
    // The kind and the breakdown are carried as int and cast back in figures().
    QTest::addColumn<int>("fajta");
    QTest::addColumn<int>("bontas");
    QTest::addColumn<int>("ev");
    QTest::addColumn<int>("elozo");
    QTest::addColumn<tb::GrafikonSzures>("szures");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("sorozatok");
    QTest::addColumn<QStringList>("leiras");

    const auto row = [](const char *nev, bool ures, GrafikonFajta f, GrafikonBontas b, int ev, int elozo,
                        const tb::GrafikonSzures &sz, const QString &cim, const QString &sorozatok,
                        const QStringList &leiras = {}) {
        QTest::newRow(nev) << ures << int(f) << int(b) << ev << elozo << sz << cim << sorozatok << leiras;
    };
    using F = GrafikonFajta;
    using B = GrafikonBontas;
    // A filter left as constructed sets no condition, so its description is empty.
    const tb::GrafikonSzures nincs;

    row("empty company, income by month", true, F::Bevetelek, B::Havi, 2025, 0, nincs,
        u"Havi bevétel (2025)"_s, u"2025[12]: "_s);
    row("empty company, balance by quarter", true, F::Egyenlegek, B::Negyedeves, 2025, 0, nincs,
        u"Negyedéves egyenleg (2025)"_s,
        u"2025[4]: 1. negyedév 10000, 2. negyedév 10000, 3. negyedév 10000, "
        u"4. negyedév 10000"_s);
    row("empty company, counts by year", true, F::OsszesDarab, B::Eves, 2025, 0, nincs,
        u"Összes bizonylat darabszáma éves bontásban"_s, u"2025[0]: "_s);

    row("a Sunday is the last weekday", false, F::Bevetelek, B::HetNapjai, 2024, 0, nincs,
        u"Bevétel a hét napjai szerint (2024)"_s, u"2024[7]: hétfő 1000, vasárnap 500"_s);
    row("weekdays of the turnover over two years", false, F::Forgalom, B::HetNapjai, 2024, 1, nincs,
        u"Forgalom a hét napjai szerint (2023-2024)"_s,
        u"2023[7]: csütörtök -250, vasárnap 700 | 2024[7]: hétfő 1000, vasárnap 200"_s);
    row("days of the month", false, F::Forgalom, B::HonapNapjai, 2024, 0, nincs,
        u"Forgalom a hónap napjai szerint (2024)"_s, u"2024[31]: 4. 1000, 10. 200"_s);

    row("a voided expense is left out", false, F::Kiadasok, B::Havi, 2024, 0, nincs, u"Havi kiadás (2024)"_s,
        u"2024[12]: márc. 300"_s);
    row("a voided voucher is not counted", false, F::KiadasDarab, B::Havi, 2024, 0, nincs,
        u"Kiadási bizonylatok darabszáma havi bontásban (2024)"_s, u"2024[12]: márc. 1"_s);
    row("a voided voucher leaves the balance", false, F::Egyenlegek, B::Negyedeves, 2024, 0, nincs,
        u"Negyedéves egyenleg (2024)"_s,
        u"2024[4]: 1. negyedév 12050, 2. negyedév 12050, 3. negyedév 12050, 4. negyedév 12050"_s);

    row("three years compared", false, F::Bevetelek, B::Negyedeves, 2024, 2, nincs,
        u"Negyedéves bevétel (2022-2024)"_s,
        u"2022[4]: 1. negyedév 400 | 2023[4]: 4. negyedév 700 | 2024[4]: 1. negyedév 1500"_s);
    row("balances by month of two years", false, F::Egyenlegek, B::Havi, 2024, 1, nincs,
        u"Havi egyenleg (2023-2024)"_s,
        u"2023[12]: jan. 10400, febr. 10400, márc. 10400, ápr. 10400, máj. 10400, jún. 10150, júl. 10150, "
        u"aug. 10150, szept. 10150, okt. 10150, nov. 10150, dec. 10850 | 2024[12]: jan. 10850, febr. 10850, "
        u"márc. 12050, ápr. 12050, máj. 12050, jún. 12050, júl. 12050, aug. 12050, szept. 12050, okt. 12050, "
        u"nov. 12050, dec. 12050"_s);
    row("years ignore the comparison", false, F::Bevetelek, B::Eves, 2024, 3, nincs, u"Éves bevétel"_s,
        u"2024[4]: 2022. 400, 2023. 700, 2024. 1500, 2026. 9000"_s);

    tb::GrafikonSzures posta;
    // The lower-case "posta" still matches "Posta". Of March's expense voucher only the 100 item
    // counts, not its 200 "Irodaszer" line.
    posta.jogcim = u"posta"_s;
    row("a title filter counts the matching items", false, F::Kiadasok, B::Havi, 2024, 0, posta,
        u"Havi kiadás (2024)"_s, u"2024[12]: márc. 100"_s, {u"a jogcím: \"posta\" ."_s});
    row("a title filter on the turnover", false, F::Forgalom, B::Negyedeves, 2024, 0, posta,
        u"Negyedéves forgalom (2024)"_s, u"2024[4]: 1. negyedév 900"_s, {u"a jogcím: \"posta\" ."_s});
    row("a title filter counts whole vouchers", false, F::OsszesDarab, B::Havi, 2024, 0, posta,
        u"Összes bizonylat darabszáma havi bontásban (2024)"_s, u"2024[12]: márc. 2"_s,
        {u"a jogcím: \"posta\" ."_s});
    tb::GrafikonSzures iroda;
    iroda.jogcim = u"iroda"_s;
    iroda.jogcimMod = tb::SzovegKezdodik;
    // The start date leaves out June 2023's 250, so only 2024's 200 of "Irodaszer" is left.
    iroda.datumtol = QDate(2023, 7, 1);
    row("a date and a title pattern", false, F::Kiadasok, B::Eves, 2024, 0, iroda, u"Éves kiadás"_s,
        u"2024[1]: 2024. 200"_s,
        {u"a dátum 2023.07.01. dátumtól,"_s, u"a jogcím \"iroda\" részlettel kezdődik."_s});
    tb::GrafikonSzures partner;
    partner.ugyfelnev = u"Nincs ilyen"_s;
    row("a partner that matches nothing", false, F::Bevetelek, B::Havi, 2024, 0, partner,
        u"Havi bevétel (2024)"_s, u"2024[12]: "_s, {u"a név: \"Nincs ilyen\" ."_s});

    row("the current year between vouchers", false, F::Bevetelek, B::Havi, 2025, 0, nincs,
        u"Havi bevétel (2025)"_s, u"2025[12]: "_s);
    row("a future voucher in its year", false, F::Bevetelek, B::Havi, 2026, 0, nincs,
        u"Havi bevétel (2026)"_s, u"2026[12]: jan. 9000"_s);
    row("yearly balances end with the current year", false, F::Egyenlegek, B::Eves, 2026, 0, nincs,
        u"Éves egyenleg"_s, u"2026[4]: 2022. 10400, 2023. 10850, 2024. 12050, 2025. 12050"_s);
}

void TestDbReportsCharts::figures()
{
    QFETCH(bool, ures);
    QFETCH(int, fajta);
    QFETCH(int, bontas);
    QFETCH(int, ev);
    QFETCH(int, elozo);
    QFETCH(tb::GrafikonSzures, szures);
    QFETCH(QString, cim);
    QFETCH(QString, sorozatok);
    QFETCH(QStringList, leiras);

    fill(ures);
    const QList<int> evek = tb::GrafikonEvek(db(), Ma);
    // Without vouchers the list of years is only the current year. With them it is the years that
    // have vouchers, without 2025.
    QCOMPARE(evek, ures ? QList<int>{2025} : QList<int>({2022, 2023, 2024, 2026}));

    GrafikonKeres k;
    k.fajta = GrafikonFajta(fajta);
    k.bontas = GrafikonBontas(bontas);
    k.ev = ev;
    k.elozoEvek = elozo;
    k.szures = szures;
    // An SqlError from either engine fails the row with the error's own text.
    try {
        const tb::GrafikonEredmeny e = tb::GrafikonAdatok(engine(), db(), k, evek, Ma);
        QCOMPARE(e.cim, cim);
        QCOMPARE(kep(e), sorozatok);
        QCOMPARE(e.leiras, leiras);
        // The filter's dates go with the figures to their title.
        QCOMPARE(e.datumtol, szures.datumtol);
        QCOMPARE(e.datumig, szures.datumig);
        // The last series is always the chosen year.
        QCOMPARE(e.sorozatok.last().cim, QString::number(ev) + u". év"_s);
    } catch (const tb::SqlError &err) {
        QFAIL(err.what());
    }
}

// Every label of a breakdown, in order, whatever the figures.
void TestDbReportsCharts::labelsRunThroughTheWholePeriod()
{
    // The company is empty, so every label comes from the breakdown alone and not from any figure.
    fill(true);
    GrafikonKeres k;
    k.fajta = GrafikonFajta::Bevetelek;
    k.ev = 2025;
    // k is reused between calls, and only its breakdown changes.
    const auto feliratok = [&](GrafikonBontas b) {
        k.bontas = b;
        QStringList l;
        const tb::GrafikonEredmeny e = tb::GrafikonAdatok(engine(), db(), k, {2025}, Ma);
        for (const tb::GrafikonPont &p : e.sorozatok.last().pontok)
            l << p.felirat;
        return l;
    };
    QCOMPARE(feliratok(GrafikonBontas::HetNapjai),
             QStringList({u"hétfő"_s, u"kedd"_s, u"szerda"_s, u"csütörtök"_s, u"péntek"_s, u"szombat"_s,
                          u"vasárnap"_s}));
    QCOMPARE(feliratok(GrafikonBontas::Havi).first(), u"jan."_s);
    QCOMPARE(feliratok(GrafikonBontas::Havi).last(), u"dec."_s);
    QCOMPARE(feliratok(GrafikonBontas::Negyedeves),
             QStringList({u"1. negyedév"_s, u"2. negyedév"_s, u"3. negyedév"_s, u"4. negyedév"_s}));
    // The day label keeps a trailing space, which kep() trims away.
    QCOMPARE(feliratok(GrafikonBontas::HonapNapjai).last(), u"31. "_s);
}

// Two item lines alike in every column (document number, title, text, amount) are two items: a
// title filter counts both.
void TestDbReportsCharts::identicalItemsCountEach()
{
    fill(true);
    tb::Bizonylat b;
    b.tipus = u'K';
    b.sorszam = 1;
    b.datum = QDate(2024, 7, 1);
    b.ugyfelnev = u"Teszt Kft."_s;
    b.tetelek[0] = {u"SZ-1"_s, u"Posta"_s, u"Bélyeg"_s, Money::fromForint(100)};
    // The second item is a copy of the first in every column, so the two lines are exactly alike.
    b.tetelek[1] = b.tetelek[0];
    b.osszesenBeallitas();
    tb::BizonylatBeszuras(db(), b);
    GrafikonKeres k;
    k.fajta = GrafikonFajta::Kiadasok;
    k.bontas = GrafikonBontas::Havi;
    k.ev = 2024;
    k.szures.jogcim = u"Posta"_s;
    // The two alike lines count as 100 + 100, giving 200 in July.
    QCOMPARE(kep(tb::GrafikonAdatok(engine(), db(), k, {2024}, Ma)), u"2024[12]: júl. 200"_s);
}

QTEST_GUILESS_MAIN(TestDbReportsCharts)
#include "tst_db_reports_charts.moc"
