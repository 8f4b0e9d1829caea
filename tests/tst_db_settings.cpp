// The settings front end on an open company database: company settings read typed with their
// catalogue defaults, typed writes stored as their canonical text, one row per key, the batch
// read, the warning of a failed write, and per-user keys kept out of the company table.
// Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "beallitastar.h"
#include "ceges.h"
#include "dbhelpers.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QTest>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::test::ScriptedMessageService;
using tb::test::TestEnv;
namespace b = tb::beallitas;

namespace {

// Database name passed to cegesAdatbazis by every test in this file.
const QString CompanyDb = u"kv_tallerbox_Beallitas"_s;

// Counts rows of BEALLITASOK by the CIM column. Equal counts before and after prove that writes
// replace rows and that reads add none.
qint64 settingRows(QSqlDatabase db)
{
    return tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s);
}

// Raw stored text of a company key, bypassing the typed front end. The third argument is a text
// that no test writes, so a missing row cannot pass for an expected value.
QString stored(QSqlDatabase db, const b::CegKulcs &k)
{
    return tb::BeallitasOlvasas(db, k.nev.toString(), u"<nincs>"_s);
}

// Plants a value by hand, as a user or an older program might. Deleting first keeps exactly one
// row per key, whatever the table held before.
void store(QSqlDatabase db, const b::CegKulcs &k, const QVariant &ertek)
{
    tb::execBound(db, u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {k.nev.toString()});
    // The value goes in as a QVariant, so a null QString reaches the table as NULL and not as an
    // empty text.
    tb::execBound(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?)"_s, {k.nev.toString(), ertek});
}

} // namespace

// Runs the company-settings front end against a live company database. Each slot builds its own
// TestEnv and database, so the slots do not depend on their order.
class TestDbSettings : public QObject
{
    Q_OBJECT

private slots:
    void neverWrittenReadsTheDefault();
    void typedWrites();
    void storedTexts_data();
    void storedTexts();
    void batchReadAgreesWithSingleReads();
    void failedWriteWarns();
    void userKeysStayOutOfTheCompanyTable();
};

// Removes six keys so that every read below must come from the catalogue default and not from the
// table. It also checks that reading leaves the row count alone and shows no message.
void TestDbSettings::neverWrittenReadsTheDefault()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    // Deleting the rows, rather than storing an empty text, leaves each key with no row at all,
    // which is the case this test is about.
    for (const b::CegKulcs &k :
         std::initializer_list<b::CegKulcs>{b::KulonSorszam, b::LezartIdoszak, b::NyitoEgyenleg,
                                            b::InduloSorszamBevetel, b::KeszitoNyomtatasa, b::CegOrszag})
        tb::execBound(db, u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {k.nev.toString()});
    // Baseline for the check below that reads insert no rows.
    const qint64 rows = settingRows(db);

    // The context front end and a CegBeallitasok built straight on the connection must agree on
    // defaults. So both are asked for the same keys.
    const tb::Beallitasok beall = env.context().beallitasok();
    QCOMPARE(beall.get(b::KulonSorszam), true);
    QCOMPARE(beall.get(b::KeszitoNyomtatasa), false);
    QCOMPARE(beall.get(b::LezartIdoszak), QDate());
    QCOMPARE(beall.get(b::NyitoEgyenleg), Money());
    QCOMPARE(beall.get(b::InduloSorszamBevetel), 1);
    // read returns the text form, so the country default is compared as a string.
    QCOMPARE(beall.read(b::CegOrszag), u"Magyarország"_s);
    const tb::CegBeallitasok ceg(db);
    QCOMPARE(ceg.get(b::KulonSorszam), true);
    QCOMPARE(ceg.get(b::InduloSorszamBevetel), 1);
    // Reading created nothing.
    QCOMPARE(settingRows(db), rows);
    QVERIFY(env.messages().shown().isEmpty());
}

// Each typed set or write must return true and store a canonical text. The date 2023-12-31 is kept
// as "45291", and Money 1500.5 is kept as "1500.5". The values must read back typed through a
// separate CegBeallitasok.
void TestDbSettings::typedWrites()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    tb::Beallitasok beall = env.context().beallitasok();
    const QDate lezart(2023, 12, 31);

    QVERIFY(beall.set(b::KeszitoNyomtatasa, true));
    QVERIFY(beall.set(b::KulonSorszam, false));
    QVERIFY(beall.set(b::InduloSorszamKiadas, 40));
    // Money::parse yields something that must be dereferenced; this literal is expected to parse.
    QVERIFY(beall.set(b::NyitoEgyenleg, *Money::parse(u"1500.5")));
    QVERIFY(beall.set(b::MaxNapiZaro, Money::fromForint(200000)));
    QVERIFY(beall.set(b::LezartIdoszak, lezart));
    QVERIFY(beall.write(b::CegVaros, u"Győr"_s));
    const qint64 rows = settingRows(db);

    QCOMPARE(stored(db, b::KeszitoNyomtatasa), u"1"_s);
    QCOMPARE(stored(db, b::KulonSorszam), u"0"_s);
    QCOMPARE(stored(db, b::InduloSorszamKiadas), u"40"_s);
    QCOMPARE(stored(db, b::NyitoEgyenleg), u"1500.5"_s);
    QCOMPARE(stored(db, b::MaxNapiZaro), u"200000"_s);
    // Dates are stored as a day count, not as ISO text. The storedTexts rows show the same scale,
    // where "1" reads as 1899-12-31.
    QCOMPARE(stored(db, b::LezartIdoszak), u"45291"_s);
    QCOMPARE(stored(db, b::CegVaros), u"Győr"_s);

    const tb::CegBeallitasok ceg(db);
    QCOMPARE(ceg.get(b::KeszitoNyomtatasa), true);
    QCOMPARE(ceg.get(b::KulonSorszam), false);
    QCOMPARE(ceg.get(b::InduloSorszamKiadas), 40);
    QCOMPARE(ceg.get(b::NyitoEgyenleg), *Money::parse(u"1500.5"));
    QCOMPARE(ceg.get(b::LezartIdoszak), lezart);

    // Written again: still one row per key.
    QVERIFY(beall.set(b::KeszitoNyomtatasa, false));
    QVERIFY(beall.set(b::LezartIdoszak, QDate()));
    // Overwriting two keys leaves the count unchanged, so set replaces the row and does not add
    // one.
    QCOMPARE(settingRows(db), rows);
    QCOMPARE(stored(db, b::KeszitoNyomtatasa), u"0"_s);
    QCOMPARE(stored(db, b::LezartIdoszak), u"0"_s);
    QCOMPARE(beall.get(b::LezartIdoszak), QDate());
    QVERIFY(env.messages().shown().isEmpty());
}

// Texts stored by hand or by older programs.
void TestDbSettings::storedTexts_data()
{
    QTest::addColumn<QVariant>("ertek"); // a null QString: NULL in the table
    QTest::addColumn<bool>("kulon");     // "Bevétel és kiadás külön sorszámon", default "1"
    QTest::addColumn<int>("indulo");     // "Induló sorszám kiadás", default "1"
    QTest::addColumn<QString>("nyito");  // "Házipénztár nyitó egyenleg", default "0"
    QTest::addColumn<QDate>("lezart");   // "Lezart idoszak", default "0"

    // "1" parses for every type: true, 1, one unit of money and the first day of the day count.
    QTest::newRow("one") << QVariant(u"1"_s) << true << 1 << u"1.0000"_s << QDate(1899, 12, 31);
    QTest::newRow("number") << QVariant(u" 45291 "_s) << false << 45291 << u"45291.0000"_s
                            << QDate(2023, 12, 31);
    // The money reader accepts a space as thousands separator and a comma as decimal point. The
    // integer and date readers reject this text and fall back to their defaults.
    QTest::newRow("amount") << QVariant(u"1 000,50"_s) << false << 1 << u"1000.5000"_s << QDate();
    // Unparseable text gives false for the flag, even though that key's default is "1". The
    // default is used only when no row exists.
    QTest::newRow("words") << QVariant(u"igen"_s) << false << 1 << u"0.0000"_s << QDate();
    QTest::newRow("negative") << QVariant(u"-3"_s) << false << -3 << u"-3.0000"_s << QDate();
    QTest::newRow("empty") << QVariant(u""_s) << false << 1 << u"0.0000"_s << QDate();
    // A null QString in a QVariant of type QString stores NULL; it reads like the empty text in
    // the row above.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << false << 1 << u"0.0000"_s << QDate();
}

// Plants one text under four keys of different types, then checks how each typed get interprets
// it.
void TestDbSettings::storedTexts()
{
    QFETCH(QVariant, ertek);
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    for (const b::CegKulcs &k : std::initializer_list<b::CegKulcs>{b::KulonSorszam, b::InduloSorszamKiadas,
                                                                   b::NyitoEgyenleg, b::LezartIdoszak})
        store(db, k, ertek);

    const tb::Beallitasok beall = env.context().beallitasok();
    QTEST(beall.get(b::KulonSorszam), "kulon");
    QTEST(beall.get(b::InduloSorszamKiadas), "indulo");
    // toPlainString prints four decimals, so amounts are compared as text like "1000.5000".
    QTEST(beall.get(b::NyitoEgyenleg).toPlainString(), "nyito");
    QTEST(beall.get(b::LezartIdoszak), "lezart");
    // The text itself is what was stored (NULL reads as empty): reading does not repair it.
    QCOMPARE(beall.read(b::InduloSorszamKiadas.szovegkent()), ertek.toString());
}

// elore preloads several keys into one CegBeallitasok. Each key must then read the same as from a
// fresh instance that reads one key at a time, covering text, NULL, unparseable and absent rows.
void TestDbSettings::batchReadAgreesWithSingleReads()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    store(db, b::AltalanosElotag, u"HP"_s);
    store(db, b::NyitoEgyenleg, QVariant(QMetaType::fromType<QString>()));
    store(db, b::MaxNapiZaro, u"x"_s);
    // InduloSorszamKiadas is left with no row, so its text read must give the catalogue default
    // "1", as checked below.
    tb::execBound(db, u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {b::InduloSorszamKiadas.nev.toString()});

    const std::initializer_list<b::CegKulcs> kulcsok{b::AltalanosElotag, b::NyitoEgyenleg, b::MaxNapiZaro,
                                                     b::InduloSorszamKiadas, b::KulonSorszam};
    tb::CegBeallitasok egyben(db);
    egyben.elore(kulcsok);
    const tb::CegBeallitasok egyenkent(db);
    for (const b::CegKulcs &k : kulcsok)
        QCOMPARE(egyben.read(k), egyenkent.read(k));
    QCOMPARE(egyben.read(b::AltalanosElotag), u"HP"_s);
    QCOMPARE(egyben.read(b::NyitoEgyenleg.szovegkent()), u""_s);
    QCOMPARE(egyben.read(b::InduloSorszamKiadas.szovegkent()), u"1"_s);
    // "x" cannot be parsed as money, so the typed get gives an empty Money.
    QCOMPARE(egyben.get(b::MaxNapiZaro), Money());
    // A key outside the batch is read on its own.
    store(db, b::CegCim, u"Fő utca 1."_s);
    QCOMPARE(egyben.read(b::CegCim), u"Fő utca 1."_s);
}

// A 256-character text makes write return false and show exactly one warning naming the setting.
// Nothing is stored, and a later write still succeeds.
void TestDbSettings::failedWriteWarns()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    tb::Beallitasok beall = env.context().beallitasok();

    QVERIFY(!beall.write(b::ListaSor1, QString(256, u'x')));
    const QList<ScriptedMessageService::Shown> &shown = env.messages().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, ScriptedMessageService::Kind::Warning);
    QCOMPARE(shown.first().title, u"Figyelmeztetés"_s);
    QCOMPARE(shown.first().text, u"A beállítást (Lista 1.sor) nem sikerült elmenteni!"_s);
    // The failed write left no value, so read gives a null QString.
    QCOMPARE(beall.read(b::ListaSor1), QString());
    // The next write goes on.
    QVERIFY(beall.write(b::ListaSor2, u"Adószám: 12345678-1-12"_s));
    QCOMPARE(stored(db, b::ListaSor2), u"Adószám: 12345678-1-12"_s);
}

// Keys kept per user must land in the RegistryStore and add no rows to BEALLITASOK. Both stores
// must still read them back through the same front end.
void TestDbSettings::userKeysStayOutOfTheCompanyTable()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QSqlDatabase db = tb::test::cegesAdatbazis(env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    tb::Beallitasok beall = env.context().beallitasok();
    const qint64 rows = settingRows(db);
    const QDate nap(2024, 3, 5);

    QVERIFY(beall.set(b::FolyamatosRogzites, true));
    QVERIFY(beall.set(b::UtoljaraRogzitettDatum(3), nap));
    QVERIFY(beall.set(b::AdatbazisPort, 5433));
    // None of the three writes touched the company table.
    QCOMPARE(settingRows(db), rows);

    tb::RegistryStore &reg = env.context().registry();
    QCOMPARE(reg.read(b::FolyamatosRogzites.szovegkent()), u"1"_s);
    QCOMPARE(reg.get(b::UtoljaraRogzitettDatum(3)), nap);
    // RegistryOlvasas is called with a false flag and empty strings around the key name; it must
    // return the port as text.
    QCOMPARE(reg.RegistryOlvasas(false, QString(), b::AdatbazisPort.nev.toString(), QString()), u"5433"_s);
    QCOMPARE(beall.get(b::FolyamatosRogzites), true);
    QCOMPARE(beall.get(b::UtoljaraRogzitettDatum(3)), nap);

    // A key made at run time reads from the store it names: a company key from the table.
    store(db, b::CegVaros, u"Pécs"_s);
    QCOMPARE(beall.read(b::CegVaros.peldany()), u"Pécs"_s);
    QVERIFY(beall.write(b::CegVaros.peldany(), u"Szeged"_s));
    QCOMPARE(stored(db, b::CegVaros), u"Szeged"_s);
    // contains is checked with both flag values, so the company key was not copied into the
    // registry under either.
    QVERIFY(!reg.contains(true, QString(), b::CegVaros.nev.toString()));
    QVERIFY(!reg.contains(false, QString(), b::CegVaros.nev.toString()));
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestDbSettings)
#include "tst_db_settings.moc"
