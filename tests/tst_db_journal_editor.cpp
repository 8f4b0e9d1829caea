// The voucher editor on the engine named by TALLERBOX_TEST_ENGINE, driven through its controls'
// object names with scripted answers: recording income and expense vouchers and reading the rows
// back, totals after rounding, the checks in their order with their messages and focus, changes
// and their numbers, copies, the change counter, strict mode, the closed period, the daily
// limit, continuous recording, the layouts, the offer lists and the automatic master data.

#include "ablakteszt.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "datummezo.h"
#include "dbhelpers.h"
#include "hazipenztarszerkform.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "osszegedit.h"
#include "otherconnection.h"
#include "registry.h"
#include "runstatefixture.h"
#include "schema.h"
#include "scripteddesktop.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::THazipenztarszerkForm;
using tb::test::ScriptedMessageService;
using tb::test::TesztBizonylat;
using Answer = tb::MessageService::Answer;
using Kind = ScriptedMessageService::Kind;
// Values typed into the editor: objectName -> text (amounts too), number or date.
using Mezok = QVariantMap;
using Journal = QList<TesztBizonylat>;

using tb::test::amikorMegnyilik;
using tb::test::elem;
using tb::test::kattint;
using tb::test::oszlop;
using tb::test::uzenetek;

namespace {

// Name of the company database that initTestCase creates once and that every test shares;
// OtherConnection opens it again to act as a second workstation.
const QString CompanyDb = u"kv_tallerbox_Szerkeszto"_s;
// Company number set into the run state by init. It is also the key of the rights rows inserted
// into JOGOSULTSAGOK and of the remembered last-recorded date in the registry.
constexpr int CegId = 5;
// Fixed "today": init sets the test clock to this day at 10:00. Default dates, the strict-mode
// date, the latest selectable date and the 2026 sequences all follow from it.
const QDate Ma{2026, 3, 14};

// Builds a day of 2026, the year of Ma, so the data rows can name March days briefly. For example,
// d(3, 10) is 10 March 2026.
QDate d(int m, int day)
{
    return {2026, m, day};
}

// Reads the shown text of a combo box, line edit or label. Any other widget, or a name that finds
// no widget, yields an empty string, because qobject_cast of a null pointer is null too.
QString szoveg(QWidget *ablak, const QString &nev)
{
    // elem looks the control up by its object name, so a renamed control in the editor makes this
    // read empty rather than fail.
    QWidget *w = elem<QWidget>(ablak, nev);
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return {};
}

// Types each entry into the control named by its key: edit text for combo boxes, text for line
// edits, a number for spin boxes, a date for date edits. QVariantMap iterates in key order, so
// fields are filled alphabetically by object name, not in tab order. No editingFinished is
// emitted, so leave-the-field logic only runs where a test emits it or saves.
void kitolt(QWidget *ablak, const Mezok &mezok)
{
    for (auto it = mezok.cbegin(); it != mezok.cend(); ++it) {
        // Only the four widget types below can be typed into. QFAIL only returns from this helper,
        // so the calling test keeps running after the failure is recorded.
        QWidget *w = elem<QWidget>(ablak, it.key());
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setEditText(it.value().toString());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(it.value().toString());
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            s->setValue(it.value().toInt());
        else if (auto *de = qobject_cast<QDateEdit *>(w))
            de->setDate(it.value().toDate());
        else
            QFAIL(qPrintable(u"cannot type into "_s + it.key()));
    }
}

// A complete income or expense voucher of 100 Ft with the default title.
const Mezok Alap{
    {u"EditUgyfelnev"_s, u"Minta Bt."_s}, {u"DBBizonylatszam1"_s, u"SZ-1"_s}, {u"osszeg1"_s, u"100"_s}};

// Returns Alap with the given fields laid over it. QMap::insert of a whole map replaces values
// whose keys are in both. For example, alap({{"osszeg1", "-5"}}) keeps the partner and document
// number but makes the amount -5. An empty string in the overlay blanks a field that Alap fills.
Mezok alap(const Mezok &valtozas)
{
    Mezok m = Alap;
    m.insert(valtozas);
    return m;
}

// Saves as the OK action does. It goes through the editor's action, not its button, so the checks,
// questions and storing all run as from the keyboard.
void ment(THazipenztarszerkForm &f)
{
    elem<QAction>(&f, u"RendbenAction"_s)->trigger();
}

// Switches between the one-line and three-line layouts through the editor's action. The action may
// ask a question or do nothing, depending on the lines' content and the three-line setting.
void nezet(THazipenztarszerkForm &f)
{
    elem<QAction>(&f, u"NezetAction"_s)->trigger();
}

// The date typed and the field left.
void datumBeiras(THazipenztarszerkForm &f, const QDate &datum)
{
    // setDate alone only changes the value. balanceLabel shows that the balance stays hidden until
    // editingFinished arrives, which is what numbers the voucher and recomputes the balance.
    auto *e = elem<QDateEdit>(&f, u"DBDatum"_s);
    e->setDate(datum);
    emit e->editingFinished();
}

// An amount typed and the field left.
void osszegBeiras(THazipenztarszerkForm &f, int sor, const QString &ertek)
{
    // Amount fields are named osszeg1 to osszeg3 by line. Emitting editingFinished makes the
    // editor recompute rounding, total and balance, as leaving the field would.
    auto *e = elem<QLineEdit>(&f, u"osszeg"_s + QString::number(sor));
    e->setText(ertek);
    emit e->editingFinished();
}

// The text of the label whose buddy is the control.
QString felirat(QWidget *ablak, const QString &mezo)
{
    // The label is matched by buddy and must be visible in the window. In the three-line layout
    // the hidden one-line labels therefore do not answer, and an unknown control gives an empty
    // text.
    QWidget *w = elem<QWidget>(ablak, mezo);
    for (QLabel *l : ablak->findChildren<QLabel *>())
        if (w && l->buddy() == w && l->isVisibleTo(ablak))
            return l->text();
    return {};
}

QString fokusz(QWidget *ablak)
{
    // Object name of the widget that has the focus inside this window, not application-wide. It is
    // empty when nothing there has the focus, so a lost focus shows up as a mismatch rather than a
    // crash.
    QWidget *w = ablak->focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace

// Each private slot is one test. A slot with _data supplies rows for the slot of the same name.
// init resets the database, settings, clock and messages before every run.
class TestDbJournalEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void recordVoucher_data();
    void recordVoucher();
    void totals_data();
    void totals();
    void checks_data();
    void checks();
    void otherYear_data();
    void otherYear();
    void strictMode_data();
    void strictMode();
    void closedPeriod_data();
    void closedPeriod();
    void dateAfterToday();
    void changeVoucher_data();
    void changeVoucher();
    void balanceLabel();
    void copyVoucher_data();
    void copyVoucher();
    void copyOfDeletedVoucher();
    void changeCounter_data();
    void changeCounter();
    void deletedBeforeOpening();
    void fullSequence();
    void userName_data();
    void userName();
    void ownerReadWhenSaving();
    void rightsCheckedWhenSaving_data();
    void rightsCheckedWhenSaving();
    void dailyLimit_data();
    void dailyLimit();
    void continuousRecording();
    void layoutSwitch();
    void threeLineSetting();
    void cancelQuestion();
    void openingInformation_data();
    void openingInformation();
    void lastRecordedDatePerCompany();
    void offerLists();
    void lookupModes_data();
    void lookupModes();
    void dateThenPartnerTypedAhead_data();
    void dateThenPartnerTypedAhead();
    void tabLeavesTheDate();
    void accessibleNames_data();
    void accessibleNames();
    void automaticMasterData_data();
    void automaticMasterData();

private:
    // The application context owned by the test environment; the editor, registry, run state and
    // data module are all reached through it.
    tb::AppContext &ctx() { return m_env->context(); }
    // The company database's main connection, the one the editor itself writes through, so reads
    // here see its saves at once.
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    // Writes a company setting through the test helper, so the editor opened afterwards reads the
    // new value.
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    // Declared default arguments: id 0 opens a new voucher, and a nonzero forras asks for a copy
    // of that voucher.
    std::unique_ptr<THazipenztarszerkForm> nyit(QChar tipus, qint64 id = 0, qint64 forras = 0);
    // Inserts the journal rows directly, bypassing the editor, and returns their ids in the given
    // order. Tests index the result to pick the voucher to open.
    QList<qint64> fill(const Journal &journal) { return tb::test::beszuras(db(), journal); }
    // Ids of the stored vouchers as tb::test::sorszamok lists them; its size is the count of
    // stored vouchers.
    QList<qint64> ids();
    // Master data rows of a table as "type name", in ID order, so new rows appear at the end.
    QStringList nevek(const QString &tabla);
    // Texts of every message the scripted message service showed since the last clear, in order.
    // Tests compare these to the exact wording.
    QStringList uzenetek() const { return m_env->messages().texts(); }

    // Owned here and released in cleanupTestCase, so the database connections close before the
    // application object goes away.
    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalEditor::initTestCase()
{
    // TB_REQUIRE_ENV stops the whole test case when the environment named by TALLERBOX_TEST_ENGINE
    // cannot be set up.
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The system database comes first: users' rights and other system rows live there, and the
    // company database is created after it.
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    // Created once for all tests; init only empties its tables instead of recreating it.
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
}

void TestDbJournalEditor::init()
{
    // Every test starts from an empty journal and empty partner and text master data. Titles are
    // refilled from the schema's default rows, so tests that leave them alone expect eight JOGCIM
    // rows.
    QSqlDatabase c = db();
    tb::test::uresNaplo(c);
    // JOGOSULTSAGOK is in the system database and is not emptied here. Tests that insert rights
    // rows remove them themselves.
    for (const QString &t : {u"UGYFEL"_s, u"JOGCIM"_s, u"SZOVEGTORZS"_s})
        tb::execBound(c, u"DELETE FROM "_s + t);
    // The default titles are refilled after the delete, so the proposed default titles of both
    // voucher types exist again.
    for (const tb::Statement &s : tb::schema::FeltoltesJogcim())
        tb::execBound(c, s.sql, s.values);
    namespace b = tb::beallitas;
    // Settings that tests change are put back to their defaults, so one test's strict mode, closed
    // period, limit or prefix cannot leak into the next.
    tb::test::alapertekre(*m_env, c,
                          {b::KulonSorszam, b::LezartIdoszak, b::MaxNapiZaro, b::SzigoruUzemmod,
                           b::AutomataTorzsfelvitel, b::AltalanosElotag});
    // An opening balance, so that no information about it is shown.
    set(b::NyitoEgyenleg, u"1000"_s);
    // Drops the registry settings subkey, so per-user settings such as continuous recording, date
    // proposal and lookup mode fall back to their defaults.
    ctx().registry().removeSubkey(true, b::AlkulcsBeallitasok.toString());
    tb::RunState &st = ctx().allapot;
    // Fixes the company number that the rights rows and the remembered-date key are tied to.
    tb::RunStateFixture::cegAzonosito(st, CegId);
    // Logs in as user number 1. userName shows that user 1 is treated as the administrator, whose
    // vouchers store no user name.
    st.bejelentkezes(1, u"Rendszergazda"_s, u"Rendszergazda"_s);
    // The fixed clock makes today Ma, so proposed dates, the strict-mode message and the
    // other-year question are predictable.
    m_env->clock().set(QDateTime(Ma, QTime(10, 0)));
    // Messages shown during set-up are dropped, so uzenetek() holds only what the test itself
    // triggers.
    m_env->messages().clear();
}

void TestDbJournalEditor::cleanupTestCase()
{
    m_env.reset();
}

// Builds and shows the editor. It must be shown so that visibility, focus and the hide-on-accept
// checks mean something. The returned pointer owns the window; it closes when the test's variable
// goes out of scope.
std::unique_ptr<THazipenztarszerkForm> TestDbJournalEditor::nyit(QChar tipus, qint64 id, qint64 forras)
{
    auto f = std::make_unique<THazipenztarszerkForm>(ctx(), tipus, id, forras);
    f->show();
    return f;
}

QList<qint64> TestDbJournalEditor::ids()
{
    QList<qint64> l;
    // One entry per stored voucher; only the id is kept here, the number is read in changeVoucher.
    for (const tb::test::Sorszamozas &s : tb::test::sorszamok(db()))
        l << s.id;
    return l;
}

QStringList TestDbJournalEditor::nevek(const QString &tabla)
{
    QSqlDatabase c = db();
    // The table name is joined into the SQL, so only the fixed master table names used by the
    // tests belong here.
    QSqlQuery q = tb::execBound(c, u"SELECT TIPUS, MEGNEVEZES FROM "_s + tabla + u" ORDER BY ID"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString() + u' ' + q.value(1).toString();
    return l;
}

// One row per voucher type, with what the editor shows for it. The balance text is the opening
// 1000 plus or minus 1235, the 1234 typed and rounded for cash: 2235 after an income, -235 after
// an expense.
void TestDbJournalEditor::recordVoucher_data()
{
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("datumFelirat");
    QTest::addColumn<QString>("ugyfelFelirat");
    QTest::addColumn<QString>("jogcim");
    QTest::addColumn<QString>("sorszam");
    QTest::addColumn<QString>("egyenleg");

    QTest::newRow("income") << tb::Bevetel << u"Új bevétel rögzítése"_s << u"Befizetés dátuma:"_s
                            << u"Összeg befizetője:"_s << u"Kimenő számla kiegy."_s
                            << u"Sorszám: 2026-B00001"_s
                            << u"napi záróegyenleg: 1\u00A0000 Ft, befizetés után: 2\u00A0235 Ft."_s;
    QTest::newRow("expense") << tb::Kiadas << u"Új kiadás rögzítése"_s << u"Kiadás dátuma:"_s
                             << u"Összeg átvevője:"_s << u"Bejövő számla kiegy."_s
                             << u"Sorszám: 2026-K00001"_s
                             << u"napi záróegyenleg: 1\u00A0000 Ft, kiadás után: -235 Ft."_s;
}

// Records one voucher through the editor with an empty general prefix. It then checks the window
// texts, the stored row, the remembered day, the new master data and the number proposed to the
// next voucher.
void TestDbJournalEditor::recordVoucher()
{
    QFETCH(QChar, tipus);
    set(tb::beallitas::AltalanosElotag, QString());
    auto f = nyit(tipus);
    QTEST(f->windowTitle(), "cim");
    QTEST(szoveg(f.get(), u"AblakFejFelirat"_s), "cim");
    QTEST(felirat(f.get(), u"DBDatum"_s), "datumFelirat");
    QTEST(felirat(f.get(), u"EditUgyfelnev"_s), "ugyfelFelirat");
    // A new voucher proposes today and starts with the focus on the enabled date field.
    QCOMPARE(elem<QDateEdit>(f.get(), u"DBDatum"_s)->date(), Ma);
    QVERIFY(elem<QDateEdit>(f.get(), u"DBDatum"_s)->isEnabled());
    QCOMPARE(fokusz(f.get()), u"DBDatum"_s);
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), QString());
    // The default title differs by type and comes from the refilled title rows.
    QTEST(szoveg(f.get(), u"EditJogcim1"_s), "jogcim");
    QTEST(szoveg(f.get(), u"FeliratSorszam"_s), "sorszam");

    // DBMelleklet is a spin box, so kitolt sets its value, not a text.
    kitolt(f.get(), {{u"EditUgyfelnev"_s, u"Minta Bt."_s},
                     {u"DBBizonylatszam1"_s, u"SZ-1"_s},
                     {u"EditSzoveg1"_s, u"Árubevétel"_s},
                     {u"DBMelleklet"_s, 2}});
    osszegBeiras(*f, 1, u"1234"_s);
    // The balance label shows that day's closing balance and the balance after this voucher, from
    // the opening 1000 and the 1235 paid in cash.
    QTEST(szoveg(f.get(), u"LabelEgyenleg"_s), "egyenleg");
    // A recording help service replaces the real one for the rest of the test; the context takes
    // ownership, so the raw pointer is kept to read the topics.
    auto sugo = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *tema = sugo.get();
    ctx().setHelpService(std::move(sugo));
    elem<QToolButton>(f.get(), u"HelpBtn"_s)->click();
    QCOMPARE(tema->topics, QStringList{u"hazipenztar_rogzites.htm"_s});
    QList<QPair<qint64, QChar>> nyomtatas;
    // Records the print offer the editor makes after saving: the saved id and the voucher type.
    f->setNyomtatasAjanlo([&](qint64 id, QChar t) { nyomtatas.append({id, t}); });
    ment(*f);

    // A successful save shows no message at all, not even an information box.
    QCOMPARE(uzenetek(), QStringList{});
    // The editor closes itself on success, with an Accepted result.
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    const QList<qint64> mentett = ids();
    QCOMPARE(mentett.size(), 1);
    QCOMPARE(f->mentettId(), mentett.first());
    QCOMPARE(nyomtatas, (QList<QPair<qint64, QChar>>{{mentett.first(), tipus}}));
    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), mentett.first());
    QVERIFY(b);
    QCOMPARE(b->tipus, tipus);
    // The first voucher of the type's 2026 sequence gets number 1.
    QCOMPARE(b->sorszam, 1);
    QCOMPARE(b->datum, Ma);
    // 1234 is paid as 1235 in cash.
    QCOMPARE(b->bevetel, Money::fromForint(tipus == tb::Bevetel ? 1235 : 0));
    QCOMPARE(b->kiadas, Money::fromForint(tipus == tb::Bevetel ? 0 : 1235));
    QCOMPARE(b->tetelek[0].osszeg, Money::fromForint(1234));
    QCOMPARE(b->ugyfelnev, u"Minta Bt."_s);
    // The default title proposed when opening is stored as typed.
    QTEST(b->tetelek[0].jogcim, "jogcim");
    QCOMPARE(b->tetelek[0].bizonylatszam, u"SZ-1"_s);
    QCOMPARE(b->tetelek[0].szoveg, u"Árubevétel"_s);
    QVERIFY(b->tetelek[1].jogcim.isNull());
    QVERIFY(b->tetelek[1].osszeg.isZero());
    QCOMPARE(b->melleklet, 2);
    QVERIFY(b->felhasznalonev.isNull()); // saved by the administrator
    // A newly saved voucher has change counter 0; changeVoucher expects it above 0 after a change.
    QCOMPARE(b->buildNo, 0);
    // The day is remembered for the "Utolsó rögzítés" proposal of this company.
    QCOMPARE(ctx().registry().read(tb::beallitas::UtoljaraRogzitettDatum(CegId).szovegkent()), u"46095"_s);
    // The new names joined the master data for this voucher type; the title was there already.
    const QString t(tipus);
    // The partner and the text are added for this voucher type only, as "type name" rows.
    QCOMPARE(nevek(u"UGYFEL"_s), QStringList{t + u" Minta Bt."_s});
    QCOMPARE(nevek(u"SZOVEGTORZS"_s), QStringList{t + u" Árubevétel"_s});
    // Still eight titles: the default title was already in JOGCIM, so nothing was added.
    QCOMPARE(nevek(u"JOGCIM"_s).size(), 8);

    // The next voucher of the sequence is proposed the next number.
    auto masodik = nyit(tipus);
    QCOMPARE(szoveg(masodik.get(), u"FeliratSorszam"_s), u"Sorszám: 2026-"_s + t + u"00002"_s);
}

// Rows of typed amounts with the rounding, the one-line rounding note and the total expected. For
// example, 101 + 1 = 102 is rounded down by 2 to 100, and 1000 + 1 + 2 = 1003 is rounded up by 2
// to 1005.
void TestDbJournalEditor::totals_data()
{
    QTest::addColumn<Mezok>("mezok");
    QTest::addColumn<QString>("kerekites");
    QTest::addColumn<QString>("egySoros");
    QTest::addColumn<QString>("vegosszeg");
    QTest::addColumn<qint64>("bevetel");

    QTest::newRow("100, 0, 0 with line 2 left empty")
        << alap({{u"osszeg1"_s, u"100"_s}, {u"osszeg2"_s, u"0"_s}}) << u"0 Ft"_s << QString() << u"100 Ft"_s
        << 100LL;
    QTest::newRow("101 and 1: rounded down by 2")
        << alap({{u"osszeg1"_s, u"101"_s},
                 {u"EditJogcim2"_s, u"Előleg"_s},
                 {u"DBBizonylatszam2"_s, u"SZ-2"_s},
                 {u"osszeg2"_s, u"1"_s}})
        << u"-2 Ft"_s << u"(Kerekítés: -2 Ft)"_s << u"100 Ft"_s << 100LL;
    QTest::newRow("three lines rounded up")
        << alap({{u"osszeg1"_s, u"1000"_s},
                 {u"EditJogcim2"_s, u"Előleg"_s},
                 {u"DBBizonylatszam2"_s, u"SZ-2"_s},
                 {u"osszeg2"_s, u"1"_s},
                 {u"EditJogcim3"_s, u"Kölcsön"_s},
                 {u"DBBizonylatszam3"_s, u"SZ-3"_s},
                 {u"osszeg3"_s, u"2"_s}})
        << u"2 Ft"_s << u"(Kerekítés: 2 Ft)"_s << u"1\u00A0005 Ft"_s << 1005LL;
}

// Types the fields, recomputes the totals by leaving amount 1, checks the labels, then saves. Each
// line must keep its own typed amount, while the income holds the rounded total.
void TestDbJournalEditor::totals()
{
    QFETCH(Mezok, mezok);
    auto f = nyit(tb::Bevetel);
    kitolt(f.get(), mezok);
    // kitolt emits nothing, so leaving the first amount field is simulated to have the rounding
    // and total labels filled.
    emit elem<QLineEdit>(f.get(), u"osszeg1"_s)->editingFinished();
    QTEST(szoveg(f.get(), u"LabelKerekites"_s), "kerekites");
    QTEST(szoveg(f.get(), u"LabelKerekitesEgySoros"_s), "egySoros");
    QTEST(szoveg(f.get(), u"LabelVegosszeg"_s), "vegosszeg");
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), f->mentettId());
    QVERIFY(b);
    // The rounded total, in whole forints, is what the voucher stores as income.
    QTEST(b->bevetel.wholePart(), "bevetel");
    QCOMPARE(b->kiadas, Money());
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        // A line without a typed amount is compared with 0. The stored line amounts are not
        // rounded; only the total is.
        QCOMPARE(b->tetelek[i].osszeg, Money::parse(mezok.value(u"osszeg"_s + n, u"0"_s).toString()).value());
        QCOMPARE(b->tetelek[i].jogcim.isNull(), i > 0 && !mezok.contains(u"EditJogcim"_s + n));
    }
}

// Rows of faulty vouchers with the single warning expected and the field that must get the focus.
// Where two fields are wrong, the earlier check wins. For example, with both partner and title
// empty only the partner is named.
void TestDbJournalEditor::checks_data()
{
    QTest::addColumn<Mezok>("mezok");
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("fokuszMezo");

    const QString nev = u"Kérem, töltse ki a név mezőt!"_s;
    const QString jogcim = u"Kérem, töltse ki a jogcím mezőt!"_s;
    const QString bizonylatszam = u"Kérem, töltse ki a bizonylatszám mezőt!"_s;
    const QString osszegKell = u"Kérem, töltse ki az összeg mezőt!"_s;
    const QString negativ = u"Az összeg nem lehet negatív szám!"_s;
    // Rounding can make the total 0: 2 and 1 + 1 both round to 0 Ft, which is refused with the
    // focus on amount 1.
    const QString nulla = u"A bizonylat (kerekítés utáni) összesen értéke nem lehet 0!"_s;
    const Mezok sor2{
        {u"EditJogcim2"_s, u"Előleg"_s}, {u"DBBizonylatszam2"_s, u"SZ-2"_s}, {u"osszeg2"_s, u"50"_s}};
    const auto sor2Es = [&](const Mezok &m) {
        Mezok r = alap(sor2);
        r.insert(m);
        return r;
    };

    QTest::newRow("blank partner") << alap({{u"EditUgyfelnev"_s, u"   "_s}}) << nev << u"EditUgyfelnev"_s;
    // A partner made only of line breaks counts as blank, just like spaces.
    QTest::newRow("partner of line breaks")
        << alap({{u"EditUgyfelnev"_s, u"\r\n"_s}}) << nev << u"EditUgyfelnev"_s;
    QTest::newRow("partner before title")
        << alap({{u"EditUgyfelnev"_s, QString()}, {u"EditJogcim1"_s, QString()}}) << nev
        << u"EditUgyfelnev"_s;
    QTest::newRow("blank title") << alap({{u"EditJogcim1"_s, u" "_s}}) << jogcim << u"EditJogcim1"_s;
    QTest::newRow("title before document number")
        << alap({{u"EditJogcim1"_s, QString()}, {u"DBBizonylatszam1"_s, QString()}}) << jogcim
        << u"EditJogcim1"_s;
    // The amount is also emptied here, yet the document number is reported, because it is checked
    // before the amount.
    QTest::newRow("blank document number")
        << alap({{u"DBBizonylatszam1"_s, u"  "_s}, {u"osszeg1"_s, QString()}}) << bizonylatszam
        << u"DBBizonylatszam1"_s;
    QTest::newRow("no amount") << alap({{u"osszeg1"_s, QString()}}) << osszegKell << u"osszeg1"_s;
    // An amount of 0 is reported as missing, not as a zero total.
    QTest::newRow("amount 0") << alap({{u"osszeg1"_s, u"0"_s}}) << osszegKell << u"osszeg1"_s;
    QTest::newRow("negative amount") << alap({{u"osszeg1"_s, u"-5"_s}}) << negativ << u"osszeg1"_s;
    QTest::newRow("negative amount 2") << alap({{u"osszeg2"_s, u"-5"_s}}) << negativ << u"osszeg2"_s;
    QTest::newRow("line 2 without title")
        << sor2Es({{u"EditJogcim2"_s, QString()}})
        << u"Kérem, töltse ki a jogcím mezőt vagy hagyja a 2. sort üresen!"_s << u"EditJogcim2"_s;
    QTest::newRow("line 2 without document number")
        << sor2Es({{u"DBBizonylatszam2"_s, QString()}})
        << u"Kérem, töltse ki a bizonylatszám mezőt vagy hagyja a 2. sort üresen!"_s << u"DBBizonylatszam2"_s;
    QTest::newRow("line 2 text without amount")
        << alap({{u"EditSzoveg2"_s, u"Fuvar"_s}}) << osszegKell << u"osszeg2"_s;
    QTest::newRow("line 3 title without amount")
        << sor2Es({{u"EditJogcim3"_s, u"Kölcsön"_s}}) << osszegKell << u"osszeg3"_s;
    QTest::newRow("line 3 amount without title")
        << sor2Es({{u"osszeg3"_s, u"10"_s}})
        << u"Kérem, töltse ki a jogcím mezőt vagy hagyja a 3. sort üresen!"_s << u"EditJogcim3"_s;
    QTest::newRow("line 3 without line 2")
        << alap({{u"EditJogcim3"_s, u"Kölcsön"_s},
                 {u"DBBizonylatszam3"_s, u"SZ-3"_s},
                 {u"osszeg3"_s, u"10"_s}})
        << u"Kérem, töltse ki a 2. sort, vagy hagyja a 3.sort üresen!"_s << u"osszeg2"_s;
    QTest::newRow("1 and 1 give a total of 0")
        << sor2Es({{u"osszeg1"_s, u"1"_s}, {u"osszeg2"_s, u"1"_s}}) << nulla << u"osszeg1"_s;
    QTest::newRow("2 gives a total of 0") << alap({{u"osszeg1"_s, u"2"_s}}) << nulla << u"osszeg1"_s;
}

// Every faulty row must show one warning, focus its field, keep the editor open and store nothing.
void TestDbJournalEditor::checks()
{
    QFETCH(Mezok, mezok);
    QFETCH(QString, fokuszMezo);
    auto f = nyit(tb::Bevetel);
    kitolt(f.get(), mezok);
    ment(*f);
    QTEST(uzenetek().join(u" | "_s), "uzenet");
    // Every check uses the warning kind with the "Figyelmeztetés" title.
    QCOMPARE(m_env->messages().shown().first().kind, Kind::Warning);
    QCOMPARE(m_env->messages().shown().first().title, u"Figyelmeztetés"_s);
    QCOMPARE(fokusz(f.get()), fokuszMezo);
    // A field of lines 2 and 3 is shown for the correction.
    QCOMPARE(f->haromSoros(), fokuszMezo.endsWith(u'2') || fokuszMezo.endsWith(u'3'));
    QVERIFY(elem<QWidget>(f.get(), fokuszMezo)->isVisible());
    QVERIFY(f->isVisible());
    QCOMPARE(ids(), QList<qint64>{});
    // No id is kept when nothing was stored.
    QCOMPARE(f->mentettId(), 0);
}

// Rows for a date outside the current year: the registry switch, the scripted answer and whether
// the question and the save happen.
void TestDbJournalEditor::otherYear_data()
{
    QTest::addColumn<QString>("figyelmeztetes");
    QTest::addColumn<int>("valasz"); // -1: no answer scripted
    QTest::addColumn<bool>("kerdes");
    QTest::addColumn<bool>("mentve");

    QTest::newRow("answered yes") << u"1"_s << int(Answer::Yes) << true << true;
    QTest::newRow("answered no") << u"1"_s << int(Answer::No) << true << false;
    QTest::newRow("no question when switched off") << u"0"_s << -1 << false << true;
}

void TestDbJournalEditor::otherYear()
{
    QFETCH(QString, figyelmeztetes);
    QFETCH(int, valasz);
    QFETCH(bool, kerdes);
    QFETCH(bool, mentve);
    ctx().registry().write(tb::beallitas::FigyelmeztetesElteroTargyev.szovegkent(), figyelmeztetes);
    // An answer is scripted only where a question is expected; otherwise any question shown would
    // go unanswered.
    if (valasz >= 0)
        m_env->messages().answerNext(Answer(valasz));
    auto f = nyit(tb::Kiadas);
    // 30 December 2025 lies in another year than Ma, which triggers the question when the switch
    // is on.
    kitolt(f.get(), alap({{u"DBDatum"_s, QDate(2025, 12, 30)}}));
    ment(*f);
    const QStringList vart = kerdes ? QStringList{u"Figyelem, a megadott dátum az aktuális tárgyévtől "
                                                  u"eltérő!\nBiztosan ezzel a dátummal "
                                                  u"szeretné rögzíteni a bizonylatot?"_s}
                                    : QStringList{};
    QCOMPARE(uzenetek(), vart);
    if (kerdes)
        QCOMPARE(m_env->messages().shown().first().title, u"Kérdés"_s);
    QCOMPARE(ids().size(), mentve ? 1 : 0);
    QCOMPARE(f->isVisible(), !mentve);
    // Answering No keeps the editor open with the focus back on the date.
    if (!mentve)
        QCOMPARE(fokusz(f.get()), u"DBDatum"_s);
    else
        QCOMPARE(tb::BizonylatBetoltes(db(), ids().first())->sorszam, 1);
}

// Rows in strict mode against an income of 500 stored today, so the cash is 1000 + 500 = 1500. An
// expense of 1500 brings it to 0 and is allowed; 1510 would make it -10 and is refused.
void TestDbJournalEditor::strictMode_data()
{
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<int>("valtoztatott"); // index of the existing voucher to change; -1: a new one
    QTest::addColumn<QDate>("datum");      // invalid: as proposed
    QTest::addColumn<QString>("osszeg");
    QTest::addColumn<QString>("uzenet");

    const QString datumUzenet =
        u"Szigorú üzemmódban a dátum nem térhet el az aktuális dátumtól (2026.03.14.),\n"
        u"illetve nem lehet korábbi az időben utolsó tétel dátumánál (2026.03.14.)!"_s;
    // The journal holds an income of 500 today; with the opening balance the cash is 1500.
    QTest::newRow("income today") << tb::Bevetel << -1 << QDate() << u"100"_s << QString();
    QTest::newRow("expense within the cash") << tb::Kiadas << -1 << QDate() << u"1500"_s << QString();
    QTest::newRow("expense above the cash")
        << tb::Kiadas << -1 << QDate() << u"1510"_s << u"A házipénztár egyenlege nem mehet mínuszba!"_s;
    QTest::newRow("dated yesterday") << tb::Bevetel << -1 << d(3, 13) << u"100"_s << datumUzenet;
    // Index 0 opens the stored income for a change, which strict mode refuses whatever is typed.
    QTest::newRow("a change") << tb::Bevetel << 0 << QDate() << u"700"_s
                              << u"Szigorú üzemmódban a módosítás nem lehetséges!"_s;
}

// In strict mode the date is locked to today and the focus starts on the partner. The row's date
// is typed only where given, and after saving the journal holds two vouchers only if a new one was
// accepted.
void TestDbJournalEditor::strictMode()
{
    QFETCH(QChar, tipus);
    QFETCH(int, valtoztatott);
    QFETCH(QDate, datum);
    QFETCH(QString, osszeg);
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    // Strict mode proposes today whatever the proposal setting says.
    ctx().registry().write(tb::beallitas::DatumFelajanlas, u"Utolsó dátum"_s);
    // One income of 500 today, numbered 1; strict mode measures the cash and the last item's date
    // against it.
    const QList<qint64> naplo = fill({{tb::Bevetel, 1, Ma, 500}});

    // -1 opens a new voucher; otherwise the stored voucher at that index is opened for a change.
    auto f = nyit(tipus, valtoztatott < 0 ? 0 : naplo[valtoztatott]);
    auto *datumMezo = elem<QDateEdit>(f.get(), u"DBDatum"_s);
    // The date field is disabled in strict mode even though the setting proposes the last date.
    QVERIFY(!datumMezo->isEnabled());
    QCOMPARE(datumMezo->date(), Ma);
    QCOMPARE(fokusz(f.get()), u"EditUgyfelnev"_s);
    // The date is typed into the disabled field directly, to reach the save-time check.
    if (datum.isValid())
        datumBeiras(*f, datum);
    kitolt(f.get(), alap({{u"osszeg1"_s, osszeg}}));
    ment(*f);
    QTEST(uzenetek().join(u" | "_s), "uzenet");
    QFETCH(QString, uzenet);
    // Two vouchers only when a new voucher saved without a message; a refused save or a change
    // leaves one.
    QCOMPARE(ids().size(), uzenet.isEmpty() && valtoztatott < 0 ? 2 : 1);
}

// Rows for the closed period. Index 0 is the voucher of 10 February, inside it; index 1 is the
// voucher of 2 March, after it. The last day of the period is itself closed.
void TestDbJournalEditor::closedPeriod_data()
{
    QTest::addColumn<int>("valtoztatott"); // index of the voucher to change; -1: a new one
    QTest::addColumn<QDate>("datum");      // invalid: left as it is
    QTest::addColumn<QString>("uzenet");

    const QString datumUzenet =
        u"A megadott dátum lezárt időszakot érint!\nKérem, adjon meg egy másik dátumot!"_s;
    // The period is closed up to 28 February; the journal holds 10 February and 2 March.
    QTest::newRow("new voucher in the closed period") << -1 << d(2, 27) << datumUzenet;
    QTest::newRow("new voucher on the closed day") << -1 << d(2, 28) << datumUzenet;
    QTest::newRow("new voucher after it") << -1 << d(3, 1) << QString();
    QTest::newRow("change of a closed voucher")
        << 0 << QDate() << u"Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!"_s;
    QTest::newRow("change moved into the period") << 1 << d(2, 20) << datumUzenet;
    QTest::newRow("change after the period") << 1 << d(3, 5) << QString();
}

// The closed-period setting is written before the journal is filled. A refused save keeps the
// editor open with the focus on the date, and a stored voucher's date moves only on an accepted
// change.
void TestDbJournalEditor::closedPeriod()
{
    QFETCH(int, valtoztatott);
    QFETCH(QDate, datum);
    QFETCH(QString, uzenet);
    set(tb::beallitas::LezartIdoszak, u"46081"_s);
    const QList<qint64> naplo = fill({{tb::Bevetel, 1, d(2, 10), 500}, {tb::Bevetel, 2, d(3, 2), 500}});
    // Changing index 0 is refused without typing a date, since its stored day already lies in the
    // closed period.
    auto f = nyit(tb::Bevetel, valtoztatott < 0 ? 0 : naplo[valtoztatott]);
    if (valtoztatott < 0)
        kitolt(f.get(), Alap);
    if (datum.isValid())
        datumBeiras(*f, datum);
    ment(*f);
    QCOMPARE(uzenetek().join(u" | "_s), uzenet);
    QCOMPARE(f->isVisible(), !uzenet.isEmpty());
    if (!uzenet.isEmpty())
        QCOMPARE(fokusz(f.get()), u"DBDatum"_s);
    if (valtoztatott >= 0) {
        const QDate tarolt = tb::BizonylatBetoltes(db(), naplo[valtoztatott])->datum;
        // An accepted change stores the typed date; a refused one keeps the filled date, 10
        // February or 2 March.
        QCOMPARE(tarolt, uzenet.isEmpty() ? datum : valtoztatott == 0 ? d(2, 10) : d(3, 2));
    } else {
        // The two filled vouchers, plus one when the new voucher was accepted.
        QCOMPARE(ids().size(), uzenet.isEmpty() ? 3 : 2);
    }
}

// A day after today in the date field is kept as given (the calendar offers none) and refused
// when saving, with the field focused; nothing is stored.
void TestDbJournalEditor::dateAfterToday()
{
    // id 0 opens a new income.
    auto f = nyit(tb::Bevetel, 0);
    auto *datumMezo = elem<tb::TDatumEdit>(f.get(), u"DBDatum"_s);
    // The calendar's latest selectable day is today, yet a typed later day is kept; only saving
    // refuses it.
    QCOMPARE(datumMezo->legkesobbiValaszthato(), Ma);
    kitolt(f.get(), Alap);
    datumBeiras(*f, Ma.addDays(1));
    QCOMPARE(datumMezo->date(), Ma.addDays(1));
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{u"A bizonylat dátuma nem lehet későbbi a mai napnál (2026.03.14.)!"_s});
    QVERIFY(f->isVisible());
    QCOMPARE(fokusz(f.get()), u"DBDatum"_s);
    QCOMPARE(ids(), QList<qint64>{});
}

// Rows changing one of income 1, 2, 3 (10, 11, 12 March) and expense 1 (11 March), with the
// numbers expected afterwards, one per filled voucher. For example, moving the first to 11 March
// places it after the voucher already there: it becomes 2, that one becomes 1.
void TestDbJournalEditor::changeVoucher_data()
{
    QTest::addColumn<int>("valtoztatott");
    QTest::addColumn<QDate>("datum"); // invalid: only the text changes
    QTest::addColumn<QString>("sorszam");
    QTest::addColumn<QList<int>>("szamok"); // numbers of the vouchers afterwards

    // Income 1, 2, 3 on 10, 11 and 12 March; expense 1 on 11 March.
    QTest::newRow("text only keeps the number")
        << 0 << QDate() << u"Sorszám: 2026-B00001"_s << QList<int>{1, 2, 3, 1};
    QTest::newRow("moved to a later day")
        << 0 << d(3, 11) << u"Sorszám: 2026-B00002"_s << QList<int>{2, 1, 3, 1};
    // Moving the 12 March voucher to 9 March makes it the first; the other two shift to 2 and 3,
    // and the expense sequence keeps its 1.
    QTest::newRow("moved to an earlier day")
        << 2 << d(3, 9) << u"Sorszám: 2026-B00001"_s << QList<int>{2, 3, 1, 1};
    // Re-entering the voucher's own day changes no number.
    QTest::newRow("moved back to its own day")
        << 1 << d(3, 11) << u"Sorszám: 2026-B00002"_s << QList<int>{1, 2, 3, 1};
}

// Opens a stored income for a change. It checks the loaded fields and the proposed number after
// leaving the date, saves a new text, and compares the renumbered sequences and the stored row.
void TestDbJournalEditor::changeVoucher()
{
    QFETCH(int, valtoztatott);
    QFETCH(QDate, datum);
    // Continuous recording is for new vouchers only.
    ctx().registry().write(tb::beallitas::FolyamatosRogzites.szovegkent(), u"1"_s);
    const QList<qint64> naplo = fill({{tb::Bevetel, 1, d(3, 10), 500},
                                      {tb::Bevetel, 2, d(3, 11), 600},
                                      {tb::Bevetel, 3, d(3, 12), 700},
                                      {tb::Kiadas, 1, d(3, 11), 800}});
    // The filled amounts are 500, 600 and 700 by index, which the amount check below relies on.
    const qint64 id = naplo[valtoztatott];
    auto f = nyit(tb::Bevetel, id);
    // Continuous recording is on in the registry but not used for a change.
    QVERIFY(!f->folyamatos());
    QCOMPARE(f->windowTitle(), u"Bevétel módosítása"_s);
    // "Teszt Kft." and "Vásárlás" are the partner and title that tb::test::beszuras gives every
    // filled voucher.
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), u"Teszt Kft."_s);
    QCOMPARE(szoveg(f.get(), u"EditJogcim1"_s), u"Vásárlás"_s);
    QCOMPARE(szoveg(f.get(), u"DBBizonylatszam1"_s), u"SZ-"_s + QString::number(valtoztatott + 1));
    QCOMPARE(elem<tb::TOsszegEdit>(f.get(), u"osszeg1"_s)->ertek(),
             Money::fromForint(500 + 100 * valtoztatott));
    QCOMPARE(szoveg(f.get(), u"FeliratSorszam"_s),
             u"Sorszám: 2026-B0000"_s + QString::number(valtoztatott + 1));
    if (datum.isValid())
        datumBeiras(*f, datum);
    // The proposed number is refreshed on leaving the date, before saving; the rows give the
    // number the moved voucher takes.
    QTEST(szoveg(f.get(), u"FeliratSorszam"_s), "sorszam");
    kitolt(f.get(), {{u"EditSzoveg1"_s, u"módosítva"_s}});
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(f->mentettId(), id);
    QList<int> szamok;
    for (const tb::test::Sorszamozas &s : tb::test::sorszamok(db()))
        szamok << s.sorszam;
    // The whole journal's numbers are compared, so numbers shifted in other vouchers of the
    // sequence are checked too.
    QTEST(szamok, "szamok");
    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), id);
    QCOMPARE(b->tetelek[0].szoveg, u"módosítva"_s);
    // Unmoved vouchers keep their filled day, 10 March plus the index.
    QCOMPARE(b->datum, datum.isValid() ? datum : d(3, 10 + valtoztatott));
    // A change raises the change counter above the 0 of the filled row.
    QVERIFY(b->buildNo > 0);
}

// Opens the income of 10 March for a change. The label counts that day's stored balance without
// the opened voucher and adds the edited amount, recomputed on each date or amount change.
void TestDbJournalEditor::balanceLabel()
{
    // Opening balance 1000, an income of 500 on 10 March and an expense of 200 on 12 March.
    const QList<qint64> naplo = fill({{tb::Bevetel, 1, d(3, 10), 500}, {tb::Kiadas, 1, d(3, 12), 200}});
    auto f = nyit(tb::Bevetel, naplo[0]);
    auto *label = elem<QLabel>(f.get(), u"LabelEgyenleg"_s);
    // The voucher itself is not counted twice.
    QCOMPARE(label->text(), u"napi záróegyenleg: 1\u00A0000 Ft, befizetés után: 1\u00A0500 Ft."_s);
    osszegBeiras(*f, 1, u"700"_s);
    // Typing 700 changes only the after-value: 1000 + 700.
    QCOMPARE(label->text(), u"napi záróegyenleg: 1\u00A0000 Ft, befizetés után: 1\u00A0700 Ft."_s);
    // A new date hides the balance until the field is left.
    auto *datumMezo = elem<QDateEdit>(f.get(), u"DBDatum"_s);
    datumMezo->setDate(d(3, 12));
    QVERIFY(label->isHidden());
    emit datumMezo->editingFinished();
    QVERIFY(!label->isHidden());
    // On 12 March the stored balance is 1000 + 500 - 200 = 1300, less the opened voucher's 500 =
    // 800; with the typed 700 it becomes 1500.
    QCOMPARE(label->text(), u"napi záróegyenleg: 800 Ft, befizetés után: 1\u00A0500 Ft."_s);
    // Before its loaded day the voucher is not in the stored balance.
    datumBeiras(*f, d(3, 9));
    // On 9 March the stored balance is the opening 1000 alone, and the typed 700 gives 1700.
    QCOMPARE(label->text(), u"napi záróegyenleg: 1\u00A0000 Ft, befizetés után: 1\u00A0700 Ft."_s);
    // A new expense on 12 March.
    auto k = nyit(tb::Kiadas);
    datumBeiras(*k, d(3, 12));
    osszegBeiras(*k, 1, u"1400"_s);
    // A new expense on 12 March counts the full stored 1300, so spending 1400 gives -100.
    QCOMPARE(szoveg(k.get(), u"LabelEgyenleg"_s),
             u"napi záróegyenleg: 1\u00A0300 Ft, kiadás után: -100 Ft."_s);
}

// Rows for copying: outside strict mode the copy keeps the source's date; in strict mode it takes
// today.
void TestDbJournalEditor::copyVoucher_data()
{
    QTest::addColumn<bool>("szigoru");
    QTest::addColumn<QDate>("datum");

    QTest::newRow("the source's date") << false << d(3, 1);
    QTest::newRow("today in strict mode") << true << Ma;
}

// Stores a source expense of 201 + 100 on two lines with an attachment count and another user's
// name. It then opens a copy of it, checks what is carried over, saves, and compares the new row
// with the source.
void TestDbJournalEditor::copyVoucher()
{
    QFETCH(bool, szigoru);
    set(tb::beallitas::SzigoruUzemmod, szigoru ? u"1"_s : u"0"_s);
    ctx().registry().write(tb::beallitas::FolyamatosRogzites.szovegkent(), u"1"_s);
    tb::Bizonylat forras;
    forras.tipus = tb::Kiadas;
    forras.datum = d(3, 1);
    forras.ugyfelnev = u"Forrás Kft."_s;
    forras.tetelek[0] = {u"BSZ-1"_s, u"Bérfizetés"_s, u"Március"_s, Money::fromForint(201)};
    forras.tetelek[1] = {u"BSZ-2"_s, u"Előleg"_s, QString(), Money::fromForint(100)};
    forras.melleklet = 3;
    forras.felhasznalonev = u"kata"_s;
    // The totals are set from the lines before saving through the library, so the source is a
    // complete voucher.
    forras.osszesenBeallitas();
    QVERIFY(tb::BizonylatMentes(ctx().adatModul().engine(), db(), forras).ok());

    auto f = nyit(tb::Kiadas, 0, forras.id);
    QCOMPARE(f->masolasForras(), forras.id);
    // A copy is not continuous recording, even with the setting on.
    QVERIFY(!f->folyamatos());
    QCOMPARE(f->windowTitle(), u"Új kiadás rögzítése"_s);
    QVERIFY(f->haromSoros()); // line 2 carries an amount
    QTEST(elem<QDateEdit>(f.get(), u"DBDatum"_s)->date(), "datum");
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), u"Forrás Kft."_s);
    QCOMPARE(szoveg(f.get(), u"EditJogcim2"_s), u"Előleg"_s);
    // 201 + 100 = 301 is rounded to 300 for cash.
    QCOMPARE(szoveg(f.get(), u"LabelVegosszeg"_s), u"300 Ft"_s);
    QCOMPARE(elem<QSpinBox>(f.get(), u"DBMelleklet"_s)->value(), 3);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(f->result(), int(QDialog::Accepted));

    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), f->mentettId());
    QVERIFY(b && b->id != forras.id);
    QTEST(b->datum, "datum");
    // The source holds number 1 of the expense sequence, so the copy gets 2.
    QCOMPARE(b->sorszam, 2);
    QCOMPARE(b->ugyfelnev, forras.ugyfelnev);
    // All three lines match the source, including the empty third line.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(b->tetelek[i].bizonylatszam, forras.tetelek[i].bizonylatszam);
        QCOMPARE(b->tetelek[i].jogcim, forras.tetelek[i].jogcim);
        QCOMPARE(b->tetelek[i].szoveg, forras.tetelek[i].szoveg);
        QCOMPARE(b->tetelek[i].osszeg, forras.tetelek[i].osszeg);
    }
    QCOMPARE(b->kiadas, Money::fromForint(300));
    QCOMPARE(b->melleklet, 3);
    QVERIFY(b->felhasznalonev.isNull()); // the copier's name, not the source's
}

// The source of the copy is deleted before opening, so the editor falls back to an ordinary new
// voucher.
void TestDbJournalEditor::copyOfDeletedVoucher()
{
    ctx().registry().write(tb::beallitas::DatumFelajanlas, u"Utolsó dátum"_s);
    // Income on 5 March and expense on 1 March; with the "Utolsó dátum" proposal the new voucher
    // proposes 5 March, the last stored date.
    const QList<qint64> naplo = fill({{tb::Bevetel, 1, d(3, 5), 500}, {tb::Kiadas, 1, d(3, 1), 100}});
    QSqlDatabase c = db();
    // Deleted directly with SQL, bypassing the library, the way another workstation's delete would
    // look.
    tb::execBound(c, u"DELETE FROM PENZMOZGASOK WHERE ID = ?"_s, {naplo[1]});
    auto f = nyit(tb::Kiadas, 0, naplo[1]);
    // An ordinary new voucher: the proposed date and the default title.
    QCOMPARE(f->masolasForras(), 0);
    QCOMPARE(elem<QDateEdit>(f.get(), u"DBDatum"_s)->date(), d(3, 5));
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), QString());
    QCOMPARE(szoveg(f.get(), u"EditJogcim1"_s), u"Bejövő számla kiegy."_s);
    QCOMPARE(szoveg(f.get(), u"DBBizonylatszam1"_s), QString());
    QVERIFY(!f->haromSoros());
    QCOMPARE(uzenetek(), QStringList{});
}

// Rows for another workstation's action between opening the voucher and saving it. Each changing
// statement raises BUILDNO, which is how the editor notices the change.
void TestDbJournalEditor::changeCounter_data()
{
    QTest::addColumn<QString>("sql"); // what another workstation does meanwhile; empty: nothing
    QTest::addColumn<QString>("uzenet");

    const QString modositotta =
        u"A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s;
    QTest::newRow("nobody else") << QString() << QString();
    QTest::newRow("changed meanwhile")
        << u"UPDATE PENZMOZGASOK SET SZOVEG1 = 'más', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s << modositotta;
    QTest::newRow("renumbered meanwhile")
        << u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1, BUILDNO = BUILDNO + 1 WHERE ID = ?"_s
        << modositotta;
    QTest::newRow("deleted meanwhile")
        << u"DELETE FROM PENZMOZGASOK WHERE ID = ?"_s
        << u"A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s;
}

// Opens a filled income, types a text, lets a second connection act on the row, then saves. A
// change or renumbering meanwhile refuses the save; a delete meanwhile gives its own message.
void TestDbJournalEditor::changeCounter()
{
    QFETCH(QString, sql);
    QFETCH(QString, uzenet);
    const qint64 id = fill({{tb::Bevetel, 1, d(3, 10), 500}}).first();
    auto f = nyit(tb::Bevetel, id);
    kitolt(f.get(), {{u"EditSzoveg1"_s, u"enyém"_s}});
    if (!sql.isEmpty()) {
        // The second connection lives only within this block, so it is closed before the editor
        // saves.
        tb::test::OtherConnection masik(*m_env, CompanyDb);
        QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
        QSqlDatabase mdb = masik.db();
        tb::execBound(mdb, sql, {id});
    }
    ment(*f);
    QCOMPARE(uzenetek().join(u" | "_s), uzenet);
    QCOMPARE(f->isVisible(), !uzenet.isEmpty());
    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), id);
    // After a delete meanwhile there is no row to check.
    if (b)
        QCOMPARE(b->tetelek[0].szoveg == u"enyém"_s, uzenet.isEmpty());
    if (uzenet.isEmpty())
        QCOMPARE(b->buildNo, 1);
}

// The voucher is deleted after it was filled but before the editor opens it.
void TestDbJournalEditor::deletedBeforeOpening()
{
    const qint64 id = fill({{tb::Bevetel, 1, d(3, 10), 500}}).first();
    // Empties the journal again, so the id no longer exists when the editor loads it.
    tb::test::uresNaplo(db());
    auto f = nyit(tb::Bevetel, id);
    // QTRY_VERIFY turns the event loop until the editor has closed, so the close may come after
    // the constructor returns.
    QTRY_VERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QCOMPARE(uzenetek(), QStringList{u"Ezt a tételt egy másik felhasználó törölte a rendszerből!"_s});
    // The message is informational; it needed no scripted answer.
    QCOMPARE(m_env->messages().unanswered(), 0);
}

// Saving through real mouse clicks and keys while the income sequence of the year is full. The
// editor must refuse, keep open with the focus on the date, and store nothing.
void TestDbJournalEditor::fullSequence()
{
    // The year's income sequence ends at 99999 today; the partner and the title are offered.
    fill({{tb::Bevetel, 99998, d(1, 5), 500}, {tb::Bevetel, 99999, Ma, 500}});
    QSqlDatabase c = db();
    // The partner row is marked as the default, so the new voucher proposes it and only the
    // document number and amount are typed.
    tb::test::torzsSor(c, u"UGYFEL"_s, u"M"_s, u"Minta Bt."_s, true);
    auto f = nyit(tb::Bevetel);
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), u"Minta Bt."_s);
    // Mouse clicks and key clicks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    for (const auto &[mezo, ertek] :
         {std::pair{u"DBBizonylatszam1"_s, u"SZ-1"_s}, {u"osszeg1"_s, u"100"_s}}) {
        auto *e = elem<QLineEdit>(f.get(), mezo);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, ertek);
    }
    // The save button is clicked rather than the action, so the button's own path is tested too.
    QTest::mouseClick(elem<QToolButton>(f.get(), u"MentesBtn"_s), Qt::LeftButton);

    QCOMPARE(uzenetek(), QStringList{u"A bizonylat nem menthető, mert az év sorszámai elfogytak: egy "
                                     u"sorszámsorozatban évente legfeljebb 99999 bizonylat lehet!"_s});
    QVERIFY(f->isVisible());
    QCOMPARE(fokusz(f.get()), u"DBDatum"_s);
    // The stored sequence is unchanged: only the two filled numbers.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2026 B: 99998 99999"_s);
    f->hide(); // the date field loses the focus while the editor is whole
}

// Rows of logins with the name stored on the voucher. A null expected value means nothing is
// stored, as for user number 1.
void TestDbJournalEditor::userName_data()
{
    QTest::addColumn<int>("felhasznaloId");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("teljesNev");
    QTest::addColumn<QString>("expected"); // null: no name stored

    QTest::newRow("user") << 2 << u"kata"_s << u"Kiss Katalin"_s << u"kata"_s;
    QTest::newRow("administrator") << 1 << u"Rendszergazda"_s << u"Rendszergazda"_s << QString();
    QTest::newRow("administrator renamed") << 1 << u"Rendszergazda"_s << u"Főnök"_s << QString();
    // The administrator is known by the user number, not by a name a user can give himself.
    QTest::newRow("a user named as the administrator")
        << 2 << u"helyettes"_s << u"rendszergazda"_s << u"helyettes"_s;
}

// Saves a new voucher under the row's login and checks the stored name and its nullness. It then
// saves a change under a third login.
void TestDbJournalEditor::userName()
{
    QFETCH(int, felhasznaloId);
    QFETCH(QString, login);
    QFETCH(QString, teljesNev);
    QFETCH(QString, expected);
    set(tb::beallitas::AutomataTorzsfelvitel, QString());
    tb::RunState &st = ctx().allapot;
    st.bejelentkezes(felhasznaloId, login, teljesNev);
    auto f = nyit(tb::Bevetel);
    kitolt(f.get(), Alap);
    ment(*f);
    const std::optional<tb::Bizonylat> b = tb::BizonylatBetoltes(db(), f->mentettId());
    QVERIFY(b);
    QCOMPARE(b->felhasznalonev, expected);
    // QCOMPARE of two strings does not tell null from empty, so nullness is checked on its own.
    QCOMPARE(b->felhasznalonev.isNull(), expected.isNull());

    // Whoever saves a change last is named.
    st.bejelentkezes(3, u"peti"_s, u"Nagy Péter"_s);
    auto m = nyit(tb::Bevetel, b->id);
    ment(*m);
    QCOMPARE(tb::BizonylatBetoltes(db(), b->id)->felhasznalonev, u"peti"_s);
}

// The owner is read from the database at save time, not from the loaded voucher. A change of owner
// after opening makes the save fail for a user whose right to edit others' vouchers is denied.
void TestDbJournalEditor::ownerReadWhenSaving()
{
    // Kata may change only her own vouchers; she opens one of hers.
    const QList<qint64> v = fill({{tb::Bevetel, 1, d(1, 5), 500}});
    QSqlDatabase c = db();
    tb::execBound(c, u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'kata' WHERE ID = ?"_s, {v[0]});
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // Denies USER_OWNEDIT for user 2 in this company. The rights rows live in the system database,
    // which init does not clear.
    tb::execBound(r,
                  u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) "
                  u"VALUES (?, 2, 'USER_OWNEDIT')"_s,
                  {CegId});
    tb::RunState &st = ctx().allapot;
    st.bejelentkezes(2, u"kata"_s, u"Kiss Katalin"_s);
    auto f = nyit(tb::Bevetel, v[0]);

    // Meanwhile the voucher is recorded as another user's: the save reads the stored owner.
    tb::execBound(c, u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'szabo' WHERE ID = ?"_s, {v[0]});
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{u"Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"_s});
    QCOMPARE(tb::BizonylatBetoltes(db(), v[0])->felhasznalonev, u"szabo"_s);
    f->hide();
    // The rights row is removed here, since init leaves JOGOSULTSAGOK as it is.
    tb::execBound(r, u"DELETE FROM JOGOSULTSAGOK"_s);
}

// Rows of a denied function and whether the save may still go on. Only the right matching the
// voucher's type and whether it is new or a change blocks it.
void TestDbJournalEditor::rightsCheckedWhenSaving_data()
{
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<bool>("modositas");
    QTest::addColumn<QString>("letiltott");
    QTest::addColumn<bool>("mentheto");

    QTest::newRow("new income, new income denied") << tb::Bevetel << false << u"HAZIPENZTAR_UJB"_s << false;
    QTest::newRow("new expense, new income denied") << tb::Kiadas << false << u"HAZIPENZTAR_UJB"_s << true;
    QTest::newRow("change, change of expense denied")
        << tb::Kiadas << true << u"HAZIPENZTAR_MODOSITASK"_s << false;
    QTest::newRow("change, new expense denied") << tb::Kiadas << true << u"HAZIPENZTAR_UJK"_s << true;
}

// The editor's save checks the right itself, whoever opened the editor: a window that skipped
// the check writes nothing.
void TestDbJournalEditor::rightsCheckedWhenSaving()
{
    QFETCH(QChar, tipus);
    QFETCH(bool, modositas);
    QFETCH(QString, letiltott);
    QFETCH(bool, mentheto);
    qint64 id = 0;
    if (modositas) {
        id = fill({{tipus, 1, d(1, 5), 500}}).first();
        QSqlDatabase c = db();
        tb::execBound(c, u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = 'kata' WHERE ID = ?"_s, {id});
    }
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    tb::execBound(r, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, 2, ?)"_s,
                  {CegId, letiltott});
    // The guard removes the rights row even when a check below fails and returns early.
    const auto vissza = qScopeGuard([&] { tb::execBound(r, u"DELETE FROM JOGOSULTSAGOK"_s); });
    tb::RunState &st = ctx().allapot;
    st.bejelentkezes(2, u"kata"_s, u"Kiss Katalin"_s);

    auto f = nyit(tipus, id);
    kitolt(f.get(), alap({{u"EditUgyfelnev"_s, u"Jogos Bt."_s}}));
    osszegBeiras(*f, 1, u"700"_s);
    ment(*f);
    const QList<tb::test::Sorszamozas> tarolt = tb::test::sorszamok(db());
    // Where saving is allowed, other messages may appear, but never the missing-right message.
    if (mentheto) {
        QVERIFY2(!uzenetek().contains(u"Nincs jogosultsága ehhez a funkcióhoz!"_s),
                 qPrintable(uzenetek().join(u'|')));
        QCOMPARE(tarolt.size(), 1);
        QCOMPARE(tb::BizonylatBetoltes(db(), tarolt.first().id)->ugyfelnev, u"Jogos Bt."_s);
    } else {
        QCOMPARE(uzenetek(), QStringList{u"Nincs jogosultsága ehhez a funkcióhoz!"_s});
        QCOMPARE(tarolt.size(), modositas ? 1 : 0);
        // A refused change leaves the filled partner as it was.
        if (modositas)
            QCOMPARE(tb::BizonylatBetoltes(db(), id)->ugyfelnev, u"Teszt Kft."_s);
        QVERIFY(f->isVisible());
    }
    // Hidden so the still-open editor cannot take part in later steps of the run.
    f->hide();
}

// Rows for the daily closing-balance limit against the opening 1000. An income of 500 reaches
// 1500, which is not above a limit of 1500; 505 gives 1505, which is. Only today's excess adds the
// advice to pay the surplus into the bank.
void TestDbJournalEditor::dailyLimit_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("osszeg");
    QTest::addColumn<QString>("uzenet");

    const QString elso =
        u"FIGYELEM! A pénztár napi záró egyenlege meghaladta a beállításokban megadott határértéket!"_s;
    const QString masodik =
        u"\nLegkésőbb a nap végén vételezze ki a pénztárból a felesleges készpénz mennyiséget "
        u"és fizesse be azt a cég bankszámlájára!"_s;
    // Opening balance 1000.
    QTest::newRow("no limit") << u"0"_s << Ma << u"5000"_s << QString();
    QTest::newRow("below the limit") << u"1500"_s << Ma << u"500"_s << QString();
    QTest::newRow("above the limit today") << u"1500"_s << Ma << u"505"_s << QString(elso + masodik);
    QTest::newRow("above the limit on an earlier day") << u"1500"_s << d(3, 10) << u"505"_s << elso;
}

// Saves one income on the row's day and checks the warning. The warning does not stop the save.
void TestDbJournalEditor::dailyLimit()
{
    QFETCH(QString, limit);
    QFETCH(QDate, datum);
    QFETCH(QString, osszeg);
    set(tb::beallitas::MaxNapiZaro, limit);
    auto f = nyit(tb::Bevetel);
    // The date is typed and left before the amounts, so the balance of that day is the one
    // compared.
    datumBeiras(*f, datum);
    kitolt(f.get(), alap({{u"osszeg1"_s, osszeg}}));
    ment(*f);
    QTEST(uzenetek().join(u" | "_s), "uzenet");
    // The warning follows the save.
    QCOMPARE(ids().size(), 1);
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

// With continuous recording and its message on, a save keeps the editor open and empties it for
// the next voucher. Closing an unsaved next voucher asks first, and with the message off the next
// voucher follows without any box.
void TestDbJournalEditor::continuousRecording()
{
    ctx().registry().write(tb::beallitas::FolyamatosRogzites.szovegkent(), u"1"_s);
    ctx().registry().write(tb::beallitas::FolyamatosRogzitesUzenet.szovegkent(), u"1"_s);
    auto f = nyit(tb::Bevetel);
    QVERIFY(f->folyamatos());
    kitolt(f.get(), alap({{u"EditSzoveg1"_s, u"Első"_s}, {u"DBMelleklet"_s, 4}}));
    ment(*f);
    QCOMPARE(uzenetek(),
             QStringList{u"A bizonylat lementése sikeresen befejeződött, rögzítheti a következő tételt!"_s});
    QCOMPARE(m_env->messages().shown().first().kind, Kind::Information);
    QCOMPARE(m_env->messages().shown().first().title, u"Információ"_s);
    QVERIFY(f->isVisible());
    // value(0) gives 0 when nothing was stored, so the comparison fails instead of crashing.
    const qint64 elso = ids().value(0);
    QCOMPARE(f->mentettId(), elso);
    // A fresh new voucher.
    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), QString());
    QCOMPARE(szoveg(f.get(), u"EditJogcim1"_s), u"Kimenő számla kiegy."_s);
    QCOMPARE(szoveg(f.get(), u"DBBizonylatszam1"_s), QString());
    QCOMPARE(szoveg(f.get(), u"EditSzoveg1"_s), QString());
    QVERIFY(elem<tb::TOsszegEdit>(f.get(), u"osszeg1"_s)->ertek().isZero());
    QCOMPARE(elem<QSpinBox>(f.get(), u"DBMelleklet"_s)->value(), 0);
    // The emptied editor proposes the next number of the sequence.
    QCOMPARE(szoveg(f.get(), u"FeliratSorszam"_s), u"Sorszám: 2026-B00002"_s);
    QCOMPARE(fokusz(f.get()), u"DBDatum"_s);

    m_env->messages().clear();
    kitolt(f.get(), Alap);
    ment(*f);
    QCOMPARE(ids().size(), 2);
    QCOMPARE(f->mentettId(), ids().value(1));
    // The second voucher saved from the same window continues the sequence.
    QCOMPARE(tb::BizonylatBetoltes(db(), ids().value(1))->sorszam, 2);

    // Closing the next, unsaved voucher asks; the saved ones stay saved.
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    // reject() goes through the same question as Escape or Cancel, since the new voucher holds
    // unsaved fields.
    f->reject();
    QCOMPARE(uzenetek(), QStringList{u"Biztos benne, hogy nem menti el az adatokat?"_s});
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    // The id of the last saved voucher stays available after the window closes.
    QCOMPARE(f->mentettId(), ids().value(1));

    // Without the message setting the next voucher follows silently.
    ctx().registry().write(tb::beallitas::FolyamatosRogzitesUzenet.szovegkent(), u"0"_s);
    m_env->messages().clear();
    auto g = nyit(tb::Kiadas);
    kitolt(g.get(), Alap);
    ment(*g);
    QCOMPARE(uzenetek(), QStringList{});
    QVERIFY(g->isVisible());
    QCOMPARE(ids().size(), 3);
}

void TestDbJournalEditor::layoutSwitch()
{
    auto f = nyit(tb::Bevetel);
    auto *gomb = elem<QToolButton>(f.get(), u"NezetBtn"_s);
    QVERIFY(!f->haromSoros());
    QVERIFY(gomb->isVisible());
    QCOMPARE(gomb->text(), u"3 soros nézet"_s);
    QVERIFY(elem<QWidget>(f.get(), u"EgySorosPanel"_s)->isVisible());
    QVERIFY(!elem<QWidget>(f.get(), u"EditJogcim2"_s)->isVisible());
    QCOMPARE(felirat(f.get(), u"osszeg1"_s), u"Összeg:"_s);
    kitolt(f.get(), alap({{u"EditSzoveg1"_s, u"Árubevétel"_s}, {u"osszeg1"_s, u"101"_s}}));
    emit elem<QLineEdit>(f.get(), u"osszeg1"_s)->editingFinished();
    // 101 Ft is rounded to 100, a rounding of -1 shown in the one-line note.
    QCOMPARE(szoveg(f.get(), u"LabelKerekitesEgySoros"_s), u"(Kerekítés: -1 Ft)"_s);
    // Screenshot of the one-line layout, taken under a fixed name.
    tb::test::kepernyokep(f.get(), u"THazipenztarszerkForm_1sor"_s);

    // To three lines without a question; the first empty field is title 2.
    nezet(*f);
    QVERIFY(f->haromSoros());
    QCOMPARE(gomb->text(), u"1 soros nézet"_s);
    QVERIFY(elem<QWidget>(f.get(), u"HaromSorosPanel"_s)->isVisible());
    QVERIFY(!elem<QWidget>(f.get(), u"EgySorosPanel"_s)->isVisible());
    QVERIFY(elem<QWidget>(f.get(), u"osszeg1"_s)->isVisible());
    QCOMPARE(fokusz(f.get()), u"EditJogcim2"_s);
    QCOMPARE(uzenetek(), QStringList{});
    kitolt(f.get(), {{u"EditJogcim2"_s, u"Előleg"_s}, {u"DBBizonylatszam2"_s, u"SZ-2"_s}});
    osszegBeiras(*f, 2, u"50"_s);
    QCOMPARE(szoveg(f.get(), u"LabelVegosszeg"_s), u"150 Ft"_s);
    tb::test::kepernyokep(f.get(), u"THazipenztarszerkForm_3sor"_s);

    // Back to one line would drop line 2: asked, and No keeps everything.
    const QString kerdes =
        u"Az 1 soros nézetre történő váltással a 2. és 3. sorokban megadott adatok el fognak "
        u"veszni!\nBiztosan át kíván váltani az 1 soros nézetre?"_s;
    m_env->messages().answerNext(Answer::No);
    nezet(*f);
    QCOMPARE(uzenetek(), QStringList{kerdes});
    QVERIFY(f->haromSoros());
    QCOMPARE(szoveg(f.get(), u"EditJogcim2"_s), u"Előleg"_s);

    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    // The partner is emptied before switching back, so it is the first empty field and gets the
    // focus.
    kitolt(f.get(), {{u"EditUgyfelnev"_s, QString()}});
    nezet(*f);
    QCOMPARE(uzenetek(), QStringList{kerdes});
    QVERIFY(!f->haromSoros());
    QCOMPARE(szoveg(f.get(), u"EditJogcim2"_s), QString());
    QCOMPARE(szoveg(f.get(), u"DBBizonylatszam2"_s), QString());
    QVERIFY(elem<tb::TOsszegEdit>(f.get(), u"osszeg2"_s)->ertek().isZero());
    QCOMPARE(szoveg(f.get(), u"LabelVegosszeg"_s), u"100 Ft"_s);
    QCOMPARE(fokusz(f.get()), u"EditUgyfelnev"_s);

    // Empty lines 2 and 3 switch back and forth without a question.
    m_env->messages().clear();
    nezet(*f);
    nezet(*f);
    QVERIFY(!f->haromSoros());
    QCOMPARE(uzenetek(), QStringList{});
}

// With the three-line setting on, the editor opens in three lines with the switch button hidden,
// and the switch action changes nothing.
void TestDbJournalEditor::threeLineSetting()
{
    ctx().registry().write(tb::beallitas::HaromSorosRogzites.szovegkent(), u"1"_s);
    auto f = nyit(tb::Kiadas);
    QVERIFY(f->haromSoros());
    QVERIFY(!elem<QToolButton>(f.get(), u"NezetBtn"_s)->isVisible());
    nezet(*f);
    QVERIFY(f->haromSoros());
    QCOMPARE(uzenetek(), QStringList{});
}

// Escape and the Cancel button ask before dropping a new voucher; only Yes closes it, and nothing
// is stored. A change closes without asking.
void TestDbJournalEditor::cancelQuestion()
{
    const QString kerdes = u"Biztos benne, hogy nem menti el az adatokat?"_s;
    auto f = nyit(tb::Bevetel);
    m_env->messages().answerNext(Answer::No);
    // Escape on the window takes the dialog's cancel path, which asks here.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QCOMPARE(uzenetek(), QStringList{kerdes});
    QCOMPARE(m_env->messages().shown().first().title, u"Kérdés"_s);
    QVERIFY(f->isVisible());
    m_env->messages().answerNext(Answer::Yes);
    elem<QToolButton>(f.get(), u"MegseBtn"_s)->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QCOMPARE(ids().size(), 0);

    // A change closes without asking.
    m_env->messages().clear();
    const qint64 id = fill({{tb::Bevetel, 1, d(3, 10), 500}}).first();
    auto m = nyit(tb::Bevetel, id);
    // The opened change is untouched, and Escape closes it at once.
    QTest::keyClick(m.get(), Qt::Key_Escape);
    QVERIFY(!m->isVisible());
    QCOMPARE(uzenetek(), QStringList{});
}

// Rows for the opening-balance information. It is offered only for a new voucher of an empty
// journal with no opening balance set.
void TestDbJournalEditor::openingInformation_data()
{
    QTest::addColumn<QString>("nyito");
    QTest::addColumn<bool>("vanBizonylat");
    QTest::addColumn<bool>("modositas");
    QTest::addColumn<bool>("tajekoztat");

    QTest::newRow("empty journal, no opening balance") << u"0"_s << false << false << true;
    QTest::newRow("opening balance set") << u"1000"_s << false << false << false;
    QTest::newRow("journal not empty") << u"0"_s << true << false << false;
    QTest::newRow("a change") << u"0"_s << true << true << false;
}

void TestDbJournalEditor::openingInformation()
{
    QFETCH(QString, nyito);
    QFETCH(bool, vanBizonylat);
    QFETCH(bool, modositas);
    QFETCH(bool, tajekoztat);
    set(tb::beallitas::NyitoEgyenleg, nyito);
    // The journal holds one income only where the row asks for it.
    const QList<qint64> naplo = vanBizonylat ? fill({{tb::Bevetel, 1, d(3, 10), 500}}) : QList<qint64>{};
    auto f = nyit(tb::Bevetel, modositas ? naplo.first() : 0);
    // The editor asks nothing itself: the question is its opener's, offered with the text.
    QCOMPARE(uzenetek(), QStringList{});
    if (!tajekoztat) {
        // No information text when the row expects none.
        QVERIFY(f->nyitoEgyenlegKerdes().isEmpty());
        return;
    }
    QVERIFY(f->nyitoEgyenlegKerdes().startsWith(
        u"A házipénztár nyitó egyenlegét a Beállítások\\Általános beállítások ablakban adhatja meg!"_s));
}

// With the "Utolsó rögzítés" proposal, a new voucher proposes the day last recorded for the
// current company. A change does not move that day.
void TestDbJournalEditor::lastRecordedDatePerCompany()
{
    ctx().registry().write(tb::beallitas::DatumFelajanlas, u"Utolsó rögzítés"_s);
    auto f = nyit(tb::Bevetel);
    // With no remembered day, today is proposed.
    QCOMPARE(elem<QDateEdit>(f.get(), u"DBDatum"_s)->date(), Ma); // nothing recorded yet
    datumBeiras(*f, d(3, 2));
    kitolt(f.get(), Alap);
    ment(*f);
    QCOMPARE(ids().size(), 1);
    // The new expense editor proposes the day saved by the income editor before it.
    QCOMPARE(elem<QDateEdit>(nyit(tb::Kiadas).get(), u"DBDatum"_s)->date(), d(3, 2));
    // Another company remembers its own day.
    tb::RunStateFixture::cegAzonosito(ctx().allapot, CegId + 1);
    QCOMPARE(elem<QDateEdit>(nyit(tb::Kiadas).get(), u"DBDatum"_s)->date(), Ma);
    // A change does not move the remembered day.
    tb::RunStateFixture::cegAzonosito(ctx().allapot, CegId);
    auto m = nyit(tb::Bevetel, ids().first());
    datumBeiras(*m, d(3, 6));
    ment(*m);
    // The change to 6 March left the remembered 2 March in place.
    QCOMPARE(elem<QDateEdit>(nyit(tb::Kiadas).get(), u"DBDatum"_s)->date(), d(3, 2));
}

void TestDbJournalEditor::offerLists()
{
    QSqlDatabase c = db();
    // Each row gives table, type, name and whether it is the default; "T" marks a default.
    for (const QStringList &r : {QStringList{u"UGYFEL"_s, u"B"_s, u"Bevételes Kft."_s, QString()},
                                 QStringList{u"UGYFEL"_s, u"K"_s, u"Kiadásos Kft."_s, u"T"_s},
                                 QStringList{u"UGYFEL"_s, u"M"_s, u"Közös Bt."_s, QString()},
                                 QStringList{u"SZOVEGTORZS"_s, u"M"_s, u"Áru"_s, u"T"_s}})
        tb::test::torzsSor(c, r[0], r[1], r[2], r[3] == u"T"_s);
    const auto lista = [](QWidget *f, const QString &nev) {
        QStringList l;
        auto *mezo = elem<QComboBox>(f, nev);
        for (int i = 0; i < mezo->count(); ++i)
            l << mezo->itemText(i);
        return l;
    };
    auto b = nyit(tb::Bevetel);
    // "Kiadásos Kft." is of type K, so the income list leaves it out.
    QCOMPARE(lista(b.get(), u"EditUgyfelnev"_s), (QStringList{u"Bevételes Kft."_s, u"Közös Bt."_s}));
    QCOMPARE(lista(b.get(), u"EditJogcim1"_s),
             (QStringList{u"Egyéb kp. bevét"_s, u"Előleg"_s, u"Kimenő számla kiegy."_s, u"Kölcsön"_s,
                          u"Kp. felvét bankból"_s}));
    // Every line offers the same titles.
    QCOMPARE(lista(b.get(), u"EditJogcim3"_s), lista(b.get(), u"EditJogcim1"_s));
    QCOMPARE(lista(b.get(), u"EditSzoveg2"_s), QStringList{u"Áru"_s});
    QCOMPARE(szoveg(b.get(), u"EditUgyfelnev"_s), QString());
    QCOMPARE(szoveg(b.get(), u"EditSzoveg1"_s), u"Áru"_s);
    QCOMPARE(szoveg(b.get(), u"EditSzoveg2"_s), QString()); // defaults fill line 1 only

    auto k = nyit(tb::Kiadas);
    QCOMPARE(lista(k.get(), u"EditUgyfelnev"_s), (QStringList{u"Kiadásos Kft."_s, u"Közös Bt."_s}));
    QCOMPARE(lista(k.get(), u"EditJogcim2"_s),
             (QStringList{u"Bejövő számla kiegy."_s, u"Bérfizetés"_s, u"Egyéb kp. kiadás"_s, u"Előleg"_s,
                          u"Kölcsön"_s}));
    // The default partner is of type K, so it is proposed only to expenses.
    QCOMPARE(szoveg(k.get(), u"EditUgyfelnev"_s), u"Kiadásos Kft."_s);
    QCOMPARE(szoveg(k.get(), u"EditJogcim1"_s), u"Bejövő számla kiegy."_s);
}

// Rows for the master-data lookup modes: whether the combo boxes get a completer, the field's text
// after typing "kim", and whether a list pops up. An unset mode behaves as AUTO+POPUP.
void TestDbJournalEditor::lookupModes_data()
{
    QTest::addColumn<QString>("mod");
    QTest::addColumn<bool>("kiegeszit");
    QTest::addColumn<QString>("kezdet"); // the field after "kim" was typed into it while empty
    QTest::addColumn<bool>("lista");     // the names beginning with it dropped down

    QTest::newRow("OFF") << u"OFF"_s << false << u"kim"_s << false;
    QTest::newRow("AUTO") << u"AUTO"_s << true << u"kimenő számla kiegy."_s << false;
    QTest::newRow("AUTO+POPUP") << u"AUTO+POPUP"_s << true << u"kim"_s << true;
    QTest::newRow("default") << QString() << true << u"kim"_s << true;
}

void TestDbJournalEditor::lookupModes()
{
    QFETCH(QString, mod);
    QFETCH(bool, kiegeszit);
    QFETCH(bool, lista);
    using tb::test::billentyu;
    using tb::test::gepel;
    // The default row leaves the registry value unset.
    if (!mod.isEmpty())
        ctx().registry().write(tb::beallitas::TorzsKeresesModja.szovegkent(), mod);
    auto f = nyit(tb::Bevetel);
    // OFF gives the field no completer.
    QCOMPARE(elem<QComboBox>(f.get(), u"EditJogcim2"_s)->completer() != nullptr, kiegeszit);
    nezet(*f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));

    // A new name is typed whole, also where it begins like a listed one: the first key into the
    // empty field is not swallowed, and the keys after it do not move in a list.
    auto *uj = elem<QComboBox>(f.get(), u"EditJogcim2"_s);
    uj->setFocus();
    // "Kisebb tétel" begins with the same letters as the listed "Kimenő számla kiegy.", yet it
    // must stay as typed.
    gepel(u"Kisebb tétel"_s);
    QCOMPARE(uj->currentText(), u"Kisebb tétel"_s);
    billentyu(Qt::Key_Tab);
    QCOMPARE(uj->currentText(), u"Kisebb tétel"_s);
    // Tab leaves the title for the document number of the same line.
    QCOMPARE(tb::test::fokuszNev(), u"DBBizonylatszam2"_s);

    // A listed name: completed in the field (AUTO) or offered in a list under it (AUTO+POPUP),
    // where Down and Enter take it.
    auto *mezo = elem<QComboBox>(f.get(), u"EditJogcim3"_s);
    mezo->setFocus();
    gepel(u"kim"_s);
    // Compared in lower case, because AUTO completes to the listed name's letters after what was
    // typed.
    QTEST(mezo->currentText().toLower(), "kezdet");
    QWidget *popup = QApplication::activePopupWidget();
    QCOMPARE(popup != nullptr, lista);
    if (lista) {
        QCOMPARE(mezo->completer()->popup(), popup);
        // Only one listed title begins with "kim".
        QCOMPARE(mezo->completer()->completionCount(), 1);
        QCOMPARE(mezo->completer()->currentCompletion(), u"Kimenő számla kiegy."_s);
        billentyu(Qt::Key_Down);
        billentyu(Qt::Key_Return);
        QCOMPARE(mezo->currentText(), u"Kimenő számla kiegy."_s);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(tb::test::fokuszNev(), u"EditJogcim3"_s);
        // Esc closes the list and keeps what was typed.
        billentyu(Qt::Key_A, Qt::ControlModifier);
        gepel(u"El"_s);
        QVERIFY(QApplication::activePopupWidget());
        billentyu(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f->isVisible());
        // Escape closes only the list, not the editor, and keeps the typed "El".
        QCOMPARE(mezo->currentText(), u"El"_s);
    }
}

// The date typed as a person types it, the field left and the partner typed straight after, with
// no pause for the window: every key lands in the field that has the focus when it comes. A "."
// moves on to the next part of the date or, after a full part, does nothing; it never leaves the
// field, so the partner field gets the whole name, in every lookup mode (a name that begins like a
// listed one drops its list down in AUTO+POPUP), and the date's leaving numbers the voucher and
// shows the balance.
void TestDbJournalEditor::dateThenPartnerTypedAhead_data()
{
    QTest::addColumn<bool>("enterNavigacio");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("datum");

    QTest::newRow("as shown, Enter, AUTO+POPUP") << true << u"AUTO+POPUP"_s << u"2026.03.10."_s;
    QTest::newRow("dots, Tab, AUTO+POPUP") << false << u"AUTO+POPUP"_s << u"2026.03.10"_s;
    QTest::newRow("digits only, Enter, AUTO") << true << u"AUTO"_s << u"20260310"_s;
    QTest::newRow("one-digit month, Enter, OFF") << true << u"OFF"_s << u"2026.3.10"_s;
    QTest::newRow("dashes, Tab, AUTO") << false << u"AUTO"_s << u"2026-03-10"_s;
}

// Sets Enter navigation and the lookup mode by row, then types the date, the leaving key and the
// partner at once. Both Kovács partners are offered, and income 1 and 2 lie on 2 and 12 March.
void TestDbJournalEditor::dateThenPartnerTypedAhead()
{
    QFETCH(bool, enterNavigacio);
    QFETCH(QString, mod);
    QFETCH(QString, datum);
    using tb::test::billentyu;
    using tb::test::gepel;
    ctx().allapot.enterNavigacioRogzitese(enterNavigacio);
    // Enter navigation is put back on when the test ends, even after a failed check.
    const auto visszaallitas = qScopeGuard([this] { ctx().allapot.enterNavigacioRogzitese(true); });
    ctx().registry().write(tb::beallitas::TorzsKeresesModja.szovegkent(), mod);
    for (const QString &nev : {u"Kovács Béla"_s, u"Kovácsné Tóth Éva"_s})
        tb::test::torzsSor(db(), u"UGYFEL"_s, u"P"_s, nev);
    // A voucher dated 10 March falls between the two stored incomes, so it is proposed number 2.
    fill({{u'B', 1, d(3, 2), 100}, {u'B', 2, d(3, 12), 100}});
    auto f = nyit(tb::Bevetel);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(tb::test::fokuszNev(), u"DBDatum"_s);

    gepel(datum);
    billentyu(enterNavigacio ? Qt::Key_Return : Qt::Key_Tab);
    gepel(u"Kovács Anna"_s);

    QCOMPARE(szoveg(f.get(), u"EditUgyfelnev"_s), u"Kovács Anna"_s);
    QCOMPARE(elem<QDateEdit>(f.get(), u"DBDatum"_s)->date(), d(3, 10));
    QCOMPARE(tb::test::fokuszNev(), u"EditUgyfelnev"_s);
    QCOMPARE(szoveg(f.get(), u"FeliratSorszam"_s), u"Sorszám: 2026-B00002"_s);
    QVERIFY(elem<QLabel>(f.get(), u"LabelEgyenleg"_s)->isVisible());
    // On 10 March the stored balance is 1000 + 100 = 1100; with no amount typed the after-value is
    // also 1100.
    QCOMPARE(szoveg(f.get(), u"LabelEgyenleg"_s),
             u"napi záróegyenleg: 1\u00A0100 Ft, befizetés után: 1\u00A0100 Ft."_s);
}

// Tab and Shift+Tab leave the date for the next and the previous field at once, whichever of its
// parts the cursor is in; the parts are reached by the arrow keys and by typing.
void TestDbJournalEditor::tabLeavesTheDate()
{
    using tb::test::billentyu;
    using tb::test::fokuszNev;
    using tb::test::gepel;
    // Enter navigation is off, so only Tab moves between fields; the guard restores it.
    ctx().allapot.enterNavigacioRogzitese(false);
    const auto visszaallitas = qScopeGuard([this] { ctx().allapot.enterNavigacioRogzitese(true); });
    auto f = nyit(tb::Bevetel);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    auto *datum = elem<QDateEdit>(f.get(), u"DBDatum"_s);
    QCOMPARE(fokuszNev(), u"DBDatum"_s);
    // Entering forwards puts the cursor in the year.
    QCOMPARE(datum->currentSection(), QDateTimeEdit::YearSection);

    billentyu(Qt::Key_Tab);
    QCOMPARE(fokuszNev(), u"EditUgyfelnev"_s);
    billentyu(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(fokuszNev(), u"DBDatum"_s);
    // Back in from behind: the cursor in the day, which Down steps; Left moves into the month.
    QCOMPARE(datum->currentSection(), QDateTimeEdit::DaySection);
    billentyu(Qt::Key_Down);
    // Down steps the day from 14 to 13 March.
    QCOMPARE(datum->date(), d(3, 13));
    for (int i = 0; i < 3; ++i)
        billentyu(Qt::Key_Left);
    // Three Left presses leave the day and land in the month section.
    QCOMPARE(datum->currentSection(), QDateTimeEdit::MonthSection);
    billentyu(Qt::Key_Down);
    // Down steps the month from March to February, keeping the 13th.
    QCOMPARE(datum->date(), d(2, 13));
    // From the month Tab still leaves, and Shift+Tab leaves backwards.
    billentyu(Qt::Key_Tab);
    QCOMPARE(fokuszNev(), u"EditUgyfelnev"_s);
    billentyu(Qt::Key_Tab, Qt::ShiftModifier);
    billentyu(Qt::Key_Right);
    billentyu(Qt::Key_Tab, Qt::ShiftModifier);
    // Shift+Tab leaves backwards even after Right has moved the cursor inside the date.
    QVERIFY(fokuszNev() != u"DBDatum"_s);

    // Typing fills the parts one after the other from the year.
    QVERIFY(tb::test::tabbalIde(u"DBDatum"_s));
    QCOMPARE(datum->currentSection(), QDateTimeEdit::YearSection);
    gepel(u"2025.11.05"_s);
    billentyu(Qt::Key_Tab);
    QCOMPARE(datum->date(), QDate(2025, 11, 5));
    QCOMPARE(fokuszNev(), u"EditUgyfelnev"_s);
    // A date in 2025 takes the first number of the 2025 income sequence.
    QCOMPARE(szoveg(f.get(), u"FeliratSorszam"_s), u"Sorszám: 2025-B00001"_s);
}

// Rows of "objectName=accessible name" for the fields shown in each layout. In three lines the
// line fields carry the line number.
void TestDbJournalEditor::accessibleNames_data()
{
    QTest::addColumn<bool>("harom");
    QTest::addColumn<QStringList>("nevek"); // objectName=name of the fields shown

    QTest::newRow("one line") << false
                              << QStringList{
                                     u"DBDatum=Befizetés dátuma"_s,     u"EditUgyfelnev=Összeg befizetője"_s,
                                     u"EditJogcim1=Jogcím"_s,           u"DBBizonylatszam1=Bizonylatszám"_s,
                                     u"EditSzoveg1=Szöveg"_s,           u"osszeg1=Összeg"_s,
                                     u"DBMelleklet=Mellékletek száma"_s};
    QTest::newRow("three lines")
        << true << QStringList{u"EditJogcim1=Jogcím 1."_s,          u"DBBizonylatszam1=Bizonylatszám 1."_s,
                               u"EditSzoveg1=Szöveg 1."_s,          u"osszeg1=Összeg 1."_s,
                               u"EditJogcim2=Jogcím 2."_s,          u"DBBizonylatszam2=Bizonylatszám 2."_s,
                               u"EditSzoveg2=Szöveg 2."_s,          u"osszeg2=Összeg 2."_s,
                               u"EditJogcim3=Jogcím 3."_s,          u"DBBizonylatszam3=Bizonylatszám 3."_s,
                               u"EditSzoveg3=Szöveg 3."_s,          u"osszeg3=Összeg 3."_s,
                               u"EditUgyfelnev=Összeg befizetője"_s};
}

void TestDbJournalEditor::accessibleNames()
{
    // In three lines the partner keeps its one-line accessible name.
    QFETCH(bool, harom);
    QFETCH(QStringList, nevek);
    auto f = nyit(tb::Bevetel);
    if (harom)
        nezet(*f);
    QCOMPARE(f->haromSoros(), harom);
    for (const QString &par : nevek) {
        // The text before "=" is the object name; the rest, "=" signs included, is the expected
        // name.
        const QString nev = par.section(u'=', 0, 0);
        QWidget *w = elem<QWidget>(f.get(), nev);
        QVERIFY(w);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), par.section(u'=', 1));
        QCOMPARE(w->objectName(), nev); // the object name stays for automation
    }
    // Checks every control of the editor for accessible-name faults.
    QCOMPARE(tb::test::akadalymentesNevHibak(f.get()), QStringList{});
}

// Rows for the automatic master-data setting, a list of "NEV;", "JOGCIM;" and "SZOVEG;" parts.
// Each part adds the partner, title or text typed. In the last row a title already listed for
// expenses is expected under type M afterwards.
void TestDbJournalEditor::automaticMasterData_data()
{
    QTest::addColumn<QString>("beallitas");
    QTest::addColumn<QString>("jogcim");
    QTest::addColumn<QStringList>("ugyfelek");
    QTest::addColumn<QString>("jogcimSor"); // the title's row afterwards; empty: none
    QTest::addColumn<QStringList>("szovegek");

    QTest::newRow("default") << u"NEV;JOGCIM;SZOVEG;"_s << u"Saját jogcím"_s
                             << QStringList{u"B Új Partner Kft."_s} << u"B Saját jogcím"_s
                             << QStringList{u"B Saját szöveg"_s};
    QTest::newRow("none") << QString() << u"Saját jogcím"_s << QStringList{} << QString() << QStringList{};
    QTest::newRow("texts only") << u"SZOVEG;"_s << u"Saját jogcím"_s << QStringList{} << QString()
                                << QStringList{u"B Saját szöveg"_s};
    QTest::newRow("an expense title used for income")
        << u"NEV;JOGCIM;SZOVEG;"_s << u"Bejövő számla kiegy."_s << QStringList{u"B Új Partner Kft."_s}
        << u"M Bejövő számla kiegy."_s << QStringList{u"B Saját szöveg"_s};
}

void TestDbJournalEditor::automaticMasterData()
{
    QFETCH(QString, beallitas);
    QFETCH(QString, jogcim);
    QFETCH(QString, jogcimSor);
    set(tb::beallitas::AutomataTorzsfelvitel, beallitas);
    auto f = nyit(tb::Bevetel);
    // The partner is typed with a leading space and a trailing line break, to check that it is
    // stored trimmed.
    kitolt(f.get(), alap({{u"EditUgyfelnev"_s, u" Új Partner Kft.\r\n"_s},
                          {u"EditJogcim1"_s, jogcim},
                          {u"EditSzoveg1"_s, u"Saját szöveg"_s}}));
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    // The partner was saved as cleaned up.
    QCOMPARE(tb::BizonylatBetoltes(db(), f->mentettId())->ugyfelnev, u"Új Partner Kft."_s);
    QTEST(nevek(u"UGYFEL"_s), "ugyfelek");
    QTEST(nevek(u"SZOVEGTORZS"_s), "szovegek");
    const QStringList jogcimek = nevek(u"JOGCIM"_s);
    // Without a title row the refilled eight titles stay unchanged.
    if (jogcimSor.isEmpty())
        QCOMPARE(jogcimek.size(), 8);
    else
        QVERIFY2(jogcimek.contains(jogcimSor), qPrintable(jogcimek.join(u", "_s)));
}

// QTEST_MAIN builds the application object and runs every private slot as a test, feeding each
// _data slot's rows to its test.
QTEST_MAIN(TestDbJournalEditor)
#include "tst_db_journal_editor.moc"
