// Names typed on vouchers joining the master data (TorzsadatFelvetel) on the engine named by
// TALLERBOX_TEST_ENGINE: new names, widening an item to both voucher types, names that differ only
// in letter case, the rights that allow each write, and failures that must stay silent.

#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nevsorok.h"
#include "runstatefixture.h"
#include "testenv.h"
#include "torzsadatfelvetel.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Kapcsolat = tb::TDataModule1::Kapcsolat;

namespace {

// Company database built once in initTestCase; init only empties its three master-data tables, so
// one data row never sees the items of another.
const QString CompanyDb = u"kv_tallerbox_Torzsfelvetel"_s;
// Set as the current company in init and written into every denial row by kezdoAllapot, so the
// denials land on the company the run state points at.
constexpr int CegId = 3;
// Ordinary user logged in by init; felvetel switches to ID 1, the administrator, to show that
// denials do not bind that account.
constexpr int Felhasznalo = 2;

// One starting item: "table|TIPUS|MEGNEVEZES".
using Kezdet = QStringList;

} // namespace

// Data-driven checks of single and batched master-data writes, sharing one TestEnv across all
// slots; init resets the tables, the denials and the login before each slot and each data row.
class TestDbAdminTorzsadatFelvetel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void felvetel_data();
    void felvetel();
    void failuresAreSilent();
    void manyNamesAsOneByOne_data();
    void manyNamesAsOneByOne();

private:
    // The master-data tables live on the main connection, while the denials are written through
    // RendszerConnection in kezdoAllapot and init.
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    // "TIPUS MEGNEVEZES BUILDNO" of every item of the table, by name.
    QStringList tetelek(const QString &tabla);
    // The starting items and the rights denied to the user in the company.
    void kezdoAllapot(const Kezdet &kezdet, const QStringList &tiltott);

    // Created in initTestCase and dropped in cleanupTestCase; every other slot and helper
    // dereferences it, so none may run outside that window.
    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbAdminTorzsadatFelvetel::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
}

void TestDbAdminTorzsadatFelvetel::init()
{
    QSqlDatabase d = db();
    // All three tables TorzsadatFelvetel may write are cleared, so the ORDER BY ID listings start
    // empty and match the expected lists row for row.
    for (const QString &t : {u"UGYFEL"_s, u"JOGCIM"_s, u"SZOVEGTORZS"_s})
        tb::execBound(d, u"DELETE FROM "_s + t);
    QSqlDatabase rendszer = m_env->context().adatModul().RendszerConnection();
    // Denials sit in the system database, not the company one, so they need their own connection
    // and their own delete.
    tb::execBound(rendszer, u"DELETE FROM JOGOSULTSAGOK"_s);
    tb::RunState &st = m_env->context().allapot;
    tb::RunStateFixture::cegAzonosito(st, CegId);
    // Logs back in as the ordinary user, keeping the current login and full names, because
    // felvetel may have left user 1 logged in; manyNamesAsOneByOne also calls init mid-test to
    // reset between its two runs.
    st.bejelentkezes(Felhasznalo, st.AktualisLoginNev(), st.AktualisTeljesNev());
}

void TestDbAdminTorzsadatFelvetel::cleanupTestCase()
{
    m_env.reset();
}

QStringList TestDbAdminTorzsadatFelvetel::tetelek(const QString &tabla)
{
    QSqlDatabase d = db();
    // Ordered by ID, so a new item shows at the end and a widened item keeps its place.
    QSqlQuery q = tb::execBound(d, u"SELECT TIPUS, MEGNEVEZES, BUILDNO FROM "_s + tabla + u" ORDER BY ID"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    return l;
}

void TestDbAdminTorzsadatFelvetel::kezdoAllapot(const Kezdet &kezdet, const QStringList &tiltott)
{
    QSqlDatabase d = db();
    for (const QString &sor : kezdet) {
        // Each starting row must split into exactly three parts: table, type, name.
        const QStringList r = sor.split(u'|');
        tb::test::torzsSor(d, r[0], r[1], r[2]);
    }
    QSqlDatabase rendszer = m_env->context().adatModul().RendszerConnection();
    // One JOGOSULTSAGOK row per denied code, always for CegId and Felhasznalo.
    for (const QString &kod : tiltott)
        tb::execBound(
            rendszer,
            u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
            {CegId, Felhasznalo, kod});
}

void TestDbAdminTorzsadatFelvetel::felvetel_data()
{
    QTest::addColumn<Kezdet>("kezdet");
    QTest::addColumn<QStringList>("tiltott"); // denied rights of the user in the company
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<QStringList>("expected"); // the table afterwards

    const QStringList semmi;
    QTest::newRow("new partner") << Kezdet{} << semmi << u"UGYFEL"_s << u"Minta Bt."_s << QChar(u'K')
                                 << QStringList{u"K Minta Bt. 0"_s};
    QTest::newRow("new title") << Kezdet{} << semmi << u"JOGCIM"_s << u"Kölcsön"_s << QChar(u'B')
                               << QStringList{u"B Kölcsön 0"_s};
    QTest::newRow("new stock text") << Kezdet{} << semmi << u"SZOVEGTORZS"_s << u"Fuvardíj"_s << QChar(u'B')
                                    << QStringList{u"B Fuvardíj 0"_s};
    // A name of spaces only writes nothing.
    QTest::newRow("blank name") << Kezdet{} << semmi << u"UGYFEL"_s << u"   "_s << QChar(u'B')
                                << QStringList{};
    // Stored as income (B) and typed on an expense voucher (K): the item becomes M and its counter
    // goes from 0 to 1.
    QTest::newRow("income-only item on an expense voucher")
        << Kezdet{u"UGYFEL|B|Minta Bt."_s} << semmi << u"UGYFEL"_s << u"Minta Bt."_s << QChar(u'K')
        << QStringList{u"M Minta Bt. 1"_s};
    // Same type again: no write, the counter stays 0.
    QTest::newRow("item of the same type")
        << Kezdet{u"UGYFEL|B|Minta Bt."_s} << semmi << u"UGYFEL"_s << u"Minta Bt."_s << QChar(u'B')
        << QStringList{u"B Minta Bt. 0"_s};
    // M already covers K, so nothing changes.
    QTest::newRow("item of both types") << Kezdet{u"JOGCIM|M|Előleg"_s} << semmi << u"JOGCIM"_s << u"Előleg"_s
                                        << QChar(u'K') << QStringList{u"M Előleg 0"_s};
    // Matched regardless of letter case; the stored spelling "Árpád Kft." stays and only the type
    // widens to M.
    QTest::newRow("other letter case is the same name")
        << Kezdet{u"UGYFEL|K|Árpád Kft."_s} << semmi << u"UGYFEL"_s << u"ÁRPÁD KFT."_s << QChar(u'B')
        << QStringList{u"M Árpád Kft. 1"_s};
    // Accents count, so "Arpad Kft." is a second row after the stored one.
    QTest::newRow("other accents are another name")
        << Kezdet{u"UGYFEL|K|Árpád Kft."_s} << semmi << u"UGYFEL"_s << u"Arpad Kft."_s << QChar(u'B')
        << QStringList{u"K Árpád Kft. 0"_s, u"B Arpad Kft. 0"_s};
    // With UGYFEL_UJ denied nothing is added, and the check in felvetel shows no message either.
    QTest::newRow("no right to add") << Kezdet{} << QStringList{u"UGYFEL_UJ"_s} << u"UGYFEL"_s
                                     << u"Minta Bt."_s << QChar(u'B') << QStringList{};
    // Denials for another table's add or for this table's change do not block adding here.
    QTest::newRow("right to add denied in another table only")
        << Kezdet{} << QStringList{u"JOGCIM_UJ"_s, u"UGYFEL_MODOSIT"_s} << u"UGYFEL"_s << u"Minta Bt."_s
        << QChar(u'B') << QStringList{u"B Minta Bt. 0"_s};
    // Widening B to K is a change, so with SZOVEGTORZS_MODOSIT denied the item stays "B Áru 0".
    QTest::newRow("no right to change")
        << Kezdet{u"SZOVEGTORZS|B|Áru"_s} << QStringList{u"SZOVEGTORZS_MODOSIT"_s} << u"SZOVEGTORZS"_s
        << u"Áru"_s << QChar(u'K') << QStringList{u"B Áru 0"_s};
    // Characters no engine keeps are removed before the name is looked up or stored.
    QTest::newRow("NUL in the name") << Kezdet{} << semmi << u"UGYFEL"_s << u"Minta"_s + QChar(0) + u" Bt."_s
                                     << QChar(u'B') << QStringList{u"B Minta Bt. 0"_s};
    // Once the lone surrogate is dropped the name equals the stored "Előleg" of the same type, so
    // no row is added or changed.
    QTest::newRow("unpaired surrogate in a known name")
        << Kezdet{u"JOGCIM|B|Előleg"_s} << semmi << u"JOGCIM"_s << u"Elő"_s + QChar(0xD800) + u"leg"_s
        << QChar(u'B') << QStringList{u"B Előleg 0"_s};
}

void TestDbAdminTorzsadatFelvetel::felvetel()
{
    QFETCH(Kezdet, kezdet);
    QFETCH(QStringList, tiltott);
    QFETCH(QString, tabla);
    QFETCH(QString, nev);
    QFETCH(QChar, tipus);

    kezdoAllapot(kezdet, tiltott);
    // One call writes one name; refusals and failures come back silently, which the message count
    // below checks.
    tb::TorzsadatFelvetel(m_env->context(), tabla, nev, tipus);
    QTEST(tetelek(tabla), "expected");
    // No message in any row, including the refused ones.
    QCOMPARE(m_env->messages().shown().size(), 0);

    // The administrator may everything, whatever is denied to the user.
    if (!tiltott.isEmpty()) {
        // Logs in as user 1 while keeping the current login and full names; the denial rows are
        // still present, yet the second call must leave the name in the table.
        m_env->context().allapot.bejelentkezes(1, m_env->context().allapot.AktualisLoginNev(),
                                               m_env->context().allapot.AktualisTeljesNev());
        tb::TorzsadatFelvetel(m_env->context(), tabla, nev, tipus);
        // Only checks that the name is present somewhere in the table, whether it was added now or
        // already stored.
        QVERIFY(tetelek(tabla).join(u'|').contains(nev));
    }
}

void TestDbAdminTorzsadatFelvetel::failuresAreSilent()
{
    // A title longer than the column is refused by the database; the caller goes on.
    tb::TorzsadatFelvetel(m_env->context(), u"JOGCIM", u"Egy nagyon hosszú jogcím neve"_s, u'B');
    // The refused title leaves the table empty and the call returns normally.
    QCOMPARE(tetelek(u"JOGCIM"_s), QStringList{});
    // Only the three master-data tables are written.
    tb::TorzsadatFelvetel(m_env->context(), u"PENZMOZGASOK", u"Minta"_s, u'B');
    QSqlDatabase d = db();
    QCOMPARE(tb::RekordSzam(d, u"ID"_s, u"PENZMOZGASOK"_s), 0);
    // Without a readable system database the rights cannot be checked: nothing is written.
    QSqlDatabase rendszer = m_env->context().adatModul().RendszerConnection();
    // Renaming the table makes the rights lookup fail for this call.
    tb::execBound(rendszer, u"ALTER TABLE JOGOSULTSAGOK RENAME TO JOGOSULTSAGOK_X"_s);
    tb::TorzsadatFelvetel(m_env->context(), u"UGYFEL", u"Minta Bt."_s, u'B');
    // Renamed back before any check, so a failing comparison cannot leave the table missing for
    // the deletes in init.
    tb::execBound(rendszer, u"ALTER TABLE JOGOSULTSAGOK_X RENAME TO JOGOSULTSAGOK"_s);
    QCOMPARE(tetelek(u"UGYFEL"_s), QStringList{});
    // None of the three failures above shows a message.
    QCOMPARE(m_env->messages().shown().size(), 0);
}

void TestDbAdminTorzsadatFelvetel::manyNamesAsOneByOne_data()
{
    QTest::addColumn<Kezdet>("kezdet");
    QTest::addColumn<QStringList>("tiltott");  // denied rights of the user in the company
    QTest::addColumn<QStringList>("nevek");    // "table|type|name", in order
    QTest::addColumn<QStringList>("expected"); // the tables afterwards; empty: only as one by one

    // Traced: Minta Bt. is added as B, its repeat is skipped, Áru is added, MINTA BT. as K widens
    // Minta Bt. to M 1, Fuvardíj is added as K, the third Minta Bt. is skipped, the blank name is
    // dropped, and Fuvardíj as B widens it to M 1.
    const QStringList vegyes{u"UGYFEL|B|Minta Bt."_s, u"UGYFEL|B|Minta Bt."_s,     u"JOGCIM|B|Áru"_s,
                             u"UGYFEL|K|MINTA BT."_s, u"SZOVEGTORZS|K|Fuvardíj"_s, u"UGYFEL|B|Minta Bt."_s,
                             u"JOGCIM|K|  "_s,        u"SZOVEGTORZS|B|Fuvardíj"_s};
    const QStringList vegyesUtan{u"UGYFEL: M Minta Bt. 1"_s, u"JOGCIM: B Áru 0"_s,
                                 u"SZOVEGTORZS: M Fuvardíj 1"_s};
    QTest::newRow("new names, repeated, in other case, of the other type")
        << Kezdet{} << QStringList{} << vegyes << vegyesUtan;
    QStringList hibas = vegyes;
    // Puts the refused title at index 3; the expected result is the same as vegyesUtan, so one
    // refused name must not stop the names after it.
    hibas.insert(3, u"JOGCIM|B|Egy nagyon hosszú jogcím neve"_s);
    QTest::newRow("a title the database refuses: each on its own")
        << Kezdet{} << QStringList{} << hibas << vegyesUtan;

    const Kezdet taroltak{u"UGYFEL|B|Minta Bt."_s, u"UGYFEL|M|Nagy Kft."_s, u"JOGCIM|K|Áru"_s,
                          u"SZOVEGTORZS|B|Fuvardíj"_s};
    // Traced: Minta widens to M 1, Nagy and both Áru K rows need no change, áru as B widens Áru to
    // M 1, Kis Bt. is added as B then widened by its K row, KIS BT. repeats it, Bérleti díj is
    // added, and Arpad and Árpád become two separate rows.
    const QStringList taroltakra{
        u"UGYFEL|K|MINTA BT."_s,  u"UGYFEL|B|nagy kft."_s, u"JOGCIM|K|Áru"_s,
        u"UGYFEL|B|Kis Bt."_s,    u"JOGCIM|B|áru"_s,       u"SZOVEGTORZS|B|Fuvardíj"_s,
        u"UGYFEL|K|Kis Bt."_s,    u"UGYFEL|K|KIS BT."_s,   u"JOGCIM|K|Bérleti díj"_s,
        u"UGYFEL|B|Arpad Kft."_s, u"UGYFEL|K|Árpád Kft."_s};
    QTest::newRow("stored items, a new one widened in the same call")
        << taroltak << QStringList{} << taroltakra
        << QStringList{u"UGYFEL: M Minta Bt. 1, M Nagy Kft. 0, M Kis Bt. 1, B Arpad Kft. 0, K Árpád Kft. 0"_s,
                       u"JOGCIM: M Áru 1, K Bérleti díj 0"_s, u"SZOVEGTORZS: B Fuvardíj 0"_s};
    // UGYFEL_UJ blocks Kis Bt., Arpad and Árpád but not the widening of Minta; JOGCIM_MODOSIT
    // keeps Áru at K 0 while Bérleti díj is still added.
    QTest::newRow("no right to add partners, nor to change titles")
        << taroltak << QStringList{u"UGYFEL_UJ"_s, u"JOGCIM_MODOSIT"_s} << taroltakra
        << QStringList{u"UGYFEL: M Minta Bt. 1, M Nagy Kft. 0"_s, u"JOGCIM: K Áru 0, K Bérleti díj 0"_s,
                       u"SZOVEGTORZS: B Fuvardíj 0"_s};

    // More names, stored items to widen and new items than one statement takes, not in the
    // order of their names.
    Kezdet sokTarolt;
    // 300 stored B items, "Partner 000" to "Partner 299", zero-padded to three digits.
    for (int n = 0; n < 300; ++n)
        sokTarolt << u"UGYFEL|B|Partner %1"_s.arg(n, 3, 10, QChar(u'0'));
    QStringList sok;
    for (int i = 0; i < 700; ++i) {
        // n steps by 7 modulo 700, so it takes the 100 multiples of seven, each seven times, out
        // of name order; for example i = 101 gives n = 7. Odd n is typed B and even n K, so even n
        // below 300 widens a stored item, odd n below 300 repeats one, and n of 300 or more is
        // new.
        const int n = i * 7 % 700;
        sok << u"UGYFEL|%1|Partner %2"_s.arg(n % 2 ? u'B' : u'K').arg(n, 3, 10, QChar(u'0'));
        // Every 50th step also repeats the name in capitals as K, a case-only duplicate.
        if (i % 50 == 0)
            sok << u"UGYFEL|K|PARTNER %1"_s.arg(n, 3, 10, QChar(u'0'));
    }
    // No fixed expectation; only the equality with the one-by-one run is checked.
    QTest::newRow("many names") << sokTarolt << QStringList{} << sok << QStringList{};
}

// Many names at once end as adding them one by one: the same items with the same offer places
// and change counters, IDs in the same order, the rights and a refused name honoured.
void TestDbAdminTorzsadatFelvetel::manyNamesAsOneByOne()
{
    QFETCH(Kezdet, kezdet);
    QFETCH(QStringList, tiltott);
    QFETCH(QStringList, nevek);
    QFETCH(QStringList, expected);
    QList<tb::TorzsadatNev> lista;
    for (const QString &n : std::as_const(nevek)) {
        const QStringList r = n.split(u'|');
        // Each "table|type|name" entry becomes {table, name, first letter of type}; blank names
        // are passed on unchanged.
        lista.append({r[0], r[2], r[1].at(0)});
    }
    const QStringList tablak{u"UGYFEL"_s, u"JOGCIM"_s, u"SZOVEGTORZS"_s};
    // One string per table, "TABLE: item, item", built from tetelek, so IDs, types and counters
    // are all compared.
    const auto tartalom = [&] {
        QStringList t;
        for (const QString &tabla : tablak)
            t << tabla + u": "_s + tetelek(tabla).join(u", "_s);
        return t;
    };
    kezdoAllapot(kezdet, tiltott);
    // The reference result: each name written by its own call.
    for (const tb::TorzsadatNev &n : std::as_const(lista))
        tb::TorzsadatFelvetel(m_env->context(), n.tabla, n.nev, n.tipus);
    const QStringList egyenkent = tartalom();
    // init resets tables, denials and login so the batched run starts from the same state.
    init();
    kezdoAllapot(kezdet, tiltott);
    // The same names in one call.
    tb::TorzsadatFelvetelek(m_env->context(), lista);
    QCOMPARE(tartalom(), egyenkent);
    // Rows with a fixed expectation also pin the result itself, not only its match with the single
    // calls.
    if (!expected.isEmpty())
        QCOMPARE(tartalom(), expected);
    QCOMPARE(m_env->messages().shown().size(), 0);
}

// Runs without a widget application, since this test opens no windows.
QTEST_GUILESS_MAIN(TestDbAdminTorzsadatFelvetel)
#include "tst_db_admin_torzsadatfelvetel.moc"
