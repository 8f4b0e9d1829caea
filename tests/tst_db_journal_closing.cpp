// Closing the cash book up to a day and opening it again, on the engine named by
// TALLERBOX_TEST_ENGINE: the balance and daily-limit checks of the closed period, the renumbering
// and the stored day as one transaction, a voucher saved from another connection while the
// closing waits for it, and the register's and the editor's refusals on the closed days.

#include "ablakteszt.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "bizonylatszerkeszto.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "jogosultsag.h"
#include "naplomuveletek.h"
#include "otherconnection.h"
#include "penztarkonyv.h"
#include "penztarzaras.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::ZarasAllapot;
using tb::test::bevetelTetel;
using tb::test::kiadasTetel;
using tb::test::rontva;
using tb::test::TesztBizonylat;

using Journal = QList<TesztBizonylat>;

// Registers the closing result enum with Qt's meta-type system, which
// QTest::addColumn<ZarasAllapot> and QFETCH need before it can be a data column.
Q_DECLARE_METATYPE(tb::ZarasAllapot)

namespace {

// Company database used by the main login and by every extra connection (masikGep,
// OtherConnection), so that concurrent writers and the closing reach the same journal.
const QString CompanyDb = u"kv_tallerbox_Zaras"_s;
// Fixed "today": initTestCase sets the test clock to it, PenztarZaras gets it as the latest day
// that may be closed, and the "after today refused" row closes Ma.addDays(1).
const QDate Ma(2024, 6, 20);

QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Turns a day into the text form of DatumNapszam, which is how the LezartIdoszak setting is
// written with set() and compared through lezartNap().
QString napszam(const QDate &nap)
{
    return QString::number(tb::DatumNapszam(nap));
}

// The writes that a test makes fail: table and statement (muveletTiltas()).
const QList<QPair<QString, QString>> Tiltasok{{u"PENZMOZGASOK"_s, u"UPDATE"_s},
                                              {u"BEALLITASOK"_s, u"UPDATE"_s}};

} // namespace

// Database tests of closing, reopening and their refusals. One TestEnv is logged into CompanyDb
// for the whole run, and init() empties the journal and restores the closing-related settings
// before each slot.
class TestDbJournalClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reportInterval_data();
    void reportInterval();
    void closing_data();
    void closing();
    void reopening();
    void rightCheckedByTheLogic();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void voucherSavedMeanwhileIsChecked();
    void voucherSavedWhileClosingWaits();
    void savesAfterClosing();
    void registerRefusesClosedDays();
    void editorRefusesClosedDays();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    tb::Engine &engine() { return ctx().adatModul().engine(); }
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    // Returns the stored closed day as raw setting text, so tests compare it with napszam(day) or
    // with "0" after a reopening rather than with a date.
    QString lezartNap()
    {
        QSqlDatabase c = db();
        return tb::BeallitasOlvasas(c, tb::beallitas::LezartIdoszak);
    }
    // Inserts the given vouchers with their given numbers, dates and amounts; the tests index the
    // returned ids in the order of the journal passed in.
    QList<qint64> fill(const Journal &journal);
    // Builds the register's selected-row value from the voucher as it is now stored, so register
    // actions see the current number and date; an id that does not load gives a
    // default-constructed selection.
    tb::KijeloltTetel kijelolt(qint64 id);

    // Created in initTestCase and released in cleanupTestCase; all helper accessors go through it,
    // so no slot may run without it.
    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalClosing::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Záró Kft."_s, CompanyDb) > 0);
    // The clock stands at 10:00 on Ma for every slot, so the closing's and the editor's notion of
    // today never depends on the real date.
    m_env->clock().set(QDateTime(Ma, QTime(10, 0)));
}

void TestDbJournalClosing::init()
{
    // Each slot starts from an empty journal, no shown messages and default values for these
    // settings. This way a value one slot sets, such as SzigoruUzemmod in
    // registerRefusesClosedDays, does not reach the next slot.
    tb::test::uresNaplo(db());
    m_env->messages().clear();
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(),
                          {b::KulonSorszam, b::InduloSorszamBevetel, b::InduloSorszamKiadas, b::LezartIdoszak,
                           b::NyitoEgyenleg, b::MaxNapiZaro, b::SzigoruUzemmod});
}

void TestDbJournalClosing::cleanup()
{
    // Lifts both blocked writes after every slot, whether or not it blocked them, so a failing
    // failureChangesNothing row cannot leave PENZMOZGASOK or BEALLITASOK updates disabled for
    // later slots.
    for (const auto &[tabla, muvelet] : Tiltasok)
        tb::test::muveletTiltasFeloldas(*m_env, db(), tabla, muvelet);
}

void TestDbJournalClosing::cleanupTestCase()
{
    m_env.reset();
}

QList<qint64> TestDbJournalClosing::fill(const Journal &journal)
{
    try {
        return tb::test::beszuras(db(), journal);
    } catch (const tb::SqlError &e) {
        qWarning("%s", qPrintable(e.text()));
        // On an insert error the text is only logged and an empty list returned, so the slot goes
        // on to its own checks.
        return {};
    }
}

tb::KijeloltTetel TestDbJournalClosing::kijelolt(qint64 id)
{
    const std::optional<tb::Bizonylat> v = tb::BizonylatBetoltes(db(), id);
    if (!v)
        return {};
    // The last field is a fixed placeholder; the register actions tested here are driven by the
    // id, type, date, number and voided flag.
    return {v->id, v->tipus, v->datum, v->sorszam, v->rontott, v->felhasznalonev, v->buildNo, u"?"_s};
}

void TestDbJournalClosing::reportInterval_data()
{
    QTest::addColumn<QDate>("zaras");
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    // "mezo" holds the field a refusal points to, as the int value of ZarasMezo; it is compared
    // only when a refusal is returned, so accepted rows carry 0.
    QTest::addColumn<QString>("uzenet"); // empty: accepted
    QTest::addColumn<int>("mezo");

    // Converts ZarasMezo to int so it fits the int column.
    const auto M = [](tb::ZarasMezo m) {
        return static_cast<int>(m);
    };
    QTest::newRow("the closed month") << d(2024, 3, 31) << d(2024, 3, 1) << d(2024, 3, 31) << QString() << 0;
    QTest::newRow("one day") << d(2024, 3, 31) << d(2024, 3, 5) << d(2024, 3, 5) << QString() << 0;
    QTest::newRow("no first day") << d(2024, 3, 31) << QDate() << d(2024, 3, 31)
                                  << u"A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum "
                                     u"nyitó dátumát!"_s
                                  << M(tb::ZarasMezo::JelentesTol);
    QTest::newRow("no last day") << d(2024, 3, 31) << d(2024, 3, 1) << QDate()
                                 << u"A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum "
                                    u"záró dátumát!"_s
                                 << M(tb::ZarasMezo::JelentesIg);
    QTest::newRow("first after last") << d(2024, 3, 31) << d(2024, 3, 10) << d(2024, 3, 9)
                                      << u"A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az "
                                         u"intervallum záró dátuma!"_s
                                      << M(tb::ZarasMezo::JelentesTol);
    // Closing on 30 March with a report up to 31 March is refused on the report's last day,
    // because the report may not reach past the closed day.
    QTest::newRow("ends after the closing day")
        << d(2024, 3, 30) << d(2024, 3, 1) << d(2024, 3, 31)
        << u"A pénztárjelentés intervallumának záró dátuma nem lehet későbbi, mint a zárás dátuma!"_s
        << M(tb::ZarasMezo::JelentesIg);
    // A null closing day, which is a reopening, gets the same refusal as a report ending after the
    // closing day whenever a report interval is given.
    QTest::newRow("reopening with a report") << QDate() << d(2024, 3, 1) << d(2024, 3, 31)
                                             << u"A pénztárjelentés intervallumának záró dátuma nem lehet "
                                                u"későbbi, mint a zárás dátuma!"_s
                                             << M(tb::ZarasMezo::JelentesIg);
}

void TestDbJournalClosing::reportInterval()
{
    QFETCH(QDate, zaras);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    QFETCH(QString, uzenet);
    QFETCH(int, mezo);
    const std::optional<tb::ZarasHiba> h = tb::JelentesIntervallumEllenorzes(zaras, tol, ig);
    // A missing refusal is compared as an empty message, so accepted rows must carry an empty
    // QString.
    QCOMPARE(h ? h->uzenet : QString(), uzenet);
    if (h)
        QCOMPARE(static_cast<int>(h->mezo), mezo);
}

void TestDbJournalClosing::closing_data()
{
    QTest::addColumn<bool>("kulon");
    // Previous stored closed day; a null date stands for no closed period.
    QTest::addColumn<QDate>("lezart");  // the closed day before
    QTest::addColumn<QString>("nyito"); // opening balance
    QTest::addColumn<QString>("limit"); // "Max napi záró"
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<QDate>("nap");
    QTest::addColumn<ZarasAllapot>("allapot");
    // The day on which the balance went below zero, as returned in ZarasEredmeny::nap; null for
    // every other outcome, including limit refusals.
    QTest::addColumn<QDate>("minuszNap");
    // sorszamKep output: per year, and per type B or K when numbering is separate, the stored
    // numbers in order; with common numbering the type is left out.
    QTest::addColumn<QString>("szamok"); // the numbers afterwards

    // Numbers with gaps spread over two years and both types, so renumbering shows which vouchers
    // are rewritten and which are kept.
    const Journal hezagos{bevetelTetel(1, d(2023, 12, 1)), bevetelTetel(3, d(2024, 1, 10)),
                          kiadasTetel(2, d(2024, 1, 11)),  bevetelTetel(9, d(2024, 2, 5)),
                          bevetelTetel(12, d(2024, 3, 1)), kiadasTetel(7, d(2024, 3, 2))};
    QTest::newRow("empty journal") << true << QDate() << u"0"_s << u"0"_s << Journal{} << d(2024, 5, 31)
                                   << ZarasAllapot::Rendben << QDate() << QString();
    // With the closed day on 10 Jan and separate numbering, 2023 B 1 and 2024 B 3 (on the closed
    // day) are kept. Every later voucher is renumbered, even those after 29 Feb: B 9 and 12 become
    // 4 and 5, and K 2 and 7 become 1 and 2.
    QTest::newRow("renumbered after the previous closed day, before it kept")
        << true << d(2024, 1, 10) << u"0"_s << u"0"_s << hezagos << d(2024, 2, 29) << ZarasAllapot::Rendben
        << QDate() << u"2023 B: 1 | 2024 B: 3 4 5 | 2024 K: 1 2"_s;
    // With no closed day and common numbering, each year counts its vouchers in date order: 2024
    // gives B3 (10 Jan) 1, K2 2, B9 3, B12 4, K7 5.
    QTest::newRow("common numbering renumbered in date order")
        << false << QDate() << u"0"_s << u"0"_s << hezagos << d(2024, 1, 31) << ZarasAllapot::Rendben
        << QDate() << u"2023: 1 | 2024: 1 2 3 4 5"_s;
    // The closed day moves back from 1 Mar to 31 Jan: B 5 on 4 Mar becomes 3, and the stored day
    // becomes 31 Jan, because closing() expects the new day on success.
    QTest::newRow("a day before the current closed day shrinks the period")
        << true << d(2024, 3, 1) << u"0"_s << u"0"_s
        << Journal{bevetelTetel(1, d(2024, 1, 5)), kiadasTetel(1, d(2024, 2, 5), 5000),
                   bevetelTetel(2, d(2024, 3, 1)), bevetelTetel(5, d(2024, 3, 4))}
        << d(2024, 1, 31) << ZarasAllapot::Rendben << QDate() << u"2024 B: 1 2 3 | 2024 K: 1"_s;
    // The expense of 1 500 on 6 Jan makes the closing fail on that day, and B 4 keeps its number
    // although renumbering would make it 2.
    QTest::newRow("negative day refused, nothing renumbered")
        << true << QDate() << u"0"_s << u"0"_s
        << Journal{bevetelTetel(1, d(2024, 1, 5)), kiadasTetel(1, d(2024, 1, 6), 1500),
                   bevetelTetel(4, d(2024, 1, 7), 5000)}
        << d(2024, 1, 31) << ZarasAllapot::MinuszbaFordul << d(2024, 1, 6) << u"2024 B: 1 4 | 2024 K: 1"_s;
    // With common numbering the expense numbered 1 is booked before the income on the same day:
    // the balance reaches -500 before ending at +400, and 5 Jan is reported.
    QTest::newRow("negative within a day refused even if the day ends above zero")
        << false << QDate() << u"0"_s << u"0"_s
        << Journal{kiadasTetel(1, d(2024, 1, 5), 500), bevetelTetel(2, d(2024, 1, 5), 900)} << d(2024, 1, 5)
        << ZarasAllapot::MinuszbaFordul << d(2024, 1, 5) << u"2024: 1 2"_s;
    // The expense on 6 Feb lies after the closing day of 31 Jan, so the balance check stops before
    // it.
    QTest::newRow("a negative day after the closing day is not checked")
        << true << QDate() << u"0"_s << u"0"_s
        << Journal{bevetelTetel(1, d(2024, 1, 5)), kiadasTetel(1, d(2024, 2, 6), 1500)} << d(2024, 1, 31)
        << ZarasAllapot::Rendben << QDate() << u"2024 B: 1 | 2024 K: 1"_s;
    // These two rows differ only in the opening balance, 999.996 against 999.99, with the same
    // default expense on 5 Jan; the first closes and the second is refused on 5 Jan.
    QTest::newRow("less than a filler below zero passes")
        << true << QDate() << u"999.996"_s << u"0"_s << Journal{kiadasTetel(1, d(2024, 1, 5))}
        << d(2024, 1, 31) << ZarasAllapot::Rendben << QDate() << u"2024 K: 1"_s;
    QTest::newRow("a filler below zero is refused")
        << true << QDate() << u"999.99"_s << u"0"_s << Journal{kiadasTetel(1, d(2024, 1, 5))}
        << d(2024, 1, 31) << ZarasAllapot::MinuszbaFordul << d(2024, 1, 5) << u"2024 K: 1"_s;
    // The opening income of 2 000 on the closed day 5 Jan is counted into the balance, so the 1
    // 500 expense on 8 Jan stays above zero.
    QTest::newRow("balance carried from the closed day")
        << true << d(2024, 1, 5) << u"0"_s << u"0"_s
        << Journal{bevetelTetel(1, d(2024, 1, 5), 2000), kiadasTetel(1, d(2024, 1, 8), 1500)}
        << d(2024, 1, 31) << ZarasAllapot::Rendben << QDate() << u"2024 B: 1 | 2024 K: 1"_s;
    // The voided expense of 5 000 would turn 6 Jan negative and the voided income of 500 000 would
    // break the 100 000 limit; both are skipped, yet they keep their numbers in the B 1 2 and K 1
    // 2 series.
    QTest::newRow("voided vouchers left out of the checks")
        << true << QDate() << u"0"_s << u"100000"_s
        << Journal{bevetelTetel(1, d(2024, 1, 5)), rontva(kiadasTetel(1, d(2024, 1, 6), 5000)),
                   rontva(bevetelTetel(2, d(2024, 1, 6), 500000)), kiadasTetel(2, d(2024, 1, 7), 1000)}
        << d(2024, 1, 31) << ZarasAllapot::Rendben << QDate() << u"2024 B: 1 2 | 2024 K: 1 2"_s;
    // Daily closing balances: 4 Jan 5, 5 Jan 5 + 99 996 = 100 001 (over the 100 000 limit), 6 Jan
    // 50 001.
    const Journal limitNap{bevetelTetel(1, d(2024, 1, 4), 5), bevetelTetel(2, d(2024, 1, 5), 99996),
                           kiadasTetel(1, d(2024, 1, 6), 50000)};
    // Closing to 6 Jan reaches the over-limit 5 Jan, so it is refused; minuszNap stays null
    // because nothing went negative.
    QTest::newRow("a day closing above the limit is refused")
        << true << QDate() << u"0"_s << u"100000"_s << limitNap << d(2024, 1, 6)
        << ZarasAllapot::LimitTullepes << QDate() << u"2024 B: 1 2 | 2024 K: 1"_s;
    QTest::newRow("the last day closing above the limit is refused")
        << true << QDate() << u"0"_s << u"100000"_s << limitNap << d(2024, 1, 5)
        << ZarasAllapot::LimitTullepes << QDate() << u"2024 B: 1 2 | 2024 K: 1"_s;
    QTest::newRow("the day before it is accepted")
        << true << QDate() << u"0"_s << u"100000"_s << limitNap << d(2024, 1, 4) << ZarasAllapot::Rendben
        << QDate() << u"2024 B: 1 2 | 2024 K: 1"_s;
    // With 4 instead of 5 on 4 Jan, 5 Jan closes on exactly 100 000, which equals the limit and is
    // accepted.
    QTest::newRow("a day closing on the limit is accepted")
        << true << QDate() << u"0"_s << u"100000"_s
        << Journal{bevetelTetel(1, d(2024, 1, 4), 4), bevetelTetel(2, d(2024, 1, 5), 99996),
                   kiadasTetel(1, d(2024, 1, 6), 50000)}
        << d(2024, 1, 6) << ZarasAllapot::Rendben << QDate() << u"2024 B: 1 2 | 2024 K: 1"_s;
    // 21 June is after the clock's today, so the closing is refused before any renumbering: B 3
    // keeps its number.
    QTest::newRow("after today refused")
        << true << QDate() << u"0"_s << u"0"_s << Journal{bevetelTetel(3, d(2024, 1, 5))} << Ma.addDays(1)
        << ZarasAllapot::MaiNapUtan << QDate() << u"2024 B: 3"_s;
}

void TestDbJournalClosing::closing()
{
    QFETCH(bool, kulon);
    QFETCH(QDate, lezart);
    QFETCH(QString, nyito);
    QFETCH(QString, limit);
    QFETCH(Journal, journal);
    QFETCH(QDate, nap);
    QFETCH(ZarasAllapot, allapot);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    set(tb::beallitas::LezartIdoszak, napszam(lezart));
    set(tb::beallitas::NyitoEgyenleg, nyito);
    set(tb::beallitas::MaxNapiZaro, limit);
    // The settings go in before the vouchers and the closing, because PenztarZaras reads the
    // closed day, opening balance and limit from them.
    fill(journal);

    const tb::ZarasEredmeny r = tb::PenztarZaras(engine(), db(), nap, Ma);
    QCOMPARE(r.allapot, allapot);
    QTEST(r.nap, "minuszNap");
    QTEST(tb::test::sorszamKep(db(), kulon), "szamok");
    // On success the stored day becomes the closing day; on any refusal it stays the previous one,
    // which proves that a refused closing writes nothing.
    QCOMPARE(lezartNap(), napszam(r.ok() ? nap : lezart));
}

void TestDbJournalClosing::reopening()
{
    set(tb::beallitas::LezartIdoszak, napszam(d(2024, 3, 31)));
    // B 7 after the closed day is there to show that reopening leaves its number alone.
    fill({bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(7, d(2024, 4, 2))});

    QVERIFY(tb::PenztarFeloldas(engine(), db()).ok());
    QCOMPARE(lezartNap(), u"0"_s);
    // Reopening renumbers nothing: the register repairs the numbers when it lists them.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1 7"_s);
    // A freshly built cash book reads the reopened state as a null closed day.
    QCOMPARE(tb::Penztarkonyv(engine(), db()).lezartIdoszak(), QDate());
}

// The closing checks the right itself, whoever calls it: a user denied closing neither closes nor
// reopens, and a user denied something else closes.
void TestDbJournalClosing::rightCheckedByTheLogic()
{
    set(tb::beallitas::LezartIdoszak, napszam(d(2024, 3, 31)));
    fill({bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(2, d(2024, 4, 2))});
    // The rights table is written through the system connection, not the company one.
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // Whatever the outcome, the guard deletes every rights row and logs back in as user 1 with the
    // same names, so later slots run unrestricted.
    const auto vissza = qScopeGuard([&] {
        tb::execBound(r, u"DELETE FROM JOGOSULTSAGOK"_s);
        ctx().allapot.bejelentkezes(1, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());
    });
    // Denies the closing function to user 2 in company 1 only.
    tb::execBound(r, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (1, 2, ?)"_s,
                  {tb::funkcio::ZarasKezeles.toString()});
    // Switches the logged-in user to 2 while keeping login and full name, so only the user id
    // changes what ZarasVegrehajtasa sees.
    ctx().allapot.bejelentkezes(2, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());

    const tb::ZarasEredmeny zaras = tb::ZarasVegrehajtasa(ctx(), d(2024, 4, 30));
    QCOMPARE(zaras.allapot, ZarasAllapot::NincsJog);
    QCOMPARE(tb::ZarasHibaUzenet(zaras, false), u"Nincs jogosultsága ehhez a funkcióhoz!"_s);
    // A null day means reopening, and the same right refuses it.
    QCOMPARE(tb::ZarasVegrehajtasa(ctx(), QDate()).allapot, ZarasAllapot::NincsJog);
    QCOMPARE(lezartNap(), napszam(d(2024, 3, 31)));
    // The refusal is only returned; ZarasVegrehajtasa shows no message itself.
    QVERIFY(m_env->messages().texts().isEmpty());

    // Denied for another company only: allowed here.
    tb::execBound(r, u"UPDATE JOGOSULTSAGOK SET CEGID = 2"_s);
    // Once the denial belongs to company 2, user 2 may both close and then reopen (the stored day
    // goes to "0").
    QVERIFY(tb::ZarasVegrehajtasa(ctx(), d(2024, 4, 30)).ok());
    QCOMPARE(lezartNap(), napszam(d(2024, 4, 30)));
    QVERIFY(tb::ZarasVegrehajtasa(ctx(), QDate()).ok());
    QCOMPARE(lezartNap(), u"0"_s);
}

void TestDbJournalClosing::failureChangesNothing_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("muvelet");
    QTest::addColumn<ZarasAllapot>("allapot");
    QTest::addColumn<QString>("uzenet");

    // With PENZMOZGASOK updates blocked the renumbering itself fails, which has its own status and
    // message.
    QTest::newRow("the renumbering fails")
        << u"PENZMOZGASOK"_s << u"UPDATE"_s << ZarasAllapot::UjrasorszamozasHiba
        << u"A sorszámok újrarendezése nem sikerült, ezért kérjük ismételje meg a zárást később!"_s;
    // The renumbering ran: its changes go with the failed write of the day.
    QTest::newRow("storing the day fails after the renumbering")
        << u"BEALLITASOK"_s << u"UPDATE"_s << ZarasAllapot::Hiba
        << u"A zárás során hiba lépett fel, a művelet nem sikerült!"_s;
}

// The closed day is 5 Jan and closing to 31 Jan would renumber B 5 to 2; with a write blocked, the
// numbers and the stored day must stay exactly as they were.
void TestDbJournalClosing::failureChangesNothing()
{
    QFETCH(QString, tabla);
    QFETCH(QString, muvelet);
    QFETCH(ZarasAllapot, allapot);
    const QDate elozo = d(2024, 1, 5);
    set(tb::beallitas::LezartIdoszak, napszam(elozo));
    fill({bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(5, d(2024, 1, 10)), bevetelTetel(9, d(2024, 2, 1)),
          kiadasTetel(4, d(2024, 2, 1))});
    const QList<tb::test::Sorszamozas> elotte = tb::test::sorszamok(db());
    tb::test::muveletTiltas(*m_env, db(), tabla, muvelet);

    const tb::ZarasEredmeny r = tb::PenztarZaras(engine(), db(), d(2024, 1, 31), Ma);
    QCOMPARE(r.allapot, allapot);
    QVERIFY(!r.hiba.isEmpty());
    QTEST(tb::ZarasHibaUzenet(r, false), "uzenet");
    // In the second row the renumbering succeeded before the setting write failed; equal numbers
    // show that both were rolled back together.
    QCOMPARE(tb::test::sorszamok(db()), elotte);
    QCOMPARE(lezartNap(), napszam(elozo));
}

// Runs `munka` in a thread of its own on a connection of its own to the company database, as
// another workstation does; `hiba` gets the text when the connection does not open.
std::unique_ptr<QThread> masikGep(tb::Engine &motor, const tb::RunState &allapot,
                                  std::function<void(QSqlDatabase)> munka, QString *hiba)
{
    // The login is copied into the lambda by value before the thread starts; the engine is
    // captured by reference, so it must outlive the thread, and the caller must start and wait()
    // on it.
    const tb::Credentials belepes{allapot.SQLFelhasznalo(), allapot.SQLJelszo()};
    return std::unique_ptr<QThread>(QThread::create([&motor, belepes, munka = std::move(munka), hiba] {
        // A unique connection name per thread, because a Qt SQL connection belongs to the thread
        // that opened it and names are global.
        const QString nev = u"masik-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // munka runs only when the connection opens; otherwise `hiba` carries the reason and the
        // caller's hiba check fails.
        if (motor.open(nev, CompanyDb, belepes, hiba))
            munka(QSqlDatabase::database(nev, false));
        // Closing and removing happen after munka's copy of the handle is gone, and the temporary
        // here dies with its statement, so removeDatabase finds no handle still in use.
        QSqlDatabase::database(nev, false).close();
        QSqlDatabase::removeDatabase(nev);
    }));
}

// A voucher that turns the period negative: an expense of 3 000 Ft on 8 January.
tb::Bizonylat negativKiadas()
{
    // An expense of 3 000 on 8 Jan against the single 1 000 income of 5 Jan leaves the balance at
    // -2 000 that day.
    tb::Bizonylat kiadas;
    kiadas.tipus = u'K';
    kiadas.sorszam = 1;
    kiadas.datum = d(2024, 1, 8);
    kiadas.ugyfelnev = u"Másik gép"_s;
    kiadas.tetelek[0] = {u"M-1"_s, u"Posta"_s, {}, tb::Money::fromForint(3000)};
    kiadas.osszesenBeallitas();
    return kiadas;
}

// Another workstation is saving a voucher that turns the period negative when the closing
// starts: the closing waits for its commit and then finds the negative day.
void TestDbJournalClosing::voucherSavedMeanwhileIsChecked()
{
    // The only income, 1 000 on 5 Jan, is what the other workstation's expense will overdraw.
    fill({bevetelTetel(1, d(2024, 1, 5), 1000)});
    // Released once the other thread has inserted inside its still-open transaction, so the
    // closing starts only while that write is uncommitted.
    QSemaphore zarolva;
    QString hiba;
    std::unique_ptr<QThread> masik = masikGep(
        engine(), ctx().allapot,
        [&](QSqlDatabase c) {
            tb::Tranzakcio t(engine(), c);
            try {
                tb::BizonylatBeszuras(c, negativKiadas());
            } catch (const tb::SqlError &e) {
                hiba = e.text();
            }
            zarolva.release();
            // The closing starts now and must wait for this commit.
            QThread::msleep(400);
            if (!t.commit())
                hiba = t.error();
        },
        &hiba);
    masik->start();
    // Up to 20 s for the other thread to reach the insert; failing here means its connection or
    // insert never finished.
    QVERIFY(zarolva.tryAcquire(1, 20000));
    const tb::ZarasEredmeny r = tb::PenztarZaras(engine(), db(), d(2024, 1, 31), Ma);
    // Joined before reading `hiba`, which the other thread writes.
    masik->wait();
    QVERIFY2(hiba.isEmpty(), qPrintable(hiba));

    // The closing saw the committed expense: the day it reports is 8 Jan, and nothing was stored.
    QCOMPARE(r.allapot, ZarasAllapot::MinuszbaFordul);
    QCOMPARE(r.nap, d(2024, 1, 8));
    QCOMPARE(lezartNap(), u"0"_s);
}

// A closing of another workstation is waiting for the writers when a voucher is saved here: the
// save is either done first and checked by the closing, or waits for it and is refused. Never
// both: a period closed over a negative day, or a voucher saved into a closed period.
void TestDbJournalClosing::voucherSavedWhileClosingWaits()
{
    fill({bevetelTetel(1, d(2024, 1, 5), 1000)});
    // A third connection whose open transaction makes the closing wait for the writers.
    tb::test::OtherConnection harmadik(*m_env, CompanyDb);
    QVERIFY2(harmadik.isOpen(), qPrintable(harmadik.error()));
    auto zar = std::make_unique<tb::Tranzakcio>(engine(), harmadik.db());
    QVERIFY(zar->isActive());

    QString hiba;
    tb::ZarasEredmeny r;
    std::unique_ptr<QThread> zaras = masikGep(
        engine(), ctx().allapot,
        [&](QSqlDatabase c) { r = tb::PenztarZaras(engine(), c, d(2024, 1, 31), Ma); }, &hiba);
    zaras->start();
    // Gives the closing thread time to start and block on the third connection's transaction.
    QThread::msleep(300); // the closing now waits for the writers
    // After this commit, the closing and the save below race; either order is allowed, never a
    // mix.
    QVERIFY(zar->commit());
    tb::Bizonylat kiadas = negativKiadas();
    const tb::MentesAllapot mentes = tb::BizonylatMentes(engine(), db(), kiadas).allapot;
    zaras->wait();
    QVERIFY2(hiba.isEmpty(), qPrintable(hiba));

    // Logs which order happened in this run, since both branches are valid.
    qInfo("the save came %s the closing", mentes == tb::MentesAllapot::Rendben ? "before" : "after");
    if (mentes == tb::MentesAllapot::Rendben) {
        QCOMPARE(r.allapot, ZarasAllapot::MinuszbaFordul);
        QCOMPARE(lezartNap(), u"0"_s);
    } else {
        // When the closing went first, the save gets the closed status, the closing succeeds and
        // the journal holds only B 1.
        QCOMPARE(mentes, tb::MentesAllapot::Lezart);
        QVERIFY(r.ok());
        QCOMPARE(lezartNap(), napszam(d(2024, 1, 31)));
        QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1"_s);
    }
}

// Saves of another connection after the closing: on or before the closed day refused, after it
// numbered after the closed vouchers.
void TestDbJournalClosing::savesAfterClosing()
{
    fill({bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(2, d(2024, 1, 31))});
    QVERIFY(tb::PenztarZaras(engine(), db(), d(2024, 1, 31), Ma).ok());

    tb::test::OtherConnection masik(*m_env, CompanyDb);
    QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
    // Saves a 100 Ft voucher dated `nap` from the second connection, leaving type and number to
    // BizonylatMentes, and returns only its status.
    const auto mentes = [&](const QDate &nap) {
        tb::Bizonylat v;
        v.datum = nap;
        v.ugyfelnev = u"Másik gép"_s;
        v.tetelek[0] = {u"M-1"_s, u"Posta"_s, {}, tb::Money::fromForint(100)};
        v.osszesenBeallitas();
        return tb::BizonylatMentes(engine(), masik.db(), v).allapot;
    };
    // Both the closed day itself and a day before it are refused.
    QCOMPARE(mentes(d(2024, 1, 31)), tb::MentesAllapot::Lezart);
    QCOMPARE(mentes(d(2024, 1, 2)), tb::MentesAllapot::Lezart);
    QCOMPARE(mentes(d(2024, 2, 1)), tb::MentesAllapot::Rendben);
    // The voucher saved for 1 Feb gets number 3, after the two closed vouchers.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1 2 3"_s);
}

// The register closed meanwhile: it still shows the period open (its closed day read before the
// closing), and every action on a closed voucher is refused with its message and changes nothing.
void TestDbJournalClosing::registerRefusesClosedDays()
{
    const QList<qint64> ids = fill(
        {bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(2, d(2024, 1, 5)), bevetelTetel(3, d(2024, 2, 1))});
    QVERIFY(tb::PenztarZaras(engine(), db(), d(2024, 1, 31), Ma).ok());
    const QList<tb::test::Sorszamozas> elotte = tb::test::sorszamok(db());
    // Null: the register still shows no closed period, as it read the day before the closing.
    const QDate regiLezart; // what the register showed

    // Pre-answers a possible question with Yes, so the refusal must come from the closed day, not
    // from a No.
    m_env->messages().answerNext(Answer::Yes);
    tb::MuveletEredmeny e = tb::TorlesVagyRontas(ctx(), kijelolt(ids[1]), regiLezart, false);
    // lezartFrissites tells the register to reread its closed day.
    QVERIFY(e.lezartFrissites);
    QCOMPARE(m_env->messages().texts().last(),
             u"A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!"_s);

    e = tb::NaponBeluliAtrendezesMuvelet(ctx(), kijelolt(ids[1]), regiLezart, true, tb::Irany::Fel);
    QVERIFY(e.lezartFrissites);
    QCOMPARE(m_env->messages().texts().last(),
             u"A kijelölt tétel lezárt időszakot érint, ezért sorszáma nem módosítható!"_s);

    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    m_env->messages().answerNext(Answer::Yes);
    e = tb::TorlesVagyRontas(ctx(), kijelolt(ids[0]), regiLezart, true);
    QVERIFY(e.lezartFrissites);
    QVERIFY(!tb::BizonylatBetoltes(db(), ids[0])->rontott);
    set(tb::beallitas::SzigoruUzemmod, u"0"_s);

    // Once the register has read the closed day, it refuses before asking.
    const QDate lezart = tb::Penztarkonyv(engine(), db()).lezartIdoszak();
    m_env->messages().clear();
    QVERIFY(!tb::ModositasEngedelyezett(ctx(), kijelolt(ids[0]), lezart));
    // Exactly one message: the refusal comes before any question.
    QCOMPARE(m_env->messages().texts(),
             QStringList{u"A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!"_s});
    tb::TorlesVagyRontas(ctx(), kijelolt(ids[0]), lezart, false);
    QCOMPARE(m_env->messages().texts().last(),
             u"A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!"_s);
    QCOMPARE(m_env->messages().unanswered(), 0);

    // None of the refused actions changed a number.
    QCOMPARE(tb::test::sorszamok(db()), elotte);
    // The voucher after the closed day is still free.
    QVERIFY(tb::ModositasEngedelyezett(ctx(), kijelolt(ids[2]), lezart));
}

// An editor opened before the closing: its checks and its save refuse the closed voucher, and a
// new voucher may not be dated into the closed period.
void TestDbJournalClosing::editorRefusesClosedDays()
{
    const QList<qint64> ids = fill({bevetelTetel(1, d(2024, 1, 5)), bevetelTetel(2, d(2024, 2, 1))});
    tb::BizonylatSzerkeszto modosito(ctx(), u'B', ids[0], 0);
    QVERIFY(modosito.betoltes());
    modosito.bizonylat().ugyfelnev = u"Módosított"_s;
    // Before the closing the edited voucher passes the checks.
    QVERIFY(!modosito.ellenorzesek(m_env->messages()));

    QVERIFY(tb::PenztarZaras(engine(), db(), d(2024, 1, 31), Ma).ok());

    // The editor was loaded before the closing, yet its save is refused as closed.
    const tb::MentesEredmeny r = modosito.mentes();
    QCOMPARE(r.allapot, tb::MentesAllapot::Lezart);
    QCOMPARE(modosito.mentesHiba(r).uzenet,
             u"Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!"_s);
    const std::optional<tb::EllenorzesHiba> h = modosito.ellenorzesek(m_env->messages());
    QVERIFY(h);
    QCOMPARE(h->uzenet, u"Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!"_s);
    // The stored customer name is still the one the test voucher was inserted with.
    QCOMPARE(tb::BizonylatBetoltes(db(), ids[0])->ugyfelnev, u"Teszt Kft."_s);

    tb::BizonylatSzerkeszto uj(ctx(), u'B', 0, 0);
    QVERIFY(uj.betoltes());
    // 31 Jan is the closed day, so the new voucher's date falls into the closed period.
    uj.bizonylat().datum = d(2024, 1, 31);
    uj.bizonylat().ugyfelnev = u"Új partner"_s;
    uj.bizonylat().tetelek[0] = {u"U-1"_s, u"Posta"_s, {}, tb::Money::fromForint(100)};
    m_env->messages().answerNext(Answer::Yes); // a date of another year than today
    const std::optional<tb::EllenorzesHiba> ujHiba = uj.ellenorzesek(m_env->messages());
    QVERIFY(ujHiba);
    QCOMPARE(ujHiba->uzenet,
             u"A megadott dátum lezárt időszakot érint!\nKérem, adjon meg egy másik dátumot!"_s);
}

// Runs the slots under a QCoreApplication; messages go through m_env's message service.
QTEST_GUILESS_MAIN(TestDbJournalClosing)
#include "tst_db_journal_closing.moc"
