// The journal filter window "Pénztárforgalom szűrése" on the engine named by
// TALLERBOX_TEST_ENGINE: its controls drive the criteria, the register's conditions, their
// description lines and the vouchers NaploLista lists; the starting date interval, clearing,
// the period menu, daily mode, Cancel, the user list and the three name lists.

#include "ablakteszt.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "money.h"
#include "naplolista.h"
#include "naploszuro.h"
#include "nevsorok.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::NaploLista;
using tb::NaploSzuroFeltetelek;
using tb::THazipenztarSzuresForm;
using tb::TSzuresCsopRecord;
using Kapcsolat = tb::TDataModule1::Kapcsolat;

using Ablak = THazipenztarSzuresForm;
using Beallitas = std::function<void(Ablak &)>;
// Registers the setup callback type with Qt's meta-type system so that QTest data columns can hold
// it through addColumn<Beallitas> and return it through QFETCH in criteriaSelectVouchers.
Q_DECLARE_METATYPE(Beallitas)

namespace {

// The name passed to cegesAdatbazis in initTestCase, which creates the company database that holds
// the test journal and the name lists.
const QString CompanyDb = u"kv_tallerbox_Szuroablak"_s;

// The test journal. Each voucher is named v1 ... v8 in the expected results.
struct Tetel
{
    // 'B' makes initTestCase store the amount as income; any other letter stores it as expense.
    QChar tipus;
    // The serial number is kept per type: the incomes run 1 to 3 and the expenses 1 to 4, and v8
    // repeats expense number 1 in the previous year.
    int sorszam;
    QDate datum;
    // Converted with Money::fromForint. It fills the income or expense side and the first item
    // line.
    qint64 osszeg; // forints
    QString ugyfelnev;
    // Missing lines are read with value(n), so they reach the voucher as null strings. v2 uses all
    // three lines, so a match on any line can be tested.
    QStringList bizonylatszam; // lines 1-3; the first is required
    QStringList jogcim;
    // v5's second line is a null string between two texts.
    QStringList szoveg;
    int melleklet;
    // Only v5 is voided, so "voided only" expects v5 alone and "valid only" expects every other
    // voucher.
    bool rontott;
    // Vouchers without a user (v1, v5) are the ones the administrator's "NULL" record selects.
    QString felhasznalo; // null: saved by the administrator
};

// The list is built once as a function-local static. Its index plus one gives the vN name that
// initTestCase records for each inserted row.
const QList<Tetel> &naplo()
{
    static const QList<Tetel> t{
        /* v1 */ {u'B',
                  1,
                  {2024, 1, 10},
                  10000,
                  u"Árvíztűrő Kft."_s,
                  {u"12-345"_s},
                  {u"Egyéb kp. bevét"_s},
                  {u"Pénztárfeltöltés"_s},
                  0,
                  false,
                  {}},
        /* v2 */
        {u'K',
         1,
         {2024, 1, 15},
         1500,
         u"O'Neil Kft."_s,
         {u"A-1"_s, u"x"_s, u"12*7"_s},
         {u"Vásárlás"_s, u"Posta"_s},
         {u"Irodaszer"_s},
         2,
         false,
         u"kovacs"_s},
        /* v3 */
        {u'K',
         2,
         {2024, 2, 1},
         5000,
         u"o'neil és Társa"_s,
         {u"12%B"_s},
         {u"Posta"_s},
         {u"Bélyeg"_s},
         1,
         false,
         u"nagy"_s},
        /* v4 */
        {u'B',
         2,
         {2024, 2, 20},
         3000,
         u"Kovács Bt."_s,
         {u"125"_s},
         {u"Kimenő számla kiegy."_s},
         {u"Számla"_s},
         3,
         false,
         u"kovacs"_s},
        /* v5 */
        {u'K',
         3,
         {2024, 3, 1},
         999,
         u"Posta Zrt."_s,
         {u"B-7"_s},
         {u"Postaköltség"_s},
         {u"bélyeg"_s, QString(), u"Ajánlott"_s},
         0,
         true,
         {}},
        /* v6 */
        {u'K',
         4,
         {2024, 3, 5},
         1000,
         u"Árvíztűrő Kft."_s,
         {u"C-1"_s},
         {u"Bérfizetés"_s},
         {u"Bér"_s},
         0,
         false,
         u"nagy"_s},
        /* v7 */
        {u'B',
         3,
         {2024, 4, 2},
         7000,
         u"Kovács Bt."_s,
         {u"x12y"_s},
         {u"Egyéb kp. bevét"_s},
         {},
         1,
         false,
         u"nagy"_s},
        /* v8 */
        {u'K', 1, {2023, 12, 28}, 200, u"Régi Kft."_s, {u"D-1"_s}, {u"Posta"_s}, {}, 0, false, u"kovacs"_s},
    };
    return t;
}

// Searches the whole child tree by object name. A missing control gives a warning and a null
// pointer; only controls() checks the result with QVERIFY2.
template <class T>
T *elem(QWidget *ablak, const QString &nev)
{
    T *w = ablak->findChild<T *>(nev);
    if (!w)
        qWarning("no control %s", qPrintable(nev));
    return w;
}

// For a combo box, the text goes into its line edit. Targets that are neither a line edit nor an
// editable combo are left untouched without a message.
void gepel(Ablak &a, const QString &nev, const QString &szoveg)
{
    QWidget *w = elem<QWidget>(&a, nev);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        w = combo->lineEdit();
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit)
        return;
    // Clearing first makes the typed text replace any earlier value rather than add to it.
    edit->clear();
    // Key by key as typed (validators apply to each key); texts beyond ASCII cannot be sent
    // as key clicks and are inserted at once.
    bool ascii = true;
    // One character at or above 128 switches the whole text to a single insert. Validators then
    // see that text at once instead of key by key.
    for (const QChar c : szoveg)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit, szoveg);
    else
        edit->insert(szoveg);
}

// The index is used as given. The tests pass tb enum values such as tb::SzovegKezdodik or
// tb::CsakRontott, which must match the item order the combos show.
void mod(Ablak &a, const QString &nev, int index)
{
    elem<QComboBox>(&a, nev)->setCurrentIndex(index);
}

// A null date empties the picker (not set).
void datum(Ablak &a, const QString &nev, const QDate &d)
{
    // An invalid date selects the picker's minimum date, which is the value the picker shows as
    // empty.
    auto *e = elem<QDateEdit>(&a, nev);
    e->setDate(d.isValid() ? d : e->minimumDate());
}

QDate datum(Ablak &a, const QString &nev)
{
    // Reads the window's criteria, not the picker. A pointer to member selects the field, and any
    // name other than "datumtol" reads datumig.
    return a.feltetelek().*
           (nev == u"datumtol"_s ? &NaploSzuroFeltetelek::datumtol : &NaploSzuroFeltetelek::datumig);
}

void jelol(Ablak &a, const QString &felirat)
{
    // Matches the whole item text exactly and fails the current test unless there is exactly one
    // match. Checking an item alone does not change the criteria; only RendbenActExecute or the OK
    // button commits it, as the "users checked but not confirmed" row shows.
    auto *lista = elem<QListWidget>(&a, u"FelhasznalokCLB"_s);
    const QList<QListWidgetItem *> talalat = lista->findItems(felirat, Qt::MatchExactly);
    QVERIFY2(talalat.size() == 1, qPrintable(felirat));
    talalat.first()->setCheckState(Qt::Checked);
}

// Returns the texts of the checked items in list order, whatever order they were checked in.
QStringList jelolt(Ablak &a)
{
    QStringList l;
    auto *lista = elem<QListWidget>(&a, u"FelhasznalokCLB"_s);
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked)
            l << lista->item(i)->text();
    }
    return l;
}

// Item texts in the combo's own order, which makes the sort order of a loaded list visible.
QStringList elemek(QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

class TestDbJournalFilterWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controls();
    void startingInterval_data();
    void startingInterval();
    void criteriaSelectVouchers_data();
    void criteriaSelectVouchers();
    void descriptionOrder();
    void clearResetsEverything();
    void incomeExpenseBoxes();
    void periodMenu_data();
    void periodMenu();
    void dailyMode();
    void datesTyped_data();
    void datesTyped();
    void cancelRestoresDates();
    void userList_data();
    void userList();
    void singleUserHidesTheGroup();
    void nameLists();
    void lookupModes_data();
    void lookupModes();

private:
    // The environment owns the context; every helper below reaches the databases through it.
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    QSqlDatabase rendszer() { return ctx().adatModul().RendszerConnection(); }
    // Deletes every user row whose ID is above 1, then adds the given logins with an empty second
    // value. The administrator row with ID 1 therefore survives every call.
    void felhasznalok(const QList<QPair<QString, QString>> &loginTeljesNev);
    // A window prepared as the register prepares it.
    std::unique_ptr<Ablak> ablak();
    // The vouchers the window's filter lists, as v1 ... v8 in numbering order.
    QStringList listazott(const Ablak &a, QStringList *leiras = nullptr);

    // Created in initTestCase and destroyed in cleanupTestCase. init does nothing while it is
    // null.
    std::unique_ptr<tb::test::TestEnv> m_env;
    // Maps the ID returned by BizonylatBeszuras to "v1" ... "v8". listazott turns unknown IDs into
    // empty strings.
    QHash<qint64, QString> m_nevek;
};

void TestDbJournalFilterWindow::initTestCase()
{
    // If the environment check fails here, m_env is already set. init can then still run its setup
    // for later functions.
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    // cegesAdatbazis returns nothing and reports failures through QTest. Checking
    // currentTestFailed stops setup before the inserts run on a broken database.
    QVERIFY(!QTest::currentTestFailed());

    QSqlDatabase db = ceg();
    // Inserts the eight test vouchers in list order, so v1 receives the first ID and v8 the last.
    for (qsizetype i = 0; i < naplo().size(); ++i) {
        const Tetel &t = naplo()[i];
        const Money osszeg = Money::fromForint(t.osszeg);
        tb::Bizonylat b;
        b.tipus = t.tipus;
        b.sorszam = t.sorszam;
        b.bevetel = t.tipus == u'B' ? osszeg : Money();
        b.kiadas = t.tipus == u'B' ? Money() : osszeg;
        b.datum = t.datum;
        b.ugyfelnev = t.ugyfelnev;
        // All three item lines are always filled; lines that are missing become null texts and an
        // empty amount.
        for (qsizetype n = 0; n < 3; ++n)
            b.tetelek[std::size_t(n)] = {t.bizonylatszam.value(n), t.jogcim.value(n), t.szoveg.value(n), {}};
        // The first line gets the title "Egyéb" only when its title is null.
        if (b.tetelek[0].jogcim.isNull())
            b.tetelek[0].jogcim = u"Egyéb"_s;
        b.tetelek[0].osszeg = osszeg;
        b.melleklet = t.melleklet;
        b.rontott = t.rontott;
        b.felhasznalonev = t.felhasznalo;
        const qint64 id = tb::BizonylatBeszuras(db, b);
        m_nevek.insert(id, u"v"_s + QString::number(i + 1));
    }
    // Partner master rows for the name lists. "Árvíztűrő Kft." is also a voucher partner, while
    // the voucher partners "Kovács Bt." and "Posta Zrt." are not added here.
    for (const QString &nev :
         {u"Zebra Kft."_s, u"Árvíztűrő Kft."_s, u"alma Bt."_s, u"Ödön Zrt."_s, u"Olló Kft."_s})
        tb::test::torzsSor(db, u"UGYFEL"_s, u"P"_s, nev);
    // Text master rows. nameLists expects exactly these three in the "szoveg" combo.
    for (const QString &nev : {u"Bélyeg"_s, u"Irodaszer"_s, u"Bér"_s})
        tb::test::torzsSor(db, u"SZOVEGTORZS"_s, u"S"_s, nev);
}

// Runs before every test function and every data row. It undoes what a previous row changed:
// users, login, clock and settings.
void TestDbJournalFilterWindow::init()
{
    if (!m_env)
        return;
    // The "-DELETED-" login stands for a removed account. userList expects it to be left out of
    // the window's list.
    felhasznalok({{u"kovacs"_s, u"Kovács János"_s},
                  {u"nagy"_s, u"Nagy Ilona"_s},
                  {u"szabo-DELETED-1"_s, u"Szabó Éva"_s}});
    tb::RunState &st = ctx().allapot;
    // Logs in as user 1 by default; userList switches to user 2 for some rows.
    st.bejelentkezes(1, u"Rendszergazda"_s, u"Rendszergazda"_s);
    // A Sunday.
    m_env->clock().set(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
    // Dropping the settings subkey removes values written by earlier rows, such as
    // SzuresDatumIntervallum or TorzsKeresesModja. Without it, a "default" row would read the
    // value left by the row before.
    ctx().registry().removeSubkey(true, tb::beallitas::AlkulcsBeallitasok.toString());
    ctx().allapot.ablakPoziciokRogzitese(QString());
}

void TestDbJournalFilterWindow::cleanupTestCase()
{
    m_env.reset();
}

void TestDbJournalFilterWindow::felhasznalok(const QList<QPair<QString, QString>> &loginTeljesNev)
{
    QSqlDatabase db = rendszer();
    tb::execBound(db, u"DELETE FROM FELHASZNALOK WHERE ID > 1"_s);
    for (const auto &[login, teljesNev] : loginTeljesNev)
        tb::test::felhasznaloSor(db, login, u""_s, teljesNev);
}

// The calls run in this order: Init, then SzuresTorlese, then InduloElsoalaphelyzet.
// startingInterval and cancelRestoresDates show that the last call sets the starting interval that
// Cancel later returns to.
std::unique_ptr<Ablak> TestDbJournalFilterWindow::ablak()
{
    auto a = std::make_unique<Ablak>(ctx());
    a->Init();
    a->SzuresTorlese();
    a->InduloElsoalaphelyzet();
    return a;
}

// Runs the window's current filter against the company journal and ignores progress through the
// empty millisecond callback. Rows come back in the list's own order; the description lines are
// copied only when a target is passed.
QStringList TestDbJournalFilterWindow::listazott(const Ablak &a, QStringList *leiras)
{
    tb::Penztarkonyv konyv(ctx().adatModul().engine(), ceg());
    const NaploLista lista = NaploLista::felepites(konyv, a.szuro(), [](std::chrono::milliseconds) {});
    QStringList l;
    for (qsizetype i = 0; i < lista.size(); ++i)
        l << m_nevek.value(lista.id(i));
    if (leiras)
        *leiras = lista.leiras();
    return l;
}

void TestDbJournalFilterWindow::controls()
{
    // The recording help service is moved into the context, and a raw pointer is kept so the
    // requested topic can be read after the Help click.
    auto help = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *sugo = help.get();
    ctx().setHelpService(std::move(help));
    const auto a = ablak();
    a->show();
    QCOMPARE(a->windowTitle(), u"Pénztárforgalom szűrése"_s);

    // Every criterion's control carries its name, and a label names it.
    const QList<QPair<QString, QString>> cimkezett{
        {u"datumtol"_s, u"Dátum:"_s},
        {u"datumig"_s, u"-ig"_s},
        {u"sorszamtol"_s, u"Sorszám (előtag nélkül):"_s},
        {u"sorszamig"_s, u"-ig"_s},
        {u"ugyfelnev"_s, u"Partner neve:"_s},
        {u"bizonylatszam"_s, u"Bizonylatszám:"_s},
        {u"Jogcim"_s, u"Jogcím:"_s},
        {u"szoveg"_s, u"Szöveg:"_s},
        {u"melleklettol"_s, u"Mellékletek száma:"_s},
        {u"mellekletig"_s, u"-ig"_s},
        {u"beveteltol"_s, u"-tól"_s},
        {u"bevetelig"_s, u"-ig"_s},
        {u"kiadastol"_s, u"-tól"_s},
        {u"kiadasig"_s, u"-ig"_s},
        {u"RontottCombo"_s, u"Bizonylat állapota szerint:"_s},
    };
    // A label counts for a control when the control is its buddy. The check accepts the expected
    // text among all labels pointing at that control.
    const QList<QLabel *> cimkek = a->findChildren<QLabel *>();
    for (const auto &[nev, szoveg] : cimkezett) {
        QWidget *w = elem<QWidget>(a.get(), nev);
        QVERIFY2(w, qPrintable(nev));
        QStringList nevezok;
        for (QLabel *l : cimkek) {
            if (l->buddy() == w)
                nevezok << l->text();
        }
        QVERIFY2(nevezok.contains(szoveg), qPrintable(nev + u": "_s + nevezok.join(u", "_s)));
    }
    // Assistive technology reads every field by its label, not by its object name.
    QCOMPARE(tb::test::akadalymentesNevHibak(a.get()), QStringList{});
    QCOMPARE(elem<QLineEdit>(a.get(), u"sorszamtol"_s)->maxLength(), 5);
    QCOMPARE(elem<QLineEdit>(a.get(), u"bizonylatszam"_s)->maxLength(), 22);
    QCOMPARE(elem<QComboBox>(a.get(), u"ugyfelnev"_s)->lineEdit()->maxLength(), 100);
    QCOMPARE(elem<QComboBox>(a.get(), u"Jogcim"_s)->lineEdit()->maxLength(), 20);
    QCOMPARE(elem<QComboBox>(a.get(), u"szoveg"_s)->lineEdit()->maxLength(), 100);
    QCOMPARE(elem<QSpinBox>(a.get(), u"mellekletig"_s)->maximum(), 999);
    auto *tol = elem<QDateEdit>(a.get(), u"datumtol"_s);
    QCOMPARE(tol->maximumDate(), QDate(2099, 12, 31));
    // Digits only in the serial number fields.
    gepel(*a, u"sorszamtol"_s, u"1a2-3456"_s);
    QCOMPARE(elem<QLineEdit>(a.get(), u"sorszamtol"_s)->text(), u"12345"_s);
    for (const QString &nev :
         {u"ugyfelnevszurmod"_s, u"bizonylatszamszurmod"_s, u"jogcimszurmod"_s, u"szovegszurmod"_s})
        QCOMPARE(elemek(elem<QComboBox>(a.get(), nev)),
                 (QStringList{u"kezdődik:"_s, u"pontosan:"_s, u"tartalmazza:"_s}));
    QCOMPARE(elemek(elem<QComboBox>(a.get(), u"RontottCombo"_s)),
             (QStringList{u"csak a rontott bizonylatok megjelenítése"_s,
                          u"csak az érvényes (nem rontott) bizonylatok megjelenítése"_s,
                          u"minden bizonylat megjelenítése"_s}));
    QCOMPARE(elem<QToolButton>(a.get(), u"IdoszakBtn1"_s)->toolTip(), u"Gyakran használt időszakok"_s);
    QCOMPARE(elem<QPushButton>(a.get(), u"InverzBtn"_s)->toolTip(), u"Fordított kijelölés"_s);
    QCOMPARE(elem<QAction>(a.get(), u"SzuresKiAct"_s)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    // Either form is accepted because the window may not be active yet, in which case only the
    // window's own focus widget reports the start date.
    QCOMPARE(QApplication::focusWidget() == tol || a->focusWidget() == tol, true);

    tb::test::kepernyokep(a.get(), u"THazipenztarSzuresForm"_s);
    elem<QToolButton>(a.get(), u"HelpBtn"_s)->click();
    // Exactly one help request is expected, with this topic and anchor.
    QCOMPARE(sugo->topics, QStringList{u"altalanos_kezeles.htm#szűrés"_s});
}

void TestDbJournalFilterWindow::startingInterval_data()
{
    // A null value leaves the setting absent, because init removed the settings subkey.
    QTest::addColumn<QString>("beallitas"); // null: never written
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");

    // Today is Sunday 10 March 2024.
    QTest::newRow("default: the year") << QString() << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    QTest::newRow("month") << u"HO"_s << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("week of a Sunday") << u"HET"_s << QDate(2024, 3, 4) << QDate(2024, 3, 10);
    QTest::newRow("day") << u"NAP"_s << QDate(2024, 3, 10) << QDate(2024, 3, 10);
    // "-" gives no starting interval, so both dates stay null and nothing is filtered.
    QTest::newRow("none") << u"-"_s << QDate() << QDate();
}

void TestDbJournalFilterWindow::startingInterval()
{
    QFETCH(QString, beallitas);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    if (!beallitas.isNull())
        ctx().registry().write(tb::beallitas::SzuresDatumIntervallum, beallitas);

    const auto a = ablak();
    NaploSzuroFeltetelek vart;
    vart.datumtol = tol;
    vart.datumig = ig;
    // The user records are copied from the window, so only the dates and the default values of the
    // other fields decide the comparison.
    vart.felhasznalok = a->felhasznalok();
    QCOMPARE(a->feltetelek(), vart);
    // The defaults as the controls show them.
    QCOMPARE(elem<QComboBox>(a.get(), u"ugyfelnevszurmod"_s)->currentText(), u"pontosan:"_s);
    QCOMPARE(elem<QComboBox>(a.get(), u"bizonylatszamszurmod"_s)->currentText(), u"kezdődik:"_s);
    QCOMPARE(elem<QComboBox>(a.get(), u"jogcimszurmod"_s)->currentText(), u"pontosan:"_s);
    QCOMPARE(elem<QComboBox>(a.get(), u"szovegszurmod"_s)->currentText(), u"pontosan:"_s);
    QCOMPARE(elem<QComboBox>(a.get(), u"RontottCombo"_s)->currentText(), u"minden bizonylat megjelenítése"_s);
    QVERIFY(!elem<QLineEdit>(a.get(), u"beveteltol"_s)->isEnabled());
    QVERIFY(!elem<QLineEdit>(a.get(), u"kiadasig"_s)->isEnabled());

    QStringList leiras;
    const QStringList sorok = listazott(*a, &leiras);
    // Every interval here lies in 2024, so v8 of 28 December 2023 is always excluded, and the date
    // is the only description line.
    if (tol.isValid()) {
        QVERIFY(!sorok.contains(u"v8"_s));
        QCOMPARE(leiras.size(), 1);
        QVERIFY2(leiras.first().startsWith(u"a dátum "_s + tol.toString(u"yyyy.MM.dd."_s)),
                 qPrintable(leiras.first()));
    } else {
        QCOMPARE(sorok.size(), naplo().size());
        QCOMPARE(leiras, QStringList());
    }
}

void TestDbJournalFilterWindow::criteriaSelectVouchers_data()
{
    QTest::addColumn<Beallitas>("beallitas");
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<QStringList>("leiras");

    // The numbering order puts v8 first and then v1 to v7; rows that select everything expect this
    // list.
    const auto all = QStringList{u"v8"_s, u"v1"_s, u"v2"_s, u"v3"_s, u"v4"_s, u"v5"_s, u"v6"_s, u"v7"_s};

    QTest::newRow("nothing set") << Beallitas([](Ablak &) {}) << all << QStringList();
    QTest::newRow("serial numbers 2 to 3") << Beallitas([](Ablak &a) {
        gepel(a, u"sorszamtol"_s, u"2"_s);
        gepel(a, u"sorszamig"_s, u"3"_s);
    }) << QStringList{u"v3"_s, u"v4"_s, u"v5"_s, u"v7"_s}
                                           << QStringList{u"a sorszám 2 - 3."_s};
    // Serial number 1 exists three times: income v1, expense v2, and expense v8 of the previous
    // year.
    QTest::newRow("serial number up to 1")
        << Beallitas([](Ablak &a) { gepel(a, u"sorszamig"_s, u"1"_s); })
        << QStringList{u"v8"_s, u"v1"_s, u"v2"_s} << QStringList{u"a sorszám kisebb egyenlő, mint 1."_s};
    // An exact match needs the whole name. v3's "o'neil és Társa" is not matched, and the
    // apostrophe goes through as an ordinary character.
    QTest::newRow("partner exactly, with an apostrophe")
        << Beallitas([](Ablak &a) { gepel(a, u"ugyfelnev"_s, u"O'Neil Kft."_s); }) << QStringList{u"v2"_s}
        << QStringList{u"a név: \"O'Neil Kft.\" ."_s};
    // Matching ignores letter case: "O'NEIL" begins both "O'Neil Kft." (v2) and "o'neil és Társa"
    // (v3).
    QTest::newRow("partner begins, any letter case") << Beallitas([](Ablak &a) {
        mod(a, u"ugyfelnevszurmod"_s, tb::SzovegKezdodik);
        gepel(a, u"ugyfelnev"_s, u"O'NEIL"_s);
    }) << QStringList{u"v2"_s, u"v3"_s} << QStringList{u"a név \"O'NEIL\" részlettel kezdődik."_s};
    QTest::newRow("document number begins with 12*, any line")
        << Beallitas([](Ablak &a) { gepel(a, u"bizonylatszam"_s, u"12*"_s); })
        << QStringList{u"v1"_s, u"v2"_s, u"v3"_s, u"v4"_s}
        << QStringList{u"a bizonylatszám \"12*\" részlettel kezdődik."_s};
    // "%" matches only itself, so of the numbers beginning with 12 only v3's "12%B" is listed.
    QTest::newRow("document number 12% is a literal percent")
        << Beallitas([](Ablak &a) { gepel(a, u"bizonylatszam"_s, u"12%"_s); }) << QStringList{u"v3"_s}
        << QStringList{u"a bizonylatszám \"12%\" részlettel kezdődik."_s};
    // "posta" is found in any title line and in any letter case: v8, v3 "Posta", v2's second line
    // "Posta" and v5 "Postaköltség".
    QTest::newRow("title contains, second line too")
        << Beallitas([](Ablak &a) {
               mod(a, u"jogcimszurmod"_s, tb::SzovegTartalmazza);
               gepel(a, u"Jogcim"_s, u"posta"_s);
           })
        << QStringList{u"v8"_s, u"v2"_s, u"v3"_s, u"v5"_s}
        << QStringList{u"a jogcím \"posta\" részletet tartalmazza."_s};
    // Letter case is ignored for accented letters too: v3 "Bélyeg" and the first line of v5,
    // "bélyeg", both match.
    QTest::newRow("text exactly, letter case ignored")
        << Beallitas([](Ablak &a) { gepel(a, u"szoveg"_s, u"Bélyeg"_s); }) << QStringList{u"v3"_s, u"v5"_s}
        << QStringList{u"a szöveg: \"Bélyeg\" ."_s};
    // v2 has 2 attachments and v3 and v7 have 1 each; v4's 3 and the zero counts fall outside.
    QTest::newRow("attachments 1 to 2") << Beallitas([](Ablak &a) {
        elem<QSpinBox>(&a, u"melleklettol"_s)->setValue(1);
        elem<QSpinBox>(&a, u"mellekletig"_s)->setValue(2);
    }) << QStringList{u"v2"_s, u"v3"_s, u"v7"_s}
                                        << QStringList{u"a mellékletek száma 1 - 2."_s};
    // Checking only the expense box keeps incomes out. Of the expenses, v5 (999) and v8 (200) are
    // below 1000, and v3's 5000 is kept because the upper bound is inclusive. The typed "5 000 Ft"
    // is read as 5000.
    QTest::newRow("only expenses of 1000 to 5000")
        << Beallitas([](Ablak &a) {
               elem<QCheckBox>(&a, u"CBKiadas"_s)->click();
               gepel(a, u"kiadastol"_s, u"1000"_s);
               gepel(a, u"kiadasig"_s, u"5 000 Ft"_s);
           })
        << QStringList{u"v2"_s, u"v3"_s, u"v6"_s}
        << QStringList{u"a kiadás összege 1000 - 5000,"_s, u"csak a kiadások."_s};
    // Only incomes are listed: v1 (10000) and v7 (7000) reach 5000, while v4 (3000) does not.
    QTest::newRow("only incomes from 5000")
        << Beallitas([](Ablak &a) {
               elem<QCheckBox>(&a, u"CBBevetel"_s)->click();
               gepel(a, u"beveteltol"_s, u"5000"_s);
           })
        << QStringList{u"v1"_s, u"v7"_s}
        << QStringList{u"a bevétel összege nagyobb egyenlő, mint 5000,"_s, u"csak a bevételek."_s};
    // With both boxes checked, neither side is restricted and no description line appears.
    QTest::newRow("both boxes: every voucher") << Beallitas([](Ablak &a) {
        elem<QCheckBox>(&a, u"CBBevetel"_s)->click();
        elem<QCheckBox>(&a, u"CBKiadas"_s)->click();
    }) << all << QStringList();
    QTest::newRow("voided only") << Beallitas([](Ablak &a) { mod(a, u"RontottCombo"_s, tb::CsakRontott); })
                                 << QStringList{u"v5"_s}
                                 << QStringList{u"csak a rontott bizonylatok megjelenítése."_s};
    QTest::newRow("valid only") << Beallitas([](Ablak &a) { mod(a, u"RontottCombo"_s, tb::CsakErvenyes); })
                                << QStringList{u"v8"_s, u"v1"_s, u"v2"_s, u"v3"_s, u"v4"_s, u"v6"_s, u"v7"_s}
                                << QStringList{
                                       u"csak az érvényes (nem rontott) bizonylatok megjelenítése."_s};
    // The administrator selects the vouchers saved without a user name, v1 and v5. Confirming is
    // what puts the checks into the filter.
    QTest::newRow("the administrator: no user name") << Beallitas([](Ablak &a) {
        jelol(a, u"Rendszergazda"_s);
        a.RendbenActExecute();
    }) << QStringList{u"v1"_s, u"v5"_s} << QStringList{u"a felhasználó neve \"Rendszergazda\"."_s};
    // The description lists the users in list order, kovacs before nagy, although nagy was checked
    // first.
    QTest::newRow("two users")
        << Beallitas([](Ablak &a) {
               jelol(a, u"nagy (Nagy Ilona)"_s);
               jelol(a, u"kovacs (Kovács János)"_s);
               a.RendbenActExecute();
           })
        << QStringList{u"v8"_s, u"v2"_s, u"v3"_s, u"v4"_s, u"v6"_s, u"v7"_s}
        << QStringList{u"a felhasználó neve \"kovacs (Kovács János)\", \"nagy (Nagy Ilona)\"."_s};
    QTest::newRow("users checked but not confirmed")
        << Beallitas([](Ablak &a) { jelol(a, u"Rendszergazda"_s); }) << all << QStringList();
    // Only the start date is set, because the row's SzuresTorlese call removed the starting end
    // date. The description therefore reads "dátumtól".
    QTest::newRow("start date only") << Beallitas([](Ablak &a) {
        datum(a, u"datumtol"_s, QDate(2024, 3, 1));
    }) << QStringList{u"v5"_s, u"v6"_s, u"v7"_s}
                                     << QStringList{u"a dátum 2024.03.01. dátumtól."_s};
    // The partner appears on v1 (January) and v6 (March); the end date of 29 February leaves only
    // v1.
    QTest::newRow("partner and dates")
        << Beallitas([](Ablak &a) {
               gepel(a, u"ugyfelnev"_s, u"Árvíztűrő Kft."_s);
               datum(a, u"datumtol"_s, QDate(2024, 1, 1));
               datum(a, u"datumig"_s, QDate(2024, 2, 29));
           })
        << QStringList{u"v1"_s}
        << QStringList{u"a név: \"Árvíztűrő Kft.\" ,"_s, u"a dátum 2024.01.01. - 2024.02.29."_s};
}

void TestDbJournalFilterWindow::criteriaSelectVouchers()
{
    QFETCH(Beallitas, beallitas);
    QFETCH(QStringList, vart);
    QFETCH(QStringList, leiras);

    const auto a = ablak();
    // This second clear removes the starting year interval set by ablak(). Each row then filters
    // on its own settings only, which is why "nothing set" lists v8 as well.
    a->SzuresTorlese();
    beallitas(*a);
    QStringList kapott;
    QCOMPARE(listazott(*a, &kapott), vart);
    QCOMPARE(kapott, leiras);
}

// Only v6 passes all criteria: serial 4, partner beginning "árvíz", number "C-1" containing "-",
// title "Bérfizetés" beginning with B, text "Bér" containing "É" (case ignored), no attachments,
// expense 1000, valid, saved by nagy, dated 5 March. Both amount boxes are checked, so no "only"
// line appears.
void TestDbJournalFilterWindow::descriptionOrder()
{
    // Every criterion at once: the lines come in the register's order, the date last.
    const auto a = ablak();
    jelol(*a, u"nagy (Nagy Ilona)"_s);
    a->RendbenActExecute();
    mod(*a, u"RontottCombo"_s, tb::CsakErvenyes);
    elem<QCheckBox>(a.get(), u"CBKiadas"_s)->click();
    gepel(*a, u"kiadasig"_s, u"5000"_s);
    elem<QCheckBox>(a.get(), u"CBBevetel"_s)->click();
    gepel(*a, u"bevetelig"_s, u"9000"_s);
    elem<QSpinBox>(a.get(), u"mellekletig"_s)->setValue(3);
    mod(*a, u"szovegszurmod"_s, tb::SzovegTartalmazza);
    gepel(*a, u"szoveg"_s, u"É"_s);
    mod(*a, u"jogcimszurmod"_s, tb::SzovegKezdodik);
    gepel(*a, u"Jogcim"_s, u"B"_s);
    mod(*a, u"bizonylatszamszurmod"_s, tb::SzovegTartalmazza);
    gepel(*a, u"bizonylatszam"_s, u"-"_s);
    mod(*a, u"ugyfelnevszurmod"_s, tb::SzovegKezdodik);
    gepel(*a, u"ugyfelnev"_s, u"árvíz"_s);
    gepel(*a, u"sorszamtol"_s, u"4"_s);
    // Only the end date is set; the start date 2024.01.01 comes from the starting year interval,
    // which is still in place because no extra clear was made.
    datum(*a, u"datumig"_s, QDate(2024, 12, 31));

    QStringList leiras;
    QCOMPARE(listazott(*a, &leiras), QStringList{u"v6"_s});
    QCOMPARE(leiras, (QStringList{
                         u"a sorszám nagyobb egyenlő, mint 4,"_s,
                         u"a név \"árvíz\" részlettel kezdődik,"_s,
                         u"a bizonylatszám \"-\" részletet tartalmazza,"_s,
                         u"a jogcím \"B\" részlettel kezdődik,"_s,
                         u"a szöveg \"É\" részletet tartalmazza,"_s,
                         u"a mellékletek száma kisebb egyenlő, mint 3,"_s,
                         u"a bevétel összege kisebb egyenlő, mint 9000,"_s,
                         u"a kiadás összege kisebb egyenlő, mint 5000,"_s,
                         u"csak az érvényes (nem rontott) bizonylatok megjelenítése,"_s,
                         u"a felhasználó neve \"nagy (Nagy Ilona)\","_s,
                         u"a dátum 2024.01.01. - 2024.12.31."_s,
                     }));
}

void TestDbJournalFilterWindow::clearResetsEverything()
{
    const auto a = ablak();
    a->show();
    jelol(*a, u"kovacs (Kovács János)"_s);
    // The first user is confirmed so that a committed check is in place; showing again brings back
    // the window that accepting closed.
    a->RendbenActExecute();
    a->show();
    // The shortcut key below reaches the window's action only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    jelol(*a, u"nagy (Nagy Ilona)"_s);
    gepel(*a, u"sorszamtol"_s, u"1"_s);
    gepel(*a, u"ugyfelnev"_s, u"x"_s);
    mod(*a, u"ugyfelnevszurmod"_s, tb::SzovegTartalmazza);
    gepel(*a, u"bizonylatszam"_s, u"x"_s);
    mod(*a, u"bizonylatszamszurmod"_s, tb::SzovegPontosan);
    gepel(*a, u"Jogcim"_s, u"x"_s);
    gepel(*a, u"szoveg"_s, u"x"_s);
    elem<QSpinBox>(a.get(), u"melleklettol"_s)->setValue(2);
    elem<QCheckBox>(a.get(), u"CBBevetel"_s)->click();
    gepel(*a, u"bevetelig"_s, u"100"_s);
    mod(*a, u"RontottCombo"_s, tb::CsakRontott);
    QVERIFY(a->feltetelek() != NaploSzuroFeltetelek{});

    // Shift+F4 also clears the committed kovacs check and the unconfirmed nagy check, so every
    // user record comes back unchecked. The dates are cleared as well: the expected criteria hold
    // no interval.
    QTest::keyClick(a.get(), Qt::Key_F4, Qt::ShiftModifier);
    NaploSzuroFeltetelek vart;
    for (TSzuresCsopRecord r : a->felhasznalok()) {
        r.kijelolt = false;
        vart.felhasznalok << r;
    }
    QCOMPARE(a->feltetelek(), vart);
    QCOMPARE(jelolt(*a), QStringList());
    // Clearing also unchecks the income box, which disables its fields and empties their text.
    QVERIFY(!elem<QLineEdit>(a.get(), u"bevetelig"_s)->isEnabled());
    QCOMPARE(elem<QLineEdit>(a.get(), u"bevetelig"_s)->text(), QString());
    // The button does the same.
    gepel(*a, u"sorszamig"_s, u"9"_s);
    // After one field is changed, the button gives the same cleared criteria as the shortcut.
    elem<QToolButton>(a.get(), u"SzuresKiBtn"_s)->click();
    QCOMPARE(a->feltetelek(), vart);
}

void TestDbJournalFilterWindow::incomeExpenseBoxes()
{
    const auto a = ablak();
    auto *cb = elem<QCheckBox>(a.get(), u"CBBevetel"_s);
    auto *tol = elem<QLineEdit>(a.get(), u"beveteltol"_s);
    auto *ig = elem<QLineEdit>(a.get(), u"bevetelig"_s);
    // The income box enables only its own two fields; the expense fields stay disabled.
    cb->click();
    QVERIFY(tol->isEnabled() && ig->isEnabled());
    QVERIFY(!elem<QLineEdit>(a.get(), u"kiadastol"_s)->isEnabled());
    gepel(*a, u"beveteltol"_s, u"1234567"_s);
    // The signal is sent directly because the field never loses focus here. Formatting and the
    // stored amount follow from it.
    emit tol->editingFinished();
    QCOMPARE(Money::parse(tol->text()), Money::fromForint(1234567));
    QVERIFY2(tol->text().endsWith(u" Ft"_s), qPrintable(tol->text()));
    QCOMPARE(a->feltetelek().beveteltol, Money::fromForint(1234567));
    // Zero shows as an empty field.
    gepel(*a, u"bevetelig"_s, u"0"_s);
    emit ig->editingFinished();
    QCOMPARE(ig->text(), QString());

    // Unchecking empties and disables the fields and resets the amount. Checking again does not
    // bring back 1234567.
    cb->click();
    QVERIFY(!tol->isEnabled() && !ig->isEnabled());
    QCOMPARE(tol->text(), QString());
    QCOMPARE(a->feltetelek().beveteltol, Money());
    cb->click();
    QCOMPARE(a->feltetelek().beveteltol, Money());
}

void TestDbJournalFilterWindow::periodMenu_data()
{
    // The clock is set to 20 August 2023 in periodMenu, so a null start date takes its year, 2023,
    // from today.
    QTest::addColumn<QDate>("kezdo"); // the start date before choosing; null: not set
    QTest::addColumn<QString>("menupont");
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");

    // 2024 is a leap year, so February ends on the 29th; in 2023 the same item gives the 28th.
    QTest::newRow("February of a leap year")
        << QDate(2024, 5, 10) << u"DatumPopup_HO02"_s << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("February of today's year")
        << QDate() << u"DatumPopup_HO02"_s << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    QTest::newRow("December") << QDate(2024, 1, 1) << u"DatumPopup_HO12"_s << QDate(2024, 12, 1)
                              << QDate(2024, 12, 31);
    QTest::newRow("third quarter") << QDate(2022, 1, 31) << u"DatumPopup_N3"_s << QDate(2022, 7, 1)
                                   << QDate(2022, 9, 30);
    QTest::newRow("first half") << QDate(2021, 9, 1) << u"DatumPopup_F1"_s << QDate(2021, 1, 1)
                                << QDate(2021, 6, 30);
    QTest::newRow("second half") << QDate(2021, 2, 1) << u"DatumPopup_F2"_s << QDate(2021, 7, 1)
                                 << QDate(2021, 12, 31);
    QTest::newRow("whole year") << QDate(2020, 6, 6) << u"DatumPopup_EV"_s << QDate(2020, 1, 1)
                                << QDate(2020, 12, 31);
}

void TestDbJournalFilterWindow::periodMenu()
{
    QFETCH(QDate, kezdo);
    QFETCH(QString, menupont);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);

    // This date overrides the Sunday set by init, so the null-date row can be told apart by its
    // year.
    m_env->clock().set(QDateTime(QDate(2023, 8, 20), QTime(9, 0)));
    const auto a = ablak();
    QMenu *menu = a->datumMenu();
    QCOMPARE(menu->objectName(), u"DatumMenu"_s);
    QStringList nevek;
    QStringList szovegek;
    // Separators are skipped: the 12 months, 4 quarters, 2 halves and the whole year make 19 named
    // items.
    for (QAction *m : menu->actions()) {
        if (m->isSeparator())
            continue;
        nevek << m->objectName();
        szovegek << m->text();
    }
    QCOMPARE(
        nevek,
        (QStringList{u"DatumPopup_HO01"_s, u"DatumPopup_HO02"_s, u"DatumPopup_HO03"_s, u"DatumPopup_HO04"_s,
                     u"DatumPopup_HO05"_s, u"DatumPopup_HO06"_s, u"DatumPopup_HO07"_s, u"DatumPopup_HO08"_s,
                     u"DatumPopup_HO09"_s, u"DatumPopup_HO10"_s, u"DatumPopup_HO11"_s, u"DatumPopup_HO12"_s,
                     u"DatumPopup_N1"_s, u"DatumPopup_N2"_s, u"DatumPopup_N3"_s, u"DatumPopup_N4"_s,
                     u"DatumPopup_F1"_s, u"DatumPopup_F2"_s, u"DatumPopup_EV"_s}));
    QCOMPARE(szovegek.mid(0, 3), (QStringList{u"Január"_s, u"Február"_s, u"Március"_s}));
    // mid(11) starts at the twelfth item, December, and runs to the end.
    QCOMPARE(szovegek.mid(11),
             (QStringList{u"December"_s, u"1. negyedév"_s, u"2. negyedév"_s, u"3. negyedév"_s,
                          u"4. negyedév"_s, u"1. félév"_s, u"2. félév"_s, u"Teljes év"_s}));

    a->show();
    datum(*a, u"datumtol"_s, kezdo);
    QCOMPARE(datum(*a, u"datumtol"_s), kezdo);
    // The button opens the menu.
    elem<QToolButton>(a.get(), u"IdoszakBtn1"_s)->click();
    // The menu opens asynchronously after the click, so the check retries until it is visible.
    QTRY_VERIFY(menu->isVisible());
    // The item is triggered directly rather than clicked; the menu is then hidden by hand.
    menu->findChild<QAction *>(menupont)->trigger();
    menu->hide();
    // Only the year of the previous start date is kept. For example, 31 January 2022 with the
    // third quarter gives 1 July to 30 September 2022.
    QCOMPARE(datum(*a, u"datumtol"_s), tol);
    QCOMPARE(datum(*a, u"datumig"_s), ig);
}

void TestDbJournalFilterWindow::dailyMode()
{
    const auto a = ablak();
    gepel(*a, u"ugyfelnev"_s, u"Kovács Bt."_s);
    jelol(*a, u"nagy (Nagy Ilona)"_s);
    a->RendbenActExecute();

    a->setNapiMod(true);
    a->show();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    // Showing in daily mode clears the filter and puts today into both dates.
    NaploSzuroFeltetelek vart;
    // No test voucher is dated 10 March 2024, so the list below is empty.
    vart.datumtol = vart.datumig = QDate(2024, 3, 10);
    for (TSzuresCsopRecord r : a->felhasznalok()) {
        r.kijelolt = false;
        vart.felhasznalok << r;
    }
    QCOMPARE(a->feltetelek(), vart);
    QCOMPARE(listazott(*a), QStringList{});

    // Leaving the start date copies it into the end date.
    auto *tol = elem<QDateEdit>(a.get(), u"datumtol"_s);
    tol->setFocus();
    QTRY_VERIFY(tol->hasFocus());
    tol->setDate(QDate(2024, 2, 20));
    // Moving focus away from the start date is what copies it. v4 of 20 February is then the only
    // voucher in the one-day interval.
    elem<QLineEdit>(a.get(), u"sorszamtol"_s)->setFocus();
    QCOMPARE(datum(*a, u"datumig"_s), QDate(2024, 2, 20));
    QCOMPARE(listazott(*a), QStringList{u"v4"_s});
    a->reject();

    // In the normal mode the end date stays.
    a->setNapiMod(false);
    a->show();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    // After the rejected daily session and reopening in normal mode, the start date is 10 March
    // again, not the 20 February set before reject.
    QCOMPARE(datum(*a, u"datumtol"_s), QDate(2024, 3, 10));
    tol->setFocus();
    QTRY_VERIFY(tol->hasFocus());
    tol->setDate(QDate(2024, 1, 5));
    elem<QLineEdit>(a.get(), u"sorszamtol"_s)->setFocus();
    // Outside daily mode, leaving the start date does not touch the end date.
    QCOMPARE(datum(*a, u"datumig"_s), QDate(2024, 3, 10));
}

// A date typed over the one shown as a person types it, its parts parted by dots or dashes, then
// left by Tab or Shift+Tab whichever part the cursor is in: the field holds the date typed and the
// focus is in the next or the previous field at once. In daily mode leaving the start date copies
// it into the end date.
void TestDbJournalFilterWindow::datesTyped_data()
{
    QTest::addColumn<bool>("napi");
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<QString>("gepelt");
    QTest::addColumn<bool>("vissza"); // Shift+Tab
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("fokusz");

    QTest::newRow("start, dots, Tab")
        << false << u"datumtol"_s << u"2024.02.20"_s << false << QDate(2024, 2, 20) << u"datumig"_s;
    QTest::newRow("start, as shown, daily, Tab")
        << true << u"datumtol"_s << u"2024.02.20."_s << false << QDate(2024, 2, 20) << u"datumig"_s;
    // A full year moves the cursor on to the month: Tab leaves from there, the day kept.
    QTest::newRow("start, year only, Tab")
        << false << u"datumtol"_s << u"2023"_s << false << QDate(2023, 1, 1) << u"datumig"_s;
    QTest::newRow("start, year and month, Tab")
        << false << u"datumtol"_s << u"2023.11"_s << false << QDate(2023, 11, 1) << u"datumig"_s;
    QTest::newRow("end, one-digit parts, Shift+Tab")
        << false << u"datumig"_s << u"2024.3.5"_s << true << QDate(2024, 3, 5) << u"datumtol"_s;
    // Tab from the end date goes on to the period button, the next control in tab order.
    QTest::newRow("end, dashes, Tab")
        << false << u"datumig"_s << u"2024-03-05"_s << false << QDate(2024, 3, 5) << u"IdoszakBtn1"_s;
}

void TestDbJournalFilterWindow::datesTyped()
{
    QFETCH(bool, napi);
    QFETCH(QString, mezo);
    QFETCH(QString, gepelt);
    QFETCH(bool, vissza);
    // This local QDate named datum hides the datum helpers for the rest of the function, so those
    // helpers can't be called here.
    QFETCH(QDate, datum);
    using tb::test::billentyu;
    const auto a = ablak();
    a->setNapiMod(napi);
    a->show();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    // tabbalIde moves focus with Tab keys to the named field, and the typing and key press below
    // go to the focused control.
    QVERIFY(tb::test::tabbalIde(mezo));
    tb::test::gepel(gepelt);
    billentyu(Qt::Key_Tab, vissza ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(elem<QDateEdit>(a.get(), mezo)->date(), datum);
    // QTEST reads the expected focus name from the "fokusz" column without a separate QFETCH.
    QTEST(tb::test::fokuszNev(), "fokusz");
    if (napi)
        QCOMPARE(elem<QDateEdit>(a.get(), u"datumig"_s)->date(), datum);
}

void TestDbJournalFilterWindow::cancelRestoresDates()
{
    const auto a = ablak();
    a->show();
    datum(*a, u"datumtol"_s, QDate(2024, 2, 1));
    datum(*a, u"datumig"_s, QDate(2024, 2, 29));
    gepel(*a, u"ugyfelnev"_s, u"Posta Zrt."_s);
    jelol(*a, u"Rendszergazda"_s);
    elem<QToolButton>(a.get(), u"MegseBtn"_s)->click();
    // The other criteria keep their values: partner "Posta Zrt." stays. The unconfirmed
    // administrator check never reached the user records, so every record is unchecked.
    QCOMPARE(a->result(), int(QDialog::Rejected));
    // The dates go back to the year set at the start; the other criteria keep their values,
    // and the user records were not touched.
    const NaploSzuroFeltetelek f = a->feltetelek();
    QCOMPARE(f.datumtol, QDate(2024, 1, 1));
    QCOMPARE(f.datumig, QDate(2024, 12, 31));
    QCOMPARE(f.ugyfelnev, u"Posta Zrt."_s);
    for (const TSzuresCsopRecord &r : f.felhasznalok)
        QVERIFY(!r.kijelolt);

    // Dates set and confirmed are what the next Cancel returns to.
    a->show();
    datum(*a, u"datumtol"_s, QDate(2024, 3, 1));
    // Confirming stores both the new start date and the administrator check that is still on the
    // list from before.
    elem<QToolButton>(a.get(), u"RendbenBtn"_s)->click();
    QCOMPARE(a->result(), int(QDialog::Accepted));
    QCOMPARE(a->felhasznalok().last(), (TSzuresCsopRecord{u"NULL"_s, u"Rendszergazda"_s, true}));
    a->show();
    datum(*a, u"datumtol"_s, QDate());
    datum(*a, u"datumig"_s, QDate(2024, 6, 1));
    // Escape rejects as the Cancel button does. The dates return to the start of 1 March and to
    // the 31 December kept from the starting year.
    QTest::keyClick(a.get(), Qt::Key_Escape);
    QCOMPARE(a->result(), int(QDialog::Rejected));
    QCOMPARE(datum(*a, u"datumtol"_s), QDate(2024, 3, 1));
    QCOMPARE(datum(*a, u"datumig"_s), QDate(2024, 12, 31));
    // Three criteria combine to leave v5: the administrator (v1, v5), the exact partner "Posta
    // Zrt." (v5), and the dates from 1 March.
    QCOMPARE(listazott(*a), QStringList{u"v5"_s});
}

void TestDbJournalFilterWindow::userList_data()
{
    QTest::addColumn<int>("felhasznaloId"); // the logged-in user
    QTest::addColumn<QString>("teljesNev");
    QTest::addColumn<QStringList>("feliratok");

    // The administrator sees "login (full name)" labels for other users; for the administrator's
    // own record the label is the name alone.
    QTest::newRow("seen by the administrator")
        << 1 << u"Rendszergazda"_s
        << QStringList{u"kovacs (Kovács János)"_s, u"nagy (Nagy Ilona)"_s, u"Rendszergazda"_s};
    const QStringList masik{u"Kovács János"_s, u"Nagy Ilona"_s, u"Rendszergazda"_s};
    QTest::newRow("seen by another user") << 2 << u"Kovács János"_s << masik;
    // The labels depend on the logged-in ID: user 2 with the full name "RENDSZERGAZDA" still gets
    // the full-name labels.
    QTest::newRow("seen by a user named as the administrator") << 2 << u"RENDSZERGAZDA"_s << masik;
}

void TestDbJournalFilterWindow::userList()
{
    QFETCH(int, felhasznaloId);
    QFETCH(QString, teljesNev);
    QFETCH(QStringList, feliratok);
    // Only the ID and full name change; the current login name is passed back unchanged.
    ctx().allapot.bejelentkezes(felhasznaloId, ctx().allapot.AktualisLoginNev(), teljesNev);

    const auto a = ablak();
    // The removed account is left out; the administrator is matched by an empty user name.
    QCOMPARE(a->felhasznalok(), (QList<TSzuresCsopRecord>{{u"kovacs"_s, feliratok[0], false},
                                                          {u"nagy"_s, feliratok[1], false},
                                                          {u"NULL"_s, feliratok[2], false}}));
    a->show();
    QVERIFY(elem<QGroupBox>(a.get(), u"FelhasznaloCsoport"_s)->isVisible());
    auto *lista = elem<QListWidget>(a.get(), u"FelhasznalokCLB"_s);
    QStringList lathato;
    for (int i = 0; i < lista->count(); ++i)
        lathato << lista->item(i)->text();
    QCOMPARE(lathato, feliratok);

    // Select all, then uncheck the second item, then invert: only the second item, nagy, ends up
    // checked.
    elem<QPushButton>(a.get(), u"MindKijelolBtn"_s)->click();
    QCOMPARE(jelolt(*a), feliratok);
    lista->item(1)->setCheckState(Qt::Unchecked);
    elem<QPushButton>(a.get(), u"InverzBtn"_s)->click();
    QCOMPARE(jelolt(*a), QStringList{feliratok[1]});
    elem<QToolButton>(a.get(), u"RendbenBtn"_s)->click();
    QCOMPARE(a->felhasznalok()[1].kijelolt, true);
    QCOMPARE(a->felhasznalok()[0].kijelolt, false);
    // nagy saved v3, v6 and v7, all within the starting 2024 interval.
    QCOMPARE(listazott(*a), (QStringList{u"v3"_s, u"v6"_s, u"v7"_s}));
}

void TestDbJournalFilterWindow::singleUserHidesTheGroup()
{
    // Only a removed account remains besides user 1, so the list holds just the administrator.
    // init restores the usual users before the next test.
    felhasznalok({{u"torolt-DELETED-2"_s, u"Törölt"_s}});
    const auto egy = ablak();
    egy->show();
    QCOMPARE(egy->felhasznalok().size(), 1);
    QVERIFY(!elem<QGroupBox>(egy.get(), u"FelhasznaloCsoport"_s)->isVisible());
    const int keskeny = egy->width();
    // The window ends at the voided-state list.
    auto *rontott = elem<QComboBox>(egy.get(), u"RontottCombo"_s);
    const int jobbSzel = rontott->mapTo(egy.get(), QPoint(rontott->width(), 0)).x();
    // With the group hidden, the window's right edge lies within 40 pixels of the voided-state
    // combo.
    QVERIFY2(egy->width() - jobbSzel < 40, qPrintable(QString::number(egy->width() - jobbSzel)));

    felhasznalok({{u"kovacs"_s, u"Kovács János"_s}});
    const auto ketto = ablak();
    ketto->show();
    QVERIFY(elem<QGroupBox>(ketto.get(), u"FelhasznaloCsoport"_s)->isVisible());
    // A second entry brings back the user group and makes the window wider than the one-user
    // window.
    QVERIFY2(ketto->width() > keskeny, qPrintable(QString::number(ketto->width())));
}

void TestDbJournalFilterWindow::nameLists()
{
    const auto a = ablak();
    // The text is typed before show, so loading the list on show must not overwrite it.
    gepel(*a, u"ugyfelnev"_s, u"Ol"_s);
    a->show();
    auto *partner = elem<QComboBox>(a.get(), u"ugyfelnev"_s);
    // Only the partner master rows are listed, not the voucher partners. "Árvíztűrő" sorts after
    // "alma" and "Ödön" after "Olló".
    QCOMPARE(elemek(partner), (QStringList{u"alma Bt."_s, u"Árvíztűrő Kft."_s, u"Olló Kft."_s, u"Ödön Zrt."_s,
                                           u"Zebra Kft."_s}));
    // Loading the list keeps what was typed.
    QCOMPARE(partner->currentText(), u"Ol"_s);
    QCOMPARE(elemek(elem<QComboBox>(a.get(), u"szoveg"_s)),
             (QStringList{u"Bélyeg"_s, u"Bér"_s, u"Irodaszer"_s}));
    // None of these titles is written by this test.
    QCOMPARE(
        elemek(elem<QComboBox>(a.get(), u"Jogcim"_s)),
        (QStringList{u"Bejövő számla kiegy."_s, u"Bérfizetés"_s, u"Egyéb kp. bevét"_s, u"Egyéb kp. kiadás"_s,
                     u"Előleg"_s, u"Kimenő számla kiegy."_s, u"Kölcsön"_s, u"Kp. felvét bankból"_s}));
    // The list is loaded again at each show; reject hides the window without destroying it.
    a->reject();

    // A name added meanwhile shows at the next opening.
    QSqlDatabase db = ceg();
    tb::test::torzsSor(db, u"UGYFEL"_s, u"P"_s, u"Betű Kft."_s);
    a->show();
    QCOMPARE(elemek(partner).mid(0, 3), (QStringList{u"alma Bt."_s, u"Árvíztűrő Kft."_s, u"Betű Kft."_s}));
    // The added partner is removed so later tests see the original five names.
    tb::execBound(db, u"DELETE FROM UGYFEL WHERE MEGNEVEZES = ?"_s, {u"Betű Kft."_s});
}

void TestDbJournalFilterWindow::lookupModes_data()
{
    QTest::addColumn<QString>("beallitas");
    QTest::addColumn<int>("mod"); // -1: no completion

    // Without a setting, the lists use popup completion, the same as "AUTO+POPUP".
    QTest::newRow("default") << QString() << int(QCompleter::PopupCompletion);
    QTest::newRow("AUTO+POPUP") << u"AUTO+POPUP"_s << int(QCompleter::PopupCompletion);
    QTest::newRow("AUTO") << u"AUTO"_s << int(QCompleter::InlineCompletion);
    // "OFF" leaves the combos without a completer, which the check below records as -1.
    QTest::newRow("OFF") << u"OFF"_s << -1;
}

void TestDbJournalFilterWindow::lookupModes()
{
    QFETCH(QString, beallitas);
    QFETCH(int, mod);
    if (!beallitas.isNull())
        ctx().registry().write(tb::beallitas::TorzsKeresesModja.szovegkent(), beallitas);

    const auto a = ablak();
    a->show();
    for (const QString &nev : {u"ugyfelnev"_s, u"Jogcim"_s, u"szoveg"_s}) {
        QCompleter *c = elem<QComboBox>(a.get(), nev)->completer();
        // All three name combos must follow the same mode.
        QCOMPARE(c ? int(c->completionMode()) : -1, mod);
    }
    if (mod == int(QCompleter::InlineCompletion)) {
        // Typing completes from the list.
        auto *partner = elem<QComboBox>(a.get(), u"ugyfelnev"_s);
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        partner->setFocus();
        QTRY_VERIFY(partner->hasFocus());
        // "Zeb" begins only "Zebra Kft." among the partner rows, so inline completion fills in the
        // full name.
        QTest::keyClicks(partner->lineEdit(), u"Zeb"_s);
        QCOMPARE(partner->currentText(), u"Zebra Kft."_s);
    }
}

// Creates the application object and runs every private slot in declaration order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDbJournalFilterWindow)
#include "tst_db_journal_filterwindow.moc"
