// The change log window on the engine named by TALLERBOX_TEST_ENGINE, reached from the register's
// "Egyéb" menu by keys: a voucher's history and a period's log filtered by days and user as a
// person types them, the fields before and after of the current row, the list printed to PDF
// and saved as a workbook, both read back.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "elokeppdf.h"
#include "hazipenztarnyilvform.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "munkafuzet.h"
#include "nyilvantartasnezet.h"
#include "pdfoldalak.h"
#include "previewform.h"
#include "racs.h"
#include "recordingprinter.h"
#include "scriptedmessages.h"
#include "testenv.h"
#include "valtozasnaploform.h"
#include "valtozasnaplolista.h"
#include "valtozasnaplonyomtatas.h"

#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::Money;
using tb::test::billentyu;
using tb::test::elem;
using tb::test::PdfSzoveg;

namespace {

QString ft(qint64 f)
{
    return tb::NaploOsszegSzoveg(Money::fromForint(f));
}

// The texts of a grid column by its field, in display order.
QStringList Oszlop(tb::TRacs *racs, const QString &mezo)
{
    QStringList l;
    const int o = racs->modell()->mezoOszlopa(mezo);
    for (int r = 0; r < racs->modell()->rowCount(); ++r)
        l << racs->modell()->cellaSzoveg(r, o);
    return l;
}

} // namespace

class TestDbReportsChangeLogWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void voucherHistoryFromTheRegister();
    void periodLogFilteredByKeys();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    tb::Engine &engine() { return ctx().adatModul().engine(); }
    void iro(const QString &felhasznalo, const QDateTime &ido)
    {
        tb::RunState &st = ctx().allapot;
        st.bejelentkezes(st.AktualisFelhasznaloID(), felhasznalo, st.AktualisTeljesNev());
        m_env->clock().set(ido);
    }
    qint64 ujBizonylat(QChar tipus, const QDate &datum, const QString &partner, qint64 osszeg);
    void openRegister();
    // F12 in the register, then the entry `felfele` places up from the menu's end, by keys.
    void egyebMenu(int felfele);
    QString pdfMentesElokepbol(const QString &nev);

    std::unique_ptr<tb::test::TestEnv> m_env;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<tb::THazipenztarSzuresForm> m_szures;
    std::unique_ptr<tb::THazipenztarnyilvForm> m_register;
    qint64 m_a = 0, m_b = 0;
    qint64 m_modositasSor = 0; // the log row of A's change
};

void TestDbReportsChangeLogWindow::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Minta Bt."_s, u"kv_tallerbox_Naploablak"_s) > 0);
    ctx().allapot.szamitogepRogzitese(u"PENZTAR-1"_s, ctx().allapot.WindowsNev());
}

qint64 TestDbReportsChangeLogWindow::ujBizonylat(QChar tipus, const QDate &datum, const QString &partner,
                                                 qint64 osszeg)
{
    tb::Bizonylat v;
    v.tipus = tipus;
    v.datum = datum;
    v.ugyfelnev = partner;
    v.tetelek[0] = {u"SZ-1"_s, tipus == tb::Bevetel ? u"Egyéb kp. bevét"_s : u"Egyéb kp. kiadás"_s,
                    u"Próba"_s, Money::fromForint(osszeg)};
    v.osszesenBeallitas();
    if (!tb::BizonylatMentes(engine(), ceg(), v).ok())
        return 0;
    return v.id;
}

// March 2026: kovacs records A, szabo raises it from 12 000 to 15 000, kovacs records B and voids
// it; a setting changed in February stays outside the month.
void TestDbReportsChangeLogWindow::init()
{
    // Each test starts from an empty journal and an empty change log, so the rows the steps below
    // record are the only rows either window can list.
    tb::test::uresNaplo(ceg());
    QSqlDatabase db = ceg();
    tb::execBound(db, u"DELETE FROM VALTOZASNAPLO"_s);
    m_env->messages().clear();
    // The output doubles are installed again for every test, and m_dialogs points at the new file
    // dialogs. Answers queued in one test therefore never reach the next.
    m_dialogs = tb::test::kimenetiDuplakTelepitese(ctx()).fajlok;
    // Strict mode goes back to its default first, so each of the two settings below is a real
    // change and leaves a row.
    tb::test::alapertekre(*m_env, ceg(), {tb::beallitas::SzigoruUzemmod});

    // Both setting changes fall on 20 February, outside March, so the period log's default month
    // leaves them out.
    iro(u"kovacs"_s, {{2026, 2, 20}, {9, 0}});
    QVERIFY(ctx().beallitasok().set(tb::beallitas::SzigoruUzemmod, true));
    QVERIFY(ctx().beallitasok().set(tb::beallitas::SzigoruUzemmod, false));
    iro(u"kovacs"_s, {{2026, 3, 2}, {9, 0}});
    m_a = ujBizonylat(tb::Bevetel, {2026, 3, 2}, u"Kovács és Társa Kft."_s, 12000);
    QVERIFY(m_a > 0);
    // szabo's change on 5 March at 10:15:30 gives the time that the grid, the print and the
    // workbook must all show.
    iro(u"szabo"_s, {{2026, 3, 5}, {10, 15, 30}});
    tb::Bizonylat a = *tb::BizonylatBetoltes(ceg(), m_a);
    a.tetelek[0].osszeg = Money::fromForint(15000);
    a.osszesenBeallitas();
    QVERIFY(tb::BizonylatMentes(engine(), ceg(), a).ok());
    // Read straight after the save with no filter, the last log row is the change just made. Its
    // ID is what the grid's ID column and the workbook's first cell must carry.
    m_modositasSor = tb::NaploOlvasas(ceg(), {}).last().id;
    iro(u"kovacs"_s, {{2026, 3, 9}, {11, 0}});
    m_b = ujBizonylat(tb::Kiadas, {2026, 3, 9}, u"Posta Zrt."_s, 450);
    QVERIFY(m_b > 0);
    iro(u"kovacs"_s, {{2026, 3, 10}, {12, 0}});
    // Voiding B on 10 March adds the "Rontás" row that ends March's list.
    QVERIFY(tb::BizonylatRontas(engine(), ceg(), m_b).ok());
    // The clock stays at 14 March, and that day ends the printed period "2026.03.05. -
    // 2026.03.14." once a start day is typed.
    iro(u"kovacs"_s, {{2026, 3, 14}, {10, 0}});
}

void TestDbReportsChangeLogWindow::cleanup()
{
    // The register is built on a reference to the filter form, so it is destroyed first.
    m_register.reset();
    m_szures.reset();
}

void TestDbReportsChangeLogWindow::cleanupTestCase()
{
    m_env.reset();
}

void TestDbReportsChangeLogWindow::openRegister()
{
    m_szures = std::make_unique<tb::THazipenztarSzuresForm>(ctx());
    // The filter form is initialised, cleared and set to its starting state before the register is
    // built on it. The register then lists every voucher.
    m_szures->Init();
    m_szures->SzuresTorlese();
    m_szures->InduloElsoalaphelyzet();
    m_register = std::make_unique<tb::THazipenztarnyilvForm>(ctx(), *m_szures);
    // Without the report opener the register's menu entries would have no window to open.
    m_register->setKimutatasNyito(tb::HazipenztarNyitokKeszitese(ctx()).kimutatas);
    m_register->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_register.get()));
    // The register must be the active window, because the keys sent later go to whichever window
    // has the focus.
    QVERIFY(tb::test::aktival(m_register.get()));
}

void TestDbReportsChangeLogWindow::egyebMenu(int felfele)
{
    QString menu;
    // The arrow keys and Return are scheduled before F12 because the menu blocks until it closes.
    // menu takes the class name of the window in front, and "QMenu" then proves a menu opened.
    tb::test::amikorElol(&menu, [felfele] {
        for (int i = 0; i < felfele; ++i)
            billentyu(Qt::Key_Up);
        billentyu(Qt::Key_Return);
    });
    QTest::keyClick(m_register->racs(), Qt::Key_F12);
    QCOMPARE(menu, u"QMenu"_s);
}

// In the preview that opens next: "&PDF készítés" into `nev` in the test's folder, declining to
// open it; the file's path.
QString TestDbReportsChangeLogWindow::pdfMentesElokepbol(const QString &nev)
{
    return tb::test::pdfMentesElokepbol(*m_env, *m_dialogs, m_dir.filePath(nev));
}

// The first voucher's history from the register: its two rows, the change told in one line and
// field by field, printed and saved as a workbook.
void TestDbReportsChangeLogWindow::voucherHistoryFromTheRegister()
{
    openRegister();
    // Home moves to the first row, A, the voucher recorded on the earliest day.
    QTest::keyClick(m_register->racs(), Qt::Key_Home);
    QCOMPARE(m_register->racs()->aktualisId(), m_a);
    bool megnyilt = false;
    QString pdf;
    const QString xlsx = m_dir.filePath(u"tortenet.xlsx"_s);
    // The handler is set up before the menu opens the window, and megnyilt reports that it ran.
    tb::test::amikorMegnyilik<tb::TValtozasnaploForm>(
        [&](tb::TValtozasnaploForm *f) {
            QVERIFY(tb::test::aktival(f));
            QCOMPARE(f->windowTitle(), u"A(z) 2026-B00001 számú bizonylat története"_s);
            // A voucher's history has no filter.
            QVERIFY(!f->findChild<QWidget *>(u"DatumTol"_s));
            auto *racs = elem<tb::TRacs>(f, u"wwDBGrid1"_s);
            // Only A's two rows appear: its creation by kovacs and szabo's change. B's rows belong
            // to another voucher.
            QCOMPARE(Oszlop(racs, u"MUVELET"_s), (QStringList{u"Új bizonylat"_s, u"Módosítás"_s}));
            QCOMPARE(Oszlop(racs, u"FELHASZNALO"_s), (QStringList{u"kovacs"_s, u"szabo"_s}));
            QCOMPARE(Oszlop(racs, u"IDOPONT"_s).last(), u"2026.03.05. 10:15:30"_s);
            // The row's ID, as the chain check names a row.
            QCOMPARE(Oszlop(racs, u"ID"_s).last(), QString::number(m_modositasSor));
            // The change reads as the total, then the first item's amount, each old → new: 12 000
            // → 15 000 twice.
            const QString valtozas = u"Bevétel: "_s + ft(12000) + u" → "_s + ft(15000) + u"; Összeg (1): "_s +
                                     ft(12000) + u" → "_s + ft(15000);
            QCOMPARE(Oszlop(racs, u"VALTOZAS"_s),
                     (QStringList{u"Bevétel, 2026.03.02., Kovács és Társa Kft., "_s + ft(12000), valtozas}));

            // The current row's fields: the changed ones in bold, before and after.
            QTest::keyClick(racs, Qt::Key_End);
            // The details table holds the field name in column 0, the value before in column 1 and
            // the value after in column 2.
            auto *reszletek = elem<QTableWidget>(f, u"ReszletekTabla"_s);
            int bevetel = -1;
            // If no row is named "Bevétel", bevetel stays -1 and the next check fails, before any
            // item is touched.
            for (int r = 0; r < reszletek->rowCount(); ++r)
                if (reszletek->item(r, 0)->text() == u"Bevétel"_s)
                    bevetel = r;
            QVERIFY(bevetel >= 0);
            QCOMPARE(reszletek->item(bevetel, 1)->text(), ft(12000));
            QCOMPARE(reszletek->item(bevetel, 2)->text(), ft(15000));
            QVERIFY(reszletek->item(bevetel, 0)->font().bold());
            // Row 0 has to be a field the change left alone, so it must not be bold.
            QVERIFY(!reszletek->item(0, 0)->font().bold());
            // A new voucher: every field after, none set apart.
            QTest::keyClick(racs, Qt::Key_Home);
            // The creation row has nothing before it, so the "before" cell is empty and the
            // "after" cell holds the first amount.
            QVERIFY(reszletek->item(bevetel, 1)->text().isEmpty());
            QCOMPARE(reszletek->item(bevetel, 2)->text(), ft(12000));
            QVERIFY(!reszletek->item(bevetel, 0)->font().bold());
            // The accessibility check runs a second time only to build the failure message.
            QVERIFY2(tb::test::akadalymentesNevHibak(f).isEmpty(),
                     qPrintable(tb::test::akadalymentesNevHibak(f).join(u" | "_s)));
            tb::test::kepernyokep(f, u"TValtozasnaploForm_bizonylat"_s);

            // The preview's handler is set up first, and Alt+N then opens the print preview it
            // waits for.
            pdf = pdfMentesElokepbol(u"tortenet.pdf"_s);
            QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);

            QVERIFY(tb::test::aktival(f));
            // Both answers are queued before Alt+X: the workbook's path for the save dialog, then
            // No for the question that follows.
            m_dialogs->answers << xlsx;
            m_env->messages().answerNext(Answer::No);
            QTest::keyClick(f, Qt::Key_X, Qt::AltModifier);
        },
        &megnyilt);
    // The voucher's history is the entry two places up from the menu's end.
    egyebMenu(2);
    QVERIFY(megnyilt);

    // Each expected text is compared in its simplified form, so line breaks in the PDF's text do
    // not count.
    const QString szoveg = PdfSzoveg(pdf);
    for (const QString &v : QStringList{u"A(z) 2026-B00001 számú bizonylat története"_s, u"( 2 sor )"_s,
                                        u"2026.03.05. 10:15:30"_s, u"szabo"_s, u"PENZTAR-1"_s, u"Módosítás"_s,
                                        u"Kovács és Társa Kft."_s})
        QVERIFY2(szoveg.contains(v.simplified()), qPrintable(v + u" in: "_s + szoveg));
    // A voucher's history has no filter, so the print carries no filter heading.
    QVERIFY(!szoveg.contains(u"Szűrőfeltételek"_s));

    const tb::tablazat::OlvasasEredmeny e =
        tb::tablazat::MunkafuzetOlvaso().olvas(xlsx, {1, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    // A failed read reports the reader's error, the path, the file's size and the messages shown.
    QVERIFY2(e.ok(), qPrintable(tb::tablazat::OlvasasHibaUzenet(e.hiba) + u' ' + xlsx + u' ' +
                                QString::number(QFileInfo(xlsx).size()) + u' ' + tb::test::uzenetek(*m_env)));
    // There are three rows: the header in row 1, the creation in row 2 and the change in row 3.
    QCOMPARE(e.lap.sorok, 3);
    QCOMPARE(e.lap.cella(1, 0).szoveg, u"Azonosító"_s);
    QCOMPARE(e.lap.cella(1, 1).szoveg, u"Időpont"_s);
    QCOMPARE(e.lap.cella(1, 9).szoveg, u"Utána"_s);
    QCOMPARE(e.lap.cella(3, 0).szoveg, QString::number(m_modositasSor));
    QCOMPARE(e.lap.cella(3, 1).szoveg, u"2026.03.05. 10:15:30"_s);
    QCOMPARE(e.lap.cella(3, 4).szoveg, u"Módosítás"_s);
    QVERIFY(e.lap.cella(3, 8).szoveg.contains(u"Bevétel: "_s + ft(12000)));
    QVERIFY(e.lap.cella(3, 9).szoveg.contains(u"Bevétel: "_s + ft(15000)));
    // The creation row's "before" column is empty, as it is in the details table.
    QVERIFY(e.lap.cella(2, 8).szoveg.isEmpty());
}

// The period's log: this month at first, then from a day typed in and one user chosen by arrow
// keys; the print carries the filter.
void TestDbReportsChangeLogWindow::periodLogFilteredByKeys()
{
    openRegister();
    bool megnyilt = false;
    QString pdf;
    tb::test::amikorMegnyilik<tb::TValtozasnaploForm>(
        [&](tb::TValtozasnaploForm *f) {
            QVERIFY(tb::test::aktival(f));
            QCOMPARE(f->windowTitle(), u"Változásnapló"_s);
            auto *racs = elem<tb::TRacs>(f, u"wwDBGrid1"_s);
            // March only: the February setting rows are left out.
            QCOMPARE(Oszlop(racs, u"MUVELET"_s),
                     (QStringList{u"Új bizonylat"_s, u"Módosítás"_s, u"Új bizonylat"_s, u"Rontás"_s}));
            QCOMPARE(Oszlop(racs, u"VALTOZAS"_s).last(), u"Rontott: nem → igen"_s);
            auto *felhasznalo = elem<QComboBox>(f, u"FelhasznaloCombo"_s);
            // The list holds "(mindenki)" and one entry for each user, here two.
            QCOMPARE(felhasznalo->count(), 3);
            QCOMPARE(felhasznalo->itemText(0), u"(mindenki)"_s);

            QVERIFY(tb::test::tabbalIde(u"DatumTol"_s));
            // The filter applies once the typed date is left with Tab. From 5 March on, A's
            // creation of 2 March drops out.
            tb::test::gepel(u"2026.03.05."_s);
            billentyu(Qt::Key_Tab);
            QCOMPARE(Oszlop(racs, u"MUVELET"_s),
                     (QStringList{u"Módosítás"_s, u"Új bizonylat"_s, u"Rontás"_s}));

            QVERIFY(tb::test::tabbalIde(u"FelhasznaloCombo"_s));
            // Two Down presses from "(mindenki)" reach szabo, who has only the change row.
            billentyu(Qt::Key_Down);
            billentyu(Qt::Key_Down);
            QCOMPARE(felhasznalo->currentText(), u"szabo"_s);
            QCOMPARE(Oszlop(racs, u"MUVELET"_s), QStringList{u"Módosítás"_s});

            QVERIFY(tb::test::tabbalIde(u"MuveletCombo"_s));
            // szabo has no "Új bizonylat" row, so the list is empty.
            billentyu(Qt::Key_Down);
            QCOMPARE(elem<QComboBox>(f, u"MuveletCombo"_s)->currentText(), u"Új bizonylat"_s);
            QVERIFY(Oszlop(racs, u"MUVELET"_s).isEmpty());
            // Nothing listed: nothing to print.
            QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);
            // Up goes back to the list's first entry, and szabo's single row returns.
            billentyu(Qt::Key_Up);
            QCOMPARE(Oszlop(racs, u"MUVELET"_s), QStringList{u"Módosítás"_s});
            QVERIFY2(tb::test::akadalymentesNevHibak(f).isEmpty(),
                     qPrintable(tb::test::akadalymentesNevHibak(f).join(u" | "_s)));
            tb::test::kepernyokep(f, u"TValtozasnaploForm_idoszak"_s);

            pdf = pdfMentesElokepbol(u"naplo.pdf"_s);
            QTest::keyClick(f, Qt::Key_N, Qt::AltModifier);
        },
        &megnyilt);
    // The period log is the entry one place up from the menu's end.
    egyebMenu(1);
    QVERIFY(megnyilt);

    const QString szoveg = PdfSzoveg(pdf);
    // The print carries the filter: the typed start day up to the clock's 14 March, the chosen
    // user, and the change text of the only row.
    for (const QString &v : QStringList{u"Változásnapló"_s, u"( 1 sor )"_s, u"Szűrőfeltételek:"_s,
                                        u"Időszak: 2026.03.05. - 2026.03.14."_s, u"Felhasználó: szabo"_s,
                                        u"Összeg (1): "_s + ft(12000)})
        QVERIFY2(szoveg.contains(v.simplified()), qPrintable(v + u" in: "_s + szoveg));
    QVERIFY(!szoveg.contains(u"Rontás"_s));

    // The whole month's list, for looking at.
    const QString mappa = qEnvironmentVariable("TALLERBOX_SCREENSHOTS");
    // The picture is written only when TALLERBOX_SCREENSHOTS names a folder. The log is read with
    // an empty filter, so it holds every row, the February ones included.
    if (!mappa.isEmpty()) {
        tb::ValtozasnaploAdat adat{tb::ValtozasnaploNev, {}, tb::NaploOlvasas(ceg(), {})};
        tb::OldalKep(tb::ValtozasnaploNyomtatvany(ctx(), adat, tb::ListaStilusBetoltes(ctx())).Generalas(), 0,
                     110)
            .save(QDir(mappa).filePath(u"Lista_valtozasnaplo.png"_s));
    }
}

QTEST_MAIN(TestDbReportsChangeLogWindow)
#include "tst_db_reports_changelogwindow.moc"
