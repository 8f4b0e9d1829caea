// The closing window "Pénztár zárása" on the engine named by TALLERBOX_TEST_ENGINE, driven by
// keys: its controls and starting state, leaving the day field, the report checks, closing and
// reopening with their questions and messages, refusals with one message each, and the cash
// report asked for after a closing.

#include "ablakteszt.h"
#include "beallitasok.h"
#include "ceges.h"
#include "datamodule.h"
#include "datummezo.h"
#include "dbhelpers.h"
#include "hazipenztarzarasform.h"
#include "kepernyokep.h"
#include "scripteddesktop.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::THazipenztarZarasForm;
using tb::test::TesztBizonylat;
using namespace tb::test;

namespace {

const QString CompanyDb = u"kv_tallerbox_Zarasablak"_s;
const QDate Ma(2024, 6, 20);

QDate d(int m, int day)
{
    return {2024, m, day};
}

// A date typed into the field as a person does: Tab to it, select all and delete, then the
// digits (each section moves on to the next when full); a null date leaves it empty.
void datumGepeles(THazipenztarZarasForm &a, const QString &mezo, const QDate &datum)
{
    QVERIFY(tabbalIde(mezo));
    billentyu(Qt::Key_A, Qt::ControlModifier);
    billentyu(Qt::Key_Delete);
    QCOMPARE(a.findChild<tb::DatumMezo *>(mezo)->datum(), QDate());
    if (datum.isValid())
        gepel(datum.toString(u"yyyyMMdd"_s));
    QCOMPARE(a.findChild<tb::DatumMezo *>(mezo)->datum(), datum);
}

} // namespace

class TestDbJournalClosingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controls();
    void leavingTheDay();
    void datesTyped_data();
    void datesTyped();
    void closingByKeys();
    void reopeningByKeys();
    void refusals_data();
    void refusals();
    void questionAnsweredNo();
    void dayAfterTodayRefused();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    QString lezartNap()
    {
        QSqlDatabase c = db();
        return tb::BeallitasOlvasas(c, tb::beallitas::LezartIdoszak);
    }
    // The window shown, with the report intervals it asked for recorded in m_jelentesek.
    std::unique_ptr<THazipenztarZarasForm> nyit();

    std::unique_ptr<tb::test::TestEnv> m_env;
    QStringList m_jelentesek;
};

void TestDbJournalClosingWindow::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Záró Kft."_s, CompanyDb) > 0);
    m_env->clock().set(QDateTime(Ma, QTime(10, 0)));
}

void TestDbJournalClosingWindow::init()
{
    tb::test::uresNaplo(db());
    m_env->messages().clear();
    m_jelentesek.clear();
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(),
                          {b::KulonSorszam, b::LezartIdoszak, b::NyitoEgyenleg, b::MaxNapiZaro});
    muveletTiltasFeloldas(*m_env, db(), u"PENZMOZGASOK"_s, u"UPDATE"_s);
}

void TestDbJournalClosingWindow::cleanupTestCase()
{
    m_env.reset();
}

std::unique_ptr<THazipenztarZarasForm> TestDbJournalClosingWindow::nyit()
{
    auto a = std::make_unique<THazipenztarZarasForm>(ctx());
    a->setPenztarjelentes([this](const QDate &tol, const QDate &ig, QWidget *) {
        m_jelentesek << tol.toString(u"yyyy.MM.dd."_s) + u" - "_s + ig.toString(u"yyyy.MM.dd."_s);
    });
    a->show();
    a->activateWindow();
    if (!QTest::qWaitForWindowActive(a.get()))
        qWarning("the closing window did not become active");
    return a;
}

void TestDbJournalClosingWindow::controls()
{
    auto *sugo = new RecordingHelp;
    ctx().setHelpService(std::unique_ptr<tb::HelpService>(sugo));
    auto a = nyit();
    QCOMPARE(a->windowTitle(), u"Pénztár zárása"_s);
    const auto *datum = elem<tb::DatumMezo>(a.get(), u"datum"_s);
    QCOMPARE(datum->datum(), Ma);
    QCOMPARE(fokuszNev(), u"datum"_s);
    for (const QString &nev : {u"datum"_s, u"pjdatumtol"_s, u"pjdatumig"_s})
        QCOMPARE(elem<tb::DatumMezo>(a.get(), nev)->legkesobbiValaszthato(), Ma);
    const auto *jelentes = elem<QCheckBox>(a.get(), u"CBpjnyomtatas"_s);
    QVERIFY(jelentes->isChecked());
    QCOMPARE(jelentes->text(), u"Zárás után pénztárjelentés nyomtatása"_s);
    QVERIFY(elem<QWidget>(a.get(), u"pjdatumtol"_s)->isEnabled());
    QVERIFY(elem<QWidget>(a.get(), u"RendbenBtn"_s));
    QVERIFY(elem<QWidget>(a.get(), u"MegseBtn"_s));
    QCOMPARE(akadalymentesNevHibak(a.get()), QStringList());

    // Unchecking the report disables its dates.
    QVERIFY(tabbalIde(u"CBpjnyomtatas"_s));
    billentyu(Qt::Key_Space);
    QVERIFY(!elem<QWidget>(a.get(), u"pjdatumtol"_s)->isEnabled());
    QVERIFY(!elem<QWidget>(a.get(), u"pjdatumig"_s)->isEnabled());
    billentyu(Qt::Key_Space);
    kepernyokep(a.get(), u"THazipenztarZarasForm"_s);

    billentyu(Qt::Key_F1);
    QCOMPARE(sugo->topics, QStringList{u"hazipenztar_zaras.htm"_s});
    billentyu(Qt::Key_Escape);
    QCOMPARE(a->result(), int(QDialog::Rejected));
    QCOMPARE(m_env->messages().texts(), QStringList());
}

void TestDbJournalClosingWindow::leavingTheDay()
{
    auto a = nyit();
    datumGepeles(*a, u"datum"_s, d(3, 12));
    billentyu(Qt::Key_Tab);
    QCOMPARE(a->jelentesTol(), d(3, 1));
    QCOMPARE(a->jelentesIg(), d(3, 12));
    QVERIFY(a->jelentesNyomtatas());

    // An emptied day is a reopening: no report.
    datumGepeles(*a, u"datum"_s, QDate());
    billentyu(Qt::Key_Tab);
    QCOMPARE(a->jelentesTol(), QDate());
    QCOMPARE(a->jelentesIg(), QDate());
    QVERIFY(!a->jelentesNyomtatas());
}

// A date typed into an emptied field as a person types it, its parts parted by dots or dashes,
// then left by Tab or Shift+Tab whichever part the cursor is in: the field holds the date typed
// and the focus is in the next or the previous field at once. Leaving the day sets the report's
// interval from it. An empty field come back to by Shift+Tab, which puts the cursor in the day,
// takes the date typed from its year all the same.
void TestDbJournalClosingWindow::datesTyped_data()
{
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<bool>("hatulrol"); // emptied, left by Tab, come back to by Shift+Tab
    QTest::addColumn<QString>("gepelt");
    QTest::addColumn<bool>("vissza"); // Shift+Tab
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("fokusz");

    QTest::newRow("day, dots, Tab") << u"datum"_s << false << u"2024.03.12"_s << false << d(3, 12)
                                    << u"CBpjnyomtatas"_s;
    QTest::newRow("day, as shown, Tab")
        << u"datum"_s << false << u"2024.03.12."_s << false << d(3, 12) << u"CBpjnyomtatas"_s;
    QTest::newRow("report start, one-digit parts, Shift+Tab")
        << u"pjdatumtol"_s << false << u"2024.3.5"_s << true << d(3, 5) << u"CBpjnyomtatas"_s;
    // Typed without separators the cursor ends in the day; Shift+Tab still leaves.
    QTest::newRow("report start, digits only, Shift+Tab")
        << u"pjdatumtol"_s << false << u"20240131"_s << true << d(1, 31) << u"CBpjnyomtatas"_s;
    QTest::newRow("report end, dots, Shift+Tab")
        << u"pjdatumig"_s << false << u"2024.05.06"_s << true << d(5, 6) << u"pjdatumtol"_s;
    // Left from the month: the day is today's.
    QTest::newRow("report end, year and month, Shift+Tab")
        << u"pjdatumig"_s << false << u"2024.2"_s << true << d(2, 20) << u"pjdatumtol"_s;
    QTest::newRow("come back to, digits only, Tab")
        << u"pjdatumtol"_s << true << u"20240131"_s << false << d(1, 31) << u"pjdatumig"_s;
    QTest::newRow("come back to, dots, Shift+Tab")
        << u"pjdatumig"_s << true << u"2024.05.06"_s << true << d(5, 6) << u"pjdatumtol"_s;
    QTest::newRow("come back to, year and month, Shift+Tab")
        << u"pjdatumig"_s << true << u"2023.11"_s << true << QDate(2023, 11, 20) << u"pjdatumtol"_s;
}

void TestDbJournalClosingWindow::datesTyped()
{
    QFETCH(QString, mezo);
    QFETCH(bool, hatulrol);
    QFETCH(QString, gepelt);
    QFETCH(bool, vissza);
    QFETCH(QDate, datum);
    auto a = nyit();
    QVERIFY(tabbalIde(mezo));
    billentyu(Qt::Key_A, Qt::ControlModifier);
    billentyu(Qt::Key_Delete);
    if (hatulrol) {
        billentyu(Qt::Key_Tab);
        QVERIFY(fokuszNev() != mezo);
        billentyu(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(fokuszNev(), mezo);
        QCOMPARE(elem<tb::DatumMezo>(a.get(), mezo)->datum(), QDate());
    }
    gepel(gepelt);
    billentyu(Qt::Key_Tab, vissza ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(elem<tb::DatumMezo>(a.get(), mezo)->datum(), datum);
    QTEST(fokuszNev(), "fokusz");
    if (mezo == u"datum"_s) {
        QCOMPARE(a->jelentesTol(), QDate(datum.year(), datum.month(), 1));
        QCOMPARE(a->jelentesIg(), datum);
    }
}

void TestDbJournalClosingWindow::closingByKeys()
{
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(1, 5))));
    beszuras(db(), {{u'B', 1, d(1, 5), 1000},
                    {u'B', 4, d(2, 3), 1000},
                    {u'K', 3, d(3, 2), 500},
                    {u'B', 9, d(3, 20), 500}});
    auto a = nyit();
    datumGepeles(*a, u"datum"_s, d(3, 15));
    m_env->messages().answerNext(Answer::Yes);
    billentyu(Qt::Key_F10);

    QCOMPARE(m_env->messages().texts(),
             (QStringList{u"Biztos benne, hogy a megadott dátummal (2024.03.15.) lezártnak tekinti a "
                          u"pénztárt?"_s,
                          u"A zárás sikeresen befejeződött!"_s}));
    QCOMPARE(m_env->messages().shown().last().kind, ScriptedMessageService::Kind::Information);
    QCOMPARE(a->result(), int(QDialog::Accepted));
    QCOMPARE(lezartNap(), QString::number(tb::DatumNapszam(d(3, 15))));
    QCOMPARE(sorszamKep(db(), true), u"2024 B: 1 2 3 | 2024 K: 1"_s);
    QCOMPARE(m_jelentesek, QStringList{u"2024.03.01. - 2024.03.15."_s});
}

void TestDbJournalClosingWindow::reopeningByKeys()
{
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(3, 31))));
    auto a = nyit();
    datumGepeles(*a, u"datum"_s, QDate());
    m_env->messages().answerNext(Answer::Yes);
    billentyu(Qt::Key_F10);

    QCOMPARE(
        m_env->messages().texts(),
        (QStringList{u"Ön nem adott meg dátumot!\nBiztos benne, hogy nyitottra kívánja állítani a teljes "
                     u"időszakot?"_s,
                     u"A zárás feloldása sikeresen befejeződött!"_s}));
    QCOMPARE(a->result(), int(QDialog::Accepted));
    QCOMPARE(lezartNap(), u"0"_s);
    QCOMPARE(m_jelentesek, QStringList());
}

void TestDbJournalClosingWindow::refusals_data()
{
    QTest::addColumn<QDate>("nap");
    QTest::addColumn<QDate>("jelentesTol"); // typed after the day when given
    QTest::addColumn<QDate>("jelentesIg");
    QTest::addColumn<bool>("tiltas");    // the renumbering fails
    QTest::addColumn<QString>("uzenet"); // the one warning
    QTest::addColumn<QString>("fokusz");

    QTest::newRow("negative day") << d(2, 28) << QDate() << QDate() << false
                                  << u"A zárás nem lehetséges, mert az egyenleg az alábbi napon mínuszba "
                                     u"fordult:\n2024.02.10."_s
                                  << u"RendbenBtn"_s;
    QTest::newRow("renumbering fails")
        << d(1, 31) << QDate() << QDate() << true
        << u"A sorszámok újrarendezése nem sikerült, ezért kérjük ismételje meg "
           u"a zárást később!"_s
        << u"RendbenBtn"_s;
    QTest::newRow("report starts after it ends")
        << d(1, 31) << d(1, 20) << d(1, 10) << false
        << u"A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az intervallum záró dátuma!"_s
        << u"pjdatumtol"_s;
    QTest::newRow("report ends after the closing day")
        << d(1, 31) << d(1, 1) << d(2, 15) << false
        << u"A pénztárjelentés intervallumának záró dátuma nem lehet későbbi, mint a zárás dátuma!"_s
        << u"pjdatumig"_s;
}

void TestDbJournalClosingWindow::refusals()
{
    QFETCH(QDate, nap);
    QFETCH(QDate, jelentesTol);
    QFETCH(QDate, jelentesIg);
    QFETCH(bool, tiltas);
    QFETCH(QString, fokusz);
    beszuras(db(), {{u'B', 1, d(1, 5), 1000}, {u'B', 3, d(1, 8), 1000}, {u'K', 1, d(2, 10), 5000}});
    const QList<Sorszamozas> elotte = sorszamok(db());
    if (tiltas)
        muveletTiltas(*m_env, db(), u"PENZMOZGASOK"_s, u"UPDATE"_s);

    auto a = nyit();
    datumGepeles(*a, u"datum"_s, nap);
    const bool jelentesHiba = jelentesTol.isValid();
    if (jelentesHiba) {
        datumGepeles(*a, u"pjdatumtol"_s, jelentesTol);
        datumGepeles(*a, u"pjdatumig"_s, jelentesIg);
    } else {
        m_env->messages().answerNext(Answer::Yes);
    }
    billentyu(Qt::Key_F10);

    QStringList vart;
    if (!jelentesHiba)
        vart << u"Biztos benne, hogy a megadott dátummal ("_s + nap.toString(u"yyyy.MM.dd."_s) +
                    u") lezártnak tekinti a pénztárt?"_s;
    QFETCH(QString, uzenet);
    vart << uzenet;
    QCOMPARE(m_env->messages().texts(), vart);
    QCOMPARE(m_env->messages().shown().last().kind, ScriptedMessageService::Kind::Warning);
    QCOMPARE(fokuszNev(), fokusz);
    QVERIFY(a->isVisible());
    QCOMPARE(lezartNap(), u"0"_s);
    QCOMPARE(sorszamok(db()), elotte);
    QCOMPARE(m_jelentesek, QStringList());
}

// No to the question stores nothing and says nothing more.
void TestDbJournalClosingWindow::questionAnsweredNo()
{
    beszuras(db(), {{u'B', 1, d(1, 5), 1000}, {u'B', 3, d(1, 8), 1000}});
    auto a = nyit();
    datumGepeles(*a, u"datum"_s, d(1, 31));
    m_env->messages().answerNext(Answer::No);
    billentyu(Qt::Key_F10);
    QCOMPARE(
        m_env->messages().texts(),
        QStringList{u"Biztos benne, hogy a megadott dátummal (2024.01.31.) lezártnak tekinti a pénztárt?"_s});
    QVERIFY(a->isVisible());
    QCOMPARE(lezartNap(), u"0"_s);
    QCOMPARE(sorszamKep(db(), true), u"2024 B: 1 3"_s);
}

// A day after today typed into the field, as it is shown, stays the day typed: the field takes
// every digit, and the closing is refused with a message before anything is asked. Typed again
// as today, the question names that day.
void TestDbJournalClosingWindow::dayAfterTodayRefused()
{
    beszuras(db(), {{u'B', 1, d(6, 1), 1000}});
    auto a = nyit();
    QVERIFY(tabbalIde(u"datum"_s));
    billentyu(Qt::Key_A, Qt::ControlModifier);
    billentyu(Qt::Key_Delete);
    gepel(u"2024.06.21."_s);
    billentyu(Qt::Key_Tab);
    QCOMPARE(a->datum(), d(6, 21));
    billentyu(Qt::Key_F10);
    QCOMPARE(m_env->messages().texts(), QStringList{u"A pénztár legfeljebb a mai napig zárható le!"_s});
    QCOMPARE(m_env->messages().shown().last().kind, ScriptedMessageService::Kind::Warning);
    QCOMPARE(fokuszNev(), u"datum"_s);
    QVERIFY(a->isVisible());
    QCOMPARE(lezartNap(), u"0"_s);
    QCOMPARE(m_jelentesek, QStringList());

    m_env->messages().clear();
    billentyu(Qt::Key_A, Qt::ControlModifier);
    billentyu(Qt::Key_Delete);
    gepel(u"2024.06.20."_s);
    m_env->messages().answerNext(Answer::No);
    billentyu(Qt::Key_F10);
    QCOMPARE(
        m_env->messages().texts(),
        QStringList{u"Biztos benne, hogy a megadott dátummal (2024.06.20.) lezártnak tekinti a pénztárt?"_s});
    QCOMPARE(lezartNap(), u"0"_s);
}

QTEST_MAIN(TestDbJournalClosingWindow)
#include "tst_db_journal_closingwindow.moc"
