// The cash register's actions on the selected voucher, on the engine named by
// TALLERBOX_TEST_ENGINE: delete and void with their rights, questions and refusals, moving within
// a day, the checks before changing and copying, before cash reports, batch printing and import.

#include "appcontext.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "naplolista.h"
#include "naplomuveletek.h"
#include "nevsorok.h"
#include "password.h"
#include "penztarkonyv.h"
#include "runstatefixture.h"
#include "schema.h"
#include "scriptedmessages.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::TesztBizonylat;

namespace {

// Builds a QDate from year, month and day by brace initialisation, so the fixture tables stay
// short; d(2024, 1, 5) is 5 January 2024.
QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// The refusal text for a denied right. deleteRefusals, changeAndCopyChecks and
// importRefusedInStrictMode compare the shown messages against it.
const QString Megtagadva = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;

} // namespace

// Runs the journal's actions on one company database: delete or void, moving within a day, change,
// copy, cash report, batch print and import. Before each test, init leaves an empty journal, no
// denied rights, no recorded messages and user 1 logged in.
class TestDbJournalActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void deleteAsksAndShifts();
    void deleteRefusals();
    void ownerReadWhenWriting_data();
    void ownerReadWhenWriting();
    void voidInStrictMode();
    void reorderWithinDay();
    void changeAndCopyChecks();
    void cashReportChecks();
    void batchPrintRights_data();
    void batchPrintRights();
    void importRefusedInStrictMode();

private:
    // Every helper goes through the shared environment's context, so the login, the settings and
    // the scripted message service are the ones the actions under test read.
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    // Runs bound SQL on the system connection, which holds the users and the JOGOSULTSAGOK rights
    // table. The company data goes through ceg() instead.
    QSqlQuery rendszer(const QString &sql, const QVariantList &values = {})
    {
        QSqlDatabase db = ctx().adatModul().RendszerConnection();
        return tb::execBound(db, sql, values);
    }
    // Writes a company setting through the test helper. init puts the settings it lists back to
    // their defaults, so a test may leave strict mode or a closed day switched on.
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, ceg(), key, value);
    }
    // Denies one function code to m_user in company 1 by adding a JOGOSULTSAGOK row. It only bites
    // after asUser, because init logs in as user 1.
    void deny(const QString &kod)
    {
        rendszer(u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (1, ?, ?)"_s,
                 {m_user, kod});
    }
    // Logs in as m_user under the name kovacs and keeps the current full name. The vouchers'
    // FELHASZNALONEV values are compared with this name when ownership is checked.
    void asUser() { ctx().allapot.bejelentkezes(m_user, u"kovacs"_s, ctx().allapot.AktualisTeljesNev()); }
    // Builds a new list from the current rows on every call, so each selection reflects the
    // database at that moment. The default filter sets no dates.
    tb::NaploLista list(const tb::NaploSzuro &szuro = {})
    {
        tb::Penztarkonyv k(ctx().adatModul().engine(), ceg());
        return tb::NaploLista::felepites(k, szuro);
    }
    // Finds the id in a freshly built list and turns that row into the selection the actions take.
    // An id that is not found falls back to row 0, so callers pass ids that exist.
    tb::KijeloltTetel selected(qint64 id)
    {
        const tb::NaploLista l = list();
        return tb::KijeloltTetelSorbol(l, l.keres(id).value_or(0));
    }
    // The texts of the messages shown since the last clear, in the order they were shown.
    QStringList texts() { return m_env->messages().texts(); }
    void cegSql(const QString &sql, const QVariantList &values)
    {
        QSqlDatabase db = ceg();
        tb::execBound(db, sql, values);
    }

    std::unique_ptr<tb::test::TestEnv> m_env;
    // The system user id created in initTestCase; deny and asUser both rely on it being set.
    int m_user = 0;
};

void TestDbJournalActions::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The system database must exist before the user row and the rights rows can be written into
    // it.
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    m_user = tb::test::felhasznaloSor(ctx().adatModul().RendszerConnection(), u"kovacs"_s,
                                      tb::password::hash(u"x"_s), u"Kovács Anna"_s);
    QVERIFY(m_user > 0);
    // Company id 1, set just below, matches the CEGID that deny writes.
    tb::test::cegesAdatbazis(*m_env, u"kv_tallerbox_Muvelet"_s);
    tb::RunStateFixture::cegAzonosito(ctx().allapot, 1);
}

void TestDbJournalActions::init()
{
    // The reset order matters: first the journal and the rights are emptied, then the messages are
    // cleared, then user 1 logs in again. This keeps a previous test's asUser or deny from leaking
    // into the next test.
    tb::test::uresNaplo(ceg());
    rendszer(u"DELETE FROM JOGOSULTSAGOK"_s);
    m_env->messages().clear();
    ctx().allapot.bejelentkezes(1, u"Rendszergazda"_s, ctx().allapot.AktualisTeljesNev());
    namespace b = tb::beallitas;
    // Only these settings go back to their defaults. A test that changes any other setting must
    // undo it itself.
    tb::test::alapertekre(
        *m_env, ceg(),
        {b::KulonSorszam, b::SzigoruUzemmod, b::LezartIdoszak, b::NyitoEgyenleg, b::MaxNapiZaro});
}

void TestDbJournalActions::cleanupTestCase()
{
    m_env.reset();
}

void TestDbJournalActions::deleteAsksAndShifts()
{
    const QList<qint64> ids = tb::test::beszuras(
        ceg(), {{u'B', 1, d(2024, 1, 5), 100}, {u'B', 2, d(2024, 1, 6), 100}, {u'B', 3, d(2024, 1, 7), 100}});
    // The answer is scripted before the call. Answering No to the confirmation deletes nothing, so
    // the B numbers stay 1 2 3.
    m_env->messages().answerNext(Answer::No);
    tb::MuveletEredmeny r = tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, false);
    QVERIFY(!r.frissites);
    QCOMPARE(m_env->messages().shown().first().title, u"Törlés (2024-B00002)"_s);
    QCOMPARE(m_env->messages().shown().first().text, u"Biztos benne, hogy törölni szeretné ezt a tételt?"_s);
    QCOMPARE(tb::test::sorszamKep(ceg(), true), u"2024 B: 1 2 3"_s);

    m_env->messages().answerNext(Answer::Yes);
    // Answering Yes deletes the middle voucher, and the later number shifts down: the B numbers
    // read 1 2, not 1 3. After a delete, visszateresId is 0.
    r = tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, false);
    QVERIFY(r.frissites);
    QCOMPARE(r.visszateresId, 0);
    QCOMPARE(tb::test::sorszamKep(ceg(), true), u"2024 B: 1 2"_s);

    // Deleted meanwhile by someone else: told, and the list is refreshed.
    const tb::KijeloltTetel stale = selected(ids[2]);
    // The selection was taken before this direct delete, so the action works on a stale row. It
    // still reports frissites so that the list is rebuilt.
    QVERIFY(tb::BizonylatTorles(ctx().adatModul().engine(), ceg(), ids[2]).ok());
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    r = tb::TorlesVagyRontas(ctx(), stale, {}, false);
    QVERIFY(r.frissites);
    QCOMPARE(texts().last(), u"A tételt időközben egy másik felhasználó törölte!"_s);
}

void TestDbJournalActions::deleteRefusals()
{
    // A voucher of another type, later stored under user szabo so that it counts as another user's
    // voucher.
    TesztBizonylat other{u'K', 1, d(2024, 2, 1), 50};
    const QList<qint64> ids = tb::test::beszuras(ceg(), {{u'B', 1, d(2024, 1, 5), 100}, other});
    cegSql(u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'szabo' WHERE ID = ?"_s, {ids[1]});

    // The list's closed day.
    tb::MuveletEredmeny r = tb::TorlesVagyRontas(ctx(), selected(ids[0]), d(2024, 1, 31), false);
    // A closed day of 31 January passed by the list refuses the 5 January voucher before any
    // question. No answer is scripted, and only the refusal appears.
    QVERIFY(!r.frissites);
    QCOMPARE(texts(), QStringList{u"A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!"_s});

    // Closed meanwhile on another workstation: refused by the save itself.
    m_env->messages().clear();
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 1, 31))));
    // Here the list passes no closed day, but the stored setting covers 5 January. The question is
    // answered, then the save refuses and sets lezartFrissites rather than frissites.
    m_env->messages().answerNext(Answer::Yes);
    r = tb::TorlesVagyRontas(ctx(), selected(ids[0]), {}, false);
    QVERIFY(r.lezartFrissites);
    QCOMPARE(texts().last(), u"A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!"_s);
    set(tb::beallitas::LezartIdoszak, u"0"_s);

    // Strict mode switched on meanwhile.
    m_env->messages().clear();
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    // Strict mode refuses the delete before any question; only the strict-mode message is
    // recorded.
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[0]), {}, false).frissites);
    QCOMPARE(
        texts(),
        QStringList{u"Ez a funkció addig nem elérhető, amíg a házipénztárt szigorú üzemmódban használja!"_s});
    set(tb::beallitas::SzigoruUzemmod, u"0"_s);

    // Rights: the type's delete right, then others' vouchers.
    asUser();
    // Two denials, checked in turn. The B voucher hits the type's delete right; the K voucher
    // owned by szabo hits the other-user rule instead.
    deny(u"HAZIPENZTAR_TOROLB"_s);
    deny(u"USER_OWNDELETE"_s);
    m_env->messages().clear();
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[0]), {}, false).frissites);
    QCOMPARE(texts(), QStringList{Megtagadva});
    m_env->messages().clear();
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, false).frissites);
    QCOMPARE(texts(), QStringList{u"Nincs jogosultsága más felhasználó bizonylatának törléséhez!"_s});
    // The user's own voucher, whatever the letter case of the stored name.
    cegSql(u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'KOVACS' WHERE ID = ?"_s, {ids[1]});
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    // The stored name KOVACS matches the login kovacs, so the owner comparison ignores letter
    // case. The delete goes ahead although USER_OWNDELETE is denied.
    QVERIFY(tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, false).frissites);
}

void TestDbJournalActions::ownerReadWhenWriting_data()
{
    QTest::addColumn<bool>("rontas");
    // Runs the same ownership race once as a delete and once as a void in strict mode.
    QTest::newRow("delete") << false;
    QTest::newRow("void in strict mode") << true;
}

void TestDbJournalActions::ownerReadWhenWriting()
{
    QFETCH(bool, rontas);
    set(tb::beallitas::SzigoruUzemmod, rontas ? u"1"_s : u"0"_s);
    const QList<qint64> ids = tb::test::beszuras(ceg(), {{u'K', 1, d(2024, 2, 1), 50}});
    // The voucher becomes the test user's own, so the check made when the list was read passes.
    cegSql(u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'kovacs' WHERE ID = ?"_s, {ids[0]});
    asUser();
    deny(u"USER_OWNDELETE"_s);

    // The list shows the user's own voucher; meanwhile another user saved it as his.
    const tb::KijeloltTetel shown = selected(ids[0]);
    QCOMPARE(shown.felhasznalonev, u"kovacs"_s);
    // The owner changes and BUILDNO rises, as a save on another workstation would do. The
    // selection still holds kovacs and the old build number.
    cegSql(u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'szabo', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s,
           {ids[0]});
    m_env->messages().answerNext(Answer::Yes);
    const tb::MuveletEredmeny r = tb::TorlesVagyRontas(ctx(), shown, {}, rontas);
    // The owner is read again at write time. The action refuses with the other-user message yet
    // still asks for a refresh, and the stored voucher stays present and not voided.
    QVERIFY(r.frissites); // the list shows the new owner
    QCOMPARE(texts().last(), u"Nincs jogosultsága más felhasználó bizonylatának törléséhez!"_s);
    const std::optional<tb::Bizonylat> stored = tb::BizonylatBetoltes(ceg(), ids[0]);
    QVERIFY(stored);
    QVERIFY(!stored->rontott);
}

void TestDbJournalActions::voidInStrictMode()
{
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    const QList<qint64> ids = tb::test::beszuras(
        ceg(),
        {{u'B', 1, d(2024, 1, 5), 1000}, {u'K', 1, d(2024, 1, 6), 800}, {u'B', 2, d(2024, 1, 7), 100}});
    // Voiding the income that the later expense needs would turn the cash negative.
    m_env->messages().answerNext(Answer::Yes);
    // Voiding B1 would drop its 1000 income, and the 800 expense on 6 January would then take the
    // balance below zero. The void is refused after the question was asked, which is why a title
    // exists.
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[0]), {}, true).frissites);
    QCOMPARE(m_env->messages().shown().first().title, u"Rontás (2024-B00001)"_s);
    QCOMPARE(
        texts().last(),
        u"A tétel nem rontható le, mert lerontás esetén a későbbiekben az egyenleg mínuszba fordulna!"_s);

    // An expense can always be voided; it keeps its number and leaves the balance.
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    // Voiding an expense only raises later balances, so it is allowed. The closing balance of 1100
    // counts the two incomes and leaves out the voided 800.
    const tb::MuveletEredmeny r = tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, true);
    QVERIFY(r.frissites);
    // The voided voucher stays in the list, so visszateresId is its own id.
    QCOMPARE(r.visszateresId, ids[1]);
    const tb::NaploLista l = list();
    QVERIFY(l.rontott(*l.keres(ids[1])));
    QCOMPARE(l.idoszakZaro(), tb::Money::fromForint(1100));
    // The numbers are unchanged: a voided voucher keeps its number, whereas a delete shifts the
    // later ones.
    QCOMPARE(tb::test::sorszamKep(ceg(), true), u"2024 B: 1 2 | 2024 K: 1"_s);

    m_env->messages().clear();
    // Voiding an already voided voucher is refused before any question.
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[1]), {}, true).frissites);
    QCOMPARE(texts(), QStringList{u"A kijelölt tétel már le van rontva!"_s});
    m_env->messages().clear();
    // A closed day equal to the voucher's date (7 January) already counts as closed.
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[2]), d(2024, 1, 7), true).frissites);
    QCOMPARE(texts(), QStringList{u"A kijelölt tétel lezárt időszakot érint, ezért nem rontható!"_s});
    // Answered No: nothing happens.
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::No);
    QVERIFY(!tb::TorlesVagyRontas(ctx(), selected(ids[2]), {}, true).frissites);
    QVERIFY(!list().rontott(*list().keres(ids[2])));
}

void TestDbJournalActions::reorderWithinDay()
{
    set(tb::beallitas::KulonSorszam, u"0"_s);
    const QList<qint64> ids = tb::test::beszuras(
        ceg(), {{u'B', 1, d(2024, 1, 5), 100}, {u'K', 2, d(2024, 1, 6), 10}, {u'B', 3, d(2024, 1, 6), 100}});
    // Moving ids[2] up swaps it with ids[1] on the same day, so its number becomes 2.
    tb::MuveletEredmeny r =
        tb::NaponBeluliAtrendezesMuvelet(ctx(), selected(ids[2]), {}, true, tb::Irany::Fel);
    QVERIFY(r.frissites);
    QCOMPARE(r.visszateresId, ids[2]);
    QCOMPARE(selected(ids[2]).sorszam, 2);

    // After the swap, ids[2] is first and ids[1] last on 6 January, so neither can move further
    // that way. csakDatum false stands for a filter with more than dates. A closed day of 6
    // January blocks the move.
    const struct
    {
        qint64 id;
        tb::Irany irany;
        bool csakDatum;
        QDate lezart;
        QString uzenet;
    } refusals[] = {
        {ids[2],
         tb::Irany::Fel,
         true,
         {},
         u"A kijelölt tétel a napon belül már nem állítható korábbra az időrendi sorrendben!"_s},
        {ids[1],
         tb::Irany::Le,
         true,
         {},
         u"A kijelölt tétel a napon belül már nem állítható későbbre az időrendi sorrendben!"_s},
        {ids[1],
         tb::Irany::Fel,
         false,
         {},
         u"A funkció használatához törölje a szűrő ablakban a dátumon kívül megadott egyéb szűrőfeltételeket!"_s},
        {ids[1], tb::Irany::Fel, true, d(2024, 1, 6),
         u"A kijelölt tétel lezárt időszakot érint, ezért sorszáma nem módosítható!"_s},
    };
    // Each case must end with no refresh and exactly one message.
    for (const auto &c : refusals) {
        m_env->messages().clear();
        QVERIFY(!tb::NaponBeluliAtrendezesMuvelet(ctx(), selected(c.id), c.lezart, c.csakDatum, c.irany)
                     .frissites);
        QCOMPARE(texts(), QStringList{c.uzenet});
    }
    // Changed on another workstation since the list was read.
    tb::KijeloltTetel stale = selected(ids[1]);
    // Lowering buildNo makes the selection older than the stored row, as after a save elsewhere.
    // The move is refused, and the numbers stay as they were after the swap.
    stale.buildNo -= 1;
    m_env->messages().clear();
    QVERIFY(!tb::NaponBeluliAtrendezesMuvelet(ctx(), stale, {}, true, tb::Irany::Le).frissites);
    QCOMPARE(texts(),
             QStringList{u"A tétel adatai időközben megváltoztak, ezért az átsorszámozás nem lehetséges!"_s});
    QCOMPARE(tb::test::sorszamKep(ceg(), false), u"2024: 1 2 3"_s);
}

void TestDbJournalActions::changeAndCopyChecks()
{
    TesztBizonylat voided{u'K', 2, d(2024, 1, 6), 10};
    voided.rontott = true;
    const QList<qint64> ids = tb::test::beszuras(ceg(), {{u'B', 1, d(2024, 1, 5), 100}, voided});
    // A voided voucher, a closed day and strict mode each refuse a change with one message. The
    // three messages are recorded in that order.
    QVERIFY(tb::ModositasEngedelyezett(ctx(), selected(ids[0]), {}));
    QVERIFY(!tb::ModositasEngedelyezett(ctx(), selected(ids[1]), {}));
    QVERIFY(!tb::ModositasEngedelyezett(ctx(), selected(ids[0]), d(2024, 1, 5)));
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    QVERIFY(!tb::ModositasEngedelyezett(ctx(), selected(ids[0]), {}));
    QCOMPARE(texts(),
             (QStringList{
                 u"Lerontott tételt nem lehet módosítani, csak törölni!"_s,
                 u"A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!"_s,
                 u"Ez a funkció addig nem elérhető, amíg a házipénztárt szigorú üzemmódban használja!"_s}));

    asUser();
    // Denying the B print right blocks copying the B voucher. The K voucher can still be copied,
    // even though it is voided.
    deny(u"HAZIPENZTARBIZONYLAT_NYOMTATASB"_s);
    m_env->messages().clear();
    QVERIFY(!tb::MasolasEngedelyezett(ctx(), selected(ids[0])));
    QCOMPARE(texts(), QStringList{Megtagadva});
    QVERIFY(tb::MasolasEngedelyezett(ctx(), selected(ids[1])));
}

void TestDbJournalActions::cashReportChecks()
{
    set(tb::beallitas::MaxNapiZaro, u"500"_s);
    tb::test::beszuras(ceg(), {{u'B', 1, d(2024, 1, 5), 100},
                               {u'K', 1, d(2024, 1, 6), 300},
                               {u'B', 2, d(2024, 1, 7), 900},
                               {u'K', 2, d(2024, 1, 8), 300}});
    // Returns an empty string when the report is allowed, otherwise the first message shown.
    const auto check = [&](QDate tol, QDate ig, bool other) {
        m_env->messages().clear();
        tb::NaploSzuro szuro;
        szuro.tol = tol;
        szuro.ig = ig;
        if (other)
            szuro.egyeb.sql = u" AND hp.ID > 0"_s;
        const bool ok = tb::PenztarjelentesEngedelyezett(ctx(), list(szuro));
        return ok ? QString() : texts().value(0);
    };
    QCOMPARE(check({}, d(2024, 1, 31), false),
             u"A funkció használatához szűrje be a listát tól-ig dátumra!"_s);
    QCOMPARE(
        check(d(2024, 1, 1), d(2024, 1, 31), true),
        u"A funkció használatához törölje a szűrő ablakban a dátumon kívül megadott egyéb szűrőfeltételeket!"_s);
    // A range from 1 to 6 January ends on the day the sum turns negative.
    QCOMPARE(check(d(2024, 1, 1), d(2024, 1, 6), false),
             u"A pénztárjelentés nem nyomtatható, mert a házipénztár egyenlege mínuszba fordult!"_s);
    // 7 January's 700 is above the 500 maximum. 8 January alone (400) passes.
    QVERIFY(check(d(2024, 1, 7), d(2024, 1, 8), false)
                .startsWith(u"A pénztárjelentés nem nyomtatható, mert a nyomtatni"_s));
    QCOMPARE(check(d(2024, 1, 8), d(2024, 1, 8), false), QString());

    tb::NaploSzuro day;
    day.tol = day.ig = d(2024, 1, 8);
    // True only when the from and to dates are the same day.
    QVERIFY(tb::EgyNaposSzures(list(day)));
    day.ig = d(2024, 1, 9);
    QVERIFY(!tb::EgyNaposSzures(list(day)));
}

void TestDbJournalActions::batchPrintRights_data()
{
    QTest::addColumn<QStringList>("denied");
    // csakKiadas and csakBevetel limit the batch to expenses (K) or incomes (B). A denied type's
    // print right refuses the batch only when that type is included.
    QTest::addColumn<bool>("csakKiadas");
    QTest::addColumn<bool>("csakBevetel");
    QTest::addColumn<QString>("expected");
    const QString filter = u"A megadott szűrőfeltételek alapján a nyomtatáshoz nincs jogosultsága!"_s;
    QTest::newRow("all allowed") << QStringList{} << false << false << QString();
    QTest::newRow("income denied, both listed")
        << QStringList{u"HAZIPENZTARBIZONYLAT_NYOMTATASB"_s} << false << false << filter;
    QTest::newRow("income denied, expenses only")
        << QStringList{u"HAZIPENZTARBIZONYLAT_NYOMTATASB"_s} << true << false << QString();
    QTest::newRow("expense denied, incomes only")
        << QStringList{u"HAZIPENZTARBIZONYLAT_NYOMTATASK"_s} << false << true << QString();
    QTest::newRow("expense denied, expenses only")
        << QStringList{u"HAZIPENZTARBIZONYLAT_NYOMTATASK"_s} << true << false << filter;
    // Denying USER_OWNVIEW refuses the batch whatever types are included, with its own message.
    QTest::newRow("own vouchers only") << QStringList{u"USER_OWNVIEW"_s} << false << false
                                       << u"A kötegeltnyomtatás funkció csak teljeskörű bizonylatmegtekintés "
                                          u"jogosultsággal érhető el!"_s;
}

void TestDbJournalActions::batchPrintRights()
{
    QFETCH(QStringList, denied);
    QFETCH(bool, csakKiadas);
    QFETCH(bool, csakBevetel);
    QFETCH(QString, expected);
    asUser();
    for (const QString &k : denied)
        deny(k);
    // The result must be true exactly when no message is expected, and at most one message may be
    // shown.
    QCOMPARE(tb::KotegesNyomtatasEngedelyezett(ctx(), csakKiadas, csakBevetel), expected.isEmpty());
    QCOMPARE(texts(), expected.isEmpty() ? QStringList{} : QStringList{expected});
}

void TestDbJournalActions::importRefusedInStrictMode()
{
    // User 1 in normal mode may import.
    QVERIFY(tb::ImportEngedelyezett(ctx(), false));
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    QVERIFY(!tb::ImportEngedelyezett(ctx(), true));
    QCOMPARE(texts(),
             QStringList{
                 u"Az adatok beemelése nem lehetséges, mert a házipénztár Szigorú üzemmódba van állítva!"_s});
    asUser();
    // Strict mode is still on here, yet only the rights message appears, so the denied right is
    // checked before strict mode.
    deny(u"HAZIPENZTAR_FOGADASK"_s);
    m_env->messages().clear();
    QVERIFY(!tb::ImportEngedelyezett(ctx(), true));
    QCOMPARE(texts(), QStringList{Megtagadva});
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDbJournalActions)
#include "tst_db_journal_actions.moc"
