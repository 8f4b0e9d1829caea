// The shared data routines on an open company database: company settings, row counts, the
// change counter, temporary tables and the transaction guard with its serialised writers.
// Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "adatbazis.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "services.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;
using Kapcsolat = tb::TDataModule1::Kapcsolat;
using tb::test::TestEnv;

namespace {

// The same database name serves openCompany and OtherConnection, so the second connection reaches
// the database the main connection has open.
const QString CompanyDb = u"kv_tallerbox_Teszt"_s;

// Joins every collected message text with " | ", so a failing QVERIFY2 prints them all on one
// line.
QString shownTexts(TestEnv &env)
{
    return env.messages().texts().join(u" | "_s);
}

// A company database with its tables on the company connection, as company entry makes it.
bool openCompany(TestEnv &env)
{
    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas k(env.context(), status);
    // If this first step fails, openCompany returns false at once and the table check below never
    // runs.
    if (!k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb))
        return false;
    // The check runs on the main connection, which is the same connection every test then reads
    // and writes through.
    QSqlDatabase db = env.context().adatModul().MainConnection();
    return k.CegesAdatbazisEllenorzes(db, true);
}

bool openSystem(TestEnv &env)
{
    // Only writersWaitForEachOther calls this, so that RendszerConnection is open as a second,
    // separate database.
    return tb::test::rendszerAdatbazis(env);
}

// Makes a connection give up waiting for another writer after a fifth of a second.
bool waitShortly(QSqlDatabase db, tb::EngineKind kind)
{
    QSqlQuery q(db);
    return q.exec(kind == tb::EngineKind::SQLite ? u"PRAGMA busy_timeout = 200"_s
                                                 : u"SET lock_timeout = '200ms'"_s);
}

// Tests treat a returned id above zero as a successful insert. isDefault marks the row that the
// ALAPERTELMEZETT count case relies on.
int insertCustomer(QSqlDatabase db, const QString &tipus, const QString &name, bool isDefault = false)
{
    return tb::test::torzsSor(db, u"UGYFEL"_s, tipus, name, isDefault);
}

// Counts the CIM values of the rows whose key equals the bound key. It proves that two saves of
// one key leave a single row.
qint64 settingRows(QSqlDatabase db, const QString &key)
{
    return tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s, u"CIM = ?"_s, {key});
}

} // namespace

// Each slot builds its own TestEnv and opens the database again, so no rows carry over from one
// slot or data row to the next.
class TestDbHelpers : public QObject
{
    Q_OBJECT

private slots:
    void beallitasOlvasasOfANeverWrittenKey();
    void beallitasMentes_data();
    void beallitasMentes();
    void beallitasOlvasasOfANullValue();
    void beallitasKulcsBetuhiven();
    void beallitasMentesFailure_data();
    void beallitasMentesFailure();

    void rekordSzam_data();
    void rekordSzam();
    void rekordSzamErrorsReachTheCaller_data();
    void rekordSzamErrorsReachTheCaller();

    void buildNoLekerdezes_data();
    void buildNoLekerdezes();
    void valtozasEllenorzes_data();
    void valtozasEllenorzes();

    void tempTablaTorles();

    void tranzakcio_data();
    void tranzakcio();
    void writersWaitForEachOther();
};

// ---------------------------------------------------------------------------------------------
// Company settings

void TestDbHelpers::beallitasOlvasasOfANeverWrittenKey()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // Taking the count first lets the last check show that reading, even with defaults, inserts no
    // row.
    const qint64 rows = tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s);

    // An absent key returns whatever default the caller passes, and a null default comes back as a
    // null QString.
    QCOMPARE(tb::BeallitasOlvasas(db, u"Soha nem írt kulcs"_s, u"alapérték"_s), u"alapérték"_s);
    QCOMPARE(tb::BeallitasOlvasas(db, u"Soha nem írt kulcs"_s, QString()), QString());
    // These two keys return their values without any default argument.
    QCOMPARE(tb::BeallitasOlvasas(db, tb::beallitas::LezartIdoszak), u"0"_s);
    QCOMPARE(tb::BeallitasOlvasas(db, tb::beallitas::AutomataTorzsfelvitel), u"NEV;JOGCIM;SZOVEG;"_s);

    // The count is unchanged, so none of the reads above wrote a row.
    QCOMPARE(tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s), rows);
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDbHelpers::beallitasMentes_data()
{
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<QString>("secondKey");
    QTest::addColumn<QString>("secondValue");

    // The second save of an existing key must replace the first value.
    QTest::newRow("same key twice") << u"Lista 1.sor"_s << u"régi"_s << u"Lista 1.sor"_s << u"új"_s;
    // Saving an unchanged value again must still succeed.
    QTest::newRow("same value twice")
        << u"Max napi záró"_s << u"500000"_s << u"Max napi záró"_s << u"500000"_s;
    // Single quotes, double quotes, a doubled quote and accented letters must all come back
    // unchanged.
    QTest::newRow("quote and accents in the key")
        << u"Ügyfél 'idézett' kulcsa – őű"_s << u"O'Brien & Tsa."_s << u"Ügyfél 'idézett' kulcsa – őű"_s
        << u"Árvíztűrő \"tükörfúrógép\" ''"_s;
    // The second value is a null QString. The reads below expect it back as an empty string.
    QTest::newRow("emptied value") << u"CEG_CIM"_s << u"Fő utca 1."_s << u"CEG_CIM"_s << QString();
}

void TestDbHelpers::beallitasMentes()
{
    QFETCH(QString, firstKey);
    QFETCH(QString, firstValue);
    QFETCH(QString, secondKey);
    QFETCH(QString, secondValue);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    const qint64 rows = tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s);

    // Reading straight after the first save proves that save on its own before it is overwritten.
    QVERIFY(tb::BeallitasMentes(db, firstKey, firstValue));
    QCOMPARE(tb::BeallitasOlvasas(db, firstKey, u"alap"_s), firstValue);
    QVERIFY(tb::BeallitasMentes(db, secondKey, secondValue));
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(shownTexts(env)));

    // One row after two saves of the same key, so the second save updated the row rather than
    // inserting another.
    QCOMPARE(settingRows(db, firstKey), qint64(1));
    // Every data row uses the same key twice, so only one row is added. Two different keys would
    // give rows + 2.
    QCOMPARE(tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s), rows + 1);
    // An emptied value is present: it reads as empty, not as the default.
    QCOMPARE(tb::BeallitasOlvasas(db, firstKey, u"alap"_s), secondValue.isNull() ? u""_s : secondValue);
    // secondKey equals firstKey in every data row, so this repeats the check above through the
    // second name.
    QCOMPARE(tb::BeallitasOlvasas(db, secondKey, u"alap"_s), secondValue.isNull() ? u""_s : secondValue);
}

void TestDbHelpers::beallitasOlvasasOfANullValue()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // NULL is written directly, past the save routine, so this case covers a NULL stored by any
    // other writer.
    tb::execBound(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, NULL)"_s, {u"NAVONLINE-USER"_s});

    // A present row whose value is NULL reads as empty, not as the default "alap".
    QCOMPARE(tb::BeallitasOlvasas(db, u"NAVONLINE-USER"_s, u"alap"_s), u""_s);
}

// Setting keys are the catalogue's own names and compare as stored, like every text without a
// name key: a key in another letter case is another setting.
void TestDbHelpers::beallitasKulcsBetuhiven()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // Trace: "Általános előtag" holds HP. The upper-case key reads the default, and saving it (KP)
    // adds a separate row. The original key still holds HP in exactly one row.
    QVERIFY(tb::BeallitasMentes(db, u"Általános előtag"_s, u"HP"_s));
    QCOMPARE(tb::BeallitasOlvasas(db, u"ÁLTALÁNOS ELŐTAG"_s, u"alap"_s), u"alap"_s);
    QVERIFY(tb::BeallitasMentes(db, u"ÁLTALÁNOS ELŐTAG"_s, u"KP"_s));
    QCOMPARE(tb::BeallitasOlvasas(db, u"Általános előtag"_s, u"alap"_s), u"HP"_s);
    QCOMPARE(settingRows(db, u"Általános előtag"_s), qint64(1));
}

void TestDbHelpers::beallitasMentesFailure_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // stored tells whether the save must succeed. The limits are 50 characters for a key and 255
    // for a value.
    QTest::addColumn<bool>("stored");

    // Fifty accented letters are accepted. Each ő is two bytes in UTF-8, so the key limit is
    // counted in characters.
    QTest::newRow("key of 50 accented letters") << QString(50, u'ő') << u"érték"_s << true;
    QTest::newRow("value of 255 accented letters") << u"Hosszú érték"_s << QString(255, u'ű') << true;
    // One character over each limit must fail.
    QTest::newRow("key of 51 letters") << QString(51, u'k') << u"érték"_s << false;
    QTest::newRow("value of 256 letters") << u"Hosszú érték"_s << QString(256, u'e') << false;
}

void TestDbHelpers::beallitasMentesFailure()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, stored);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();

    // The failure text is written through this pointer. It stays null when the save succeeds.
    QString hiba;
    QCOMPARE(tb::BeallitasMentes(db, key, value, &hiba), stored);
    // The storage layer tells the failure to its caller and shows nothing itself.
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(shownTexts(env)));
    if (stored) {
        QCOMPARE(hiba, QString());
        QCOMPARE(tb::BeallitasOlvasas(db, key, u"alap"_s), value);
        return;
    }
    // The message names the key, so a caller can show it as it is.
    QCOMPARE(hiba, u"A beállítást ("_s + key + u") nem sikerült elmenteni!"_s);
    // Nothing half-written, and the connection goes on working.
    QCOMPARE(tb::BeallitasOlvasas(db, key, u"alap"_s), u"alap"_s);
    // A later save must succeed, so the failed statement left nothing that blocks the connection.
    QVERIFY(tb::BeallitasMentes(db, u"Utána"_s, u"1"_s));
    QCOMPARE(tb::BeallitasOlvasas(db, u"Utána"_s, u"alap"_s), u"1"_s);
}

// ---------------------------------------------------------------------------------------------
// Row counts

void TestDbHelpers::rekordSzam_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("condition");
    // The values are bound in order to the ? marks of the condition, never pasted into it.
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<qint64>("expected");

    // With no condition, all three customers inserted in rekordSzam are counted.
    QTest::newRow("every row") << u"ID"_s << QString() << QVariantList() << qint64(3);
    // A condition of only whitespace is treated like no condition.
    QTest::newRow("blank condition") << u"ID"_s << u"  \t "_s << QVariantList() << qint64(3);
    // Two of the three customers have TIPUS "V".
    QTest::newRow("bound condition") << u"ID"_s << u"TIPUS = ?"_s << QVariantList{u"V"_s} << qint64(2);
    // MEGNEVEZES_KULCS is matched with nevKulcs of the upper-case spelling and still finds "Alfa
    // Kft.".
    QTest::newRow("name compared without letter case")
        << u"ID"_s << u"MEGNEVEZES_KULCS = ?"_s << QVariantList{tb::schema::nevKulcs(u"ALFA KFT.")}
        << qint64(1);
    // Of the two "V" rows, only "O'Neill Bt." differs from "Alfa Kft.", which gives 1.
    QTest::newRow("two bound values")
        << u"ID"_s << u"TIPUS = ? AND MEGNEVEZES <> ?"_s << QVariantList{u"V"_s, u"Alfa Kft."_s} << qint64(1);
    QTest::newRow("value with a quote")
        << u"ID"_s << u"MEGNEVEZES = ?"_s << QVariantList{u"O'Neill Bt."_s} << qint64(1);
    QTest::newRow("nothing matches") << u"ID"_s << u"TIPUS = ?"_s << QVariantList{u"X"_s} << qint64(0);
    // Counting ALAPERTELMEZETT with no condition gives 1 of 3, and only "Alfa Kft." is inserted
    // with isDefault set.
    QTest::newRow("only values of the column count")
        << u"ALAPERTELMEZETT"_s << QString() << QVariantList() << qint64(1);
}

void TestDbHelpers::rekordSzam()
{
    QFETCH(QString, column);
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(qint64, expected);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // The fixture holds two "V" rows and one "S" row, and only the first is a default row.
    QVERIFY(insertCustomer(db, u"V"_s, u"Alfa Kft."_s, true) > 0);
    QVERIFY(insertCustomer(db, u"V"_s, u"O'Neill Bt."_s) > 0);
    QVERIFY(insertCustomer(db, u"S"_s, u"Gamma Zrt."_s) > 0);

    QCOMPARE(tb::RekordSzam(db, column, u"UGYFEL"_s, condition, values), expected);
}

void TestDbHelpers::rekordSzamErrorsReachTheCaller_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");

    QTest::newRow("missing table") << u"ID"_s << u"NINCSILYEN"_s << QString();
    QTest::newRow("missing column") << u"NINCSILYEN"_s << u"UGYFEL"_s << QString();
    // A malformed condition must fail in the engine, just as a missing table or column does.
    QTest::newRow("broken condition") << u"ID"_s << u"UGYFEL"_s << u"TIPUS = = ?"_s;
}

void TestDbHelpers::rekordSzamErrorsReachTheCaller()
{
    QFETCH(QString, column);
    QFETCH(QString, table);
    QFETCH(QString, condition);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // A value is bound only when there is a condition, so the missing table and missing column
    // cases fail for that reason alone.
    const QVariantList values = condition.isEmpty() ? QVariantList() : QVariantList{u"V"_s};

    // Errors reach the caller as tb::SqlError rather than as a count.
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, tb::RekordSzam(db, column, table, condition, values));
    QVERIFY(env.messages().shown().isEmpty());
    // The connection is still usable.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"UGYFEL"_s), qint64(0));
}

// ---------------------------------------------------------------------------------------------
// The change counter

void TestDbHelpers::buildNoLekerdezes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("existingRow");
    QTest::addColumn<bool>("buildStored");
    QTest::addColumn<int>("expected");

    // Row ids are looked up in the named table. The id row is given BUILDNO 7 below.
    QTest::newRow("row of a table") << u"UGYFEL"_s << true << true << 7;
    // A lower-case table name gives the same answer.
    QTest::newRow("table name in lower case") << u"ugyfel"_s << true << true << 7;
    // An id with no row gives -1.
    QTest::newRow("missing row") << u"UGYFEL"_s << false << true << -1;
    // For BEALLITASOK the row id is ignored, and the "Build" setting (35) is returned as a number.
    QTest::newRow("settings: the stored build") << u"BEALLITASOK"_s << false << true << 35;
    QTest::newRow("settings in lower case") << u"beallitasok"_s << false << true << 35;
    // With the "Build" row deleted, the result is -1.
    QTest::newRow("settings without a build") << u"BEALLITASOK"_s << false << false << -1;
}

void TestDbHelpers::buildNoLekerdezes()
{
    QFETCH(QString, table);
    QFETCH(bool, existingRow);
    QFETCH(bool, buildStored);
    QFETCH(int, expected);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // A company database is stamped with the program's build when it is checked.
    QCOMPARE(tb::BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s), env.context().allapot.buildSzam());

    const int id = insertCustomer(db, u"V"_s, u"Alfa Kft."_s);
    const int other = insertCustomer(db, u"V"_s, u"Béta Bt."_s);
    QVERIFY(id > 0 && other > 0);
    // Giving the two rows different values (7 and 3) shows when a lookup reads the wrong row.
    tb::execBound(db, u"UPDATE UGYFEL SET BUILDNO = ? WHERE ID = ?"_s, {7, id});
    tb::execBound(db, u"UPDATE UGYFEL SET BUILDNO = ? WHERE ID = ?"_s, {3, other});
    // Overwriting the stamp with 35 gives the settings cases a known value.
    QVERIFY(tb::BeallitasMentes(db, u"Build"_s, u"35"_s));
    if (!buildStored)
        tb::execBound(db, u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {u"Build"_s});

    // An id 100 past the last inserted one has no row.
    const int rowId = existingRow ? id : other + 100;
    QCOMPARE(tb::BuildNoLekerdezes(db, rowId, table), expected);
}

void TestDbHelpers::valtozasEllenorzes_data()
{
    QTest::addColumn<QString>("otherWorkstation"); // what the other workstation did meanwhile
    QTest::addColumn<int>("expected");
    // current is the expected aktualisBuildNo after the other workstation acts.
    QTest::addColumn<int>("current");

    // Worked: loaded is 4. One bump gives 5, two give 6, a neighbour's bump leaves 4, and a delete
    // gives -1 with Torolve.
    QTest::newRow("nobody else") << u"nothing"_s << int(tb::Valtozas::Nincs) << 4;
    QTest::newRow("changed by another") << u"update"_s << int(tb::Valtozas::Modositva) << 5;
    QTest::newRow("changed twice by another") << u"update twice"_s << int(tb::Valtozas::Modositva) << 6;
    QTest::newRow("another's change to a different row")
        << u"update other row"_s << int(tb::Valtozas::Nincs) << 4;
    QTest::newRow("deleted by another") << u"delete"_s << int(tb::Valtozas::Torolve) << -1;
}

void TestDbHelpers::valtozasEllenorzes()
{
    QFETCH(QString, otherWorkstation);
    QFETCH(int, expected);
    QFETCH(int, current);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    const int id = insertCustomer(db, u"V"_s, u"Alfa Kft."_s);
    const int neighbour = insertCustomer(db, u"V"_s, u"Béta Bt."_s);
    // Both rows start at BUILDNO 4, so the neighbour's bump is the only difference in that case.
    tb::execBound(db, u"UPDATE UGYFEL SET BUILDNO = 4"_s);
    // This workstation loads the row for editing.
    const int loaded = tb::BuildNoLekerdezes(db, id, u"UGYFEL"_s);
    QCOMPARE(loaded, 4);

    {
        tb::test::OtherConnection ws(env, CompanyDb);
        QVERIFY2(ws.isOpen(), qPrintable(ws.error()));
        QSqlDatabase other = ws.db();
        const QString bump =
            u"UPDATE UGYFEL SET MEGNEVEZES = MEGNEVEZES, BUILDNO = BUILDNO + 1 WHERE ID = ?"_s;
        if (otherWorkstation == u"update"_s) {
            tb::execBound(other, bump, {id});
        } else if (otherWorkstation == u"update twice"_s) {
            tb::execBound(other, bump, {id});
            tb::execBound(other, bump, {id});
        } else if (otherWorkstation == u"update other row"_s) {
            tb::execBound(other, bump, {neighbour});
        } else if (otherWorkstation == u"delete"_s) {
            tb::execBound(other, u"DELETE FROM UGYFEL WHERE ID = ?"_s, {id});
        }
    }

    // The check compares the current BUILDNO of the row with the value loaded before the other
    // workstation acted.
    const tb::ValtozasEredmeny r = tb::ValtozasEllenorzes(db, u"UGYFEL"_s, id, loaded);
    QCOMPARE(int(r.valtozas), expected);
    QCOMPARE(r.aktualisBuildNo, current);
    if (r.valtozas == tb::Valtozas::Nincs)
        QCOMPARE(r.ujBuildNo(), loaded + 1);
}

// ---------------------------------------------------------------------------------------------
// Temporary tables

void TestDbHelpers::tempTablaTorles()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // The engine's form of "#proba" names both the permanent and the temporary table below.
    const QString table = tb::tempTableName(u"#proba"_s);
    // Returns the first row's MEGJEGYZES, or a null string when the table is empty. The
    // unqualified name reaches the temporary table whenever one exists.
    auto visibleRow = [&db, &table]() {
        QSqlQuery q = tb::execBound(db, u"SELECT MEGJEGYZES FROM "_s + table);
        return q.next() ? q.value(0).toString() : QString();
    };

    // A permanent table that happens to have the name of a temporary one.
    tb::execBound(db, u"CREATE TABLE "_s + table + u" (MEGJEGYZES varchar(20))"_s);
    tb::execBound(db, u"INSERT INTO "_s + table + u" (MEGJEGYZES) VALUES (?)"_s, {u"állandó"_s});

    // Without a temporary table there is nothing to drop.
    tb::TempTablaTorles(db, u"#proba"_s);
    QCOMPARE(visibleRow(), u"állandó"_s);

    // The temporary table shadows the permanent one of the same name, and the next read shows its
    // row.
    tb::execBound(db, u"CREATE TEMPORARY TABLE "_s + table + u" (MEGJEGYZES varchar(20))"_s);
    tb::execBound(db, u"INSERT INTO "_s + table + u" (MEGJEGYZES) VALUES (?)"_s, {u"ideiglenes"_s});
    QCOMPARE(visibleRow(), u"ideiglenes"_s);

    // Only the temporary table is dropped. The permanent row becomes visible again, and the table
    // still exists.
    tb::TempTablaTorles(db, u"#proba"_s);
    QCOMPARE(visibleRow(), u"állandó"_s);
    QVERIFY(env.context().adatModul().engine().tableExists(db, table));

    // Empty names are ignored.
    tb::TempTablaTorles(db, QString());
    tb::TempTablaTorles(db, u"   "_s);
    QCOMPARE(visibleRow(), u"állandó"_s);
}

// ---------------------------------------------------------------------------------------------
// Transactions

void TestDbHelpers::tranzakcio_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("ending");
    // kept tells whether the inserted customer remains once the guard is gone.
    QTest::addColumn<bool>("kept");

    const int ir = int(tb::Tranzakcio::Mod::Ir);
    const int olvas = int(tb::Tranzakcio::Mod::Olvas);
    QTest::newRow("writing, committed") << ir << u"commit"_s << true;
    // "none" leaves the guard to its destructor, and the insert must then be gone.
    QTest::newRow("writing, guard ends") << ir << u"none"_s << false;
    QTest::newRow("writing, rolled back") << ir << u"rollback"_s << false;
    // A read-mode guard still keeps a write that is committed through it.
    QTest::newRow("reading, committed") << olvas << u"commit"_s << true;
    QTest::newRow("reading, guard ends") << olvas << u"none"_s << false;
}

void TestDbHelpers::tranzakcio()
{
    QFETCH(int, mode);
    QFETCH(QString, ending);
    QFETCH(bool, kept);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    tb::Engine &engine = env.context().adatModul().engine();
    QSqlDatabase db = env.context().adatModul().MainConnection();

    {
        // The mode comes from the data row as an int and is cast back to Tranzakcio::Mod.
        tb::Tranzakcio tx(engine, db, tb::Tranzakcio::Mod(mode));
        QVERIFY2(tx.isActive(), qPrintable(tx.error()));
        QVERIFY(insertCustomer(db, u"V"_s, u"Alfa Kft."_s) > 0);
        if (ending == u"commit"_s) {
            QVERIFY2(tx.commit(), qPrintable(tx.error()));
            // After commit the guard is inactive, and a second commit returns false.
            QVERIFY(!tx.isActive());
            QVERIFY(!tx.commit());
        } else if (ending == u"rollback"_s) {
            tx.rollback();
            QVERIFY(!tx.isActive());
            // After rollback, commit also returns false.
            QVERIFY(!tx.commit());
        }
    }

    // The count is 1 if the first insert was kept, otherwise 0.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"UGYFEL"_s), qint64(kept ? 1 : 0));
    // No transaction is left open: a new one starts and a later write stays.
    tb::Tranzakcio next(engine, db);
    QVERIFY2(next.isActive(), qPrintable(next.error()));
    QVERIFY(insertCustomer(db, u"V"_s, u"Béta Bt."_s) > 0);
    QVERIFY(next.commit());
    // The earlier count plus the committed "Béta Bt." row.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"UGYFEL"_s), qint64(kept ? 2 : 1));
}

void TestDbHelpers::writersWaitForEachOther()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    // The system database is opened first so that RendszerConnection exists as a second database.
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    QVERIFY2(openCompany(env), qPrintable(shownTexts(env)));
    tb::TDataModule1 &dm = env.context().adatModul();
    tb::Engine &engine = dm.engine();
    QSqlDatabase db = dm.MainConnection();
    QSqlDatabase system = dm.RendszerConnection();

    tb::test::OtherConnection ws(env, CompanyDb);
    QVERIFY2(ws.isOpen(), qPrintable(ws.error()));
    QSqlDatabase other = ws.db();
    // The short wait makes the blocked writer below fail within 200 ms instead of hanging.
    QVERIFY(waitShortly(other, env.engineKind()));
    QVERIFY(waitShortly(system, env.engineKind()));

    // first holds a write transaction with an uncommitted insert until its commit further down.
    tb::Tranzakcio first(engine, db, tb::Tranzakcio::Mod::Ir);
    QVERIFY2(first.isActive(), qPrintable(first.error()));
    QVERIFY(insertCustomer(db, u"V"_s, u"Alfa Kft."_s) > 0);

    {
        // A second writer of the same database waits, and here gives up.
        tb::Tranzakcio second(engine, other, tb::Tranzakcio::Mod::Ir);
        // The blocked guard is inactive and carries an error text.
        QVERIFY(!second.isActive());
        QVERIFY(!second.error().isEmpty());
    }
    {
        // Readers do not wait, and see only what was committed.
        tb::Tranzakcio reader(engine, other, tb::Tranzakcio::Mod::Olvas);
        QVERIFY2(reader.isActive(), qPrintable(reader.error()));
        // The reader sees 0, because first's insert is not yet committed.
        QCOMPARE(tb::RekordSzam(other, u"ID"_s, u"UGYFEL"_s), qint64(0));
    }
    {
        // A writer of another database does not wait.
        tb::Tranzakcio elsewhere(engine, system, tb::Tranzakcio::Mod::Ir);
        QVERIFY2(elsewhere.isActive(), qPrintable(elsewhere.error()));
        // The write on the system database commits while first is still open.
        QVERIFY(elsewhere.commit());
    }

    // Committing first releases the company database to the other connection.
    QVERIFY2(first.commit(), qPrintable(first.error()));

    tb::Tranzakcio third(engine, other, tb::Tranzakcio::Mod::Ir);
    QVERIFY2(third.isActive(), qPrintable(third.error()));
    // The third writer sees the one committed customer.
    QCOMPARE(tb::RekordSzam(other, u"ID"_s, u"UGYFEL"_s), qint64(1));
    QVERIFY(third.commit());
}

// Runs every private slot with no GUI application object. The moc include that follows is needed
// because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestDbHelpers)
#include "tst_db_helpers.moc"
