// Creating the system and company databases, their layout on the engine, and the upgrade of
// older company databases.

#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hungarian.h"
#include "money.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "password.h"
#include "registry.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;
using tb::TDataModule1;
using Kapcsolat = tb::TDataModule1::Kapcsolat;

namespace {

// Tests, under QtTest, how the storage layer creates the system and company databases, checks them
// again on later entries and rebuilds the layouts of earlier builds. Each test builds its own
// Fixture, whose AdatbazisKarbantartas object k first ensures a connection with
// AdatbazisBiztositas and then runs RendszerTablakEllenorzese or CegesAdatbazisEllenorzes; the
// test then reads the status texts k recorded, the messages the environment showed and the rows
// left behind. The helpers below run raw SQL, build voucher rows, recreate the earlier text-column
// layout from the current table definitions and open a database the way a standard tool would.
// Three tests skip themselves on the engine they do not apply to.
const QString SystemDb = u"kv_tallerbox_rendszer"_s;
const QString CompanyDb = u"kv_tallerbox_Proba"_s;

// One test environment, the status recorder and the maintenance object built on both. k is
// declared after env and status, and members are constructed in declaration order, so moving those
// two fields below k would hand it objects not yet built.
struct Fixture
{
    tb::test::TestEnv env;
    tb::test::RecordingStatus status;
    tb::AdatbazisKarbantartas k{env.context(), status};

    // Both accessors fetch the data module from the context on every call instead of keeping it,
    // so they follow a resetDataModule done in the middle of a test.
    TDataModule1 &dm() { return env.context().adatModul(); }
    tb::Engine &engine() { return dm().engine(); }

    bool openSystem()
    {
        // The && stops at a failed ensure, so the table check only runs against a system database
        // that could be opened or created.
        return k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb) && k.RendszerTablakEllenorzese();
    }
    bool openCompany(bool seed = true)
    {
        // seed is handed on to CegesAdatbazisEllenorzes; companyCheckWithoutSeed passes false and
        // expects JOGCIM and CIMLETEK to stay empty.
        if (!k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb))
            return false;
        // The main connection is taken only after AdatbazisBiztositas, so the check runs on the
        // connection that call just set up.
        QSqlDatabase db = dm().MainConnection();
        return k.CegesAdatbazisEllenorzes(db, seed);
    }
    QSqlDatabase main() { return dm().MainConnection(); }
    QSqlDatabase system() { return dm().RendszerConnection(); }
};

// Runs one statement, binding values positionally when there are any; with an empty list it goes
// through exec(sql), which is how the DDL and the multi-row literal inserts of this file are sent.
// On failure the driver's text is written to error when a pointer is given, though no caller in
// this file passes one, so the tests look at the bool only.
bool insert(QSqlDatabase db, const QString &sql, const QVariantList &values, QString *error = nullptr)
{
    QSqlQuery q(db);
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok && error)
        *error = q.lastError().text();
    return ok;
}

QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = tb::execBound(db, sql, values);
    // With no row the result is an invalid QVariant, so toInt() gives 0 and toString() an empty
    // string.
    return q.next() ? q.value(0) : QVariant();
}

QVariantList voucher(const QString &documentNumber, const QString &partner = u"Partner"_s,
                     const QString &title = u"Jogcím"_s)
{
    // The values follow InsertVoucher's column order: TIPUS, SORSZAM, BEVETEL, DATUM, UGYFELNEV,
    // BIZONYLATSZAM1, JOGCIM1. overLongValuesRefused overwrites positions 4, 5 and 6 to reach the
    // three text columns, so reordering this list breaks that test.
    return {u"B"_s, 1, qint64(10000), QDate(2026, 1, 2), partner, documentNumber, title};
}

// Seven placeholders matched one for one by voucher(); ID is left to the table, which
// olderLayoutUpgraded relies on to see that identities go on after a rebuild.
const QString InsertVoucher =
    u"INSERT INTO PENZMOZGASOK (TIPUS, SORSZAM, BEVETEL, DATUM, UGYFELNEV, BIZONYLATSZAM1, JOGCIM1) "
    u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s;

// A table as earlier builds wrote it: every text column in the program's own collation (HU_CI
// registered by the program on SQLite, the ICU collation hu_ci on PostgreSQL), no key columns,
// the unique indexes on the names themselves.
QStringList oldLayout(const tb::Engine &engine, const tb::TableDef &current)
{
    // Removes every column that is the key of another column (keyOf set), leaving the name columns
    // only.
    tb::TableDef old = current;
    old.columns.removeIf([](const tb::ColumnDef &c) { return !c.keyOf.isEmpty(); });
    // The key column is looked up in current, because old no longer has it; an index on a key
    // column K whose keyOf is N is moved onto N, so uniqueness falls back on the name itself as in
    // earlier builds.
    for (tb::IndexDef &index : old.indexes)
        if (const tb::ColumnDef *key = current.column(index.column); key && !key->keyOf.isEmpty())
            index.column = key->keyOf;
    // The engine writes the statements of the reduced definition, then the collation is spliced
    // into them text by text.
    QStringList statements = engine.createTable(old);
    // On SQLite a text column is found by its length CHECK and the collation is put in front of
    // it; on PostgreSQL it is appended after each varchar(n), with \1 keeping the matched type. A
    // column matching neither pattern gets no collation. Both regexes are static, so they are
    // compiled once.
    static const QRegularExpression sqliteText(u" CHECK \\(length\\("_s);
    static const QRegularExpression postgresText(u"(varchar\\(\\d+\\))"_s);
    for (QString &sql : statements) {
        if (engine.kind() == tb::EngineKind::SQLite)
            sql.replace(sqliteText, u" COLLATE HU_CI CHECK (length("_s);
        else
            sql.replace(postgresText, u"\\1 COLLATE hu_ci"_s);
    }
    return statements;
}

bool createOldTables(tb::Engine &engine, QSqlDatabase db, const QList<const tb::TableDef *> &tables)
{
    // On PostgreSQL the nondeterministic ICU collation hu_ci must exist before any table that
    // names it; IF NOT EXISTS lets a second call in the same database pass.
    // plainPasswordsAreHashed calls this with no tables only to get the collation.
    if (engine.kind() == tb::EngineKind::PostgreSQL &&
        !insert(db,
                u"CREATE COLLATION IF NOT EXISTS hu_ci (provider = icu, locale = 'hu-u-ks-level2', "
                u"deterministic = false)"_s,
                {}))
        return false;
    // Stops at the first failing statement and leaves the tables already made in place.
    for (const tb::TableDef *t : tables)
        for (const QString &sql : oldLayout(engine, *t))
            if (!insert(db, sql, {}))
                return false;
    return true;
}

// A filter a person types into a standard tool, with the count it must answer.
struct ToolQuery
{
    // The SQL holds exactly one placeholder, bound to value; the first column of the first row
    // must equal count.
    QString sql;
    QVariant value;
    qint64 count;
};

// Opens the database as a standard tool does (no collation or function of the program's own),
// runs the file's integrity check (embedded engine) and the queries. Returns the first failure,
// empty when everything answered as expected.
QString standardTool(tb::test::TestEnv &env, const QString &database, const QList<ToolQuery> &queries)
{
    // The StandardTool opener connects without the program's own collation or functions, so a
    // column that still declares HU_CI or hu_ci makes the queries below fail, and that error text
    // is what the caller gets back.
    tb::test::OtherConnection tool(env, database, tb::test::OtherConnection::Opener::StandardTool);
    if (!tool.isOpen())
        return u"open: "_s + tool.error();
    QSqlDatabase db = tool.db();
    // The integrity check applies to the embedded file only; a healthy file answers with a single
    // row "ok", otherwise only the first row it gives is reported.
    if (env.engineKind() == tb::EngineKind::SQLite) {
        QSqlQuery q(db);
        if (!q.exec(u"PRAGMA integrity_check"_s) || !q.next())
            return u"integrity_check: "_s + q.lastError().text();
        if (q.value(0).toString() != u"ok"_s)
            return u"integrity_check: "_s + q.value(0).toString();
    }
    // Each query is prepared on its own; a failed prepare, a missing row or a different count ends
    // the run with a message that starts with the SQL, so the first failure names its query. An
    // empty QString at the end compares equal to QString() in the callers.
    for (const ToolQuery &t : queries) {
        QSqlQuery q(db);
        if (!q.prepare(t.sql))
            return t.sql + u": "_s + q.lastError().text();
        q.addBindValue(t.value);
        if (!q.exec() || !q.next())
            return t.sql + u": "_s + q.lastError().text();
        if (q.value(0).toLongLong() != t.count)
            return t.sql + u": "_s + q.value(0).toString();
    }
    return {};
}

// Counts assume the rows the two standard-tool tests insert: two companies and one user. The last
// query sorts CEGNEV inside a subquery and compares it with an empty string, so it exercises ORDER
// BY and <> on a text column; its count of 2 needs exactly the two companies, which is why
// olderLayoutOpensInStandardTools, having added a third, runs only the first three after its
// upgrade.
const QList<ToolQuery> SystemToolQueries{
    {u"SELECT count(*) FROM CEGEK WHERE CEGNEV LIKE ?"_s, u"Minta%"_s, 1},
    {u"SELECT count(*) FROM CEGEK WHERE CEGNEV = ?"_s, u"Árvíztűrő Bt."_s, 1},
    {u"SELECT count(*) FROM FELHASZNALOK WHERE LOGINNAME = ?"_s, u"Pénztáros"_s, 1},
    {u"SELECT count(*) FROM (SELECT CEGNEV FROM CEGEK ORDER BY CEGNEV) c WHERE CEGNEV <> ?"_s, u""_s, 2}};

// Prefix LIKE, suffix LIKE and equality on UGYFEL, PENZMOZGASOK and JOGCIM, each answering one
// row: one customer, one voucher naming it, and one title, which the seeded JOGCIM rows hold in
// the new layout and which the old-layout test inserts itself.
const QList<ToolQuery> CompanyToolQueries{
    {u"SELECT count(*) FROM UGYFEL WHERE MEGNEVEZES LIKE ?"_s, u"Kovács%"_s, 1},
    {u"SELECT count(*) FROM UGYFEL WHERE MEGNEVEZES = ?"_s, u"Kovács és Társa"_s, 1},
    {u"SELECT count(*) FROM PENZMOZGASOK WHERE UGYFELNEV LIKE ?"_s, u"%Társa"_s, 1},
    {u"SELECT count(*) FROM JOGCIM WHERE MEGNEVEZES = ?"_s, u"Előleg"_s, 1}};

} // namespace

// Every slot is a QtTest case; a slot ending in _data supplies the rows its namesake fetches with
// QFETCH, and each case builds its own Fixture, so no state passes from one case to the next.
class TestDbSchema : public QObject
{
    Q_OBJECT

private slots:
    void freshSystemDatabase();
    void systemCheckIsRepeatable();
    void caseInsensitiveUniqueness_data();
    void caseInsensitiveUniqueness();
    void namesSortInHungarianOrder_data();
    void namesSortInHungarianOrder();
    void overLongValuesRefused_data();
    void overLongValuesRefused();
    void companyDatabaseCreatedAndSeeded();
    void companyCheckWithoutSeed();
    void newerDatabaseRefused();
    void dailyLimitFixForOldBuilds_data();
    void dailyLimitFixForOldBuilds();
    void olderLayoutUpgraded();
    void newDatabasesOpenInStandardTools();
    void olderLayoutOpensInStandardTools();
    void scriptBatches();
    void failedScriptLeavesNothing();
    void accentCheckPassesOnUtf8();
    void plainPasswordsAreHashed();
    void unreadableCompanyDatabase();
    void leftoverJournalFiles();
    void firstRunPasswordProbe();
};

// A new system database must come with its three tables, a single administrator row with ID 1 and
// BUILDNO 0, no message shown, and the four status steps recorded.
void TestDbSchema::freshSystemDatabase()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    QVERIFY(f.env.messages().shown().isEmpty());
    for (const QString &t : {u"CEGEK"_s, u"FELHASZNALOK"_s, u"JOGOSULTSAGOK"_s}) {
        QSqlDatabase sys = f.system();
        QVERIFY2(f.engine().tableExists(sys, t), qPrintable(t));
    }
    QSqlDatabase db = f.system();
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s), 1);
    QSqlQuery q = tb::execBound(db, u"SELECT ID, LOGINNAME, PASSWORD, FULLNAME, BUILDNO FROM FELHASZNALOK"_s);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), u"Rendszergazda"_s);
    // The stored password is checked with password::verify against an empty string rather than
    // compared as text, so the column may hold a hash of the empty password.
    QVERIFY(tb::password::verify(QString(), q.value(2).toString()));
    QCOMPARE(q.value(3).toString(), u"Rendszergazda"_s);
    QCOMPARE(q.value(4).toInt(), 0);
    const QStringList expected{u"Kapcsolódás a kiszolgálóhoz"_s, u"Kapcsolódás a Rendszeradatbázishoz"_s,
                               u"Rendszeradatbázis létrehozása"_s, u"Rendszergazda felhasználó rögzítése"_s};
    for (const QString &text : expected)
        QVERIFY2(f.status.texts.contains(text), qPrintable(text));
    // The server-level connection is only needed to create the database; it must be closed again
    // once openSystem returns.
    QVERIFY(!f.dm().SzerverConnection().isOpen());
}

// A second entry on an existing system database must neither create it again nor add a second
// administrator row.
void TestDbSchema::systemCheckIsRepeatable()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    // The data module is reset and the status texts cleared, so the checks below see only what the
    // second openSystem recorded.
    f.env.context().resetDataModule();
    f.status.texts.clear();
    QVERIFY(f.openSystem());
    QVERIFY(!f.status.texts.contains(u"Rendszeradatbázis létrehozása"_s));
    QSqlDatabase db = f.system();
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s), 1);

    // A CEGEK table of an older layout gets its backup-time column.
    QVERIFY(insert(db, u"DROP TABLE CEGEK"_s, {}));
    QVERIFY(insert(
        db, u"CREATE TABLE CEGEK (ID INTEGER, CEGNEV VARCHAR(100), ADATBAZIS VARCHAR(50), BUILDNO INTEGER)"_s,
        {}));
    QVERIFY(f.k.RendszerTablakEllenorzese());
    QVERIFY(f.k.MezoLetezik(db, u"CEGEK"_s, u"UTOLSOMENTES"_s));
    QVERIFY(f.status.texts.contains(u"CEGEK tábla frissítése"_s));
}

void TestDbSchema::caseInsensitiveUniqueness_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // bothStored false means the second insert must be refused because its key equals the first's.
    // The rows show the key folds letter case, including accented capitals such as Ő, but keeps
    // accents apart: "bala" and "balá", "tör" and "tőr", and two company names differing in Ö and
    // O all get stored.
    QTest::addColumn<bool>("bothStored");

    QTest::newRow("login, case") << u"LOGINNAME"_s << u"kovacs"_s << u"KOVACS"_s << false;
    QTest::newRow("login, accented case") << u"LOGINNAME"_s << u"Árvíztűrő"_s << u"árvíztűrő"_s << false;
    QTest::newRow("login, ő and Ő") << u"LOGINNAME"_s << u"kő"_s << u"KŐ"_s << false;
    QTest::newRow("login, a and á") << u"LOGINNAME"_s << u"bala"_s << u"balá"_s << true;
    QTest::newRow("login, o ö ő") << u"LOGINNAME"_s << u"tör"_s << u"tőr"_s << true;
    QTest::newRow("company name, case") << u"CEGNEV"_s << u"Bemutató Kft."_s << u"BEMUTATÓ KFT."_s << false;
    QTest::newRow("company name, accent") << u"CEGNEV"_s << u"Öt Bt."_s << u"Ot Bt."_s << true;
    QTest::newRow("database, case") << u"ADATBAZIS"_s << u"kv_tallerbox_Minta"_s << u"kv_tallerbox_MINTA"_s
                                    << false;
}

// The unique indexes are on the names' keys, and lookups by key find a name in any letter case.
void TestDbSchema::caseInsensitiveUniqueness()
{
    QFETCH(QString, column);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, bothStored);
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    QSqlDatabase db = f.system();
    // Picks the helper by column. For CEGNEV the database name is made distinct from other (x1,
    // x2), and for ADATBAZIS the company name is, so only the column under test can collide. A
    // refused insert arrives as SqlError and becomes false.
    const auto add = [&](const QString &value, const QString &other) {
        try {
            if (column == u"LOGINNAME"_s)
                return tb::test::felhasznaloSor(db, value, {}, u"Teszt"_s) > 0;
            if (column == u"CEGNEV"_s)
                return tb::test::cegSor(db, value, u"kv_tallerbox_"_s + other) > 0;
            return tb::test::cegSor(db, other, value) > 0;
        } catch (const tb::SqlError &) {
            return false;
        }
    };
    QVERIFY(add(first, u"x1"_s));
    QCOMPARE(add(second, u"x2"_s), bothStored);
    const QString table = column == u"LOGINNAME"_s ? u"FELHASZNALOK"_s : u"CEGEK"_s;
    // In both outcomes exactly one row has the key of second: when the insert was refused, the
    // first row's key is the same as second's; when both were stored, their keys differ and only
    // the second row matches.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, table, column + u"_KULCS = ?"_s, {tb::schema::nevKulcs(second)}), 1);
}

void TestDbSchema::namesSortInHungarianOrder_data()
{
    // Each list in Hungarian dictionary order; the database gets it scrambled.
    QTest::addColumn<QStringList>("expected");
    // Each list is already in the order the database must return; the test scrambles it before
    // inserting.
    QTest::newRow("accents and digraphs")
        << QStringList{u"Ábel"_s, u"Adam"_s,  u"Cukor"_s,   u"Csonka"_s, u"Kós"_s,    u"Kosz"_s, u"Orsós"_s,
                       u"Örs"_s,  u"Szabó"_s, u"Sztojka"_s, u"Szűcs"_s,  u"Zoltán"_s, u"zsolt"_s};
    // A doubled digraph is two of the letter: "ssz" is sz-sz, so "kasza" (k-a-sz-a) comes first.
    QTest::newRow("doubled digraphs") << QStringList{
        u"anyag"_s,   u"annyi"_s, u"hatty"_s,   u"hattyú"_s, u"kasza"_s,  u"Kaszab"_s, u"kassza"_s,
        u"Kis Bt"_s,  u"Kisbt"_s, u"locs"_s,    u"loccs"_s,  u"megy"_s,   u"megyek"_s, u"meggy"_s,
        u"Meggyes"_s, u"rizs"_s,  u"rizzsel"_s, u"Ződ"_s,    u"Zsolnay"_s};
    // The base letters decide first and accents only settle an otherwise equal pair: "kar" comes
    // before "kár", yet "kár" comes before "Karcag" because k-a-r against k-a-r-c already differs
    // in length before any accent is looked at.
    QTest::newRow("accents break ties only")
        << QStringList{u"kar"_s,    u"kár"_s, u"Karcag"_s, u"Kárpát"_s, u"öt"_s,  u"őt"_s,
                       u"ötödik"_s, u"őz"_s,  u"űr"_s,     u"ürge"_s,   u"ütő"_s, u"Ütött"_s};
}

void TestDbSchema::namesSortInHungarianOrder()
{
    QFETCH(QStringList, expected);
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // Reversing and then swapping positions 2 and 7 gives an input that is neither sorted nor a
    // plain reversal; every data row has at least eight names, so both indexes exist.
    QStringList scrambled = expected;
    std::reverse(scrambled.begin(), scrambled.end());
    std::swap(scrambled[2], scrambled[7]);
    for (const QString &name : scrambled)
        QVERIFY(tb::test::torzsSor(db, u"UGYFEL"_s, u"M"_s, name) > 0);
    // The order comes from the engine's nameOrder expression for the column, not from a plain
    // ORDER BY on it.
    QSqlQuery q = tb::execBound(db, u"SELECT MEGNEVEZES FROM UGYFEL ORDER BY "_s +
                                        f.engine().nameOrder(u"MEGNEVEZES"_s));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, expected);
    // The program's own sorting agrees with the query's.
    QStringList sorted = scrambled;
    // The in-memory hungarian::sort must produce the same order from the same scrambled input.
    tb::hungarian::sort(sorted);
    QCOMPARE(sorted, expected);
}

void TestDbSchema::overLongValuesRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    // Each limit is tried at its length and one over: 100 for UGYFELNEV, 20 for JOGCIM1, 22 for
    // BIZONYLATSZAM1. A name with a dot addresses the MEGNEVEZES column of a master table instead
    // of a voucher column.
    QTest::newRow("partner 100") << u"UGYFELNEV"_s << 100 << true;
    QTest::newRow("partner 101") << u"UGYFELNEV"_s << 101 << false;
    QTest::newRow("title 20") << u"JOGCIM1"_s << 20 << true;
    QTest::newRow("title 21") << u"JOGCIM1"_s << 21 << false;
    QTest::newRow("document number 22") << u"BIZONYLATSZAM1"_s << 22 << true;
    QTest::newRow("document number 23") << u"BIZONYLATSZAM1"_s << 23 << false;
    QTest::newRow("partner master 101") << u"UGYFEL.MEGNEVEZES"_s << 101 << false;
    QTest::newRow("title master 21") << u"JOGCIM.MEGNEVEZES"_s << 21 << false;
    QTest::newRow("title master 20") << u"JOGCIM.MEGNEVEZES"_s << 20 << true;
}

void TestDbSchema::overLongValuesRefused()
{
    QFETCH(QString, column);
    QFETCH(int, length);
    QFETCH(bool, stored);
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // Accented letters count as one character each.
    const QString value = QString(length, u'ő');
    bool ok = false;
    // A direct insert bypasses the program, so MEGNEVEZES_KULCS has to be filled with nevKulcs
    // here; the read-back by equality shows the stored text is the whole value.
    if (column.contains(u'.')) {
        const QString table = column.section(u'.', 0, 0);
        ok = insert(
            db, u"INSERT INTO "_s + table + u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES ('M', ?, ?)"_s,
            {value, tb::schema::nevKulcs(value)});
        if (ok)
            QCOMPARE(scalar(db, u"SELECT MEGNEVEZES FROM "_s + table + u" WHERE MEGNEVEZES = ?"_s, {value})
                         .toString(),
                     value);
    } else {
        QVariantList v = voucher(u"1"_s);
        // Maps the column to its position in voucher(): 4 for UGYFELNEV, 5 for BIZONYLATSZAM1,
        // anything else 6 for JOGCIM1.
        const int index = column == u"UGYFELNEV"_s ? 4 : column == u"BIZONYLATSZAM1"_s ? 5 : 6;
        v[index] = value;
        ok = insert(db, InsertVoucher, v);
        if (ok)
            QCOMPARE(scalar(db, u"SELECT "_s + column + u" FROM PENZMOZGASOK"_s).toString(), value);
    }
    // Compared last, so a stored value is first read back whole, which would catch a value cut to
    // the limit instead of refused.
    QCOMPARE(ok, stored);
}

// A new company database gets its tables, the two PENZMOZGASOK indexes, the seeded titles and
// denominations, and the current build stamp; a second entry adds nothing.
void TestDbSchema::companyDatabaseCreatedAndSeeded()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    QVERIFY(f.openCompany());
    QVERIFY(f.env.messages().shown().isEmpty());
    QSqlDatabase db = f.main();
    for (const QString &t :
         {u"BEALLITASOK"_s, u"PENZMOZGASOK"_s, u"UGYFEL"_s, u"SZOVEGTORZS"_s, u"JOGCIM"_s, u"CIMLETEK"_s})
        QVERIFY2(f.engine().tableExists(db, t), qPrintable(t));
    for (const QString &i : {u"IX_PENZMOZGASOK_SORSZAM"_s, u"IX_PENZMOZGASOK_DATUM"_s})
        QVERIFY2(f.engine().indexExists(db, i), qPrintable(i));

    // Titles must come in ID order with their type, name and default flag; two of the eight carry
    // "T", the others an empty flag.
    QSqlQuery titles =
        tb::execBound(db, u"SELECT TIPUS, MEGNEVEZES, ALAPERTELMEZETT FROM JOGCIM ORDER BY ID"_s);
    QStringList got;
    while (titles.next())
        got << titles.value(0).toString() + u'|' + titles.value(1).toString() + u'|' +
                   titles.value(2).toString();
    QCOMPARE(got, (QStringList{u"B|Egyéb kp. bevét|"_s, u"B|Kp. felvét bankból|"_s,
                               u"B|Kimenő számla kiegy.|T"_s, u"K|Egyéb kp. kiadás|"_s, u"K|Bérfizetés|"_s,
                               u"K|Bejövő számla kiegy.|T"_s, u"M|Kölcsön|"_s, u"M|Előleg|"_s}));

    QSqlQuery notes = tb::execBound(db, u"SELECT CIMLET, DARAB FROM CIMLETEK ORDER BY ID"_s);
    QList<qint64> values;
    while (notes.next()) {
        // CIMLET is stored raw; Money::fromRaw(...).wholePart() turns it back into the face value,
        // and the twelve denominations run from 20000 down to 5, each with a count of 0.
        values << tb::Money::fromRaw(notes.value(0).toLongLong()).wholePart();
        QCOMPARE(notes.value(1).toInt(), 0);
    }
    QCOMPARE(values, (QList<qint64>{20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5}));

    QCOMPARE(tb::BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s), f.env.context().allapot.buildSzam());

    // Entering the company again adds nothing.
    QVERIFY(f.openCompany());
    db = f.main();
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"JOGCIM"_s), 8);
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"CIMLETEK"_s), 12);
    // Exactly one Build row after two entries, so the stamp is updated in place rather than added
    // again.
    QCOMPARE(tb::RekordSzam(db, u"CIM"_s, u"BEALLITASOK"_s, u"CIM = ?"_s, {u"Build"_s}), 1);
}

void TestDbSchema::companyCheckWithoutSeed()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    // With seed false the check still succeeds but leaves both seeded tables empty.
    QVERIFY(f.openCompany(false));
    QSqlDatabase db = f.main();
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"JOGCIM"_s), 0);
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"CIMLETEK"_s), 0);
}

void TestDbSchema::newerDatabaseRefused()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // Stamps the database one build ahead of the running program.
    const int newer = f.env.context().allapot.buildSzam() + 1;
    QVERIFY(insert(db, u"UPDATE BEALLITASOK SET ERTEK = ? WHERE CIM = 'Build'"_s, {QString::number(newer)}));
    // The check refuses the database but shows nothing itself; the text waits in k until
    // AdatbazisHibakKozlese shows it as a single warning and returns false.
    QVERIFY(!f.k.CegesAdatbazisEllenorzes(db, true));
    QVERIFY(f.env.messages().shown().isEmpty());
    QVERIFY(!tb::AdatbazisHibakKozlese(f.env.context(), f.k, false));
    QCOMPARE(f.env.messages().shown().size(), 1);
    const auto &shown = f.env.messages().shown().first();
    QCOMPARE(shown.title, u"Figyelmeztetés"_s);
    QVERIFY(shown.text.startsWith(
        u"Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r\n"_s));
    QVERIFY(shown.text.contains(u"verzióval ("_s + f.env.context().allapot.ProgramVerzio() + u") próbál"_s));
    // The stamp is left alone.
    QCOMPARE(tb::BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s), newer);
}

void TestDbSchema::dailyLimitFixForOldBuilds_data()
{
    // storedBuild -1 means no Build row at all. The rows require that only a stamp of 16 or lower
    // together with exactly "500000" turns the limit into "0"; stamp 17, no stamp, or any other
    // limit keeps the value.
    QTest::addColumn<int>("storedBuild");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build 16, 500000") << 16 << u"500000"_s << u"0"_s;
    QTest::newRow("build 1, 500000") << 1 << u"500000"_s << u"0"_s;
    QTest::newRow("build 17 keeps it") << 17 << u"500000"_s << u"500000"_s;
    QTest::newRow("build 16, own limit kept") << 16 << u"400000"_s << u"400000"_s;
    QTest::newRow("never stamped keeps it") << -1 << u"500000"_s << u"500000"_s;
}

void TestDbSchema::dailyLimitFixForOldBuilds()
{
    QFETCH(int, storedBuild);
    QFETCH(QString, limit);
    QFETCH(QString, expected);
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // openCompany already stamped the current build, so that row is removed before the stamp under
    // test is written.
    QVERIFY(insert(db, u"DELETE FROM BEALLITASOK WHERE CIM = 'Build'"_s, {}));
    if (storedBuild != -1)
        QVERIFY(insert(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Build', ?)"_s,
                       {QString::number(storedBuild)}));
    QVERIFY(tb::BeallitasMentes(db, u"Max napi záró"_s, limit));
    QVERIFY(f.k.CegesAdatbazisEllenorzes(db, true));
    QCOMPARE(tb::BeallitasOlvasas(db, u"Max napi záró"_s, u"?"_s), expected);
    // After the check the stamp is the current build in every row, including the one that had
    // none.
    QCOMPARE(tb::BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s), f.env.context().allapot.buildSzam());
}

void TestDbSchema::olderLayoutUpgraded()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    // An old company database: document numbers 20 long, no FELHASZNALONEV, no indexes,
    // stamped by build 16 with the old daily limit.
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb));
    QSqlDatabase db = f.main();
    // The old PENZMOZGASOK is built from the current definition without FELHASZNALONEV and with
    // every BIZONYLATSZAM column 20 long; creating only the table leaves it without its indexes.
    tb::TableDef old = tb::schema::Penzmozgasok();
    old.columns.removeIf([](const tb::ColumnDef &c) { return c.name == u"FELHASZNALONEV"_s; });
    for (tb::ColumnDef &c : old.columns)
        if (c.name.startsWith(u"BIZONYLATSZAM"_s))
            c.length = 20;
    QVERIFY(f.k.TablaLetrehozas(db, old));
    QVERIFY(f.k.TablaLetrehozas(db, tb::schema::Beallitasok()));
    QVERIFY(insert(
        db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Build', '16'), ('Max napi záró', '500000')"_s,
        {}));
    // The 20 limit is in force before the check: 21 characters are refused, exactly 20 are stored.
    QCOMPARE(f.k.MezoHossz(db, u"PENZMOZGASOK"_s, u"BIZONYLATSZAM1"_s), 20);
    QVERIFY(!insert(db, InsertVoucher, voucher(QString(21, u'x'))));
    QVERIFY(insert(db, InsertVoucher, voucher(u"SZLA-2025/001"_s, u"Kovács és Társa"_s)));
    QVERIFY(insert(db, InsertVoucher, voucher(QString(20, u'y'))));
    // This row is inserted and deleted again so that the highest ID ever given is gone; a new
    // voucher after the rebuild must still get a larger ID.
    QVERIFY(insert(db, InsertVoucher, voucher(u"törlendő"_s)));
    const int lastOldId = scalar(db, u"SELECT max(ID) FROM PENZMOZGASOK"_s).toInt();
    QVERIFY(insert(db, u"DELETE FROM PENZMOZGASOK WHERE ID = ?"_s, {lastOldId}));

    QVERIFY(f.k.CegesAdatbazisEllenorzes(db, true));
    QVERIFY(f.env.messages().shown().isEmpty());
    QVERIFY(f.status.texts.contains(u"PENZMOZGASOK tábla frissítése"_s));
    for (const QString &c : {u"BIZONYLATSZAM1"_s, u"BIZONYLATSZAM2"_s, u"BIZONYLATSZAM3"_s})
        QCOMPARE(f.k.MezoHossz(db, u"PENZMOZGASOK"_s, c), 22);
    QVERIFY(f.k.MezoLetezik(db, u"PENZMOZGASOK"_s, u"FELHASZNALONEV"_s));
    for (const QString &i : {u"IX_PENZMOZGASOK_SORSZAM"_s, u"IX_PENZMOZGASOK_DATUM"_s})
        QVERIFY2(f.engine().indexExists(db, i), qPrintable(i));
    QCOMPARE(tb::BeallitasOlvasas(db, u"Max napi záró"_s, {}), u"0"_s);
    QCOMPARE(tb::BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s), f.env.context().allapot.buildSzam());

    // Every row kept with its values; the new lengths hold, names still compare letter case aside.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"PENZMOZGASOK"_s), 2);
    // caseFold is applied to the column and the placeholder alike, so the upper-case search finds
    // the stored mixed-case name.
    QCOMPARE(scalar(db,
                    u"SELECT BIZONYLATSZAM1 FROM PENZMOZGASOK WHERE "_s +
                        f.engine().caseFold(u"UGYFELNEV"_s) + u" = "_s + f.engine().caseFold(u"?"_s),
                    {u"KOVÁCS ÉS TÁRSA"_s})
                 .toString(),
             u"SZLA-2025/001"_s);
    // The rebuilt columns take 22 characters and refuse 23.
    QVERIFY(insert(db, InsertVoucher, voucher(QString(22, u'z'))));
    QVERIFY(!insert(db, InsertVoucher, voucher(QString(23, u'z'))));
    // A deleted voucher's ID is never given again.
    QVERIFY(scalar(db, u"SELECT max(ID) FROM PENZMOZGASOK"_s).toInt() > lastOldId);

    // A second entry finds the work done.
    f.status.texts.clear();
    QVERIFY(f.k.CegesAdatbazisEllenorzes(db, true));
    QVERIFY(!f.status.texts.contains(u"PENZMOZGASOK tábla frissítése"_s));
}

// Databases the program writes: a support person's standard tool checks the file and filters on
// its text columns.
void TestDbSchema::newDatabasesOpenInStandardTools()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    QSqlDatabase sys = f.system();
    // The second company's database name has its accented letters dropped; the tool queries later
    // count these two rows.
    QVERIFY(tb::test::cegSor(sys, u"Minta Kft."_s, u"kv_tallerbox_MintaKft"_s) > 0);
    QVERIFY(tb::test::cegSor(sys, u"Árvíztűrő Bt."_s, u"kv_tallerbox_rvztrBt"_s) > 0);
    QVERIFY(tb::test::felhasznaloSor(sys, u"Pénztáros"_s, {}, u"Pénztáros Pál"_s) > 0);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    QVERIFY(tb::test::torzsSor(db, u"UGYFEL"_s, u"M"_s, u"Kovács és Társa"_s) > 0);
    QVERIFY(insert(db, InsertVoucher, voucher(u"1"_s, u"Kovács és Társa"_s)));
    // The program's data module is reset before the tool connections are made to the same
    // databases.
    f.env.context().resetDataModule();

    QCOMPARE(standardTool(f.env, SystemDb, SystemToolQueries), QString());
    QCOMPARE(standardTool(f.env, CompanyDb, CompanyToolQueries), QString());
}

// Databases of earlier builds, whose text columns carried the program's own collation, are
// rebuilt at their check, once; then standard tools open them, and names keep comparing and
// staying unique letter case aside.
void TestDbSchema::olderLayoutOpensInStandardTools()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    tb::Engine &engine = f.engine();
    // Only the database is ensured here, without the table check, so the tables can be made in the
    // old layout first.
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QSqlDatabase sys = f.system();
    QVERIFY(createOldTables(engine, sys, tb::schema::RendszerTablak()));
    // Rows go in without key columns, which the old layout does not have; JOGOSULTSAGOK then links
    // company 1 to user 2, taking identities to start at 1 in insert order.
    QVERIFY(insert(sys,
                   u"INSERT INTO FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) VALUES (?, ?, ?), (?, ?, ?)"_s,
                   {u"Rendszergazda"_s, u""_s, u"Rendszergazda"_s, u"Pénztáros"_s,
                    tb::password::hash(u"titok"_s), u"Pénztáros Pál"_s}));
    QVERIFY(
        insert(sys, u"INSERT INTO CEGEK (CEGNEV, ADATBAZIS) VALUES (?, ?), (?, ?)"_s,
               {u"Minta Kft."_s, u"kv_tallerbox_MintaKft"_s, u"Árvíztűrő Bt."_s, u"kv_tallerbox_rvztrBt"_s}));
    QVERIFY(insert(sys,
                   u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (1, 2, ?)"_s,
                   {u"GRAFIKON_BELEP"_s}));
    // The old layout compared in its collation, which standard tools do not have.
    QVERIFY(
        !insert(sys, u"INSERT INTO CEGEK (CEGNEV, ADATBAZIS) VALUES (?, ?)"_s, {u"MINTA KFT."_s, u"x"_s}));
    // Before the rebuild the tool must fail on a collation it does not have.
    const QString before = standardTool(f.env, SystemDb, SystemToolQueries);
    QVERIFY2(before.contains(u"collation"_s, Qt::CaseInsensitive), qPrintable(before));

    // The check rebuilds all three system tables and reports each, showing nothing.
    QVERIFY(f.k.RendszerTablakEllenorzese());
    QVERIFY(f.env.messages().shown().isEmpty());
    for (const QString &t : {u"CEGEK"_s, u"FELHASZNALOK"_s, u"JOGOSULTSAGOK"_s})
        QVERIFY2(f.status.texts.contains(t + u" tábla frissítése"_s), qPrintable(t));
    QCOMPARE(tb::RekordSzam(sys, u"ID"_s, u"FELHASZNALOK"_s), 2);
    QCOMPARE(
        tb::RekordSzam(sys, u"ID"_s, u"JOGOSULTSAGOK"_s, u"LETILTOTTFUNKCIO = ?"_s, {u"GRAFIKON_BELEP"_s}),
        1);
    // Lookups by name still ignore letter case after the rebuild, and the password hash is carried
    // over unchanged.
    QCOMPARE(f.dm().TeljesNev(u"PÉNZTÁROS"_s), u"Pénztáros Pál"_s);
    QVERIFY(tb::password::verify(u"titok"_s,
                                 scalar(sys, u"SELECT PASSWORD FROM FELHASZNALOK WHERE LOGINNAME_KULCS = ?"_s,
                                        {tb::schema::nevKulcs(u"pénztáros")})
                                     .toString()));
    // Uniqueness now rests on the keys: a company name, a database name and a login name that
    // differ only in case are all refused.
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, tb::test::cegSor(sys, u"MINTA KFT."_s, u"kv_tallerbox_Masik"_s));
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, tb::test::cegSor(sys, u"Más Kft."_s, u"KV_TALLERBOX_MINTAKFT"_s));
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, tb::test::felhasznaloSor(sys, u"pénztáros"_s, {}, u"Másik"_s));
    // The name made from the company name is already taken by the first company, so the next free
    // one gets the suffix 2.
    QCOMPARE(f.dm().AdatbazisNevKeszites(u"Minta Kft"_s), u"kv_tallerbox_MintaKft2"_s);
    // Identities go on after the rows kept.
    QVERIFY(tb::test::cegSor(sys, u"Harmadik Kft."_s, u"kv_tallerbox_Harmadik"_s) > 2);

    // The company database of the same age: names, vouchers, the indexes added later.
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb));
    QSqlDatabase db = f.main();
    QVERIFY(createOldTables(engine, db, tb::schema::CegesTablak()));
    // The old company layout did have the PENZMOZGASOK indexes, so they are made from the current
    // definitions; createIndex returns a list and only its first statement is run.
    for (const tb::IndexDef &index : tb::schema::PenzmozgasokIndexek())
        QVERIFY(insert(db, engine.createIndex(tb::schema::Penzmozgasok(), index).first(), {}));
    // Stamped with the current build, so the rebuild that follows is set off by the layout alone,
    // not by an older stamp.
    QVERIFY(insert(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Build', ?)"_s,
                   {QString::number(f.env.context().allapot.buildSzam())}));
    QVERIFY(insert(db, u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES) VALUES ('M', ?), ('B', ?)"_s,
                   {u"Kovács és Társa"_s, u"Ödön Zrt."_s}));
    QVERIFY(insert(db, u"INSERT INTO JOGCIM (TIPUS, MEGNEVEZES) VALUES ('M', ?)"_s, {u"Előleg"_s}));
    QVERIFY(insert(db, InsertVoucher, voucher(u"1"_s, u"Kovács és Társa"_s)));
    const QString companyBefore = standardTool(f.env, CompanyDb, CompanyToolQueries);
    QVERIFY2(companyBefore.contains(u"collation"_s, Qt::CaseInsensitive), qPrintable(companyBefore));

    f.status.texts.clear();
    QVERIFY(f.k.CegesAdatbazisEllenorzes(db, true));
    QVERIFY(f.env.messages().shown().isEmpty());
    for (const QString &t : {u"UGYFEL"_s, u"PENZMOZGASOK"_s, u"JOGCIM"_s, u"BEALLITASOK"_s})
        QVERIFY2(f.status.texts.contains(t + u" tábla frissítése"_s), qPrintable(t));
    for (const tb::IndexDef &index : tb::schema::PenzmozgasokIndexek())
        QVERIFY2(engine.indexExists(db, index.name), qPrintable(index.name));
    // The rebuild filled MEGNEVEZES_KULCS for rows that never had one, so the key of the
    // upper-case name finds the stored row.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"UGYFEL"_s, u"MEGNEVEZES_KULCS = ?"_s,
                            {tb::schema::nevKulcs(u"ÖDÖN ZRT.")}),
             1);
    // A case variant of a kept name is refused, while the same name without accents is a different
    // key and is stored.
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, tb::test::torzsSor(db, u"UGYFEL"_s, u"M"_s, u"KOVÁCS ÉS TÁRSA"_s));
    QVERIFY(tb::test::torzsSor(db, u"UGYFEL"_s, u"M"_s, u"Kovacs es Tarsa"_s) > 0);
    QCOMPARE(tb::BeallitasOlvasas(db, u"Build"_s, {}), QString::number(f.env.context().allapot.buildSzam()));

    // A second check finds the work done.
    f.status.texts.clear();
    // A second pass over both databases must report no table update at all.
    QVERIFY(f.k.RendszerTablakEllenorzese());
    QVERIFY(f.k.CegesAdatbazisEllenorzes(db, true));
    for (const QString &text : f.status.texts)
        QVERIFY2(!text.endsWith(u" tábla frissítése"_s), qPrintable(text));

    f.env.context().resetDataModule();
    // Only the first three system queries, because the third company added above makes the sorted
    // count 3 instead of 2.
    QCOMPARE(standardTool(f.env, SystemDb, SystemToolQueries.mid(0, 3)), QString());
    QCOMPARE(standardTool(f.env, CompanyDb, CompanyToolQueries), QString());
}

void TestDbSchema::scriptBatches()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // Lines are grouped into batches at separator lines, with surrounding spaces allowed.
    const QStringList lines{u"CREATE TABLE ELSO (X INTEGER)"_s, u"  go  "_s,
                            u"CREATE TABLE MASODIK (X INTEGER)"_s, u"GO"_s,
                            u"CREATE TABLE HARMADIK (X INTEGER)"_s};
    // "go" in lower case is no separator: the first batch holds two statements and fails.
    QVERIFY(!f.k.ScriptFuttatas(db, lines, true));
    QVERIFY(!f.k.TablaLetezik(db, u"ELSO"_s));
    QVERIFY(!f.k.TablaLetezik(db, u"HARMADIK"_s));

    // The test requires ELSO and MASODIK to be made but not HARMADIK, the last batch with no GO
    // line after it.
    const QStringList good{u"CREATE TABLE ELSO (X INTEGER)"_s, u"GO"_s, u"CREATE TABLE MASODIK (X INTEGER)"_s,
                           u"GO"_s, u"CREATE TABLE HARMADIK (X INTEGER)"_s};
    QVERIFY(f.k.ScriptFuttatas(db, good, true));
    QVERIFY(f.k.TablaLetezik(db, u"ELSO"_s));
    QVERIFY(f.k.TablaLetezik(db, u"MASODIK"_s));
    QVERIFY(!f.k.TablaLetezik(db, u"HARMADIK"_s));
}

void TestDbSchema::failedScriptLeavesNothing()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // Each entry pairs a statement with its bind values; the third names a table that does not
    // exist.
    const tb::Script script{{u"CREATE TABLE FELIG (X INTEGER)"_s, {}},
                            {u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?)"_s, {u"félig"_s, u"1"_s}},
                            {u"INSERT INTO NINCSILYEN (X) VALUES (1)"_s, {}}};
    // The failure of the third statement undoes the first two: neither the new table nor the new
    // setting remains, and nothing is shown.
    QVERIFY(!f.k.ScriptFuttatas(db, script, true));
    QVERIFY(!f.k.TablaLetezik(db, u"FELIG"_s));
    QCOMPARE(tb::BeallitasOlvasas(db, u"félig"_s, u"nincs"_s), u"nincs"_s);
    QVERIFY(f.env.messages().shown().isEmpty());

    // A table that cannot be created is named in the warning.
    tb::TableDef bad = tb::schema::Cimletek();
    bad.name = u"CIMLETEK"_s; // exists already
    QVERIFY(!f.k.TablaLetrehozas(db, bad));
    // The storage layer shows nothing: the text is kept for its caller, who shows it as a warning.
    QVERIFY(f.env.messages().shown().isEmpty());
    QCOMPARE(f.k.hibak(), QStringList{u"Nem sikerült a CIMLETEK tábla létrehozása!"_s});
    // AdatbazisHibakKozlese shows the collected text as a warning, returns false and leaves
    // hibak() empty.
    QVERIFY(!tb::AdatbazisHibakKozlese(f.env.context(), f.k, false));
    QCOMPARE(f.env.messages().texts(), QStringList{u"Nem sikerült a CIMLETEK tábla létrehozása!"_s});
    QCOMPARE(f.env.messages().shown().first().title, u"Figyelmeztetés"_s);
    QVERIFY(f.k.hibak().isEmpty());
}

void TestDbSchema::accentCheckPassesOnUtf8()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.openSystem());
    QSqlDatabase db = f.system();
    // On a UTF-8 database the accent check passes silently and records "1" in the registry under
    // the EkezetVizsgalat setting.
    QVERIFY(f.k.EkezetVizsgalat(db));
    QVERIFY(f.env.messages().shown().isEmpty());
    QCOMPARE(f.env.context().registry().read(tb::beallitas::EkezetVizsgalat.szovegkent()), u"1"_s);
}

void TestDbSchema::plainPasswordsAreHashed()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QSqlDatabase db = f.system();
    // A system database of an older layout: passwords as text in 30 characters.
    QStringList old = oldLayout(f.engine(), tb::schema::Felhasznalok());
    old.first().replace(u"PASSWORD VARCHAR(200)"_s, u"PASSWORD VARCHAR(30)"_s, Qt::CaseInsensitive);
    old.first().replace(u"length(PASSWORD) <= 200"_s, u"length(PASSWORD) <= 30"_s);
    // No tables are given, so this only creates the PostgreSQL collation the rewritten statements
    // name.
    QVERIFY(createOldTables(f.engine(), db, {}));
    for (const QString &sql : old)
        QVERIFY2(insert(db, sql, {}), qPrintable(sql));
    QCOMPARE(f.k.MezoHossz(db, u"FELHASZNALOK"_s, u"PASSWORD"_s), 30);
    QVERIFY(insert(
        db, u"INSERT INTO FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) VALUES (?, ?, ?), (?, ?, ?)"_s,
        {u"Rendszergazda"_s, u""_s, u"Rendszergazda"_s, u"Pénztáros"_s, u"Titok"_s, u"Pénztáros Pál"_s}));
    // The table check must turn the plain-text password into a stored form that needs no further
    // rehash.
    QVERIFY(f.k.RendszerTablakEllenorzese());
    const QString stored = scalar(db, u"SELECT PASSWORD FROM FELHASZNALOK WHERE LOGINNAME_KULCS = ?"_s,
                                  {tb::schema::nevKulcs(u"pénztáros")})
                               .toString();
    QVERIFY(stored != u"Titok"_s);
    QVERIFY(!tb::password::needsRehash(stored));
    // The converted password accepts "TITOK " for "Titok", so neither letter case nor the trailing
    // space counts, while "titkos" is refused; the empty administrator password stays empty.
    QVERIFY(tb::password::verify(u"TITOK "_s, stored));
    QVERIFY(!tb::password::verify(u"titkos"_s, stored));
    QVERIFY(scalar(db, u"SELECT PASSWORD FROM FELHASZNALOK WHERE ID = 1"_s).toString().isEmpty());
}

void TestDbSchema::unreadableCompanyDatabase()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    if (f.env.engineKind() != tb::EngineKind::SQLite)
        QSKIP("A damaged database file exists only on the embedded engine");
    QVERIFY(f.openSystem());
    // On the embedded engine a database is a file named after it in the storage folder; 4096 bytes
    // of 'x' are not a readable database.
    const QString path = f.env.context().allapot.Tarhely().folder + u'/' + CompanyDb + u".sqlite"_s;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    // Without -RESET the damaged file is left alone and reported, with the reason.
    QVERIFY(!f.k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb));
    QVERIFY(f.env.messages().shown().isEmpty());
    // hibakAtvetele hands over the collected texts; the single one names the native path and the
    // reason, and the file keeps its 4096 bytes.
    const QStringList hibak = f.k.hibakAtvetele();
    QCOMPARE(hibak.size(), 1);
    QVERIFY2(hibak.first().startsWith(u"Nem sikerült a kapcsolódás a Céges adatbázishoz ("_s +
                                      QDir::toNativeSeparators(path) + u")!\r\n"_s),
             qPrintable(hibak.first()));
    QVERIFY2(hibak.first().contains(u"sérült"_s), qPrintable(hibak.first()));
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 4096);

    // With -RESET the creation stops at the question, asking nothing itself; its caller asks.
    // No keeps the file, Yes makes a new empty database.
    f.env.context().allapot.resetKapcsoloBekapcsolasa();
    f.env.messages().clear();
    // With the reset switch on, the result carries kerdes Torles instead of asking.
    const tb::AdatbazisLelet lelet = f.k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb);
    QVERIFY(!lelet.ok);
    QCOMPARE(lelet.kerdes, tb::AdatbazisKerdes::Torles);
    QVERIFY(f.env.messages().shown().isEmpty());
    f.env.messages().answerNext(tb::MessageService::Answer::No);
    // AdatbazisBiztositasKerdezve asks the question; No leaves the file and returns false, Yes
    // makes a new empty database that openCompany then checks and seeds.
    QVERIFY(!tb::AdatbazisBiztositasKerdezve(f.env.context(), f.k, Kapcsolat::Main, CompanyDb));
    QCOMPARE(f.env.messages().shown().first().text,
             u"Biztos benne, hogy törölni kívánja ezt az adatbázist: "_s + CompanyDb +
                 u"\r\n(Az adatbázisban lévő összes adat el fog veszni!)"_s);
    QCOMPARE(f.env.messages().shown().first().title, u"Figyelem"_s);
    QVERIFY(QFile::exists(path));
    f.env.messages().clear();
    f.env.messages().answerNext(tb::MessageService::Answer::Yes);
    QVERIFY(tb::AdatbazisBiztositasKerdezve(f.env.context(), f.k, Kapcsolat::Main, CompanyDb));
    QVERIFY(f.openCompany());

    // The system database is never offered for dropping.
    f.env.context().resetDataModule();
    const QString systemPath = f.env.context().allapot.Tarhely().folder + u'/' + SystemDb + u".sqlite"_s;
    // The system file and its -wal and -shm companions are removed so that only the damaged bytes
    // are left under that name.
    for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(systemPath + suffix);
    QFile sys(systemPath);
    QVERIFY(sys.open(QIODevice::WriteOnly));
    sys.write(QByteArray(4096, 'x'));
    sys.close();
    f.env.messages().clear();
    // The reset switch is still on, yet for the system database the result is only a reported
    // failure, with the file left at 4096 bytes.
    QVERIFY(!f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QVERIFY(f.env.messages().shown().isEmpty());
    const QStringList rendszerHibak = f.k.hibakAtvetele();
    QCOMPARE(rendszerHibak.size(), 1);
    QVERIFY2(rendszerHibak.first().startsWith(u"Nem sikerült a kapcsolódás a Rendszeradatbázishoz ("_s +
                                              QDir::toNativeSeparators(systemPath) + u")!\r\n"_s),
             qPrintable(rendszerHibak.first()));
    QCOMPARE(QFileInfo(systemPath).size(), 4096);
}

void TestDbSchema::leftoverJournalFiles()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    if (f.env.engineKind() != tb::EngineKind::SQLite)
        QSKIP("The server keeps its files to itself");
    const QString folder = f.env.context().allapot.Tarhely().folder;
    // No database has been made yet, so the storage folder may not exist before the stray file
    // goes in.
    QVERIFY(QDir().mkpath(folder));
    const QString wal = folder + u'/' + CompanyDb + u".sqlite-wal"_s;
    QFile file(wal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'w'));
    file.close();
    // The engine finds the files; the creation stops and names them, asking nothing itself.
    QCOMPARE(f.engine().leftoverFiles(CompanyDb), QStringList{wal});
    // A -wal file without its database stops the creation, with kerdes MaradekFajlok and the
    // file's path in fajlok.
    const tb::AdatbazisLelet lelet = f.k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb);
    QCOMPARE(lelet.kerdes, tb::AdatbazisKerdes::MaradekFajlok);
    QCOMPARE(lelet.fajlok, QStringList{wal});
    QVERIFY(f.env.messages().shown().isEmpty());
    // Its caller asks; Yes removes them before the new database is made.
    f.env.messages().answerNext(tb::MessageService::Answer::Yes);
    QVERIFY(tb::AdatbazisBiztositasKerdezve(f.env.context(), f.k, Kapcsolat::Main, CompanyDb));
    QCOMPARE(f.env.messages().shown().size(), 1);
    QCOMPARE(
        f.env.messages().shown().first().text,
        u"A program korábbi telepítésből fent maradt fájlokat érzékelt, melyek akadályozhatják az új üres "
        u"adatbázis létrehozását:\r\n\r\n"_s +
            wal + u"\r\n\r\nKívánja törölni ezeket a fájlokat?"_s);
    QVERIFY(f.engine().leftoverFiles(CompanyDb).isEmpty()); // they belong to the new database now
    QVERIFY(f.openCompany());
    QSqlDatabase db = f.main();
    // The new database is seeded as usual: eight titles.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"JOGCIM"_s), 8);
}

void TestDbSchema::firstRunPasswordProbe()
{
    Fixture f;
    TB_REQUIRE_ENV(f.env);
    if (f.env.engineKind() != tb::EngineKind::PostgreSQL)
        QSKIP("The embedded engine has no server login");
    tb::RegistryStore &reg = f.env.context().registry();
    tb::RunState &st = f.env.context().allapot;
    // The working password is kept, and SQLPASS is removed so the connection starts from the
    // current default.
    const QString right = st.SQLJelszo();
    reg.removeValue(false, {}, u"SQLPASS"_s);

    // The current default works: remembered as "0".
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QCOMPARE(reg.read(tb::beallitas::OldSQLPass), u"0"_s);

    // Only the older password works: it is taken and remembered as "1".
    reg.removeValue(false, {}, u"OLDSQLPASS"_s);
    // The older password slot holds the working one while the current is set wrong; the connection
    // must fall back on it, adopt it and record "1".
    reg.write(tb::beallitas::SQLPassRegi, right);
    st.belepesiAdatokRogzitese(st.SQLFelhasznalo(), u"nem-ez-a-jelszo"_s);
    f.env.messages().clear();
    QVERIFY(f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QCOMPARE(st.SQLJelszo(), right);
    QCOMPARE(reg.read(tb::beallitas::OldSQLPass), u"1"_s);
    QVERIFY(f.env.messages().shown().isEmpty());

    // None works: the server answered and refused the password given, and says so; not the
    // reasons of a server that cannot be reached.
    reg.removeValue(false, {}, u"OLDSQLPASS"_s);
    reg.write(tb::beallitas::SQLPassRegi, u"ez-sem"_s);
    st.belepesiAdatokRogzitese(st.SQLFelhasznalo(), u"nem-ez-a-jelszo"_s);
    // The storage itself shows nothing: the warning waits for its caller in hibak().
    QVERIFY(!f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QVERIFY(f.env.messages().shown().isEmpty());
    QCOMPARE(f.k.hibak().size(), 1);
    const QString elutasitas = f.k.hibak().first();
    QVERIFY2(elutasitas.startsWith(u"Nem sikerült a bejelentkezés a kiszolgálóra ("_s),
             qPrintable(elutasitas));
    QVERIFY2(elutasitas.contains(u"(28P01)"_s) && !elutasitas.contains(u"Lehetséges okok"_s),
             qPrintable(elutasitas));
    // No password tried appears in the text.
    for (const QString &jelszo : {right, u"nem-ez-a-jelszo"_s, u"ez-sem"_s})
        QVERIFY(!elutasitas.contains(jelszo));

    // A port where no server listens: the reasons of an unreachable server.
    tb::ServerLocation hely = st.Tarhely();
    // Port 1 has no server; the data module is reset so the new location is used. The earlier
    // error is still in hibak(), which is why the last entry is read.
    hely.port = 1;
    st.tarhelyRogzitese(hely);
    f.env.context().resetDataModule();
    QVERIFY(!f.k.AdatbazisBiztositas(Kapcsolat::Rendszer, SystemDb));
    QVERIFY(f.env.messages().shown().isEmpty());
    QVERIFY2(f.k.hibak().last().startsWith(u"Nem sikerült a kapcsolódás a kiszolgálóhoz ("_s),
             qPrintable(f.k.hibak().last()));
    QVERIFY(f.k.hibak().last().contains(u"Lehetséges okok:"_s));
}

// Runs the test class with a QCoreApplication; the class is declared in this file, so the moc
// output is included here.
QTEST_GUILESS_MAIN(TestDbSchema)
#include "tst_db_schema.moc"
