// The spreadsheet import on the engine named by TALLERBOX_TEST_ENGINE: the rows of the workbooks
// that tests/data/munkafuzetek.py writes, read through the reader program in each format and
// checked against one table; the writing in one transaction with the journal's numbering, the
// duplicate check, the refusals, and the finishing step with its question and messages.

#include "adatimport.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "penztarkonyv.h"
#include "runstatefixture.h"
#include "sqlerror.h"
#include "tablazat.h"
#include "testenv.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using Answer = tb::MessageService::Answer;

namespace {

// Directory of the test workbooks, fixed at build time.
const QString Mappa = QStringLiteral(TALLERBOX_MUNKAFUZETEK);
// The separate reader program that olvas() reads each workbook through.
const QString Olvasoprogram = QStringLiteral(TALLERBOX_OLVASOPROGRAM);
// Rows dated after this day are refused as future dates (row 6).
const QDate Ma(2026, 3, 14); // the test clock's day

// Reads columns 0 to 6 in order from row 1 up to the sheet's last row. The heading is therefore
// read as data, which gives the row 1 log entries. kihagyas turns on skipping rows already in the
// journal.
tb::ImportBeallitas beallitas(const QString &fajl,
                              tb::beallitas::ImportFajta fajta = tb::beallitas::ImportFajta::Kimeno)
{
    tb::ImportBeallitas b;
    b.fajta = fajta;
    b.fajl = Mappa + u'/' + fajl;
    b.induloSor = 1;
    // A final row past the sheet's end stops at the sheet's last row; see lastRowLimited.
    b.zaroSor = 1000; // beyond the sheet: read up to its last row
    b.oszlopok = {0, 1, 2, 3, 4, 5, 6};
    b.kihagyas = true;
    return b;
}

// One imported row as the tests compare it.
QString sorKep(const tb::ImportSor &s)
{
    // Only the first item is shown. Row 2 of the sheets shows an item of 1232 with a voucher
    // income of 1230, the cash rounding of the total.
    const tb::Bizonylat &b = s.b;
    const tb::BizonylatTetel &t = b.tetelek[0];
    return QString::number(s.sor) + u' ' + b.tipus + u' ' + b.datum.toString(Qt::ISODate) + u" |"_s +
           b.ugyfelnev + u"| |"_s + t.bizonylatszam + u"| "_s + t.osszeg.toPlainString() + u" B="_s +
           b.bevetel.toPlainString() + u" K="_s + b.kiadas.toPlainString() + u" |"_s + t.jogcim + u"| |"_s +
           t.szoveg + u"| M="_s + QString::number(b.melleklet);
}

// Twenty characters plus eighty gives 100, the length row 8's longer name is cut to.
const QString HosszuNev = u"Hosszú Nevű Partner "_s + u"é"_s.repeated(80);

// "B 3 2024-03-01": a stored voucher's type, number and date; "B 2024-03-01": a new voucher's.
tb::test::TesztBizonylat tarolt(const QString &leiras)
{
    // Expects exactly three space-separated parts; the amount is always 100.
    const QStringList r = leiras.split(u' ');
    tb::test::TesztBizonylat t;
    t.tipus = r.at(0).at(0);
    t.sorszam = r.at(1).toInt();
    t.datum = QDate::fromString(r.at(2), Qt::ISODate);
    t.osszeg = 100;
    return t;
}

tb::Bizonylat uj(const QString &leiras)
{
    // Expects two parts: the type letter and the ISO date. The voucher gets one 500-forint item
    // and its totals.
    const QStringList r = leiras.split(u' ');
    tb::Bizonylat b;
    b.tipus = r.at(0).at(0);
    b.datum = QDate::fromString(r.at(1), Qt::ISODate);
    b.ugyfelnev = u"Új Kft."_s;
    b.tetelek[0] = {u"U-1"_s, u"Áru"_s, {}, Money::fromForint(500)};
    b.osszesenBeallitas();
    return b;
}

} // namespace

// init runs before each test and resets the journal, the message log, the login as user 1 and
// three settings. darab() counts the journal rows through m_db.
class TestDbJournalImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void readingLog_data();
    void readingLog();
    void kinds_data();
    void kinds();
    void lastRowLimited();
    void writeNumbersAndRounding();
    void secondImportSkipsEverything();
    void duplicatesInsideSheetAllImported();
    void failingInsertLeavesNothing();
    void refusals_data();
    void refusals();
    void finishing();
    void finishingDeclined();
    void finishingChecksTheRight();
    void masterDataFailureLeavesNoVoucher();
    void settingsStored();
    void batchNumberingAsOneByOne_data();
    void batchNumberingAsOneByOne();
    void duplicateCheckByMonth_data();
    void duplicateCheckByMonth();
    void manyWrittenAsInserted();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    tb::Engine &engine() { return ctx().adatModul().engine(); }
    // Writes a company setting through the test environment, for the settings
    // batchNumberingAsOneByOne changes.
    void set(const tb::beallitas::CegKulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    // Reads the workbook in the separate reader program. TablazatFeldolgozas then turns the rows
    // into vouchers against the day Ma, with a duplicate check that queries the journal once for
    // each voucher.
    tb::ImportOlvasas olvas(const tb::ImportBeallitas &b);
    qint64 darab();

    std::unique_ptr<tb::test::TestEnv> m_env;
    // The company database handle; it is cleared before m_env is reset.
    QSqlDatabase m_db;
};

void TestDbJournalImport::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The system database holds the logins and the rights that finishingChecksTheRight writes.
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    m_db = tb::test::cegesAdatbazis(*m_env, u"kv_tallerbox_Import"_s);
    // Company 1 is the company the rights row and the last-date setting in the tests refer to.
    tb::RunStateFixture::cegAzonosito(ctx().allapot, 1);
}

void TestDbJournalImport::init()
{
    tb::test::uresNaplo(db());
    m_env->messages().clear();
    // User 1 is the administrator; finishing checks that this user's vouchers carry no user name.
    ctx().allapot.bejelentkezes(1, u"Rendszergazda"_s, ctx().allapot.AktualisTeljesNev());
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(), {b::KulonSorszam, b::SzigoruUzemmod, b::LezartIdoszak});
}

void TestDbJournalImport::cleanupTestCase()
{
    m_db = {};
    m_env.reset();
}

tb::ImportOlvasas TestDbJournalImport::olvas(const tb::ImportBeallitas &b)
{
    tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
    const tb::tablazat::OlvasasEredmeny e = olvaso.olvas(b.fajl, b.keres());
    // A failed read is only warned about. Its empty sheet then fails the callers' comparisons.
    if (!e.ok())
        qWarning("reading %s failed: %d", qPrintable(b.fajl), int(e.hiba));
    QSqlDatabase d = db();
    // The lambda keeps its own copy of the connection and checks each voucher for an existing
    // match.
    return tb::TablazatFeldolgozas(e.lap, b, Ma,
                                   [d](const tb::Bizonylat &bz) { return tb::MarVanIlyenTetel(d, bz); });
}

qint64 TestDbJournalImport::darab()
{
    QSqlQuery q = tb::execBound(m_db, u"SELECT COUNT(*) FROM PENZMOZGASOK"_s, {});
    // Gives -1 when the count returns no row, which fails every comparison it is used in.
    return q.next() ? q.value(0).toLongLong() : -1;
}

void TestDbJournalImport::readingLog_data()
{
    QTest::addColumn<QString>("fajl");
    // The same rows in four files, one of them written with openpyxl; all must give the same log
    // and vouchers.
    QTest::newRow("xls") << u"bevetelek.xls"_s;
    QTest::newRow("xlsx") << u"bevetelek.xlsx"_s;
    QTest::newRow("ods") << u"bevetelek.ods"_s;
    QTest::newRow("xlsx openpyxl") << u"bevetelek-openpyxl.xlsx"_s;
}

// Every reason a row is left out, and what the rows that are kept become, in every format.
void TestDbJournalImport::readingLog()
{
    QFETCH(QString, fajl);
    const tb::ImportOlvasas o = olvas(beallitas(fajl));
    // Each row's cell errors come before its skip message. The truncation of row 8 and the
    // attachment error of row 13 keep the row.
    const QStringList naplo{
        // the heading row read as data
        u"Hibás cella (A1): hiányzó/érvénytelen dátum!"_s,
        u"Hibás cella (D1): érvénytelen bruttó összeg!"_s,
        u"Hibás cella (G1): érvénytelen mellékletszám meghatározás"_s,
        u"A táblázat 1. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (A5): hiányzó/érvénytelen dátum!"_s,
        u"A táblázat 5. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (A6): jövőbeli dátum!"_s,
        u"A táblázat 6. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (B7): hiányzó név!"_s,
        u"A táblázat 7. sora hiba miatt kihagyva!"_s,
        u"Csonkított cella (B8): 100 betűnél hosszabb név!"_s,
        u"Hibás cella (C9): hiányzó bizonylatszám!"_s,
        u"A táblázat 9. sora hiba miatt kihagyva!"_s,
        u"A táblázat 10. sora 0-ás összeg miatt kihagyva!"_s,
        u"Hibás cella (D11): érvénytelen bruttó összeg!"_s,
        u"A táblázat 11. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (A12): hiányzó/érvénytelen dátum!"_s,
        u"A táblázat 12. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (G13): érvénytelen mellékletszám meghatározás"_s,
        u"Hibás cella (E14): hiányzó jogcím!"_s,
        u"A táblázat 14. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (D17): érvénytelen bruttó összeg!"_s,
        u"A táblázat 17. sora hiba miatt kihagyva!"_s,
    };
    QCOMPARE(o.naplo, naplo);
    // Rows 1 to 18 were read, the last row of the sheet, although zaroSor allows 1000.
    QCOMPARE(o.olvasottSorok, 18);
    QStringList sorok;
    for (const tb::ImportSor &s : o.sorok)
        sorok << sorKep(s);
    // Row 3 becomes an expense (K). The row 18 number is stored as 12345 without a decimal part.
    const QStringList vart{
        u"2 B 2024-03-05 |Kovács Kft.| |SZ-001| 1232.0000 B=1230.0000 K=0.0000 |Áru| |számla| M=1"_s,
        u"3 K 2024-03-05 |Szabó Bt.| |SZ-002| 1500.0000 B=0.0000 K=1500.0000 |Áru| |jóváírás| M=2"_s,
        u"4 B 2024-03-06 |Nagy Zrt.| |SZ-003| 1235.0000 B=1235.0000 K=0.0000 |Szolgáltatás| || M=1"_s,
        u"8 B 2024-03-07 |"_s + HosszuNev + u"| |SZ-007| 2000.0000 B=2000.0000 K=0.0000 |Áru| || M=1"_s,
        u"13 B 2024-03-09 |Papp Kft.| |SZ-012| 3000.0000 B=3000.0000 K=0.0000 |Áru| || M=0"_s,
        u"15 B 2024-03-10 |Takács és Társa| |SZ-014| 4000.0000 B=4000.0000 K=0.0000 |Áru| |első második| M=1"_s,
        u"16 B 2024-03-10 |Juhász Kft.| |SZ-015| 1235.0000 B=1235.0000 K=0.0000 |Áru| || M=1"_s,
        u"18 B 2024-03-11 |Oláh Kft.| |12345| 500.0000 B=500.0000 K=0.0000 |Áru| || M=1"_s,
    };
    QCOMPARE(sorok, vart);
}

void TestDbJournalImport::kinds_data()
{
    QTest::addColumn<tb::beallitas::ImportFajta>("fajta");
    QTest::addColumn<QString>("tipusok");
    QTest::addColumn<QString>("jogcim");
    QTest::addColumn<QString>("szoveg");
    QTest::newRow("outgoing") << tb::beallitas::ImportFajta::Kimeno << u"BKB"_s << u"Kimenő számla kiegy."_s
                              << u"kimenő számla kiegyenlítése"_s;
    QTest::newRow("incoming") << tb::beallitas::ImportFajta::Bejovo << u"KBK"_s << u"Bejövő számla kiegy."_s
                              << u"bejövő számla kiegyenlítése"_s;
}

// Without title and text columns the kind's texts are written; the sign decides the type.
void TestDbJournalImport::kinds()
{
    QFETCH(tb::beallitas::ImportFajta, fajta);
    QFETCH(QString, tipusok);
    QFETCH(QString, jogcim);
    QFETCH(QString, szoveg);
    tb::ImportBeallitas b = beallitas(u"bevetelek.xlsx"_s, fajta);
    // Rows 2 to 4 only: three rows whose signs give BKB for outgoing and KBK for incoming. The
    // same signs give the opposite type depending on the kind.
    b.induloSor = 2;
    b.zaroSor = 4;
    // -1 switches a column off, so the kind's title and text and one attachment are filled in.
    b.oszlopok.jogcim = b.oszlopok.szoveg = b.oszlopok.melleklet = -1;
    const tb::ImportOlvasas o = olvas(b);
    QCOMPARE(o.naplo, QStringList());
    QString t;
    for (const tb::ImportSor &s : o.sorok) {
        t += s.b.tipus;
        QCOMPARE(s.b.tetelek[0].jogcim, jogcim);
        QCOMPARE(s.b.tetelek[0].szoveg, szoveg);
        QCOMPARE(s.b.melleklet, 1);
        // The stored item amount is positive whichever sign the cell had.
        QVERIFY(!s.b.tetelek[0].osszeg.isNegative());
    }
    QCOMPARE(t, tipusok);
}

void TestDbJournalImport::lastRowLimited()
{
    tb::ImportBeallitas b = beallitas(u"bevetelek.xls"_s);
    b.induloSor = 2;
    // Rows 2 to 18 are read: 17 rows, limited by the sheet.
    b.zaroSor = 99999;
    QCOMPARE(olvas(b).olvasottSorok, 17);
    // A final row before the starting row reads nothing and logs nothing.
    b.zaroSor = 1; // before the first row: nothing is read
    const tb::ImportOlvasas o = olvas(b);
    QCOMPARE(o.olvasottSorok, 0);
    QVERIFY(o.naplo.isEmpty());
}

void TestDbJournalImport::writeNumbersAndRounding()
{
    // A stored income of 6 March, numbered 1, that the import has to renumber.
    tb::test::beszuras(db(), {{u'B', 1, QDate(2024, 3, 6), 100}});
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xlsx"_s));
    const tb::ImportIrasEredmeny e = tb::ImportIras(engine(), db(), o.sorok, u"kovacs"_s);
    QCOMPARE(int(e.allapot), int(tb::ImportIrasAllapot::Rendben));
    // All eight rows kept by readingLog are written: seven incomes and one expense.
    QCOMPARE(e.beirt.size(), 8);
    // In order of date: the existing voucher of 6 March keeps its place before the new one.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1 2 3 4 5 6 7 8 | 2024 K: 1"_s);
    const std::optional<tb::Bizonylat> elso = tb::BizonylatBetoltes(db(), e.beirt.first().id);
    QVERIFY(elso);
    QCOMPARE(elso->sorszam, 1);
    // The voucher total is rounded to 1230 while the item keeps 1232.
    QCOMPARE(elso->bevetel, Money::fromForint(1230));
    QCOMPARE(elso->tetelek[0].osszeg, Money::fromForint(1232));
    QCOMPARE(elso->felhasznalonev, u"kovacs"_s);
    QCOMPARE(elso->buildNo, 0);
    // beirt keeps the sheet order: index 2 is row 4, dated 6 March.
    const std::optional<tb::Bizonylat> nagy = tb::BizonylatBetoltes(db(), e.beirt.at(2).id);
    QCOMPARE(nagy->datum, QDate(2024, 3, 6));
    QCOMPARE(nagy->sorszam, 3);
}

void TestDbJournalImport::secondImportSkipsEverything()
{
    const tb::ImportBeallitas b = beallitas(u"bevetelek.ods"_s);
    const tb::ImportOlvasas elso = olvas(b);
    // Writes every row, so the second read finds each one in the journal.
    QCOMPARE(int(tb::ImportIras(engine(), db(), elso.sorok, {}).allapot),
             int(tb::ImportIrasAllapot::Rendben));
    const tb::ImportOlvasas masodik = olvas(b);
    QVERIFY(masodik.sorok.isEmpty());
    for (const tb::ImportSor &s : elso.sorok)
        QVERIFY(masodik.naplo.contains(u"A táblázat "_s + QString::number(s.sor) +
                                       u". sora kihagyva: már van ilyen tétel rögzítve!"_s));
    // Without skipping every row comes again.
    tb::ImportBeallitas nem = b;
    // With skipping off the duplicate check is not applied, and every row is kept again.
    nem.kihagyas = false;
    QCOMPARE(olvas(nem).sorok.size(), elso.sorok.size());
}

void TestDbJournalImport::duplicatesInsideSheetAllImported()
{
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    QList<tb::ImportSor> ketszer = o.sorok;
    // Writing does not check for duplicates, so both copies of the first row go in.
    ketszer << o.sorok.first();
    const tb::ImportIrasEredmeny e = tb::ImportIras(engine(), db(), ketszer, {});
    QCOMPARE(int(e.allapot), int(tb::ImportIrasAllapot::Rendben));
    QCOMPARE(darab(), ketszer.size());
}

void TestDbJournalImport::failingInsertLeavesNothing()
{
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    QList<tb::ImportSor> sorok = o.sorok;
    // A later row that the database refuses (a name beyond its column).
    sorok[5].b.ugyfelnev = u"x"_s.repeated(tb::UgyfelnevHossz + 1);
    const tb::ImportIrasEredmeny e = tb::ImportIras(engine(), db(), sorok, {});
    QCOMPARE(int(e.allapot), int(tb::ImportIrasAllapot::Hiba));
    QVERIFY(e.beirt.isEmpty());
    QCOMPARE(darab(), qint64(0));
    // The connection is usable again at once.
    QCOMPARE(int(tb::ImportIras(engine(), db(), o.sorok, {}).allapot), int(tb::ImportIrasAllapot::Rendben));
    QCOMPARE(darab(), o.sorok.size());
}

void TestDbJournalImport::refusals_data()
{
    QTest::addColumn<QString>("kulcs");
    QTest::addColumn<QString>("ertek");
    QTest::addColumn<int>("allapot");
    using A = tb::ImportIrasAllapot;
    // Strict mode set to 1 refuses the whole write.
    QTest::newRow("strict mode") << tb::beallitas::SzigoruUzemmod.nev.toString() << u"1"_s << int(A::Szigoru);
    // 45356 is 5 March 2024: the earliest row lies on the closed day.
    QTest::newRow("closed on the first day")
        << tb::beallitas::LezartIdoszak.nev.toString() << u"45356"_s << int(A::Lezart);
    QTest::newRow("closed the day before")
        << tb::beallitas::LezartIdoszak.nev.toString() << u"45355"_s << int(A::Rendben);
}

// Strict mode and the closed day are read when writing, after the rows were read: a closing
// another workstation committed in between is honoured.
void TestDbJournalImport::refusals()
{
    QFETCH(QString, kulcs);
    QFETCH(QString, ertek);
    QFETCH(int, allapot);
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    tb::test::beallitas(*m_env, db(), kulcs, ertek);
    const tb::ImportIrasEredmeny e = tb::ImportIras(engine(), db(), o.sorok, {});
    QCOMPARE(int(e.allapot), allapot);
    // Either every row is written or none is.
    QCOMPARE(darab(), allapot == int(tb::ImportIrasAllapot::Rendben) ? o.sorok.size() : qint64(0));
}

void TestDbJournalImport::finishing()
{
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    // Answers the confirmation question; the second message is the completion notice.
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(tb::ImportalasVeglegesitese(ctx(), o));
    const auto &shown = m_env->messages().shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, u"Biztos benne, hogy a táblázatban szereplő adatokat szeretné új tételként "
                               u"beemelni?\n(Figyelem: A művelet nem visszavonható!)"_s);
    QCOMPARE(shown.at(1).text, u"Az adatok beemelése befejeződött!"_s);
    QCOMPARE(darab(), o.sorok.size());
    // The administrator's vouchers carry no user name.
    QSqlQuery nevvel =
        tb::execBound(m_db, u"SELECT COUNT(*) FROM PENZMOZGASOK WHERE FELHASZNALONEV IS NOT NULL"_s, {});
    QVERIFY(nevvel.next());
    QCOMPARE(nevvel.value(0).toInt(), 0);
    // The master data took the names, and the editor's proposal the last date.
    QSqlQuery q =
        tb::execBound(m_db, u"SELECT COUNT(*) FROM UGYFEL WHERE MEGNEVEZES = ?"_s, {u"Kovács Kft."_s});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // 11 March is the date of row 18, the latest imported row.
    QCOMPARE(ctx().beallitasok().get(tb::beallitas::UtoljaraRogzitettDatum(1)), QDate(2024, 3, 11));
}

void TestDbJournalImport::finishingDeclined()
{
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    // Declining the question writes nothing.
    m_env->messages().answerNext(Answer::No);
    QVERIFY(!tb::ImportalasVeglegesitese(ctx(), o));
    QCOMPARE(darab(), qint64(0));
    // Nothing to import: refused before the question.
    m_env->messages().clear();
    // An empty read gets its one message and no question.
    QVERIFY(!tb::ImportalasVeglegesitese(ctx(), {}));
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().at(0).text, u"A táblázat egyetlen beemelhető sort sem tartalmaz!"_s);
    // A failing write shows its message and leaves nothing.
    tb::ImportOlvasas rossz = o;
    // The too-long name fails the write after the Yes answer, with nothing left behind.
    rossz.sorok[2].b.ugyfelnev = u"x"_s.repeated(tb::UgyfelnevHossz + 1);
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(!tb::ImportalasVeglegesitese(ctx(), rossz));
    QCOMPARE(m_env->messages().shown().last().text,
             u"Az adatok beemelése során hiba lépett fel, a művelet megszakítva!"_s);
    QCOMPARE(darab(), qint64(0));
}

// The finishing step checks the right to import the kind itself, whoever opened the import: a
// user denied it writes nothing and is not asked.
void TestDbJournalImport::finishingChecksTheRight()
{
    const tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    QVERIFY(!o.sorok.isEmpty());
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // Removes every rights row afterwards, even when a check fails.
    const auto vissza = qScopeGuard([&] { tb::execBound(r, u"DELETE FROM JOGOSULTSAGOK"_s, {}); });
    // Denies user 2, in company 1, the function code followed by the first row's type letter.
    tb::execBound(r, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (1, 2, ?)"_s,
                  {QString(tb::funkcio::HazipenztarFogadas.toString() + o.sorok.first().b.tipus)});
    ctx().allapot.bejelentkezes(2, u"kata"_s, ctx().allapot.AktualisTeljesNev());
    QVERIFY(!tb::ImportalasVeglegesitese(ctx(), o));
    // Only the refusal is shown: no question is asked.
    QCOMPARE(m_env->messages().texts(), QStringList{u"Nincs jogosultsága ehhez a funkcióhoz!"_s});
    QCOMPARE(darab(), qint64(0));
}

// The vouchers and the names they bring to the master data are written in one transaction: when
// the master data refuse the names, no voucher is written and no name stays either.
void TestDbJournalImport::masterDataFailureLeavesNoVoucher()
{
    tb::ImportOlvasas o = olvas(beallitas(u"bevetelek.xls"_s));
    QVERIFY(o.sorok.size() > 1);
    // A new partner, written before the titles; a new title, which fails.
    o.sorok[0].b.ugyfelnev = u"Visszagörgetett Bt."_s;
    o.sorok[1].b.tetelek[0].jogcim = u"Próba jogcím"_s;
    const auto ugyfelek = [&] {
        QSqlQuery q = tb::execBound(m_db, u"SELECT COUNT(*) FROM UGYFEL WHERE MEGNEVEZES = ?"_s,
                                    {u"Visszagörgetett Bt."_s});
        return q.next() ? q.value(0).toInt() : -1;
    };
    // The titles' table cannot be written while the import runs.
    tb::execBound(m_db, u"ALTER TABLE JOGCIM RENAME TO JOGCIM_FELRE"_s, {});
    // Renames the table back if a check fails before the restore below.
    auto vissza =
        qScopeGuard([&] { tb::execBound(m_db, u"ALTER TABLE JOGCIM_FELRE RENAME TO JOGCIM"_s, {}); });
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(!tb::ImportalasVeglegesitese(ctx(), o));
    QCOMPARE(m_env->messages().shown().last().text,
             u"Az adatok beemelése során hiba lépett fel, a művelet megszakítva!"_s);
    QCOMPARE(darab(), qint64(0));
    QCOMPARE(ugyfelek(), 0);

    // With the table back the same rows go in with their names.
    vissza.dismiss();
    tb::execBound(m_db, u"ALTER TABLE JOGCIM_FELRE RENAME TO JOGCIM"_s, {});
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(tb::ImportalasVeglegesitese(ctx(), o));
    QCOMPARE(darab(), o.sorok.size());
    QCOMPARE(ugyfelek(), 1);
    QSqlQuery q =
        tb::execBound(m_db, u"SELECT COUNT(*) FROM JOGCIM WHERE MEGNEVEZES = ?"_s, {u"Próba jogcím"_s});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestDbJournalImport::settingsStored()
{
    const auto f = tb::beallitas::ImportFajta::Bejovo;
    tb::ImportBeallitas b = tb::ImportBeallitasBetoltes(ctx(), f);
    // The defaults: rows 2 to 2, no date column, skipping on.
    QCOMPARE(b.induloSor, 2);
    QCOMPARE(b.zaroSor, 2);
    QCOMPARE(b.oszlopok.datum, -1);
    QVERIFY(b.kihagyas);
    b.fajl = u"/tmp/x.xls"_s;
    b.induloSor = 3;
    b.zaroSor = 250;
    // Columns are zero-based and stored as letters: 27 is AB, and 255 is IV (9 × 26 + 22 = 256
    // counted from one).
    b.oszlopok = {0, 1, 2, 27, -1, 255, -1};
    b.kihagyas = false;
    tb::ImportBeallitasMentes(ctx(), b);
    QCOMPARE(ctx().beallitasok().read(tb::beallitas::AdatimportOszlopBrutto(f)), u"AB"_s);
    QCOMPARE(ctx().beallitasok().read(tb::beallitas::AdatimportOszlopSzoveg(f)), u"IV"_s);
    // The skip flag is stored as the text 0.
    QCOMPARE(ctx().beallitasok().read(tb::beallitas::AdatimportAutomatikusKihagyas(f).szovegkent()), u"0"_s);
    const tb::ImportBeallitas vissza = tb::ImportBeallitasBetoltes(ctx(), f);
    QCOMPARE(vissza.fajl, b.fajl);
    QCOMPARE(vissza.zaroSor, 250);
    QCOMPARE(vissza.oszlopok.brutto, 27);
    QCOMPARE(vissza.oszlopok.jogcim, -1);
    QVERIFY(!vissza.kihagyas);
    // The other kind keeps its own.
    QCOMPARE(tb::ImportBeallitasBetoltes(ctx(), tb::beallitas::ImportFajta::Kimeno).zaroSor, 2);
}

void TestDbJournalImport::batchNumberingAsOneByOne_data()
{
    QTest::addColumn<QString>("kulon");
    // Income and expense starting numbers, separated by a space.
    QTest::addColumn<QString>("indulo"); // starting numbers of income and expense
    QTest::addColumn<QStringList>("taroltak");
    QTest::addColumn<QStringList>("ujak");
    QTest::addColumn<int>("allapot");
    using A = tb::MentesAllapot;
    // Each type numbered on its own; in kozos below, the two types share one sequence.
    const QStringList marcius{u"B 1 2024-03-01"_s, u"K 1 2024-03-02"_s, u"B 2 2024-03-03"_s,
                              u"B 3 2024-03-03"_s, u"K 2 2024-03-03"_s, u"B 4 2024-03-05"_s};
    const QStringList kozos{u"B 1 2024-03-01"_s, u"K 2 2024-03-02"_s, u"B 3 2024-03-03"_s,
                            u"B 4 2024-03-03"_s, u"K 5 2024-03-03"_s, u"B 6 2024-03-05"_s};
    // New vouchers that fall on and between the days of the stored ones.
    const QStringList kozeUjak{u"K 2024-03-01"_s, u"B 2024-03-01"_s, u"B 2024-03-03"_s,
                               u"B 2024-03-03"_s, u"K 2024-03-04"_s, u"B 2024-03-06"_s};
    QTest::newRow("after the journal")
        << u"1"_s << u"1 1"_s << marcius
        << QStringList{u"B 2024-03-05"_s, u"B 2024-03-09"_s, u"K 2024-03-09"_s} << int(A::Rendben);
    QTest::newRow("among stored, on their days")
        << u"1"_s << u"1 1"_s << marcius << kozeUjak << int(A::Rendben);
    QTest::newRow("common numbering") << u"0"_s << u"1 1"_s << kozos << kozeUjak << int(A::Rendben);
    QTest::newRow("numbers with gaps")
        << u"1"_s << u"1 1"_s << QStringList{u"B 2 2024-03-01"_s, u"B 5 2024-03-04"_s, u"B 9 2024-03-08"_s}
        << QStringList{u"B 2024-02-01"_s, u"B 2024-03-04"_s, u"B 2024-03-05"_s} << int(A::Rendben);
    QTest::newRow("years before, between and after")
        << u"1"_s << u"1 1"_s << QStringList{u"B 1 2023-05-01"_s, u"B 2 2023-06-01"_s, u"K 1 2024-02-01"_s}
        << QStringList{u"B 2023-05-01"_s, u"K 2023-12-30"_s, u"K 2024-01-05"_s,
                       u"B 2024-01-06"_s, u"K 2024-02-01"_s, u"B 2025-02-01"_s}
        << int(A::Rendben);
    QTest::newRow("empty journal, starting numbers")
        << u"1"_s << u"100 50"_s << QStringList{}
        << QStringList{u"K 2024-03-01"_s, u"B 2024-03-02"_s, u"K 2024-03-02"_s, u"B 2025-01-01"_s}
        << int(A::Rendben);
    QTest::newRow("first year after the stored ones")
        << u"1"_s << u"100 50"_s << QStringList{u"B 100 2024-06-01"_s}
        << QStringList{u"K 2024-03-01"_s, u"B 2024-03-02"_s} << int(A::Rendben);
    QTest::newRow("common starting number")
        << u"0"_s << u"7 1"_s << QStringList{} << QStringList{u"K 2024-03-01"_s, u"B 2024-03-01"_s}
        << int(A::Rendben);
    QTest::newRow("stored out of order")
        << u"1"_s << u"1 1"_s << QStringList{u"B 1 2024-03-05"_s, u"B 2 2024-03-01"_s}
        << QStringList{u"B 2024-03-03"_s, u"B 2024-03-06"_s} << int(A::Rendben);
    QTest::newRow("stored below the starting number")
        << u"1"_s << u"1 50"_s << QStringList{u"K 1 2024-03-10"_s} << QStringList{u"K 2024-03-01"_s}
        << int(A::Rendben);
    QTest::newRow("year's sequence full")
        << u"1"_s << u"1 1"_s << QStringList{u"B 99998 2024-03-01"_s, u"K 1 2024-03-01"_s}
        << QStringList{u"K 2024-03-02"_s, u"B 2024-03-02"_s, u"B 2024-03-03"_s} << int(A::TulSokSorszam);
    // A refusal after accepted rows: both ways must report the same first failure.
    QTest::newRow("date out of range after good rows")
        << u"1"_s << u"1 1"_s << marcius << QStringList{u"B 2024-03-04"_s, u"B 2100-01-01"_s}
        << int(A::DatumTartomanyKivul);
    // The engine's rows a statement: exactly one full statement, and two full ones with a part
    // full third.
    const int soronkent = engine().rowsPerInsert();
    for (const auto &[nev, darab] : {std::pair{"one full inserting statement", soronkent},
                                     std::pair{"several inserting statements", 2 * soronkent + 7}}) {
        QStringList sok;
        for (int n = 0; n < darab; ++n) // in date order, as the import hands them over
            sok << (n % 3 == 0 ? u"K "_s : u"B "_s) + QDate(2024, 3, 1 + 7 * n / darab).toString(Qt::ISODate);
        QTest::newRow(nev) << u"1"_s << u"1 1"_s << marcius << sok << int(A::Rendben);
    }
}

// Numbering many new vouchers at once gives what numbering them one by one gives: the numbers,
// the stored vouchers moved up with their change counters, and the first refusal.
void TestDbJournalImport::batchNumberingAsOneByOne()
{
    QFETCH(QString, kulon);
    QFETCH(QString, indulo);
    QFETCH(QStringList, taroltak);
    QFETCH(QStringList, ujak);
    QFETCH(int, allapot);
    namespace b = tb::beallitas;
    set(b::KulonSorszam, kulon);
    set(b::InduloSorszamBevetel, indulo.section(u' ', 0, 0));
    set(b::InduloSorszamKiadas, indulo.section(u' ', 1, 1));
    // Restores the starting numbers; init restores the separate-numbering setting.
    const auto vissza = qScopeGuard([&] {
        set(b::InduloSorszamBevetel, b::InduloSorszamBevetel.alapertek.toString());
        set(b::InduloSorszamKiadas, b::InduloSorszamKiadas.alapertek.toString());
    });
    QList<tb::test::TesztBizonylat> t;
    for (const QString &l : taroltak)
        t << tarolt(l);
    // The IDs of the stored vouchers, so that their log entries keep their IDs while new ones are
    // zeroed.
    const QList<qint64> taroltIdk = tb::test::beszuras(db(), t);
    QList<tb::Bizonylat> bemenet;
    for (const QString &l : ujak) {
        bemenet << uj(l);
        // Unique document numbers U-1, U-2 and so on identify each new voucher after it has been
        // given an ID.
        bemenet.last().tetelek[0].bizonylatszam = u"U-"_s + QString::number(bemenet.size());
    }

    struct Eredmeny
    {
        int allapot;
        QList<int> sorszamok;
        QList<tb::test::Sorszamozas> naplo;
        QStringList rosszIdk; // new vouchers whose ID names another row (by document number)
    };
    // Each way in its own transaction, rolled back afterwards; new rows compared without their IDs.
    const auto futtat = [&](bool egyenkent) {
        tb::Tranzakcio tx(engine(), db());
        tb::Penztarkonyv konyv(engine(), db());
        const tb::KonyvBeallitasok be = konyv.beallitasok();
        QList<tb::Bizonylat> sorok = bemenet;
        tb::MentesEredmeny e{tb::MentesAllapot::Rendben, {}};
        if (egyenkent) {
            for (tb::Bizonylat &bz : sorok)
                if (!(e = tb::UjBizonylatTranzakcioban(konyv, be, bz)).ok())
                    break;
        } else {
            e = tb::UjBizonylatokTranzakcioban(konyv, be, sorok);
        }
        // The numbering log is read inside the transaction, before it is rolled back.
        Eredmeny r{int(e.allapot), {}, tb::test::sorszamok(db()), {}};
        for (const tb::Bizonylat &bz : std::as_const(sorok)) {
            r.sorszamok << bz.sorszam;
            const QString &szam = bz.tetelek[0].bizonylatszam;
            // After a refusal the voucher is compared with itself instead of being loaded.
            const std::optional<tb::Bizonylat> tarolt = e.ok() ? tb::BizonylatBetoltes(db(), bz.id) : bz;
            if (!tarolt || tarolt->tetelek[0].bizonylatszam != szam)
                r.rosszIdk << szam + u" id "_s + QString::number(bz.id);
        }
        // New rows get different IDs in the two runs, so they are compared with ID 0.
        for (tb::test::Sorszamozas &s : r.naplo)
            if (!taroltIdk.contains(s.id))
                s.id = 0;
        return r;
    };
    const Eredmeny egyenkent = futtat(true);
    const Eredmeny egyszerre = futtat(false);
    // Both ways must end in the expected state; after a refusal nothing further is compared.
    QCOMPARE(egyszerre.allapot, allapot);
    QCOMPARE(egyenkent.allapot, allapot);
    if (allapot != int(tb::MentesAllapot::Rendben))
        return;
    QCOMPARE(egyszerre.rosszIdk, QStringList());
    QCOMPARE(egyenkent.rosszIdk, QStringList());
    QCOMPARE(egyszerre.sorszamok, egyenkent.sorszamok);
    QCOMPARE(egyszerre.naplo, egyenkent.naplo);
    // The log covers every stored and every new voucher.
    QCOMPARE(egyszerre.naplo.size(), taroltak.size() + ujak.size());
}

void TestDbJournalImport::duplicateCheckByMonth_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("szam");
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<int>("osszeg");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<bool>("van");
    const QDate nap(2024, 3, 5);
    QTest::newRow("the same") << u"Kovács Kft."_s << u"SZ-1"_s << QChar(u'B') << 1232 << nap << true;
    QTest::newRow("other partner") << u"Kovács Bt."_s << u"SZ-1"_s << QChar(u'B') << 1232 << nap << false;
    // The partner must match exactly: case and a trailing space both make it a different partner.
    QTest::newRow("partner in other case")
        << u"kovács kft."_s << u"SZ-1"_s << QChar(u'B') << 1232 << nap << false;
    QTest::newRow("partner with a space")
        << u"Kovács Kft. "_s << u"SZ-1"_s << QChar(u'B') << 1232 << nap << false;
    QTest::newRow("other number") << u"Kovács Kft."_s << u"SZ-2"_s << QChar(u'B') << 1232 << nap << false;
    QTest::newRow("other type") << u"Kovács Kft."_s << u"SZ-1"_s << QChar(u'K') << 1232 << nap << false;
    QTest::newRow("other amount") << u"Kovács Kft."_s << u"SZ-1"_s << QChar(u'B') << 1230 << nap << false;
    QTest::newRow("other day") << u"Kovács Kft."_s << u"SZ-1"_s << QChar(u'B') << 1232 << nap.addDays(1)
                               << false;
    // Another stored voucher of the same day, of another type and amount, is found as well.
    QTest::newRow("second voucher of the day")
        << u"Nagy Zrt."_s << u"SZ-3"_s << QChar(u'K') << 99 << nap << true;
    // The last day of one month and the first day of the next must both be found, so the check's
    // months meet without a gap.
    QTest::newRow("the month's last day")
        << u"Kis Bt."_s << u"SZ-4"_s << QChar(u'B') << 5 << QDate(2024, 3, 31) << true;
    QTest::newRow("the next month's first day")
        << u"Kis Bt."_s << u"SZ-5"_s << QChar(u'K') << 6 << QDate(2024, 4, 1) << true;
    QTest::newRow("the same in another month")
        << u"Kovács Kft."_s << u"SZ-1"_s << QChar(u'B') << 1232 << QDate(2024, 4, 5) << false;
}

// The month-by-month duplicate check answers as the single query does.
void TestDbJournalImport::duplicateCheckByMonth()
{
    QFETCH(QString, partner);
    QFETCH(QString, szam);
    QFETCH(QChar, tipus);
    QFETCH(int, osszeg);
    QFETCH(QDate, datum);
    QFETCH(bool, van);
    // A voucher of one item with its totals set, for storing and for searching.
    const auto bizonylat = [](const QString &p, const QString &sz, QChar t, int o, const QDate &d) {
        tb::Bizonylat b;
        b.tipus = t;
        b.datum = d;
        b.ugyfelnev = p;
        b.tetelek[0] = {sz, u"Áru"_s, {}, Money::fromForint(o)};
        b.osszesenBeallitas();
        return b;
    };
    const QDate nap(2024, 3, 5);
    // Stores five vouchers: two on 5 March, one on the 6th, and one on each side of the month's
    // end.
    for (const tb::Bizonylat &b : {bizonylat(u"Kovács Kft."_s, u"SZ-1"_s, u'B', 1232, nap),
                                   bizonylat(u"Nagy Zrt."_s, u"SZ-3"_s, u'K', 99, nap),
                                   bizonylat(u"Kovács Kft."_s, u"SZ-9"_s, u'B', 1232, nap.addDays(1)),
                                   bizonylat(u"Kis Bt."_s, u"SZ-4"_s, u'B', 5, QDate(2024, 3, 31)),
                                   bizonylat(u"Kis Bt."_s, u"SZ-5"_s, u'K', 6, QDate(2024, 4, 1))})
        tb::BizonylatBeszuras(db(), b);
    const tb::Bizonylat keresett = bizonylat(partner, szam, tipus, osszeg, datum);
    const tb::MarRogzitett havonta = tb::MarRogzitettHavonta(db());
    QCOMPARE(tb::MarVanIlyenTetel(db(), keresett), van);
    QCOMPARE(havonta(keresett), van);
    // The month is read once: a voucher stored afterwards is not seen by the same check.
    tb::BizonylatBeszuras(db(), keresett);
    QCOMPARE(havonta(keresett), van);
}

// Many vouchers written the import's way (streamed on the server) are stored exactly as the
// INSERT statements store them: every column, texts with the characters a stream has to escape,
// empty and missing texts, the largest amounts; the IDs rise in the order of the vouchers, and
// the yearly turnover follows.
void TestDbJournalImport::manyWrittenAsInserted()
{
    QList<tb::Bizonylat> bemenet;
    // Texts with tabs, line breaks, backslashes, quotes, a four-byte character and an empty text.
    const QStringList szovegek{
        u"tab\there"_s, u"two\nlines"_s, u"cr\rend"_s,         u"back\\slash"_s,
        u"\\N"_s,       u"\\."_s,        u"O'Brien \"Kft\""_s, u"Árvíztűrő tükörfúrógép 😀"_s,
        u""_s};
    for (qsizetype n = 0; n < szovegek.size(); ++n) {
        tb::Bizonylat b;
        b.tipus = n % 2 ? tb::Kiadas : tb::Bevetel;
        b.sorszam = int(n + 1);
        // Dates spread over 2023 to 2025, always on the 28th, which exists in every month.
        b.datum = QDate(2023 + int(n % 3), 1 + int(n), 28);
        // The empty text is replaced by a name that fills the column with a two-byte character.
        b.ugyfelnev = szovegek.at(n).isEmpty() ? u"ő"_s.repeated(tb::UgyfelnevHossz) : szovegek.at(n);
        // The document number is cut to its column; the amount is the largest one tested.
        b.tetelek[0] = {szovegek.at(n).left(tb::BizonylatszamHossz), u"Áru"_s, szovegek.at(n),
                        Money::fromForint(99999999999)};
        // Every third voucher has a negative second item (-1,2345), with no document number or
        // text.
        if (n % 3 == 0)
            b.tetelek[1] = {QString(), u"Fuvar\tdíj"_s.left(tb::JogcimHossz), QString(),
                            Money::fromRaw(-12345)};
        // Every fourth voucher has a third item with empty number and title and a text of full
        // length.
        if (n % 4 == 0)
            b.tetelek[2] = {u""_s, u""_s, u"x"_s.repeated(tb::SzovegHossz), Money::fromForint(5)};
        b.osszesenBeallitas();
        // Attachment counts of 999, 0 and 1, one voided voucher, and user names set only on odd
        // vouchers.
        b.melleklet = n == 1 ? 999 : int(n % 2);
        b.rontott = n == 2;
        b.felhasznalonev = n % 2 ? u"kovacs"_s : QString();
        b.buildNo = int(n);
        bemenet << b;
    }
    struct Eredmeny
    {
        QStringList sorok; // every column but the ID as stored, NULL told from empty
        QList<qint64> idk;
        QStringList forgalom;
        QString hiba;
    };
    const tb::TableDef &naplo = tb::schema::Penzmozgasok();
    // Each way runs in its own transaction, so both start from the same journal. An SqlError is
    // kept as text.
    const auto ir = [&](bool folyamban) {
        tb::Tranzakcio tx(engine(), db());
        QList<tb::Bizonylat> b = bemenet;
        Eredmeny e;
        try {
            if (folyamban)
                tb::BizonylatokTomegesBeszurasa(engine(), db(), b);
            else
                tb::BizonylatokBeszurasa(engine(), db(), b);
        } catch (const tb::SqlError &hiba) {
            e.hiba = hiba.text();
            return e;
        }
        for (const tb::Bizonylat &bz : std::as_const(b)) {
            e.idk << bz.id;
            QSqlQuery q = tb::execBound(m_db,
                                        u"SELECT "_s + naplo.columnList({}, true) + u" FROM "_s + naplo.name +
                                            u" WHERE ID = ?"_s,
                                        {bz.id});
            // A missing row leaves sorok short, which the size checks below catch.
            if (!q.next())
                return e;
            QStringList sor;
            for (int c = 0; c < q.record().count(); ++c)
                sor << (q.value(c).isNull() ? u"<NULL>"_s : u"'"_s + q.value(c).toString() + u"'"_s);
            e.sorok << sor.join(u' ');
        }
        // The yearly turnover is read inside the transaction, so each way's effect is seen.
        QSqlQuery q = tb::execBound(m_db, u"SELECT EV, FORGALOM FROM EVES_FORGALOM ORDER BY EV"_s);
        while (q.next())
            e.forgalom << q.value(0).toString() + u' ' + q.value(1).toString();
        return e;
    };
    const Eredmeny beszurva = ir(false);
    const Eredmeny folyamban = ir(true);
    QCOMPARE(beszurva.hiba, QString());
    QCOMPARE(folyamban.hiba, QString());
    QCOMPARE(beszurva.sorok.size(), bemenet.size());
    QCOMPARE(folyamban.sorok.size(), bemenet.size());
    for (qsizetype n = 0; n < bemenet.size(); ++n)
        QCOMPARE(folyamban.sorok.at(n), beszurva.sorok.at(n));
    QList<qint64> rendezett = folyamban.idk;
    std::sort(rendezett.begin(), rendezett.end());
    // The streamed IDs must rise in the order of the input vouchers.
    QCOMPARE(folyamban.idk, rendezett);
    QCOMPARE(folyamban.forgalom, beszurva.forgalom);
    // Both transactions were rolled back, so the journal is empty again.
    QCOMPARE(darab(), qint64(0));
}

QTEST_MAIN(TestDbJournalImport)
#include "tst_db_journal_import.moc"
