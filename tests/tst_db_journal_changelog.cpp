// The change log of the cash book on the engine named by TALLERBOX_TEST_ENGINE: each write of the
// journal, closing, numbering and strict-mode settings and import adds exactly one row, with its
// writer, in its own transaction; a write that fails after the voucher was written leaves
// neither; the chain check passes on a clean book and finds, by row, what was changed behind
// the program's back; the log reads back by days, user, operation and voucher, and each row tells
// in one line what it changed.

#include "adatimport.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nyilvantartasnezet.h"
#include "penztarkonyv.h"
#include "penztarzaras.h"
#include "sqlerror.h"
#include "testenv.h"
#include "valtozasnaplo.h"
#include "valtozasnaplolista.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::test::TesztBizonylat;

namespace {

const QString CompanyDb = u"kv_tallerbox_Naplo"_s;
// Name of the company database that initTestCase creates and whose connection every test uses
// through m_db.
const QDateTime Most{QDate(2024, 3, 20), QTime(14, 5, 9)};

// What a test does to the book.
enum class Muvelet
{
    // failureAfterWriteLeavesNeither_data names its rows by the integer value, so Uj is row "0"
    // and SzigoruBeallitas row "9"; reordering the values renames those rows.
    Uj,
    Modositas,
    Rontas,
    Torles,
    Athelyezes,
    Zaras,
    Feloldas,
    Importalas,
    SzamozasBeallitas,
    SzigoruBeallitas,
};

// A log row as the table holds it, read by the test's own statement.
using NaploSor = tb::NaploRekord;

} // namespace

// Registers Muvelet with Qt's type system so QTest::addColumn<Muvelet> and QFETCH can carry it
// through the data tables.
Q_DECLARE_METATYPE(Muvelet)

class TestDbJournalChangeLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void eachWriteOneRow_data();
    void eachWriteOneRow();
    void refusedWriteNoRow();
    void settingWithoutChangeNoRow();
    void settingInCallersTransaction_data();
    void settingInCallersTransaction();
    void failureAfterWriteLeavesNeither_data();
    void failureAfterWriteLeavesNeither();
    void checkCleanBook();
    void checkFindsTampering_data();
    void checkFindsTampering();
    void readerFilters_data();
    void readerFilters();

private:
    // Called once in initTestCase to cache m_db; every write under test also takes engine() so it
    // can open its own transaction.
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    tb::Engine &engine() { return m_env->context().adatModul().engine(); }
    // Reads the table directly in ID order rather than through NaploOlvasas, so tests see exactly
    // what was stored, including the raw ELOTTE and UTANA JSON.
    QList<NaploSor> naplo();
    // Runs the operation on the fixture's vouchers; true when the program reports success.
    bool vegrehajtas(Muvelet m);
    // Runs bound SQL on m_db for setup and for changes made outside the program's write paths.
    void exec(const QString &sql, const QVariantList &v = {}) { tb::execBound(m_db, sql, v); }
    // Who writes from now on, and when.
    void iro(const QString &felhasznalo, const QDateTime &ido)
    {
        tb::RunState &st = m_env->context().allapot;
        // Keeps the logged-in user's ID and full name and replaces only the user name, which is
        // what each row's FELHASZNALO must show.
        st.bejelentkezes(st.AktualisFelhasznaloID(), felhasznalo, st.AktualisTeljesNev());
        m_env->clock().set(ido);
    }

    // Owns the context, clock and message sink; it is reset only in cleanupTestCase, so all tests
    // share one database.
    std::unique_ptr<tb::test::TestEnv> m_env;
    QSqlDatabase m_db;
    // Filled again by init for every test; tests index it 0..2 in the order the items are
    // inserted.
    QList<qint64> m_ids; // the fixture's vouchers: two incomes on 10 March, an expense on 12 March
};

void TestDbJournalChangeLog::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    m_db = db();
    tb::RunState &st = m_env->context().allapot;
    // Records the workstation name that every log row must carry in MUNKAALLOMAS.
    st.szamitogepRogzitese(u"PENZTAR-1"_s, st.WindowsNev());
}

void TestDbJournalChangeLog::init()
{
    // Resets the writer and time, because readerFilters moves both.
    iro(u"kovacs"_s, Most);
    tb::test::uresNaplo(m_db);
    // The log starts empty. The settings reset and fixture insert that follow add no rows, since
    // eachWriteOneRow expects exactly one row per operation.
    exec(u"DELETE FROM VALTOZASNAPLO"_s);
    namespace b = tb::beallitas;
    // Returns every setting the tests touch to its default, so a setting row shows a known before
    // value, e.g. KulonSorszam "igen → nem" and SzigoruUzemmod "nem → igen".
    tb::test::alapertekre(*m_env, m_db,
                          {b::KulonSorszam, b::InduloSorszamBevetel, b::InduloSorszamKiadas, b::LezartIdoszak,
                           b::NyitoEgyenleg, b::AltalanosElotag, b::SzigoruUzemmod});
    // The two incomes on 10 March get numbers 1 and 2 (voucher 0 is 2024-B00001), and the expense
    // on 12 March gets number 1.
    m_ids = tb::test::beszuras(m_db, {tb::test::bevetelTetel(1, {2024, 3, 10}, 5000),
                                      tb::test::bevetelTetel(2, {2024, 3, 10}, 3000),
                                      tb::test::kiadasTetel(1, {2024, 3, 12}, 2000)});
    QCOMPARE(m_ids.size(), 3);
}

void TestDbJournalChangeLog::cleanupTestCase()
{
    m_db = {};
    m_env.reset();
}

QList<NaploSor> TestDbJournalChangeLog::naplo()
{
    QList<NaploSor> sorok;
    // Column order must match the order of NaploRekord's fields in the brace initializer below.
    QSqlQuery q =
        tb::execBound(m_db, u"SELECT ID, IDOPONT, FELHASZNALO, MUNKAALLOMAS, MUVELET, BIZONYLATID, "
                            u"BIZONYLATSZAM, ELOTTE, UTANA, MEGJEGYZES FROM VALTOZASNAPLO ORDER BY ID"_s);
    while (q.next())
        sorok << NaploSor{q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toString(),
                          q.value(3).toString(),   q.value(4).toString(),   q.value(5).toLongLong(),
                          q.value(6).toString(),   q.value(7).toString(),   q.value(8).toString(),
                          q.value(9).toString()};
    return sorok;
}

bool TestDbJournalChangeLog::vegrehajtas(Muvelet m)
{
    namespace b = tb::beallitas;
    switch (m) {
    case Muvelet::Uj: {
        // An expense dated 11 March. The expected number 2024-K00001 shows it is numbered ahead of
        // the fixture's 12 March expense.
        tb::Bizonylat v;
        v.tipus = tb::Kiadas;
        v.datum = {2024, 3, 11};
        v.ugyfelnev = u"Posta Zrt."_s;
        v.tetelek[0] = {u"SZ-9"_s, u"Posta"_s, u"Bélyeg"_s, Money::fromForint(450)};
        v.osszesenBeallitas();
        v.felhasznalonev = u"kovacs"_s;
        return tb::BizonylatMentes(engine(), m_db, v).ok();
    }
    case Muvelet::Modositas: {
        // Only the customer name changes, so before and after differ only in UGYFELNEV, which
        // eachWriteOneRow checks.
        tb::Bizonylat v = *tb::BizonylatBetoltes(m_db, m_ids[0]);
        v.ugyfelnev = u"Módosított Kft."_s;
        return tb::BizonylatMentes(engine(), m_db, v).ok();
    }
    case Muvelet::Rontas:
        return tb::BizonylatRontas(engine(), m_db, m_ids[0]).ok();
    case Muvelet::Torles:
        return tb::BizonylatTorles(engine(), m_db, m_ids[0]).ok();
    case Muvelet::Athelyezes:
        // Moves voucher 1 (income number 2 on 10 March) up, so its number becomes 1 and the row
        // reads "Sorszám: 2 → 1".
        return tb::NaponBeluliAtrendezes(engine(), m_db, m_ids[1], 0, tb::Irany::Fel).allapot ==
               tb::AtrendezesEredmeny::Rendben;
    case Muvelet::Zaras:
        // Closes the book through 10 March with today as the closing date. The period was open
        // after init, hence "nincs lezárva → 2024.03.10.".
        return tb::PenztarZaras(engine(), m_db, {2024, 3, 10}, Most.date()).ok();
    case Muvelet::Feloldas:
        // A closed period is first put in place through the test helper, which writes no log row,
        // so that the reopen has something to undo.
        tb::test::beallitas(*m_env, m_db, b::LezartIdoszak, b::Szovegkent(QDate(2024, 3, 1)));
        return tb::PenztarFeloldas(engine(), m_db).ok();
    case Muvelet::Importalas: {
        QList<tb::ImportSor> sorok;
        // Two incomes of 100 Ft on 15 and 16 March from source rows 2 and 3. The whole import
        // yields one row with no voucher and no before or after state.
        for (int n = 0; n < 2; ++n) {
            tb::ImportSor s;
            s.sor = n + 2;
            s.b.tipus = tb::Bevetel;
            s.b.datum = {2024, 3, 15 + n};
            s.b.ugyfelnev = u"Import Bt."_s;
            s.b.tetelek[0] = {u"I-%1"_s.arg(n), u"Egyéb"_s, {}, Money::fromForint(100)};
            s.b.osszesenBeallitas();
            sorok << s;
        }
        return tb::ImportIras(engine(), m_db, sorok, u"kovacs"_s).allapot == tb::ImportIrasAllapot::Rendben;
    }
    case Muvelet::SzamozasBeallitas:
        // The default is true, so writing false is a change ("igen → nem").
        return m_env->context().beallitasok().set(b::KulonSorszam, false);
    case Muvelet::SzigoruBeallitas:
        return m_env->context().beallitasok().set(b::SzigoruUzemmod, true);
    }
    // Reached only for a value outside the listed cases, which the tests treat as a failed
    // operation.
    return false;
}

void TestDbJournalChangeLog::eachWriteOneRow_data()
{
    QTest::addColumn<Muvelet>("muvelet");
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<int>("bizonylat"); // the fixture voucher the row names; -1: none, -2: a new one
    QTest::addColumn<QString>("bizonylatszam");
    QTest::addColumn<bool>("elotte");
    QTest::addColumn<bool>("utana");
    QTest::addColumn<QString>("megjegyzes"); // what the note begins with
    QTest::addColumn<QString>("valtozas");   // what the log window says the row changed

    // Formats amounts the way the log does, so the expected texts do not depend on that format.
    const auto ft = [](qint64 f) {
        return tb::NaploOsszegSzoveg(Money::fromForint(f));
    };
    // A new voucher has no before state. Bizonylat -2 means its ID must be a fresh one, not a
    // fixture ID.
    QTest::newRow("new voucher") << Muvelet::Uj << u"Új bizonylat"_s << -2 << u"2024-K00001"_s << false
                                 << true << QString() << u"Kiadás, 2024.03.11., Posta Zrt., "_s + ft(450);
    QTest::newRow("change") << Muvelet::Modositas << u"Módosítás"_s << 0 << u"2024-B00001"_s << true << true
                            << QString() << u"Név: Teszt Kft. → Módosított Kft."_s;
    QTest::newRow("void") << Muvelet::Rontas << u"Rontás"_s << 0 << u"2024-B00001"_s << true << true
                          << QString() << u"Rontott: nem → igen"_s;
    // A deletion keeps only the before state, and its one-line text describes the voucher that was
    // removed.
    QTest::newRow("delete") << Muvelet::Torles << u"Törlés"_s << 0 << u"2024-B00001"_s << true << false
                            << QString() << u"Bevétel, 2024.03.10., Teszt Kft., "_s + ft(5000);
    QTest::newRow("move within the day")
        << Muvelet::Athelyezes << u"Áthelyezés a napon belül"_s << 1 << u"2024-B00001"_s << true << true
        << QString() << u"Sorszám: 2 → 1"_s;
    QTest::newRow("close the period")
        << Muvelet::Zaras << u"Időszak lezárása"_s << -1 << QString() << true << true << QString()
        << u"Lezárt időszak: nincs lezárva → 2024.03.10."_s;
    QTest::newRow("reopen") << Muvelet::Feloldas << u"Lezárás feloldása"_s << -1 << QString() << true << true
                            << QString() << u"Lezárt időszak: 2024.03.01. → nincs lezárva"_s;
    // An import is checked only by the start of its note; its one-line change text is empty.
    QTest::newRow("import") << Muvelet::Importalas << u"Importálás"_s << -1 << QString() << false << false
                            << u"Importált bizonylatok: 2 "_s << QString();
    QTest::newRow("numbering setting")
        << Muvelet::SzamozasBeallitas << u"Beállítás módosítása"_s << -1 << QString() << true << true
        << QString() << u"Bevétel és kiadás külön sorszámon: igen → nem"_s;
    QTest::newRow("strict mode") << Muvelet::SzigoruBeallitas << u"Beállítás módosítása"_s << -1 << QString()
                                 << true << true << QString() << u"Szigorú üzemmód: nem → igen"_s;
}

void TestDbJournalChangeLog::eachWriteOneRow()
{
    QFETCH(Muvelet, muvelet);
    QFETCH(QString, szoveg);
    QFETCH(int, bizonylat);
    QFETCH(QString, bizonylatszam);
    QFETCH(bool, elotte);
    QFETCH(bool, utana);
    QFETCH(QString, megjegyzes);
    QFETCH(QString, valtozas);

    // The operation must succeed before its row is inspected.
    QVERIFY(vegrehajtas(muvelet));
    const QList<NaploSor> sorok = naplo();
    // Exactly one row per write: none lost and none doubled.
    QCOMPARE(sorok.size(), 1);
    const NaploSor &s = sorok.first();
    QCOMPARE(s.muvelet, szoveg);
    QCOMPARE(s.felhasznalo, u"kovacs"_s);
    QCOMPARE(s.munkaallomas, u"PENZTAR-1"_s);
    QCOMPARE(s.ido, Most);
    // -1 expects voucher ID 0, i.e. no voucher. Any other negative value expects a positive ID not
    // in the fixture.
    if (bizonylat >= 0)
        QCOMPARE(s.bizonylatId, m_ids[bizonylat]);
    else if (bizonylat == -1)
        QCOMPARE(s.bizonylatId, 0);
    else
        QVERIFY(!m_ids.contains(s.bizonylatId) && s.bizonylatId > 0);
    QCOMPARE(s.bizonylatszam, bizonylatszam);
    // Only the presence of the before and after states is compared here; their content is checked
    // further down.
    QCOMPARE(!s.elotte.isEmpty(), elotte);
    QCOMPARE(!s.utana.isEmpty(), utana);
    QVERIFY2(s.megjegyzes.startsWith(megjegyzes), qPrintable(s.megjegyzes));
    // An empty filter returns every row, and the reader must give the same time back as the table
    // holds.
    const QList<tb::NaploRekord> olvasott = tb::NaploOlvasas(m_db, {});
    QCOMPARE(olvasott.size(), 1);
    QCOMPARE(olvasott.first().ido, Most);
    QCOMPARE(tb::NaploValtozas(olvasott.first()), valtozas);

    // A voucher's state after is its row as stored.
    if (s.bizonylatId > 0 && utana)
        QCOMPARE(s.utana, tb::BizonylatNaploAllapot(m_db, s.bizonylatId));
    // ... and before, the row as it was: the change shows in the one column it touched.
    if (muvelet == Muvelet::Modositas) {
        const QJsonObject e = QJsonDocument::fromJson(s.elotte.toUtf8()).object();
        const QJsonObject u = QJsonDocument::fromJson(s.utana.toUtf8()).object();
        QCOMPARE(e.value(u"UGYFELNEV"_s).toString(), u"Teszt Kft."_s);
        QCOMPARE(u.value(u"UGYFELNEV"_s).toString(), u"Módosított Kft."_s);
        // An untouched column such as BEVETEL is the same on both sides, showing the before state
        // was read from the row rather than rebuilt.
        QCOMPARE(e.value(u"BEVETEL"_s), u.value(u"BEVETEL"_s));
    }
    if (muvelet == Muvelet::Zaras)
        QCOMPARE(QJsonDocument::fromJson(s.utana.toUtf8()).object().value(u"ERTEK"_s).toString(),
                 tb::beallitas::Szovegkent(QDate(2024, 3, 10)));
    // The chain check must still pass after every kind of single write. The second call only
    // supplies the message on failure.
    QVERIFY2(tb::NaploEllenorzes(m_db).rendben, qPrintable(tb::NaploEllenorzes(m_db).uzenet));
}

void TestDbJournalChangeLog::refusedWriteNoRow()
{
    // Refusals write nothing: a voucher in the closed period, one deleted meanwhile, a stale change.
    tb::test::beallitas(*m_env, m_db, tb::beallitas::LezartIdoszak,
                        tb::beallitas::Szovegkent(QDate(2024, 3, 10)));
    // Voucher 0 is dated 10 March, inside the period closed through 10 March, so voiding it is
    // refused with Lezart.
    QCOMPARE(tb::BizonylatRontas(engine(), m_db, m_ids[0]).allapot, tb::MentesAllapot::Lezart);
    // No fixture voucher has this ID, so deletion reports Torolve.
    QCOMPARE(tb::BizonylatTorles(engine(), m_db, 999999).allapot, tb::MentesAllapot::Torolve);
    tb::Bizonylat v = *tb::BizonylatBetoltes(m_db, m_ids[2]);
    // Changes the stored row's BUILDNO after v was loaded, so the save of v reports Modositva
    // instead of overwriting.
    exec(u"UPDATE PENZMOZGASOK SET BUILDNO = 5 WHERE ID = ?"_s, {m_ids[2]});
    QCOMPARE(tb::BizonylatMentes(engine(), m_db, v).allapot, tb::MentesAllapot::Modositva);
    // None of the three refusals may leave a log row.
    QCOMPARE(naplo().size(), 0);
}

void TestDbJournalChangeLog::settingWithoutChangeNoRow()
{
    namespace b = tb::beallitas;
    tb::Beallitasok t = m_env->context().beallitasok();
    // The same value again, and a setting the log does not follow.
    QVERIFY(t.set(b::KulonSorszam, true));
    // A setting outside the logged ones writes no row even when its value does change.
    QVERIFY(t.set(b::MaxNapiZaro, tb::Money::fromForint(100000)));
    QCOMPARE(naplo().size(), 0);
    // Settings never written stand for their defaults: writing the defaults changes nothing.
    exec(u"DELETE FROM BEALLITASOK WHERE CIM IN (?, ?, ?)"_s,
         {b::KulonSorszam.nev.toString(), b::AltalanosElotag.nev.toString(),
          b::InduloSorszamBevetel.nev.toString()});
    QVERIFY(t.set(b::KulonSorszam, true));
    // An empty prefix equals the absent default, so no row is written.
    QVERIFY(t.write(b::AltalanosElotag, QString()));
    QCOMPARE(naplo().size(), 0);
    QCOMPARE(tb::CegBeallitasok(m_db).read(b::AltalanosElotag), QString());
    // ... another value is a change, from the default.
    QVERIFY(t.set(b::InduloSorszamBevetel, 5));
    QVERIFY(t.write(b::AltalanosElotag, u"HP"_s));
    const QList<NaploSor> sorok = naplo();
    QCOMPARE(sorok.size(), 2);
    // The setting was absent before, so the row has no before state and the change text shows only
    // "Induló sorszám bevétel: 5".
    QVERIFY(sorok.first().elotte.isEmpty());
    QCOMPARE(QJsonDocument::fromJson(sorok.last().utana.toUtf8()).object().value(u"ERTEK"_s).toString(),
             u"HP"_s);
    const QList<tb::NaploRekord> olvasott = tb::NaploOlvasas(m_db, {});
    QCOMPARE(tb::NaploValtozas(olvasott.first()), u"Induló sorszám bevétel: 5"_s);
    // An empty former value is shown as "(üres)".
    QCOMPARE(tb::NaploValtozas(olvasott.last()), u"Általános előtag: (üres) → HP"_s);
}

void TestDbJournalChangeLog::settingInCallersTransaction_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("committed") << true;
    QTest::newRow("rolled back") << false;
}

void TestDbJournalChangeLog::settingInCallersTransaction()
{
    // A caller writing several settings under one writing transaction: the rows go with it.
    QFETCH(bool, commit);
    {
        // The caller's transaction is open, so the setting writes and their log rows join it
        // instead of committing on their own.
        tb::Tranzakcio tx(engine(), m_db);
        QVERIFY(tx.isActive());
        QVERIFY(vegrehajtas(Muvelet::SzigoruBeallitas));
        QVERIFY(vegrehajtas(Muvelet::SzamozasBeallitas));
        // Without commit the transaction ends at the closing brace, and the test expects both
        // settings and both rows to be gone.
        if (commit)
            QVERIFY(tx.commit());
    }
    QCOMPARE(naplo().size(), commit ? 2 : 0);
    // Reads the stored value directly: "1" only when the commit went through.
    QCOMPARE(tb::CegBeallitasok(m_db).read(tb::beallitas::SzigoruUzemmod.szovegkent()),
             commit ? u"1"_s : u"0"_s);
    // Neither outcome may show a message to the user.
    QVERIFY(m_env->messages().shown().isEmpty());
}

void TestDbJournalChangeLog::failureAfterWriteLeavesNeither_data()
{
    QTest::addColumn<Muvelet>("muvelet");
    // Row names are the integer values of the operations.
    for (Muvelet m : {Muvelet::Uj, Muvelet::Modositas, Muvelet::Rontas, Muvelet::Torles, Muvelet::Athelyezes,
                      Muvelet::Zaras, Muvelet::Feloldas, Muvelet::Importalas, Muvelet::SzigoruBeallitas})
        QTest::newRow(QByteArray::number(int(m)).constData()) << m;
}

void TestDbJournalChangeLog::failureAfterWriteLeavesNeither()
{
    QFETCH(Muvelet, muvelet);
    // Reopening needs a closed period. It is set before the snapshot, so it belongs to the state
    // that must survive.
    if (muvelet == Muvelet::Feloldas)
        tb::test::beallitas(*m_env, m_db, tb::beallitas::LezartIdoszak,
                            tb::beallitas::Szovegkent(QDate(2024, 3, 1)));
    // Vouchers and settings are the tables that a failed write must leave exactly as they were.
    const QList<const tb::TableDef *> tablak{&tb::schema::Penzmozgasok(), &tb::schema::Beallitasok()};
    const QString elotte = tb::test::tablakTartalma(m_db, tablak);
    // The log cannot take the row: the write of the voucher or setting, done before it, must go too.
    exec(u"ALTER TABLE VALTOZASNAPLO RENAME TO VALTOZASNAPLO_EL"_s);
    const bool sikerult = vegrehajtas(muvelet);
    // Renamed back before any check, so a failing QVERIFY cannot leave the table missing for later
    // tests.
    exec(u"ALTER TABLE VALTOZASNAPLO_EL RENAME TO VALTOZASNAPLO"_s);
    QVERIFY(!sikerult);
    // The whole content of both tables must match, so the earlier write was rolled back with the
    // row.
    QCOMPARE(tb::test::tablakTartalma(m_db, tablak), elotte);
    QCOMPARE(naplo().size(), 0);
}

void TestDbJournalChangeLog::checkCleanBook()
{
    // A book with every kind of write, numbers shifted by the writes of other vouchers.
    for (Muvelet m : {Muvelet::Uj, Muvelet::Modositas, Muvelet::Athelyezes, Muvelet::Rontas,
                      Muvelet::Importalas, Muvelet::SzamozasBeallitas, Muvelet::Zaras})
        QVERIFY(vegrehajtas(m));
    // Deletes the 12 March expense, adding an eighth row.
    QVERIFY(tb::BizonylatTorles(engine(), m_db, m_ids[2]).ok());
    const tb::NaploEllenorzesEredmeny e = tb::NaploEllenorzes(m_db);
    QVERIFY2(e.rendben, qPrintable(e.uzenet));
    // Seven operations plus the deletion give eight rows; the import counts as one.
    QCOMPARE(e.sorok, 8);
    QVERIFY(e.uzenet.startsWith(u"A változásnapló ép"_s));
}

void TestDbJournalChangeLog::checkFindsTampering_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("naploSor");  // the log row (its place, from 0) the check names
    QTest::addColumn<int>("bizonylat"); // the fixture voucher it names; -1: none
    QTest::addColumn<QString>("uzenet");

    // The fixture's log: 0 change of voucher 0, 1 void of voucher 1, 2 change of voucher 2,
    // 3 setting. {naplo1} and {naplo3} stand for the IDs of log rows 1 and 3, {b0} and {b2} for
    // those of vouchers 0 and 2.
    QTest::newRow("voucher changed with SQL")
        << u"UPDATE PENZMOZGASOK SET OSSZEG1 = OSSZEG1 + 10000, BEVETEL = BEVETEL + 10000 WHERE ID = {b0}"_s
        << 0 << 0 << u"eltér"_s;
    // The voucher logged last in row 2 no longer exists, so the check names row 2 and voucher 2
    // with "hiányzik".
    QTest::newRow("voucher deleted with SQL")
        << u"DELETE FROM PENZMOZGASOK WHERE ID = {b2}"_s << 2 << 2 << u"hiányzik"_s;
    // The first row whose link fails is the one after the gap: original row 2, now second in the
    // log, hence "2. sornál".
    QTest::newRow("log row deleted") << u"DELETE FROM VALTOZASNAPLO WHERE ID = {naplo1}"_s << 2 << -1
                                     << u"láncolata megszakad a(z) 2. sornál"_s;
    // A changed row breaks its own link: row 1, the second row, hence "2. sornál".
    QTest::newRow("log row changed")
        << u"UPDATE VALTOZASNAPLO SET FELHASZNALO = 'mallory' WHERE ID = {naplo1}"_s << 1 << -1
        << u"láncolata megszakad a(z) 2. sornál"_s;
    // The last row, with no row after it, is still caught: row 3, hence "4. sornál".
    QTest::newRow("last log row changed")
        << u"UPDATE VALTOZASNAPLO SET MEGJEGYZES = 'x' WHERE ID = {naplo3}"_s << 3 << -1
        << u"láncolata megszakad a(z) 4. sornál"_s;
}

void TestDbJournalChangeLog::checkFindsTampering()
{
    QFETCH(QString, sql);
    QFETCH(int, naploSor);
    QFETCH(int, bizonylat);
    QFETCH(QString, uzenet);

    // These four writes build the log that the data rows describe: voucher 0 changed, voucher 1
    // voided, voucher 2 redated, one setting.
    QVERIFY(vegrehajtas(Muvelet::Modositas));
    QVERIFY(tb::BizonylatRontas(engine(), m_db, m_ids[1]).ok());
    tb::Bizonylat v = *tb::BizonylatBetoltes(m_db, m_ids[2]);
    // Moves the 12 March expense to 13 March.
    v.datum = {2024, 3, 13};
    QVERIFY(tb::BizonylatMentes(engine(), m_db, v).ok());
    QVERIFY(vegrehajtas(Muvelet::SzigoruBeallitas));
    const QList<NaploSor> sorok = naplo();
    QCOMPARE(sorok.size(), 4);
    // The check must pass before the outside change, so any failure below comes from that change.
    QVERIFY(tb::NaploEllenorzes(m_db).rendben);

    // IDs are known only at run time, so the placeholders are filled from this run's log and
    // fixture.
    sql.replace(u"{naplo1}"_s, QString::number(sorok[1].id))
        .replace(u"{naplo3}"_s, QString::number(sorok[3].id))
        .replace(u"{b0}"_s, QString::number(m_ids[0]))
        .replace(u"{b2}"_s, QString::number(m_ids[2]));
    exec(sql);
    const tb::NaploEllenorzesEredmeny e = tb::NaploEllenorzes(m_db);
    QVERIFY(!e.rendben);
    QCOMPARE(e.naploSor, sorok[naploSor].id);
    // -1 in the data means the check must name no voucher, i.e. 0.
    QCOMPARE(e.bizonylat, bizonylat < 0 ? 0 : m_ids[bizonylat]);
    QVERIFY2(e.uzenet.contains(uzenet), qPrintable(e.uzenet));
}

// Rows written by three users over three days, read back through each filter: days count to the
// last second of the day `ig`, a user, an operation and a voucher each narrow the list, and the
// filters combine.
void TestDbJournalChangeLog::readerFilters_data()
{
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    QTest::addColumn<QString>("felhasznalo");
    QTest::addColumn<QString>("muvelet");
    QTest::addColumn<bool>("bizonylat"); // the first fixture voucher only
    QTest::addColumn<QStringList>("vart");

    const QString uj = u"Új bizonylat"_s, mod = u"Módosítás"_s, ront = u"Rontás"_s,
                  beall = u"Beállítás módosítása"_s;
    const QDate d19(2024, 3, 19), d20(2024, 3, 20), d21(2024, 3, 21);
    // Four rows in order: kovacs on 19 March, szabo on 20 March at 23:59:59, kovacs on 21 March at
    // 00:00, Ábel on 21 March at 8:30.
    QTest::newRow("everything") << QDate() << QDate() << QString() << QString() << false
                                << QStringList{uj, mod, ront, beall};
    // The change at 23:59:59 must still fall on 20 March, so the end day reaches its last second.
    QTest::newRow("one day, to its last second")
        << d20 << d20 << QString() << QString() << false << QStringList{mod};
    QTest::newRow("from a day on") << d21 << QDate() << QString() << QString() << false
                                   << QStringList{ront, beall};
    QTest::newRow("up to a day") << QDate() << d20 << QString() << QString() << false << QStringList{uj, mod};
    QTest::newRow("a day without rows")
        << d19.addDays(-1) << d19.addDays(-1) << QString() << QString() << false << QStringList{};
    QTest::newRow("one user") << QDate() << QDate() << u"kovacs"_s << QString() << false
                              << QStringList{uj, ront};
    QTest::newRow("one operation") << QDate() << QDate() << QString() << ront << false << QStringList{ront};
    // The change and the void both concern voucher 0; the setting and the new voucher concern no
    // fixture voucher.
    QTest::newRow("one voucher") << QDate() << QDate() << QString() << QString() << true
                                 << QStringList{mod, ront};
    QTest::newRow("user and days") << d21 << d21 << u"kovacs"_s << QString() << false << QStringList{ront};
    QTest::newRow("an operation nobody did")
        << QDate() << QDate() << QString() << u"Törlés"_s << false << QStringList{};
}

void TestDbJournalChangeLog::readerFilters()
{
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    QFETCH(QString, felhasznalo);
    QFETCH(QString, muvelet);
    QFETCH(bool, bizonylat);
    QFETCH(QStringList, vart);

    iro(u"kovacs"_s, {{2024, 3, 19}, {10, 0}});
    QVERIFY(vegrehajtas(Muvelet::Uj));
    // Written at the last second of 20 March to test the inclusive end of a day filter.
    iro(u"szabo"_s, {{2024, 3, 20}, {23, 59, 59}});
    QVERIFY(vegrehajtas(Muvelet::Modositas));
    // Written at midnight, the first moment of 21 March, so the start of a day filter is inclusive
    // too.
    iro(u"kovacs"_s, {{2024, 3, 21}, {0, 0}});
    QVERIFY(vegrehajtas(Muvelet::Rontas));
    iro(u"Ábel"_s, {{2024, 3, 21}, {8, 30}});
    QVERIFY(vegrehajtas(Muvelet::SzigoruBeallitas));

    // An empty date, user or operation and a voucher ID of 0 each leave that filter off.
    const tb::NaploFeltetel feltetel{tol, ig, felhasznalo, muvelet, bizonylat ? m_ids[0] : 0};
    QStringList muveletek;
    for (const tb::NaploRekord &r : tb::NaploOlvasas(m_db, feltetel))
        muveletek << r.muvelet;
    // Rows come back in the order they were written.
    QCOMPARE(muveletek, vart);
    // Each writer appears once, whatever filter the row uses.
    QCOMPARE(tb::NaploFelhasznalok(m_db), (QStringList{u"Ábel"_s, u"kovacs"_s, u"szabo"_s}));
}

QTEST_GUILESS_MAIN(TestDbJournalChangeLog)
#include "tst_db_journal_changelog.moc"
