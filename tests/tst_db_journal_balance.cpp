// The cash balance up to and before a date on the engine named by TALLERBOX_TEST_ENGINE. It is
// read from the yearly turnover that the database keeps beside the journal, so it must equal a
// plain sum over the vouchers at every date: across year ends and in either half of a year, with
// voided vouchers, after every kind of write, after the keeping is set up on a database that
// lacked it and after a restore from a backup.

#include "adatbazis.h"
#include "adatimport.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "mentesfajl.h"
#include "penztarkonyv.h"
#include "penztarzaras.h"
#include "scriptedmessages.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::test::TesztBizonylat;

namespace {

const QString CompanyDb = u"kv_tallerbox_Egyenleg"_s;

QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Over five years, numbered apart: a year without vouchers (2026), voided vouchers, vouchers on
// the first and the last day of a year and on both sides of the middle of the leap year 2024
// (1 July is nearer the year's start, 2 July its end).
const QList<TesztBizonylat> Naplo{
    {u'B', 1, d(2022, 3, 10), 1000},                  // 0
    {u'K', 1, d(2022, 12, 31), 300},                  // 1
    tb::test::rontva({u'B', 1, d(2023, 1, 1), 500}),  // 2
    {u'B', 2, d(2023, 1, 1), 200},                    // 3
    {u'K', 1, d(2024, 7, 1), 100},                    // 4
    {u'B', 1, d(2024, 7, 2), 50},                     // 5
    {u'B', 2, d(2024, 12, 31), 400},                  // 6
    tb::test::rontva({u'K', 1, d(2025, 6, 30), 250}), // 7
    {u'B', 1, d(2025, 11, 20), 700},                  // 8
};

// The days a balance is compared on: around each year's ends and middle, and the whole journal.
QList<QDate> Napok()
{
    QList<QDate> napok;
    for (int ev = 2021; ev <= 2027; ++ev)
        for (const QDate &nap : {d(ev, 1, 1), d(ev, 1, 2), d(ev, 3, 10), d(ev, 6, 30), d(ev, 7, 1),
                                 d(ev, 7, 2), d(ev, 11, 20), d(ev, 12, 30), d(ev, 12, 31)})
            napok << nap;
    napok << QDate();
    return napok;
}

enum class Iras
{
    UjBizonylat,
    OsszegModositas,
    DatumEvhataronAt,
    Rontas,
    Torles,
    RontottTorlese,
    NaponBeluliAtrendezes,
    Ujrasorszamozas,
    Import,
    Zaras,
    MasProgramVisszaallitja, // a standard tool clears a voucher's voided mark
    MasProgramTorol,         // a standard tool deletes a whole year's vouchers
    TobbSorEgyUtasitasban,   // vouchers of several years, one voided, inserted by one statement
    TobbSorFolyamban,        // the same written the way the import writes many (streamed on the server)
    TobbUtasitasban,         // one more than the engine's rows a statement: a second statement
    MasProgramEvetValt,      // a standard tool moves vouchers of two years into a third at once
};

// How the kept turnover went missing or out of date before the company check.
enum class Hiany
{
    KorabbiBuild,     // a database of an earlier build: neither the table nor its triggers
    NaploUjrakeszult, // the journal table made anew (an upgrade's rebuild): its triggers lost
    SorTrigger,       // the server's row trigger of earlier builds
};

} // namespace

Q_DECLARE_METATYPE(Iras)
Q_DECLARE_METATYPE(Hiany)

class TestDbJournalBalance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void balanceAtDates_data();
    void balanceAtDates();
    void keptUnderEveryWrite_data();
    void keptUnderEveryWrite();
    void setUpWhereMissing_data();
    void setUpWhereMissing();
    void restoreRefillsIt();

private:
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    tb::Engine &engine() { return m_env->context().adatModul().engine(); }
    tb::Penztarkonyv konyv() { return tb::Penztarkonyv(engine(), db()); }
    QList<qint64> fill(const QList<TesztBizonylat> &naplo);
    // The plain sum of the vouchers up to the end of `ig` (a null date: all), voided ones left out.
    Money plainSum(const QDate &ig);
    // Each day's balance as the cash book gives it and as a plain sum gives it, where they differ.
    QStringList differences();
    // The plain sums on every compared day.
    QList<Money> plainSums();
    // The company tables checked and upgraded as on entry; false with the warnings shown.
    bool companyCheck();
    void write(Iras iras, const QList<qint64> &ids);

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalBalance::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
}

void TestDbJournalBalance::init()
{
    tb::test::uresNaplo(db());
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(),
                          {b::KulonSorszam, b::LezartIdoszak, b::NyitoEgyenleg, b::SzigoruUzemmod});
}

void TestDbJournalBalance::cleanupTestCase()
{
    m_env.reset();
}

QList<qint64> TestDbJournalBalance::fill(const QList<TesztBizonylat> &naplo)
{
    try {
        return tb::test::beszuras(db(), naplo);
    } catch (const tb::SqlError &e) {
        qWarning("%s", qPrintable(e.text()));
        return {};
    }
}

Money TestDbJournalBalance::plainSum(const QDate &ig)
{
    QSqlDatabase c = db();
    QString sql = u"SELECT BEVETEL, KIADAS FROM PENZMOZGASOK WHERE RONTOTT IS NULL"_s;
    QVariantList values;
    if (ig.isValid()) {
        sql += u" AND DATUM <= ?"_s;
        values << ig;
    }
    QSqlQuery q = tb::execBound(c, sql, values);
    Money osszeg;
    while (q.next())
        osszeg += Money::fromRaw(q.value(0).toLongLong()) - Money::fromRaw(q.value(1).toLongLong());
    return osszeg;
}

QStringList TestDbJournalBalance::differences()
{
    const tb::Penztarkonyv k = konyv();
    const Money nyito = k.nyitoEgyenleg();
    QStringList elteresek;
    for (const QDate &nap : Napok()) {
        const Money ig = k.EgyenlegDatumig(nap);
        const Money elott = k.EgyenlegDatumElott(nap);
        const Money sima = nyito + plainSum(nap);
        const Money simaElott = nap.isValid() ? nyito + plainSum(nap.addDays(-1)) : nyito;
        const QString n = nap.isValid() ? nap.toString(Qt::ISODate) : u"whole journal"_s;
        if (ig != sima)
            elteresek << n + u" up to: "_s + ig.toPlainString() + u" instead of "_s + sima.toPlainString();
        if (elott != simaElott)
            elteresek << n + u" before: "_s + elott.toPlainString() + u" instead of "_s +
                             simaElott.toPlainString();
    }
    return elteresek;
}

QList<Money> TestDbJournalBalance::plainSums()
{
    QList<Money> osszegek;
    for (const QDate &nap : Napok())
        osszegek << plainSum(nap);
    return osszegek;
}

bool TestDbJournalBalance::companyCheck()
{
    tb::test::RecordingStatus status;
    tb::AdatbazisKarbantartas k(m_env->context(), status);
    QSqlDatabase c = db();
    const bool ok = k.CegesAdatbazisEllenorzes(c, true);
    if (!ok)
        qWarning("%s", qPrintable(k.hibak().join(u' ')));
    return ok;
}

void TestDbJournalBalance::balanceAtDates_data()
{
    QTest::addColumn<QDate>("nap");
    QTest::addColumn<QString>("expectedUpTo");
    QTest::addColumn<QString>("expectedBefore");

    // Opening balance 10 000,50.
    QTest::newRow("before the first voucher") << d(2021, 12, 31) << u"10000.5000"_s << u"10000.5000"_s;
    QTest::newRow("the first voucher's day") << d(2022, 3, 10) << u"11000.5000"_s << u"10000.5000"_s;
    QTest::newRow("a year's last day") << d(2022, 12, 31) << u"10700.5000"_s << u"11000.5000"_s;
    QTest::newRow("a year's first day, a voided voucher on it")
        << d(2023, 1, 1) << u"10900.5000"_s << u"10700.5000"_s;
    QTest::newRow("a day in the first half of a year") << d(2023, 5, 1) << u"10900.5000"_s << u"10900.5000"_s;
    QTest::newRow("leap year, last day summed from the start")
        << d(2024, 7, 1) << u"10800.5000"_s << u"10900.5000"_s;
    QTest::newRow("leap year, first day summed back from the end")
        << d(2024, 7, 2) << u"10850.5000"_s << u"10800.5000"_s;
    QTest::newRow("the last day of a year with vouchers on it")
        << d(2024, 12, 31) << u"11250.5000"_s << u"10850.5000"_s;
    QTest::newRow("a voided voucher's day") << d(2025, 6, 30) << u"11250.5000"_s << u"11250.5000"_s;
    QTest::newRow("the last voucher's day") << d(2025, 11, 20) << u"11950.5000"_s << u"11250.5000"_s;
    QTest::newRow("a year without vouchers") << d(2026, 8, 1) << u"11950.5000"_s << u"11950.5000"_s;
    QTest::newRow("no date: the whole journal, and the opening balance alone")
        << QDate() << u"11950.5000"_s << u"10000.5000"_s;
}

void TestDbJournalBalance::balanceAtDates()
{
    QFETCH(QDate, nap);
    tb::test::beallitas(*m_env, db(), tb::beallitas::NyitoEgyenleg.nev.toString(), u"10000,5"_s);
    QCOMPARE(konyv().EgyenlegDatumig(nap).toPlainString(), u"10000.5000"_s); // empty journal
    fill(Naplo);
    QTEST(konyv().EgyenlegDatumig(nap).toPlainString(), "expectedUpTo");
    QTEST(konyv().EgyenlegDatumElott(nap).toPlainString(), "expectedBefore");
}

void TestDbJournalBalance::write(Iras iras, const QList<qint64> &ids)
{
    using tb::MentesAllapot;
    tb::Engine &e = engine();
    const auto betoltes = [&](int i) {
        return *tb::BizonylatBetoltes(db(), ids[i]);
    };
    const auto mentes = [&](tb::Bizonylat b) {
        QCOMPARE(tb::BizonylatMentes(e, db(), b).allapot, MentesAllapot::Rendben);
    };
    const auto uj = [](QChar tipus, const QDate &datum, qint64 forint) {
        tb::Bizonylat b;
        b.tipus = tipus;
        b.datum = datum;
        b.ugyfelnev = u"Új Partner Bt."_s;
        b.tetelek[0] = {u"SZ-1"_s, u"Posta"_s, QString(), Money::fromForint(forint)};
        b.osszesenBeallitas();
        return b;
    };
    switch (iras) {
    case Iras::UjBizonylat:
        mentes(uj(tb::Kiadas, d(2024, 3, 1), 120));
        break;
    case Iras::OsszegModositas: {
        tb::Bizonylat b = betoltes(6);
        b.tetelek[0].osszeg = Money::fromForint(450);
        b.osszesenBeallitas();
        mentes(b);
        break;
    }
    case Iras::DatumEvhataronAt: {
        tb::Bizonylat b = betoltes(1);
        b.datum = d(2023, 1, 2);
        mentes(b);
        break;
    }
    case Iras::Rontas:
        QCOMPARE(tb::BizonylatRontas(e, db(), ids[4]).allapot, MentesAllapot::Rendben);
        break;
    case Iras::Torles:
        QCOMPARE(tb::BizonylatTorles(e, db(), ids[0]).allapot, MentesAllapot::Rendben);
        break;
    case Iras::RontottTorlese:
        QCOMPARE(tb::BizonylatTorles(e, db(), ids[2]).allapot, MentesAllapot::Rendben);
        break;
    case Iras::NaponBeluliAtrendezes:
        QCOMPARE(tb::NaponBeluliAtrendezes(e, db(), ids[3], 0, tb::Irany::Fel).allapot,
                 tb::AtrendezesEredmeny::Rendben);
        break;
    case Iras::Ujrasorszamozas: {
        tb::Tranzakcio t(e, db());
        tb::Penztarkonyv k = konyv();
        QVERIFY(k.Ujrasorszamozas(true));
        QVERIFY(t.commit());
        break;
    }
    case Iras::Import: {
        const QList<tb::ImportSor> sorok{{2, uj(tb::Bevetel, d(2023, 5, 5), 300)},
                                         {3, uj(tb::Kiadas, d(2027, 1, 10), 80)}};
        QCOMPARE(tb::ImportIras(e, db(), sorok, u"kovacs"_s).allapot, tb::ImportIrasAllapot::Rendben);
        break;
    }
    case Iras::Zaras:
        QVERIFY(tb::PenztarZaras(e, db(), d(2024, 7, 1), d(2026, 12, 13)).ok());
        break;
    case Iras::MasProgramVisszaallitja: {
        QSqlDatabase c = db();
        tb::execBound(c, u"UPDATE PENZMOZGASOK SET RONTOTT = NULL WHERE ID = ?"_s, {ids[7]});
        break;
    }
    case Iras::MasProgramTorol: {
        QSqlDatabase c = db();
        tb::execBound(c, u"DELETE FROM PENZMOZGASOK WHERE DATUM >= ? AND DATUM < ?"_s,
                      {d(2024, 1, 1), d(2025, 1, 1)});
        break;
    }
    case Iras::TobbSorEgyUtasitasban:
    case Iras::TobbSorFolyamban: {
        QList<tb::Bizonylat> b{uj(tb::Bevetel, d(2022, 5, 1), 40), uj(tb::Kiadas, d(2024, 2, 2), 15),
                               uj(tb::Bevetel, d(2024, 8, 8), 5), uj(tb::Bevetel, d(2026, 1, 1), 70)};
        b[2].rontott = true;
        if (iras == Iras::TobbSorFolyamban)
            tb::BizonylatokTomegesBeszurasa(e, db(), b);
        else
            tb::BizonylatokBeszurasa(e, db(), b);
        break;
    }
    case Iras::TobbUtasitasban: {
        // Years and voided vouchers mixed on both sides of the statements' boundary.
        QList<tb::Bizonylat> b;
        for (int n = 0; n <= e.rowsPerInsert(); ++n) {
            b << uj(n % 2 == 0 ? tb::Bevetel : tb::Kiadas, d(2022 + n % 5, 1 + n % 12, 1 + n % 28), 10 + n);
            b.last().rontott = n % 7 == 3;
        }
        tb::BizonylatokBeszurasa(e, db(), b);
        break;
    }
    case Iras::MasProgramEvetValt: {
        QSqlDatabase c = db();
        tb::execBound(c, u"UPDATE PENZMOZGASOK SET DATUM = ? WHERE ID IN (?, ?, ?)"_s,
                      {d(2026, 2, 1), ids[1], ids[2], ids[5]});
        break;
    }
    }
}

void TestDbJournalBalance::keptUnderEveryWrite_data()
{
    QTest::addColumn<Iras>("iras");
    QTest::addColumn<bool>("balancesChange");

    QTest::newRow("a new voucher saved") << Iras::UjBizonylat << true;
    QTest::newRow("a voucher's amount changed") << Iras::OsszegModositas << true;
    QTest::newRow("a voucher moved across a year's end") << Iras::DatumEvhataronAt << true;
    QTest::newRow("a voucher voided") << Iras::Rontas << true;
    QTest::newRow("a voucher deleted") << Iras::Torles << true;
    QTest::newRow("a voided voucher deleted") << Iras::RontottTorlese << false;
    QTest::newRow("vouchers of a day reordered") << Iras::NaponBeluliAtrendezes << false;
    QTest::newRow("the journal renumbered") << Iras::Ujrasorszamozas << false;
    QTest::newRow("rows imported") << Iras::Import << true;
    QTest::newRow("the cash book closed") << Iras::Zaras << false;
    QTest::newRow("another program clears a voided mark") << Iras::MasProgramVisszaallitja << true;
    QTest::newRow("another program deletes a year") << Iras::MasProgramTorol << true;
    QTest::newRow("several rows inserted by one statement") << Iras::TobbSorEgyUtasitasban << true;
    QTest::newRow("several rows written as the import writes them") << Iras::TobbSorFolyamban << true;
    QTest::newRow("rows inserted by two statements") << Iras::TobbUtasitasban << true;
    QTest::newRow("another program moves vouchers between years") << Iras::MasProgramEvetValt << true;
}

void TestDbJournalBalance::keptUnderEveryWrite()
{
    QFETCH(Iras, iras);
    QFETCH(bool, balancesChange);
    tb::test::beallitas(*m_env, db(), tb::beallitas::NyitoEgyenleg.nev.toString(), u"10000"_s);
    QList<TesztBizonylat> naplo = Naplo;
    naplo[8].sorszam = 5; // off: the renumbering has one to put right
    const QList<qint64> ids = fill(naplo);
    QCOMPARE(differences(), QStringList());
    const QList<Money> elotte = plainSums();
    const QList<tb::test::Sorszamozas> szamokElotte = tb::test::sorszamok(db());

    write(iras, ids);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(plainSums() != elotte, balancesChange);
    if (iras == Iras::NaponBeluliAtrendezes || iras == Iras::Ujrasorszamozas)
        QVERIFY(tb::test::sorszamok(db()) != szamokElotte);
    QCOMPARE(differences(), QStringList());
}

void TestDbJournalBalance::setUpWhereMissing_data()
{
    QTest::addColumn<Hiany>("hiany");
    QTest::newRow("earlier build") << Hiany::KorabbiBuild;
    QTest::newRow("journal table made anew") << Hiany::NaploUjrakeszult;
    QTest::newRow("row trigger of earlier builds") << Hiany::SorTrigger;
}

void TestDbJournalBalance::setUpWhereMissing()
{
    QFETCH(Hiany, hiany);
    if (hiany == Hiany::SorTrigger && m_env->engineKind() != tb::EngineKind::PostgreSQL)
        QSKIP("only the server kept the turnover by a row trigger");
    fill(Naplo);
    QSqlDatabase c = db();
    {
        tb::Tranzakcio t(engine(), c);
        const tb::TableDef &naplo = tb::schema::Penzmozgasok();
        if (hiany == Hiany::SorTrigger) {
            // What earlier builds made: one row trigger for every kind of change.
            tb::execBound(c, u"DROP TRIGGER TR_EVES_FORGALOM_BESZURAS ON PENZMOZGASOK"_s);
            tb::execBound(c, u"DROP TRIGGER TR_EVES_FORGALOM_TORLES ON PENZMOZGASOK"_s);
            tb::execBound(c, u"DROP TRIGGER TR_EVES_FORGALOM_MODOSITAS ON PENZMOZGASOK"_s);
            tb::execBound(
                c,
                u"CREATE FUNCTION EVES_FORGALOM_KOVETES() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
                u"BEGIN\n"
                u"  IF TG_OP <> 'INSERT' THEN\n    IF OLD.RONTOTT IS NULL THEN\n"
                u"      INSERT INTO EVES_FORGALOM (EV, FORGALOM) VALUES (CAST(EXTRACT(YEAR FROM OLD.DATUM) "
                u"AS integer), OLD.KIADAS - OLD.BEVETEL) ON CONFLICT (EV) DO UPDATE SET FORGALOM = "
                u"EVES_FORGALOM.FORGALOM + excluded.FORGALOM;\n    END IF;\n  END IF;\n"
                u"  IF TG_OP <> 'DELETE' THEN\n    IF NEW.RONTOTT IS NULL THEN\n"
                u"      INSERT INTO EVES_FORGALOM (EV, FORGALOM) VALUES (CAST(EXTRACT(YEAR FROM NEW.DATUM) "
                u"AS integer), NEW.BEVETEL - NEW.KIADAS) ON CONFLICT (EV) DO UPDATE SET FORGALOM = "
                u"EVES_FORGALOM.FORGALOM + excluded.FORGALOM;\n    END IF;\n  END IF;\n"
                u"  RETURN NULL;\nEND\n$f$"_s);
            tb::execBound(c, u"CREATE TRIGGER TR_EVES_FORGALOM AFTER INSERT OR DELETE OR UPDATE OF BEVETEL, "
                             u"KIADAS, DATUM, RONTOTT ON PENZMOZGASOK FOR EACH ROW EXECUTE FUNCTION "
                             u"EVES_FORGALOM_KOVETES()"_s);
        } else {
            tb::execBound(c, u"DROP TABLE "_s + naplo.name);
            if (hiany == Hiany::KorabbiBuild)
                tb::execBound(c, u"DROP TABLE "_s + tb::schema::EvesForgalom().name);
            for (const QString &sql : engine().createTable(naplo))
                tb::execBound(c, sql);
        }
        QVERIFY(t.commit());
    }
    QVERIFY(!engine().yearlyTurnoverKept(c));
    QList<TesztBizonylat> masik = Naplo;
    masik[0].osszeg = 3000;
    masik.removeAt(8);
    fill(masik);

    for (int i = 0; i < 2; ++i) { // repeatable
        QVERIFY(companyCheck());
        QVERIFY(engine().yearlyTurnoverKept(c));
        QCOMPARE(differences(), QStringList());
    }
    // Kept once, not twice, by what the check left behind.
    fill({{u'K', 2, d(2025, 12, 1), 150}});
    QCOMPARE(differences(), QStringList());
}

void TestDbJournalBalance::restoreRefillsIt()
{
    const QList<qint64> ids = fill(Naplo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fajl = dir.filePath(u"ceg.grm"_s);
    const int build = m_env->context().allapot.buildSzam();
    QSqlDatabase c = db();
    QString hiba;
    QCOMPARE(tb::MentesFajlIras(engine(), c, tb::MentesFajta::Ceg, fajl, build, nullptr, &hiba),
             tb::MentesIras::Rendben);
    QCOMPARE(tb::MentesFajlEllenorzes(fajl, tb::MentesFajta::Ceg, build), tb::MentesFajlAllapot::Rendben);
    const QList<Money> mentett = plainSums();

    QCOMPARE(tb::BizonylatTorles(engine(), db(), ids[0]).allapot, tb::MentesAllapot::Rendben);
    fill({{u'B', 3, d(2024, 12, 31), 9000}});
    QVERIFY(plainSums() != mentett);

    QVERIFY2(tb::MentesFajlBetoltes(engine(), c, tb::MentesFajta::Ceg, fajl, &hiba), qPrintable(hiba));
    QCOMPARE(plainSums(), mentett);
    QVERIFY(engine().yearlyTurnoverKept(c));
    QCOMPARE(differences(), QStringList());
    // Kept after the restore as before it.
    QCOMPARE(tb::BizonylatRontas(engine(), db(), ids[6]).allapot, tb::MentesAllapot::Rendben);
    QCOMPARE(differences(), QStringList());
}

QTEST_GUILESS_MAIN(TestDbJournalBalance)
#include "tst_db_journal_balance.moc"
